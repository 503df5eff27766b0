// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_set.h"

using namespace sbus;

// Supplies the English counterpart of the Chinese set, with the same fields filled in the same
// order, so the window can work from either through a TextSet reference. The object is a
// function-local static: the first call builds it, later calls return the same one, and nothing
// changes it afterwards. Besides the wording, it carries its own label size, help and button
// geometry and Qt locale, because the English strings need different room on the form.
const TextSet& EnglishTextSet()
{
    // Adjacent literals are joined, so a line of helpText ends only at \n: the Pan-Lock entry
    // spans two literals but is one line. Texts with markers need their details filled in before
    // display: portNoPermission with the group dialout reads "No access: join dialout", and
    // portInUse has no marker because no holder is known. The two null legends belong to the pitch
    // and yaw rows and must be tested before use. The button's width of 111 fits its maximum of
    // 122 but would exceed the Chinese maximum of 100, so change the two together.
    static const TextSet texts = {
        .table =
            {
                "Connect",
                "Disconnect",
                "Upload Param",
                "Save Param",
                "Uploading param",
                "param upload complete",
                "Updating param",
                "Please save the param!",
                "Param saved successfully",
                "Param saved failed",
            },
        .helpText = "Gimbal Setting:\n"
                    "Set the RC controller to control the gimbal movement ,mode,etc.\n"
                    "Gimbal function description:\n"
                    "Pitch: control the gimbal pitch roatation;\n"
                    "Yaw:  control the gimbal pointing roatation\n"
                    "Mode: control the gimbal mode, which has three:\n"
                    "  Pan-Lock: Gimbal pointing direction locked, the direction of the gimbal follow the rotation of "
                    "the aircraft, gimbal pointing direction can not be controlled by joystick;\n"
                    "  Pan-Free: Gimbal direction of rotation  is free, the direction of the gimbal does not follow "
                    "the rotation of the aircraft, and the direction of the gimbal can be controlled by the joystick.\n"
                    "  Reset: Gimbal's all axis reset to 0;\n"
                    "Tracking-Exit: Exit tracking mode;\n"
                    "Tracking-Pre: A red box appears in the image to determine the tracking target;\n"
                    "Tracking: For active tracking target.\n",
        .defaultButton = "Restore default",
        .gimbalHeader = "Gimbal:        Channel                              Value",
        .cameraHeader = "Camera：",
        .rowCaptions =
            {
                "Pitch Channel：",
                "Yaw Channel:",
                "Mode Channel：",
                "Tracking Channel：",
                "Step Zoom：",
                "Liner Zoom：",
                "Pic&Record：",
            },
        .legends =
            {
                nullptr,
                nullptr,
                "Pan-Free           Pan-Lock             Reset",
                "Tracking-Exit     Tracking-Pre        Tracking",
                "Zoom Out           Zoom Stop          Zoom In",
                "1X                    15X                 30X",
                "Rec                  N/A                Photo",
            },
        .rollCaption = "Roll:",
        .pitchCaption = "Pitch:",
        .yawCaption = "YAW:",
        .connectionInterrupt = "Connection Interrupt...",
        .connectionNormal = "Connection is normal...",
        .warningTitle = "Warning!",
        .warningText = "Channel Conflict!",
        .linkStatusName = "Link status",
        .notConnected = "Not Connected",
        .notCurrent = "not current",
        .historyButton = "History",
        .historyTitle = "Status History",
        .portMissing = "Port not found",
        .portBusy = "Busy: %1",
        .portInUse = "Port in use",
        .portNoPermission = "No access: join %1",
        .portStaleLock = "Stale lock of %1",
        .portBadLock = "Bad lock of %1",
        .portOpenFailed = "Cannot open port",
        .portNoteSystemConsole = "system console",
        .portNoteNoDevice = "no device",
        .openSystemPortQuestion = "%1 belongs to the system (%2). Connect anyway?",
        .rowLabelPointSize = 11,
        .helpGeometry = {631, 17, 311, 391},
        .defaultButtonGeometry = {730, 378, 111, 31},
        .defaultButtonMaximum = {122, 100},
        .qtLocale = "en_US",
    };
    return texts;
}
