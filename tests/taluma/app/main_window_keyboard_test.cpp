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
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    std::vector<int> cycle = {FocusedControl()};
    for (int step = 0; step < 1000; ++step) {
        PressKey(key, modifiers);
        if (FocusedControl() == cycle.front())
            break;
        cycle.push_back(FocusedControl());
    }
    return cycle;
}

// In the shown frame, in the layout's order: the port list and its button, the file buttons, the
// operating buttons while a port is open, the value fields, the firmware buttons. The upgrade
// button and the coloured fields are disabled and skipped.
const std::vector<int> kShownWithoutPort = {1001, 1002, 1014, 1015, 1021, 1022, 1026, 1033, 1037, 1054,
                                            1103, 1104, 1105, 1064, 1065, 1066, 1149, 1046, 1027};
const std::vector<int> kShownWithPort = {1001, 1002, 1014, 1015, 1007, 1008, 1010, 1012, 1013, 1083, 1021,
                                         1022, 1026, 1033, 1037, 1054, 1103, 1104, 1105, 1064, 1065,
                                         1066, 1149, 1046, 1027};

class KeyboardTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        StartWindow(std::string("[Setting]\r\nLAN=") + GetParam() + "\r\n");
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() != nullptr; }));
    }
};

TEST_P(KeyboardTest, TabVisitsTheShownFrameInLayoutOrderThenEveryOtherControlOnce)
{
    for (const bool port_open : {false, true}) {
        SCOPED_TRACE(port_open ? "port open" : "no port");
        window_->EnableCommandButtons(port_open);
        Controls().Control(1001)->setFocus(Qt::TabFocusReason);
        const std::vector<int> cycle = TabCycle();
        const std::vector<int>& shown = port_open ? kShownWithPort : kShownWithoutPort;
        ASSERT_GE(cycle.size(), shown.size());
        EXPECT_EQ(std::vector<int>(cycle.begin(), cycle.begin() + static_cast<long>(shown.size())), shown);
        // The controls beyond the frame follow, each once: parameters, lists, check boxes.
        EXPECT_EQ(std::set<int>(cycle.begin(), cycle.end()).size(), cycle.size());
        EXPECT_EQ(std::count(cycle.begin(), cycle.end(), 0), 0);
        for (const int beyond : {1004, 1003, 1019, 1090, 1130, 1005, 1124, 1030})
            EXPECT_EQ(std::count(cycle.begin(), cycle.end(), beyond), 1) << beyond;

        // Shift+Tab walks the same cycle backwards.
        std::vector<int> backwards = TabCycle(Qt::Key_Backtab);
        std::reverse(backwards.begin() + 1, backwards.end());
        EXPECT_EQ(backwards, cycle);
    }
}

TEST_P(KeyboardTest, StartsOnThePortListAndShowsWhereTheFocusIs)
{
    EXPECT_EQ(FocusedControl(), 1001);
    window_->EnableCommandButtons(true);
    const std::vector<int> cycle = TabCycle();
    // Each control as it looks without the focus, taken while the focus is beyond the frame.
    Controls().Control(cycle.back())->setFocus(Qt::TabFocusReason);
    std::vector<QImage> unfocused;
    for (const int control : kShownWithPort)
        unfocused.push_back(Controls().Control(control)->grab().toImage());
    // Then Tab, as a user presses it, to each: it looks different with the focus.
    for (std::size_t index = 0; index < kShownWithPort.size(); ++index) {
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(FocusedControl(), kShownWithPort[index]);
        EXPECT_NE(Controls().Control(kShownWithPort[index])->grab().toImage(), unfocused[index]) << kShownWithPort[index];
    }
}

TEST_P(KeyboardTest, SpacePressesTheFocusedButton)
{
    Controls().Control(1014)->setFocus(Qt::TabFocusReason);
    ModalWatch<QFileDialog> dialog([](QFileDialog* shown) { shown->reject(); });
    PressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(WaitUntil([&] { return dialog.Handled(); }));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, KeyboardTest, ::testing::Values("EN", "CN"));

}  // namespace
