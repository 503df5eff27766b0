// What the window shows: the coloured fields, the command buttons as a group, the telemetry
// fields, the lamp and the progress bar.
#include "main_window.h"

#include "colour_value.h"
#include "vexo_led.h"
#include "vexo_progress_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <array>

namespace {

constexpr std::uint32_t kColouredFieldBackground = 0xF0DCE6;
constexpr double kColouredFieldPointSize = 10.5;
constexpr int kStatusField = 1110;
constexpr int kGimbalStateField = 1111;
constexpr int kRadio3d = 1115;

// The operating buttons in the order in which they are switched.
constexpr std::array<int, 22> kCommandButtons = {1007, 1008, 1010, 1012, 1013, 1016, 1011, 1151,
                                                 1083, 1154, 1107, 1139, 1029, 1048, 1084, 1086,
                                                 1087, 1017, 1020, 1112, 1144, 1061};

// True when the field shows exactly this text, all in this colour at the written size, on the
// fields' background: what a write would leave there.
bool HoldsColouredText(const QTextEdit* field, const QString& text, const QColor& colour)
{
    const QTextDocument* document = field->document();
    if (text.isEmpty() || document->blockCount() != 1 || document->toPlainText() != text)
        return false;
    if (field->palette().color(QPalette::Base) != ColourFromBgr(kColouredFieldBackground))
        return false;
    // Every write gives all its characters one format: the last one stands for the others.
    QTextCursor cursor(document->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    const QTextCharFormat format = cursor.charFormat();
    return format.foreground().color() == colour && format.fontPointSize() == kColouredFieldPointSize;
}

}  // namespace

void CVuzaduVizaRIDlg::WriteColouredField(int control, std::uint32_t colour, const std::string& text)
{
    QTextEdit* field = m_controls->RichEdit(control);
    if (field == nullptr)
        return;
    // The error code is written with every frame; rebuilding the document to the same text in
    // the same colour would only cost a relayout and a repaint.
    const QString shown = QString::fromStdString(text);
    if (HoldsColouredText(field, shown, ColourFromBgr(colour)))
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
    format.setForeground(ColourFromBgr(colour));
    QTextCursor cursor(field->document());
    cursor.insertText(shown, format);
}

void CVuzaduVizaRIDlg::ShowStatus(std::uint32_t colour, int text_number)
{
    WriteColouredField(kStatusField, colour, Text(text_number).toStdString());
}

void CVuzaduVizaRIDlg::ShowGimbalState(int text_number)
{
    WriteColouredField(kGimbalStateField, kColourBlack, Text(text_number).toStdString());
}

void CVuzaduVizaRIDlg::EnableCommandButtons(bool on)
{
    for (int button : kCommandButtons)
        m_controls->Button(button)->setEnabled(on);
}

void CVuzaduVizaRIDlg::SetControlText(int control, const std::string& text)
{
    QWidget* widget = m_controls->Control(control);
    const QString shown = QString::fromStdString(text);
    // Setting the same text again still lays it out and repaints it; telemetry repeats itself a lot.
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
    const bool attitude_shown = m_controls->RadioButton(kRadio3d)->isChecked();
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
