// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history of the parameters: every change of their controls since the last download,
// typed here or made in the editor, one step at a time.
#include "main_window.h"

#include "parameter_edit_command.h"
#include "parameter_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace gimbal;
using namespace texts;

// Turns changes of the shown parameter texts into undo steps by comparing them with
// m_recorded_texts, the base that the last step or transfer left. A batch is a scope guard that
// holds recording back through m_edit_batches, so nested batches give one step when the outermost
// ends. Undo and redo write through WriteRecordedTexts, which holds recording back in the same
// way.
CVuzaduVizaRIDlg::ParameterEditBatch::ParameterEditBatch(CVuzaduVizaRIDlg& window) : window_(window)
{
    ++window_.m_edit_batches;
}

CVuzaduVizaRIDlg::ParameterEditBatch::~ParameterEditBatch()
{
    // The count must drop first: RecordParameterEdit returns at once while it is above zero.
    --window_.m_edit_batches;
    window_.RecordParameterEdit(false);
}

void CVuzaduVizaRIDlg::RecordParameterEdit(bool typed)
{
    if (!m_history_started || m_history_writes > 0 || m_edit_batches > 0)
        return;
    // Values arriving in frames are no edit of the user's. The flag makes FollowTransfersInHistory
    // take the shown texts as the new base.
    if (m_applying_frames) {
        m_history_rebase = true;
        return;
    }
    const ParameterTexts now = ShownParameterTexts();
    ParameterEditCommand::RowTexts before;
    ParameterEditCommand::RowTexts after;
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        // Only rows that differ enter the step: row 3 going from "1.0" to "1.5" puts {3, "1.0"} in
        // before and {3, "1.5"} in after.
        if (now[row] != m_recorded_texts[row]) {
            before.emplace_back(row, m_recorded_texts[row]);
            after.emplace_back(row, now[row]);
        }
    }
    if (after.empty())
        return;
    m_recorded_texts = now;
    m_parameter_history.push(new ParameterEditCommand(std::move(before), std::move(after), typed ? m_typing_session : 0,
                                                      [this](const auto& texts) { WriteRecordedTexts(texts); }));
}

void CVuzaduVizaRIDlg::WriteParameterText(std::size_t row, const std::string& text)
{
    const ParameterInfo& parameter = kParameterTable[row];
    switch (parameter.kind) {
    case ParameterKind::Number:
    case ParameterKind::Ratio:
        m_controls->Edit(parameter.control)->setText(QString::fromStdString(text));
        break;
    case ParameterKind::Selector:
        // The text is a position counted from 0, so "2" chooses the third entry.
        SetListSelection(parameter.control, ParseInteger(text));
        break;
    case ParameterKind::Flag:
        SetCheckState(parameter.control, ParseInteger(text));
        break;
    }
}

void CVuzaduVizaRIDlg::WriteRecordedTexts(const std::vector<std::pair<std::size_t, std::string>>& texts)
{
    ++m_history_writes;
    for (const auto& [row, text] : texts)
        WriteParameterText(row, text);
    --m_history_writes;
    // The texts are read back from the controls, since a field may have limited what was written.
    // A stale base would show up as a new edit at the next recording.
    m_recorded_texts = ShownParameterTexts();
    UpdateUnsentMarks();
}

void CVuzaduVizaRIDlg::FollowTransfersInHistory()
{
    if (m_session.DownloadsCompleted() != m_history_downloads) {
        m_history_downloads = m_session.DownloadsCompleted();
        // A download that kept the user's values (after a reconnect) wrote nothing: their edits
        // stay undoable.
        if (!m_session.LastDownloadKeptWorkingValues()) {
            // The old steps lead back to texts from before the download, so they go and the base
            // is taken anew.
            m_parameter_history.clear();
            m_history_rebase = true;
        }
    }
    if (m_history_rebase) {
        m_history_rebase = false;
        m_recorded_texts = ShownParameterTexts();
    }
}

void CVuzaduVizaRIDlg::EditParameter(std::size_t row, const std::string& text, bool typed)
{
    m_typing = typed;
    WriteParameterText(row, text);
    m_typing = true;
}

void CVuzaduVizaRIDlg::EditParameters(const ParameterEdits& edits)
{
    // The batch ends after the loop, so all the edits become one undo step, or none if no text
    // changed.
    const ParameterEditBatch one_step(*this);
    for (const auto& [row, text] : edits)
        WriteParameterText(row, text);
}
