// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven from the keyboard alone: the tab chain, a visible focus, keys that press.
#include "window_fixture.h"

#include "key_press.h"
#include "modal_watch.h"
#include "wait_until.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>

#include <set>
#include <vector>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// The controls that Tab visits from the focused one until it comes back to it.
std::vector<int> TabCycle(Qt::Key key = Qt::Key_Tab)
{
    // Shift+Tab reaches a program as Backtab with the Shift modifier held, so the two are sent
    // together.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    std::vector<int> cycle = {FocusedControl()};
    // The bound keeps a chain that never returns to its start from hanging the test. In that case
    // the list grows to 1001 entries with repeats, which the comparison of the set's size with the
    // list's size then reports.
    for (int step = 0; step < 1000; ++step) {
        PressKey(key, modifiers);
        // The start is not entered a second time: a ring A, B, C gives {A, B, C}, and a key that
        // moves nothing gives {A}. When the loop ends here the focus is back on the start, so
        // another walk can follow at once.
        if (FocusedControl() == cycle.front())
            break;
        cycle.push_back(FocusedControl());
    }
    return cycle;
}

// In the shown frame, in the layout's order: the port list and its button, the file buttons, the
// operating buttons while a port is open, the value fields, the firmware buttons. The upgrade
// button and the coloured fields are disabled and skipped.
const std::vector<int> kShownWithoutPort = {IDC_PORT_LIST,
                                            IDC_PORT_BUTTON,
                                            IDC_OPEN_PARAMETER_FILE_BUTTON,
                                            IDC_SAVE_PARAMETER_FILE_BUTTON,
                                            IDC_ROLL_ANGLE_FIELD,
                                            IDC_PITCH_ANGLE_FIELD,
                                            IDC_YAW_ANGLE_FIELD,
                                            IDC_ACC_X_FIELD,
                                            IDC_ACC_Y_FIELD,
                                            IDC_ACC_Z_FIELD,
                                            IDC_GYRO_X_FIELD,
                                            IDC_GYRO_Y_FIELD,
                                            IDC_GYRO_Z_FIELD,
                                            IDC_ANGLE_1_FIELD,
                                            IDC_ANGLE_2_FIELD,
                                            IDC_ANGLE_3_FIELD,
                                            IDC_TEMPERATURE_FIELD,
                                            IDC_FIRMWARE_VERSION_FIELD,
                                            IDC_OPEN_FIRMWARE_BUTTON};
// The same order with six operating buttons between the file buttons and the first value field. A
// control moved in the layout has to be moved in both lists.
const std::vector<int> kShownWithPort = {IDC_PORT_LIST,
                                         IDC_PORT_BUTTON,
                                         IDC_OPEN_PARAMETER_FILE_BUTTON,
                                         IDC_SAVE_PARAMETER_FILE_BUTTON,
                                         IDC_UPLOAD_PARAMETER_BUTTON,
                                         IDC_DOWNLOAD_PARAMETER_BUTTON,
                                         IDC_SAVE_TO_FLASH_BUTTON,
                                         IDC_GIMBAL_RUN_BUTTON,
                                         IDC_GIMBAL_STOP_BUTTON,
                                         IDC_GYRO_CALIBRATION_BUTTON,
                                         IDC_ROLL_ANGLE_FIELD,
                                         IDC_PITCH_ANGLE_FIELD,
                                         IDC_YAW_ANGLE_FIELD,
                                         IDC_ACC_X_FIELD,
                                         IDC_ACC_Y_FIELD,
                                         IDC_ACC_Z_FIELD,
                                         IDC_GYRO_X_FIELD,
                                         IDC_GYRO_Y_FIELD,
                                         IDC_GYRO_Z_FIELD,
                                         IDC_ANGLE_1_FIELD,
                                         IDC_ANGLE_2_FIELD,
                                         IDC_ANGLE_3_FIELD,
                                         IDC_TEMPERATURE_FIELD,
                                         IDC_FIRMWARE_VERSION_FIELD,
                                         IDC_OPEN_FIRMWARE_BUTTON};

// The test parameter is the LAN value of the settings file, so each test body runs once in English
// and once in Chinese.
class KeyboardTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        StartWindow(std::string("[Setting]\r\nLAN=") + GetParam() + "\r\n");
        // Qt reports a focus widget only for the active window, so without this the wait below
        // would run out. The wait is asserted because the tests read the focused control straight
        // away.
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() != nullptr; }));
    }
};

