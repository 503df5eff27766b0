// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows: the coloured fields, the command buttons as a group, the telemetry
// fields, the lamp and the progress bar.
#include "main_window.h"

#include "colour_value.h"
#include "read_only_field.h"
#include "vexo_led.h"
#include "vexo_progress_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <array>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

constexpr std::uint32_t kColouredFieldBackground = 0xF0DCE6;
constexpr double kColouredFieldPointSize = 10.5;

// The operating buttons in the order in which they are switched.
constexpr std::array<int, 22> kCommandButtons = {IDC_UPLOAD_PARAMETER_BUTTON,
                                                 IDC_DOWNLOAD_PARAMETER_BUTTON,
                                                 IDC_SAVE_TO_FLASH_BUTTON,
                                                 IDC_GIMBAL_RUN_BUTTON,
                                                 IDC_GIMBAL_STOP_BUTTON,
                                                 IDC_MOTOR_CALIBRATION_BUTTON,
                                                 IDC_GIMBAL_ANGLE_CALIBRATION_BUTTON,
                                                 IDC_ACC_ADVANCED_CALIBRATION_BUTTON,
                                                 IDC_GYRO_CALIBRATION_BUTTON,
                                                 IDC_GYRO_ADVANCED_CALIBRATION_BUTTON,
                                                 IDC_TEST1_BUTTON,
                                                 IDC_TEST2_BUTTON,
                                                 IDC_TEST3_BUTTON,
                                                 IDC_CAMERA_PHOTO_BUTTON,
                                                 IDC_CAMERA_VIDEO_BUTTON,
                                                 IDC_CAMERA_ZOOM_IN_BUTTON,
                                                 IDC_CAMERA_ZOOM_OUT_BUTTON,
                                                 IDC_CAMERA_FOCUS_BUTTON,
                                                 IDC_CAMERA_ZOOM_STOP_BUTTON,
                                                 IDC_CAMERA_AUX1_BUTTON,
                                                 IDC_CAMERA_AUX2_BUTTON,
                                                 IDC_CAMERA_AUX3_BUTTON};

}  // namespace

void CVuzaduVizaRIDlg::WriteColouredField(int control, std::uint32_t colour, const std::string& text)
{
    QTextEdit* field = m_controls->RichEdit(control);
    if (field == nullptr)
        return;
    // The error code is written with every frame; rebuilding the document to the same text in
    // the same colour would only cost a relayout and a repaint.
    const auto written = m_coloured_texts.constFind(control);
    if (written != m_coloured_texts.cend() && written->text == text && written->colour == colour)
        return;
    field->setReadOnly(false);
    field->clear();
    field->setReadOnly(true);

    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, ColourFromBgr(kColouredFieldBackground));
    field->setPalette(palette);

    QTextCharFormat format;
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    format.setFontPointSize(kColouredFieldPointSize);
    format.setVerticalAlignment(QTextCharFormat::AlignNormal);
    format.setForeground(ShownColour(control, colour));
    QTextCursor cursor(field->document());
    cursor.insertText(QString::fromStdString(text), format);
    m_coloured_texts.insert(control, {text, colour});
    if (control == IDC_STATUS_FIELD)
        OnStatusLineWritten(text, colour);
}

void CVuzaduVizaRIDlg::ShowStatus(std::uint32_t colour, int text_number)
{
    WriteColouredField(IDC_STATUS_FIELD, colour, Text(text_number).toStdString());
}

void CVuzaduVizaRIDlg::ShowGimbalState(int text_number)
{
    WriteColouredField(IDC_GIMBAL_STATE_FIELD, kColourBlack, Text(text_number).toStdString());
}

void CVuzaduVizaRIDlg::EnableCommandButtons(bool on)
{
    for (int button : kCommandButtons)
        m_controls->Button(button)->setEnabled(on);
}

void CVuzaduVizaRIDlg::SetControlText(int control, const std::string& text)
{
    // The telemetry fields are written up to a hundred times a second each: looked up and
    // cast once, then kept (null for a control of another kind).
    auto known = m_read_only_fields.find(control);
    if (known == m_read_only_fields.end())
        known = m_read_only_fields.emplace(control, m_controls->Field(control)).first;
    const QString shown = QString::fromStdString(text);
    if (known->second != nullptr) {
        known->second->setText(shown);
        return;
    }
    QWidget* widget = m_controls->Control(control);
    // A line edit or label given the same text again still lays it out and repaints it.
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        if (field->text() != shown)
            field->setText(shown);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text() != shown)
            label->setText(shown);
    }
}

void CVuzaduVizaRIDlg::ShowTelemetry(const std::vector<TelemetryFieldText>& fields)
{
    if (!isVisible())
        return;
    const bool attitude_shown = m_controls->RadioButton(IDC_VIEW_3D_RADIO)->isChecked();
    for (const TelemetryFieldText& field : fields) {
        if (field.only_while_3d_checked && !attitude_shown)
            continue;
        SetControlText(field.control, field.text);
    }
}

void CVuzaduVizaRIDlg::SetLampColour(std::optional<std::uint32_t> colour)
{
    m_lamp->SetColor(colour ? ColourFromBgr(*colour) : palette().color(QPalette::Button));
}

void CVuzaduVizaRIDlg::SetProgressPosition(std::int32_t position)
{
    m_progress_bar->SetPosition(position);
}
