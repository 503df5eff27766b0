// SPDX-License-Identifier: GPL-3.0-or-later
// The whole window: every control of the layout on screen in both languages, scrolled on a small
// screen, and the choice kept in the settings.
#include "window_fixture.h"

#include "main_menu.h"

#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

using namespace gimbal;
using namespace texts;

namespace {

class WholeWindowTest : public WindowTest {
protected:
    void StartIn(const char* language, bool whole)
    {
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + language + "\r\nWHOLEWINDOW=" + (whole ? "1" : "0") + "\r\n");
    }

    QWidget* Client() const { return Controls().Control(IDC_SHOWN_FRAME)->parentWidget(); }

    // The view pop-up's "Whole Window" item.
    QAction* WholeWindowItem() const
    {
        const QString title = QString::fromUtf8(ParameterViewMenu(app_.TextLanguage()).whole_window);
        for (QAction* item : window_->MenuBar()->actions().at(1)->menu()->actions())
            if (item->text() == title)
                return item;
        return nullptr;
    }

    // The layout's controls as the client area places them: every direct child but the hidden frame.
    std::vector<QWidget*> LayoutControls() const
    {
        std::vector<QWidget*> controls;
        for (QWidget* child : Client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isHidden())
                controls.push_back(child);
        return controls;
    }
};

// Every control lies inside the client area; none overlaps another, a group box only holding the
// controls that lie inside it.
TEST_F(WholeWindowTest, EveryControlOfTheLayoutIsInsideTheClientAreaAndNoneOverlaps)
{
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        StartIn(language, true);
        ASSERT_TRUE(window_->WholeWindowShown());
        EXPECT_TRUE(WholeWindowItem()->isChecked());
        const QRect client = Client()->rect();
        const std::vector<QWidget*> controls = LayoutControls();
        EXPECT_GE(controls.size(), 250u);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QRect a = controls[i]->geometry();
            const bool a_group = qobject_cast<QGroupBox*>(controls[i]) != nullptr;
            EXPECT_TRUE(client.contains(a)) << controls[i]->objectName().toStdString();
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const QRect b = controls[j]->geometry();
                const bool b_group = qobject_cast<QGroupBox*>(controls[j]) != nullptr;
                if (!a.intersects(b))
                    continue;
                const bool held = (a_group && a.contains(b)) || (b_group && b.contains(a));
                EXPECT_TRUE(held) << controls[i]->objectName().toStdString() << " overlaps "
                                  << controls[j]->objectName().toStdString() << " "
                                  << controls[j]->metaObject()->className();
            }
        }
    }
}

// On a laptop's screen the window stays on the screen and the client area scrolls; Tab brings
// each control it reaches into view.
TEST_F(WholeWindowTest, OnASmallScreenTheClientAreaScrollsAndTabBringsControlsIntoView)
{
    const QRect screens[] = {QRect(0, 0, 1366, 768), QRect(0, 0, 1280, 720)};
    for (const char* language : {"EN", "CN"}) {
        for (const QRect& screen : screens) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(screen.width()));
            StartIn(language, true);
            QApplication::setActiveWindow(window_.get());
            ASSERT_TRUE(WaitUntil([&] { return window_->isActiveWindow(); }));
            window_->move(400, 300);
            window_->FitToScreen(screen);
            EXPECT_TRUE(screen.contains(window_->frameGeometry()));
            QScrollArea* scroll = window_->ClientScroll();
            EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
            EXPECT_LT(scroll->viewport()->height(), Client()->height());
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), Client()->height() - scroll->viewport()->height());

            QWidget* last = Controls().Control(IDC_ANGLE_3_REVERSE_CHECK);
            Controls().Control(IDC_MOTOR_3_REVERSE_CHECK)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(Controls().Control(IDC_MOTOR_3_REVERSE_CHECK), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), last);
            const QRect seen(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(seen));
        }
    }
}

// The item switches between the two and the choice outlives the window.
TEST_F(WholeWindowTest, TheChoiceIsKeptInTheSettings)
{
    StartIn("EN", false);
    const QRect frame = Controls().Control(IDC_SHOWN_FRAME)->geometry();
    EXPECT_EQ(Client()->size(), QSize(frame.right() + 1, frame.bottom() + 1));
    EXPECT_FALSE(WholeWindowItem()->isChecked());
    WholeWindowItem()->trigger();
    EXPECT_TRUE(window_->WholeWindowShown());
    EXPECT_EQ(Client()->size(), Controls().LayoutPixelSize());
    window_.reset();
    EXPECT_NE(ReadWholeFile(directory_.SettingsPath()).find("WHOLEWINDOW=1\r\n"), std::string::npos);

    StartWindow();
    EXPECT_TRUE(window_->WholeWindowShown());
    WholeWindowItem()->trigger();
    EXPECT_EQ(Client()->size(), QSize(frame.right() + 1, frame.bottom() + 1));
    EXPECT_EQ(window_->ClientScroll()->viewport()->size(), Client()->size());
    window_.reset();
    EXPECT_NE(ReadWholeFile(directory_.SettingsPath()).find("WHOLEWINDOW=0\r\n"), std::string::npos);
}

}  // namespace