TEST_P(KeyboardTest, TabVisitsTheShownFrameInLayoutOrderThenEveryOtherControlOnce)
{
    // Each pass sets the button state and the starting focus itself, so the second does not depend
    // on where the first ended.
    for (const bool port_open : {false, true}) {
        SCOPED_TRACE(port_open ? "port open" : "no port");
        window_->EnableCommandButtons(port_open);
        // TabCycle lists from the focused control onwards, and both expected lists begin with the
        // port list.
        Controls().Control(IDC_PORT_LIST)->setFocus(Qt::TabFocusReason);
        const std::vector<int> cycle = TabCycle();
        const std::vector<int>& shown = port_open ? kShownWithPort : kShownWithoutPort;
        // Without this stop, a shorter cycle would make the iterator below run past the end of the
        // vector.
        ASSERT_GE(cycle.size(), shown.size());
        EXPECT_EQ(std::vector<int>(cycle.begin(), cycle.begin() + static_cast<long>(shown.size())), shown);
        // The controls beyond the frame follow, each once: parameters, lists, check boxes.
        EXPECT_EQ(std::set<int>(cycle.begin(), cycle.end()).size(), cycle.size());
        EXPECT_EQ(std::count(cycle.begin(), cycle.end(), 0), 0);
        // A sample of controls outside both lists. The set comparison above rules out repeats but
        // would not notice a control that Tab never reaches; a count of 1 does.
        for (const int beyond :
             {IDC_CAMERA_TYPE_LIST, IDC_GIMBAL_TYPE_LIST, IDC_ROLL_KT_FIELD, IDC_TEMPERATURE_KP_FIELD,
              IDC_SENSOR_X_SIGN_CHECK, IDC_SENSOR_X_INDEX_LIST, IDC_ANGLE_1_REVERSE_CHECK, IDC_CELL_00_FIELD})
            EXPECT_EQ(std::count(cycle.begin(), cycle.end(), beyond), 1) << beyond;

        // Shift+Tab walks the same cycle backwards.
        std::vector<int> backwards = TabCycle(Qt::Key_Backtab);
        // Both walks begin at the port list, so only the rest is turned round: forwards {A, B, C},
        // backwards {A, C, B}, and reversing from the second entry gives {A, B, C} again.
        std::reverse(backwards.begin() + 1, backwards.end());
        EXPECT_EQ(backwards, cycle);
    }
}

TEST_P(KeyboardTest, StartsOnThePortListAndShowsWhereTheFocusIs)
{
    EXPECT_EQ(FocusedControl(), IDC_PORT_LIST);
    // The six operating buttons of kShownWithPort take the focus only while they are enabled.
    window_->EnableCommandButtons(true);
    // The last entry is the control just before the port list. With the focus put there, the next
    // Tab wraps round to the first control of the frame.
    const std::vector<int> cycle = TabCycle();
    // Each control as it looks without the focus, taken while the focus is beyond the frame.
    Controls().Control(cycle.back())->setFocus(Qt::TabFocusReason);
    // Filled in the order of kShownWithPort, so one index serves the control and its picture.
    std::vector<QImage> unfocused;
    for (const int control : kShownWithPort)
        unfocused.push_back(Controls().Control(control)->grab().toImage());
    // Then Tab, as a user presses it, to each: it looks different with the focus.
    for (std::size_t index = 0; index < kShownWithPort.size(); ++index) {
        PressKey(Qt::Key_Tab);
        // Once the focus is on another control, each later picture would be compared for a control
        // without focus, so the test ends here.
        ASSERT_EQ(FocusedControl(), kShownWithPort[index]);
        EXPECT_NE(Controls().Control(kShownWithPort[index])->grab().toImage(), unfocused[index])
            << kShownWithPort[index];
    }
}

TEST_P(KeyboardTest, SpacePressesTheFocusedButton)
{
    Controls().Control(IDC_OPEN_PARAMETER_FILE_BUTTON)->setFocus(Qt::TabFocusReason);
    // The watch is in place before the key goes out, because a modal dialog can hold up the press
    // until it is closed. Rejecting it picks no file.
    ModalWatch<QFileDialog> dialog([](QFileDialog* shown) { shown->reject(); });
    PressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(WaitUntil([&] { return dialog.Handled(); }));
}

// Two values for three tests make six runs.
INSTANTIATE_TEST_SUITE_P(BothLanguages, KeyboardTest, ::testing::Values("EN", "CN"));

}  // namespace
