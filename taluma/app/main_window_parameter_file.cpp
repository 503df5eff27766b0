// SPDX-License-Identifier: GPL-3.0-or-later
// Parameter files: "Open Parameter From File" and "Save Parameter To File".
#include "main_window.h"

#include "file_dialogs.h"
#include "file_types.h"
#include "parameter_file.h"
#include "parameter_file_report.h"
#include "parameter_text.h"
#include "profile_file.h"
#include "vuzaduvizari_app.h"

#include <QFileInfo>

#include <optional>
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
    const std::optional<ParameterFileReading> reading = LoadParameterFile(path.toStdString());
    if (!reading) {
        ShowStatus(kColourRed, IDS_OPEN_PARAMETER_FILE_FAILED);
        return;
    }
    const ParameterFileStatus status = ParameterFileLoadStatus(*reading, m_app.TextLanguage());
    WriteColouredField(IDC_STATUS_FIELD, status.fault ? kColourRed : kColourBlack, status.text);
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

// The file is read once, so that a file which cannot be read changes nothing at all, nor does one
// that holds nothing to take. Keys the file lacks keep the values the window holds; reals go to
// the record unchecked and are limited by the refresh; lists and boxes take the integers (a
// position outside a list leaves nothing chosen).
std::optional<ParameterFileReading> CVuzaduVizaRIDlg::LoadParameterFile(const std::string& path)
{
    const auto file_text = ReadProfileText(path);
    if (!file_text)
        return std::nullopt;
    const ParameterEditBatch one_step(*this);
    ParameterFileReading reading = ReadParameterFile(*file_text);
    if (!reading.Refused()) {
        for (std::size_t row = 0; row < kParameterCount; ++row) {
            const ParameterFileKey& key = reading.keys[row];
            if (key.state == ParameterFileKeyState::Missing)
                continue;
            const ParameterInfo& parameter = kParameterTable[row];
            switch (parameter.kind) {
            case ParameterKind::Number:
            case ParameterKind::Ratio:
                m_parameters.SetReal(row, key.value);
                break;
            case ParameterKind::Selector:
                SetListSelection(parameter.control, static_cast<int>(key.value));
                break;
            case ParameterKind::Flag:
                SetCheckState(parameter.control, static_cast<int>(key.value));
                break;
            }
        }
        RefreshParameterFields();
        // A type list holds what the settings name, which the file cannot know: a position
        // beyond it leaves nothing chosen, and that is not what the file said.
        const auto integers = ControlIntegers();
        for (std::size_t row = 0; row < kParameterCount; ++row) {
            ParameterFileKey& key = reading.keys[row];
            if (kParameterTable[row].kind == ParameterKind::Selector && key.state == ParameterFileKeyState::Present &&
                integers[row] != key.value)
                key.state = ParameterFileKeyState::OutOfRange;
        }
    }
    m_parameter_file_load = ParameterFileLoad{path, reading};
    if (m_parameters_listener)
        m_parameters_listener();
    return reading;
}

// What the window holds: reals from the record, selectors and flags from their controls. All 68
// keys go into the file in one replacement, so a failed save leaves the old file as it was.
bool CVuzaduVizaRIDlg::SaveParameterFile(const std::string& path)
{
    return WriteProfileValues(std::string(kParameterFileSection),
                              MakeParameterFileEntries(m_parameters, ControlIntegers()), path);
}
