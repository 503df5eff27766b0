// SPDX-License-Identifier: GPL-3.0-or-later
// Parameter files: "Open Parameter From File" and "Save Parameter To File".
#include "main_window.h"

#include "file_dialogs.h"
#include "file_types.h"
#include "parameter_file.h"
#include "parameter_text.h"
#include "profile_file.h"

#include <QFileInfo>

#include <string>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

void CVuzaduVizaRIDlg::OnOpenParameterFile()
{
    const QString path = AskFileToOpen(this, ParameterFileType(), QString::fromStdString(parameter_file_name));
    if (!path.isEmpty())
        OpenParameterFile(path);
}

void CVuzaduVizaRIDlg::OpenParameterFile(const QString& path)
{
    parameter_file_name = QFileInfo(path).fileName().toStdString();
    if (LoadParameterFile(path.toStdString()))
        ShowStatus(kColourBlack, IDS_OPEN_PARAMETER_FILE_OK);
    else
        ShowStatus(kColourRed, IDS_OPEN_PARAMETER_FILE_FAILED);
}

void CVuzaduVizaRIDlg::OnSaveParameterFile()
{
    const QString path = AskFileToSave(this, ParameterFileType(), QString::fromStdString(parameter_file_name));
    if (path.isEmpty())
        return;
    parameter_file_name = QFileInfo(path).fileName().toStdString();
    if (SaveParameterFile(path.toStdString()))
        ShowStatus(kColourBlack, IDS_SAVE_PARAMETER_FILE_OK);
    else
        ShowStatus(kColourRed, IDS_SAVE_PARAMETER_FILE_FAILED);
}

// The file is read once, so that a file which cannot be read changes nothing at all. Missing keys
// take their defaults; reals go to the record unchecked and are limited by the refresh; lists and
// boxes take the integers (a position outside a list leaves nothing chosen).
bool CVuzaduVizaRIDlg::LoadParameterFile(const std::string& path)
{
    const auto file_text = ReadProfileText(path);
    if (!file_text)
        return false;
    const auto texts = ParameterFileTexts(*file_text);
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        switch (parameter.kind) {
        case ParameterKind::Number:
        case ParameterKind::Ratio:
            m_parameters.SetReal(row, ParseNumber(texts[row]));
            break;
        case ParameterKind::Selector:
            SetListSelection(parameter.control, ParseInteger(texts[row]));
            break;
        case ParameterKind::Flag:
            SetCheckState(parameter.control, ParseInteger(texts[row]));
            break;
        }
    }
    RefreshParameterFields();
    return true;
}

// What the window holds: reals from the record, selectors and flags from their controls. All 68
// keys go into the file in one replacement, so a failed save leaves the old file as it was.
bool CVuzaduVizaRIDlg::SaveParameterFile(const std::string& path)
{
    return WriteProfileValues(std::string(kParameterFileSection),
                              MakeParameterFileEntries(m_parameters, ControlIntegers()), path);
}
