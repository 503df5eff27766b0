// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven from the keyboard alone: the tab chain, a visible focus, Space pressing.
#include "expected_texts.h"
#include "key_press.h"
#include "window_harness.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <vector>

using namespace firmware;
using namespace sbus;
using namespace sim;

namespace {

// The named widget that holds the focus (a list's text part counts as its list).
QString FocusedName()
{
    QWidget* widget = QApplication::focusWidget();
    while (widget != nullptr && widget->objectName().isEmpty())
        widget = widget->parentWidget();
    return widget == nullptr ? QString() : widget->objectName();
}

// The widgets that Tab visits from the focused one until it comes back to it.
std::vector<QString> TabCycle()
{
    std::vector<QString> cycle = {FocusedName()};
    for (int step = 0; step < 200; ++step) {
        PressKey(Qt::Key_Tab);
        if (FocusedName() == cycle.front())
            break;
        cycle.push_back(FocusedName());
    }
    return cycle;
}

std::vector<QString> Names(std::initializer_list<const char*> names)
{
    std::vector<QString> list;
    for (const char* name : names)
        list.push_back(QString::fromLatin1(name));
    return list;
}

// Reading order: the port bar left to right, the channel table row by row (list, live input,
// value), then the right-hand column: Default, History and the attitude.
std::vector<QString> ExpectedCycle(std::initializer_list<const char*> bar, bool lists_enabled)
{
    std::vector<QString> order = Names(bar);
    for (const ChannelRow& row : kChannelRows) {
        if (lists_enabled)
            order.push_back(QString::fromLatin1(row.boxName));
        for (const char* name : {row.sliderName, row.valueName})
            order.push_back(QString::fromLatin1(name));
    }
    for (const QString& name :
         Names({"DefaultPushButton", "historyPushButton", "lineEdit", "lineEdit_2", "lineEdit_3"}))
        order.push_back(name);
    return order;
}

class WindowKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.window->show();
        QApplication::setActiveWindow(harness.window.get());
        harness.Find<QWidget>("comComboBox")->setFocus(Qt::TabFocusReason);
    }

    WindowHarness harness;
};

TEST_F(WindowKeyboard, TabFollowsTheReadingOrderOfTheEnabledControls)
{
    EXPECT_EQ(TabCycle(), ExpectedCycle({"comComboBox", "startPushButton", "linkStatusLineEdit"}, false));
    harness.BringLinkUp();
    harness.Find<QWidget>("startPushButton")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TabCycle(),
              ExpectedCycle({"startPushButton", "updatePushButton", "programPushButton", "linkStatusLineEdit"}, true));
}

// What the window shows of a control and a few pixels around it, where a focus frame lies.
QImage Around(QWidget* window, QWidget* control)
{
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    return window->grab(place.adjusted(-3, -3, 3, 3)).toImage();
}

TEST_F(WindowKeyboard, EveryControlLooksDifferentWithTheFocus)
{
    harness.BringLinkUp();
    harness.Find<QWidget>("startPushButton")->setFocus(Qt::TabFocusReason);
    const std::vector<QString> cycle = TabCycle();
    // Each control as it looks without the focus, then Tab, as a user presses it, to each.
    // The focus is back on the first: the others are taken now, the first from the last.
    std::vector<QImage> unfocused;
    for (const QString& name : cycle)
        unfocused.push_back(Around(harness.window.get(), harness.Find<QWidget>(qPrintable(name))));
    harness.Find<QWidget>(qPrintable(cycle.back()))->setFocus(Qt::TabFocusReason);
    unfocused.front() = Around(harness.window.get(), harness.Find<QWidget>(qPrintable(cycle.front())));
    for (std::size_t index = 0; index < cycle.size(); ++index) {
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(FocusedName(), cycle[index]);
        EXPECT_NE(Around(harness.window.get(), harness.Find<QWidget>(qPrintable(cycle[index]))), unfocused[index])
            << qPrintable(cycle[index]);
    }
}

TEST_F(WindowKeyboard, SpacePressesTheFocusedButton)
{
    harness.BringLinkUp();
    harness.Find<QWidget>("DefaultPushButton")->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // As a click on it: the factory map goes out on the tick after next.
    harness.TickAndAnswer();
    harness.TickAndAnswer();
    EXPECT_EQ(harness.Status(), Utf8(Expected().uploading));
}

}  // namespace
