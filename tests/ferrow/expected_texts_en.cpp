// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_texts.h"

#include <QStringList>

namespace {

// Joins 12 entries with 11 line feeds and then appends one more, so the result has 12 and ends in
// an empty line. The Chinese text has no such ending, so the two functions are not interchangeable
// in form. Expected() stores the result in helpText.
QString HelpText()
{
    // The Pan-Lock and Pan-Free entries are each written as two adjacent literals with no comma
    // between them, which the compiler joins into one long line. A comma there would split the
    // entry and add a line feed in the middle of its sentence. The trailing space inside the first
    // half keeps the words apart.
    const QStringList lines = {
        "Gimbal Setting:",
        "Set the RC controller to control the gimbal movement ,mode,etc.",
        "Gimbal function description:",
        "Pitch: control the gimbal pitch roatation;",
        "Yaw:  control the gimbal pointing roatation",
        "Mode: control the gimbal mode, which has three:",
        "  Pan-Lock: Gimbal pointing direction locked, the direction of the gimbal follow the rotation of the "
        "aircraft, gimbal pointing direction can not be controlled by joystick;",
        "  Pan-Free: Gimbal direction of rotation  is free, the direction of the gimbal does not follow the rotation "
        "of the aircraft, and the direction of the gimbal can be controlled by the joystick.",
        "  Reset: Gimbal's all axis reset to 0;",
        "Tracking-Exit: Exit tracking mode;",
        "Tracking-Pre: A red box appears in the image to determine the tracking target;",
        "Tracking: For active tracking target.",
    };
    // Every line ends with a line feed, the last one too.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace

// Supplies the English set through the same signature as the Chinese file, so callers need no
// language switch; linking both files into one program would define the function twice.
const ExpectedTexts& Expected()
{
    // Strings count character for character: runs of spaces place the words under a slider row,
    // and some captions end in a full-width colon while others, such as the yaw one, end in an
    // ASCII colon. Tidying either changes the expected value. The layout numbers belong to the
    // language too: row labels are 11 points here against 13 in Chinese, and the restore button is
    // 111 pixels wide against 81.
    static const ExpectedTexts texts = {
        .connect = "Connect",
        .disconnect = "Disconnect",
        .uploadParam = "Upload Param",
        .saveParam = "Save Param",
        .uploading = "Uploading param",
        .uploadComplete = "param upload complete",
        .updating = "Updating param",
        .saveHint = "Please save the param!",
        .savedOk = "Param saved successfully",
        .saveFailed = "Param saved failed",
        .connectionNormal = "Connection is normal...",
        .connectionInterrupt = "Connection Interrupt...",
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
        .helpText = HelpText(),
        .formTexts =
            {
                {"DefaultPushButton", "Restore default"},
                {"label_2", "Gimbal:        Channel                              Value"},
                {"tiltLabel", "Pitch Channel："},
                {"headingLabel", "Yaw Channel:"},
                {"modeLabel", "Mode Channel："},
                {"label_7", "Pan-Free           Pan-Lock             Reset"},
                {"modeLabel_2", "Tracking Channel："},
                {"label_8", "Tracking-Exit     Tracking-Pre        Tracking"},
                {"label_3", "Camera："},
                {"videoLabel", "Step Zoom："},
                {"label_6", "Zoom Out           Zoom Stop          Zoom In"},
                {"zoomLabel", "Liner Zoom："},
                {"label_5", "1X                    15X                 30X"},
                {"zoomLabel_2", "Pic&Record："},
                {"label_4", "Rec                  N/A                Photo"},
                {"zoomLabel_4", "Roll:"},
                {"zoomLabel_3", "Pitch:"},
                {"zoomLabel_5", "YAW:"},
            },
        .rowCaptions = {"Pitch Channel：", "Yaw Channel:", "Mode Channel：", "Tracking Channel：", "Step Zoom：",
                        "Liner Zoom：", "Pic&Record："},
        .attitudeCaptions = {"Roll:", "Pitch:", "YAW:"},
        .rowLabelPointSize = 11,
        .helpGeometry = QRect(631, 17, 311, 391),
        .defaultButtonGeometry = QRect(730, 378, 111, 31),
        .defaultButtonMaximum = QSize(122, 100),
    };
    // The reference stays valid after the call because the object is static, and the const char*
    // fields point to literals, which live as long as the program.
    return texts;
}
