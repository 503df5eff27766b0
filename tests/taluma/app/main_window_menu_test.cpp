// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar from the keyboard in both languages, and the About box.
#include "window_fixture.h"

#include "licence_notice.h"
#include "main_menu.h"
#include "modal_watch.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QTest>

using namespace about;
using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

class MenuTest : public WindowTest {
protected:
    // The window in the language, active, so that the keyboard reaches it.
    void StartActive(const char* lan_value)
    {
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + lan_value + "\r\n");
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(WaitUntil([&] { return window_->isActiveWindow(); }));
    }

    QMenu* Popup(int index) const { return window_->MenuBar()->actions().at(index)->menu(); }

    // A key goes where the keyboard goes: to an open pop-up, else to the focused widget, with
    // shortcuts first. (Named here: the offscreen platform activates a pop-up's window and
    // leaves it the focus window after it has closed.) As between two real key presses, the
    // program then handles what the key set off.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::activePopupWidget();
        if (target == nullptr)
            target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    }
};

// Alt+L opens the language pop-up, Alt+V the view pop-up and Alt+H the help pop-up, also in Chinese, where the titles
// mark no letter. Escape closes the pop-up, a second Escape leaves the menu bar, and the window
// stays open (a third Escape would close it).
TEST_F(MenuTest, AltAndTheAccessLetterOpenEachPopupInBothLanguages)
{
    for (const char* lan_value : {"EN", "CN"}) {
        SCOPED_TRACE(lan_value);
        StartActive(lan_value);
        QWidget* focused = QApplication::focusWidget();
        const struct {
            Qt::Key key;
            int popup;
        } cases[] = {{Qt::Key_L, 0}, {Qt::Key_V, 1}, {Qt::Key_H, 2}};
        for (const auto& c : cases) {
            QMenu* popup = Popup(c.popup);
            Press(c.key, Qt::AltModifier);
            EXPECT_TRUE(WaitUntil([&] { return popup->isVisible(); })) << c.popup;
            EXPECT_EQ(window_->MenuBar()->activeAction(), popup->menuAction());
            // Its item chosen, so that Enter takes it at once.
            EXPECT_EQ(popup->activeAction(), popup->actions().value(0)) << c.popup;
            Press(Qt::Key_Escape);
            EXPECT_TRUE(WaitUntil([&] { return !popup->isVisible(); })) << c.popup;
            Press(Qt::Key_Escape);
            EXPECT_EQ(QApplication::focusWidget(), focused);
            EXPECT_TRUE(window_->isVisible());
        }
    }
}

// Alt alone (where the style offers it) and F10 take the keyboard to the menu bar; Escape gives
// it back to the window.
TEST_F(MenuTest, AltAloneAndF10ReachTheMenuBar)
{
    StartActive("CN");
    QMenuBar* bar = window_->MenuBar();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);

    Press(Qt::Key_F10);
    EXPECT_TRUE(WaitUntil([&] { return Popup(0)->isVisible(); }));
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), focused);

    ASSERT_TRUE(bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar))
        << "the tests' style (Fusion) offers the menu bar on Alt alone";
    QTest::keyPress(focused, Qt::Key_Alt);
    QTest::keyRelease(focused, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return bar->hasFocus(); }));
    EXPECT_EQ(bar->activeAction(), bar->actions().constFirst());
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_TRUE(window_->isVisible());
}

// The help pop-up's item, chosen from the keyboard, shows the About box of the run's language,
// modal to the window; closing it leaves the window as it was.
TEST_F(MenuTest, AboutBoxShowsVersionAndLicenceInTheRunsLanguage)
{
    for (const auto& [lan_value, language] : {std::pair{"EN", Language::English}, std::pair{"CN", Language::Chinese}}) {
        SCOPED_TRACE(lan_value);
        StartActive(lan_value);
        QString title, text;
        QWidget* parent = nullptr;
        ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            parent = box->parentWidget();
            box->accept();
        });
        Press(Qt::Key_H, Qt::AltModifier);
        ASSERT_TRUE(WaitUntil([&] { return Popup(2)->isVisible(); }));
        Press(Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return watch.Handled(); }));
        const AboutBoxTexts about = AboutBox(language);
        EXPECT_EQ(title, QString::fromStdString(about.title));
        EXPECT_EQ(text, QString::fromStdString(about.text));
        EXPECT_TRUE(text.contains(QString::fromUtf8(ProjectVersion().data(), ProjectVersion().size())))
            << text.toStdString();
        EXPECT_TRUE(text.contains("GPL-3.0-or-later")) << text.toStdString();
        EXPECT_EQ(parent, window_.get());
        EXPECT_FALSE(Popup(2)->isVisible());
        EXPECT_TRUE(window_->isVisible());
        EXPECT_FALSE(window_->m_restart);
    }
}

}  // namespace
