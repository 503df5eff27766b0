// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the settings file and the language.
#include "main_window.h"

#include "parameter_text.h"
#include "type_names.h"
#include "vuzaduvizari_app.h"

#include <QComboBox>
#include <QMetaObject>

#include <string>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

// Carries the window's own settings between its members and the settings file, and changes the
// language by way of a restart. Loading and saving use the same five keys, all held as text. The
// port's position and identity are only stored here; ChooseRememberedPort later turns them into a
// choice in the list.
void CVuzaduVizaRIDlg::LoadWindowSettings()
{
    m_port_index = ParseInteger(m_app.ReadSetting("COMNUM", "0"));
    m_port_identity = m_app.ReadSetting("PORTID", "");
    FillTypeList(m_controls->ComboBox(IDC_GIMBAL_TYPE_LIST), m_gimbal_type_text, m_app.ReadSetting("GIMBALTYPE", ""));
    FillTypeList(m_controls->ComboBox(IDC_CAMERA_TYPE_LIST), m_camera_type_text, m_app.ReadSetting("CAMERATYPE", ""));
    m_whole_window = ParseInteger(m_app.ReadSetting("WHOLEWINDOW", "0")) != 0;
}

void CVuzaduVizaRIDlg::SaveWindowSettings()
{
    m_app.WriteSetting("COMNUM", std::to_string(m_port_index));
    m_app.WriteSetting("PORTID", m_port_identity);
    m_app.WriteSetting("GIMBALTYPE", m_gimbal_type_text);
    m_app.WriteSetting("CAMERATYPE", m_camera_type_text);
    m_app.WriteSetting("WHOLEWINDOW", m_whole_window ? "1" : "0");
}

void CVuzaduVizaRIDlg::FillTypeList(QComboBox* list, std::string& kept_text, const std::string& text)
{
    // The unsplit text is kept because SaveWindowSettings writes it back as it was read.
    kept_text = text;
    list->clear();
    for (const std::string& name : SplitTypeNames(text))
        list->addItem(QString::fromStdString(name));
    // Qt selects the first entry added to an empty combo box, so the choice is cleared after
    // filling.
    list->setCurrentIndex(-1);
}

void CVuzaduVizaRIDlg::SwitchLanguage()
{
    if (!MaySwitchLanguage())
        return;
    KeepForRestart();
    // The new language is only written to the settings: English gives "CN", anything else "EN".
    m_app.WriteSetting("LAN", m_app.TextLanguage() == Language::English ? "CN" : "EN");
    m_restart = true;
    // The close is queued, so it runs from the event loop once this call has returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CVuzaduVizaRIDlg::SetAngleLabels()
{
    // Any value other than "CN" gives the English captions.
    const bool chinese = m_app.LanguageValue() == "CN";
    m_controls->SetCaption(IDC_ROLL_ANGLE_LABEL, chinese ? QStringLiteral("滚转角") : QStringLiteral("Roll Angle"));
    m_controls->SetCaption(IDC_PITCH_ANGLE_LABEL, chinese ? QStringLiteral("俯仰角") : QStringLiteral("Pitch Angle"));
    m_controls->SetCaption(IDC_YAW_ANGLE_LABEL, chinese ? QStringLiteral("指向角") : QStringLiteral("Yaw Angle"));
}
