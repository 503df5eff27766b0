// SPDX-License-Identifier: GPL-3.0-or-later
// Parameter editing: the 54 edit fields, the five lists and nine check boxes, the tool tips.
#include "main_window.h"

#include "list_choice.h"
#include "parameter_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

void CVuzaduVizaRIDlg::OnParameterFieldChanged(std::size_t parameter_row)
{
    const ParameterInfo& parameter = kParameterTable[parameter_row];
    const std::string text = m_controls->Edit(parameter.control)->text().toStdString();
    const ClampResult limited = ClampToRange(ParseNumber(text), parameter.min, parameter.max);
    m_parameters.SetReal(parameter_row, limited.value);
    if (!limited.inside)
        RefreshParameterFields();
    UpdateUnsentMarks();
}

// Each field's change handling runs right after its text is set, before the next field is
// written, as if the text had been typed; a value out of range starts a nested refresh there.
void CVuzaduVizaRIDlg::RefreshParameterFields()
{
    // A downloaded block is what the gimbal holds, no edit of the user's.
    if (m_applying_frames)
        m_history_rebase = true;
    for (std::size_t row : kEditFieldOrder) {
        const ParameterInfo& parameter = kParameterTable[row];
        QLineEdit* field = m_controls->Edit(parameter.control);
        {
            const QSignalBlocker quiet(field);
            field->setText(QString::fromStdString(FormatParameter(parameter, m_parameters.Real(row))));
        }
        OnParameterFieldChanged(row);
    }
}

std::array<std::int32_t, kParameterCount> CVuzaduVizaRIDlg::ControlIntegers() const
{
    std::array<std::int32_t, kParameterCount> integers{};
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        if (parameter.kind == ParameterKind::Selector)
            integers[row] = ChosenPosition(m_controls->ComboBox(parameter.control));
        else if (parameter.kind == ParameterKind::Flag)
            integers[row] = m_controls->CheckBox(parameter.control)->isChecked() ? 1 : 0;
    }
    return integers;
}

// The boxes first, then the lists, as the transmit thread may read the record meanwhile.
void CVuzaduVizaRIDlg::CaptureSelectors()
{
    const auto integers = ControlIntegers();
    for (const ParameterKind kind : {ParameterKind::Flag, ParameterKind::Selector}) {
        for (std::size_t row = 0; row < kParameterCount; ++row) {
            if (kParameterTable[row].kind == kind)
                m_parameters.SetInteger(row, integers[row]);
        }
    }
}

void CVuzaduVizaRIDlg::SetListSelection(int control, int index)
{
    QComboBox* list = m_controls->ComboBox(control);
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void CVuzaduVizaRIDlg::SetCheckState(int control, int state)
{
    m_controls->CheckBox(control)->setChecked(state != 0);
}

// One tip per field that has one, in table order; a text that cannot be found gives the field
// the previous field's tip.
void CVuzaduVizaRIDlg::SetupToolTips()
{
    QString tip;
    for (const ParameterInfo& parameter : kParameterTable) {
        if (parameter.tool_tip == 0)
            continue;
        const QString text = Text(parameter.tool_tip);
        if (!text.isEmpty())
            tip = text;
        m_controls->Control(parameter.control)->setToolTip(tip);
    }
}
