// SPDX-License-Identifier: GPL-3.0-or-later
// The view pop-up's parameter editor, and what the window offers it (see ParameterEditorHost).
#include "main_window.h"

#include "file_dialogs.h"
#include "file_types.h"
#include "list_choice.h"
#include "parameter_backup.h"
#include "parameter_editor_window.h"
#include "vuzaduvizari_app.h"

#include <QComboBox>
#include <QPushButton>

using namespace gimbal;
using namespace host;
using namespace texts;

// Opens the parameter editor and answers what it needs from the window: the text language, the
// entries of a row's list, a button by control number and a file to compare with. The editor is
// made on the first call and kept in m_parameter_editor, so later calls bring the same one to the
// front.
void CVuzaduVizaRIDlg::OnParameterEditor()
{
    if (m_parameter_editor == nullptr)
        m_parameter_editor = new ParameterEditorWindow(*this, this);
    m_parameter_editor->show();
    m_parameter_editor->raise();
    m_parameter_editor->activateWindow();
}

Language CVuzaduVizaRIDlg::TextLanguage() const
{
    return m_app.TextLanguage();
}

QStringList CVuzaduVizaRIDlg::ListItems(std::size_t row) const
{
    QStringList items;
    const QComboBox* list = m_controls->ComboBox(kParameterTable[row].control);
    // The null test sits in the loop condition, so a row without a combo box gives an empty list.
    for (int item = 0; list != nullptr && item < list->count(); ++item)
        items.push_back(list->itemText(item));
    return items;
}

QPushButton* CVuzaduVizaRIDlg::WindowButton(int control) const
{
    return m_controls->Button(control);
}

void CVuzaduVizaRIDlg::SetParametersListener(std::function<void()> listener)
{
    // There is one listener: a new one replaces the last, and an empty function ends the calls, as
    // LoadParameterFile tests it first.
    m_parameters_listener = std::move(listener);
}

QString CVuzaduVizaRIDlg::AskFileToCompare()
{
    return AskFileToOpen(this, ParameterFileType(), QString::fromStdString(parameter_file_name),
                         {QString::fromStdString(ParameterBackupDirectory())});
}
