// SPDX-License-Identifier: GPL-3.0-or-later
// The operating command buttons.
#include "main_window.h"

#include "message_boxes.h"

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

// A calibration clears the status line first; those that need the gimbal's calibration-ready
// flag are refused without it, and every calibration asks before it is sent.
void CVuzaduVizaRIDlg::OnCommandButton(const CommandEntry& command)
{
    if (command.confirm_caption_text != 0) {
        ShowStatus(kColourBlack, IDS_BLANK);
        if (command.needs_calibration_ready && m_session.Telemetry().calibration_ready == 0) {
            ShowStatus(kColourMagenta, IDS_CONDITIONS_NOT_SATISFIED);
            return;
        }
        if (!AskYesNo(this, Text(command.confirm_question_text), Text(command.confirm_caption_text)))
            return;
    }
    m_session.IssueCommand(command.code);
}
