// SPDX-License-Identifier: GPL-3.0-or-later
// The window's menu bar: the language pop-up, the view pop-up with the live plot and the telemetry
// recording, and the help pop-up with the About box, and their keyboard access.
#include "main_window.h"

#include "main_menu.h"
#include "vuzaduvizari_app.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// Opens the pop-up from the keyboard as the bar does for a mnemonic: its first item chosen, so
// that Enter takes it at once.
void OpenFromKeyboard(QMenuBar* bar, QMenu* popup)
{
    bar->setActiveAction(popup->menuAction());
    popup->setActiveAction(popup->actions().value(0));
}

// Adds the pop-up to the bar. A title with a mnemonic ("&Language") opens on Alt and its letter
// through the bar itself; a title without one ("语言") gets the same key from a shortcut of the
// window.
QMenu* AddPopup(QMenuBar* bar, QWidget* window, const MenuPopupTexts& texts)
{
    const QString title = QString::fromUtf8(texts.title);
    QMenu* popup = bar->addMenu(title);
    if (QKeySequence::mnemonic(title).isEmpty()) {
        auto* access = new QShortcut(QKeySequence(static_cast<int>(Qt::ALT) | texts.access_key), window);
        QObject::connect(access, &QShortcut::activated, bar, [bar, popup] { OpenFromKeyboard(bar, popup); });
    }
    return popup;
}

}  // namespace

void CVuzaduVizaRIDlg::CreateMenu()
{
    m_menu_bar = new QMenuBar(this);
    const MainMenuTexts texts = MainMenu(m_app.TextLanguage());
    QAction* language_command =
        AddPopup(m_menu_bar, this, texts.language)->addAction(QString::fromUtf8(texts.language.item));
    connect(language_command, &QAction::triggered, this, &CVuzaduVizaRIDlg::SwitchLanguage);
    QMenu* view = AddPopup(m_menu_bar, this, {texts.view.title, texts.view.live_plot, texts.view.access_key});
    connect(view->addAction(QString::fromUtf8(texts.view.live_plot)), &QAction::triggered, this,
            &CVuzaduVizaRIDlg::OnLivePlot);
    m_record_action = view->addAction(QString::fromUtf8(texts.view.record));
    connect(m_record_action, &QAction::triggered, this, &CVuzaduVizaRIDlg::OnRecordTelemetry);
    connect(view->addAction(QString::fromUtf8(texts.view.messages)), &QAction::triggered, this,
            &CVuzaduVizaRIDlg::OnMessages);
    const ParameterViewTexts parameter_view = ParameterViewMenu(m_app.TextLanguage());
    view->addSeparator();
    m_whole_window_action = view->addAction(QString::fromUtf8(parameter_view.whole_window));
    m_whole_window_action->setCheckable(true);
    connect(m_whole_window_action, &QAction::toggled, this, &CVuzaduVizaRIDlg::ShowWholeWindow);
    connect(view->addAction(QString::fromUtf8(parameter_view.parameters)), &QAction::triggered, this,
            &CVuzaduVizaRIDlg::OnParameterEditor);
    view->addSeparator();
    connect(view->addAction(QString::fromUtf8(RecordingReviewMenu(m_app.TextLanguage()).open_recording)),
            &QAction::triggered, this, &CVuzaduVizaRIDlg::OnOpenRecording);
    QAction* about = AddPopup(m_menu_bar, this, texts.help)->addAction(QString::fromUtf8(texts.help.item));
    connect(about, &QAction::triggered, this, &CVuzaduVizaRIDlg::OnAbout);

    // The style gives the bar Alt alone where it supports that; F10 opens the first pop-up in
    // every style, as desktops expect of a menu bar.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, m_menu_bar,
            [bar = m_menu_bar] { OpenFromKeyboard(bar, bar->actions().constFirst()->menu()); });
}

void CVuzaduVizaRIDlg::OnAbout()
{
    const AboutBoxTexts about = AboutBox(m_app.TextLanguage());
    QMessageBox::about(this, QString::fromStdString(about.title), QString::fromStdString(about.text));
}
