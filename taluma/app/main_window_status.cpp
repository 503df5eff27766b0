// SPDX-License-Identifier: GPL-3.0-or-later
// The status line and what it keeps: "Not Connected" until a port opens, the whole text on hover
// and elided when too long, and the history of its texts with the "Messages..." window.
#include "main_window.h"

#include "elided_status_line.h"
#include "filled_text.h"
#include "message_history_window.h"
#include "vuzaduvizari_app.h"

#include <QDateTime>
#include <QTextEdit>

using namespace gimbal;
using namespace texts;

void CVuzaduVizaRIDlg::SetUpStatusLine()
{
    m_status_line = new ElidedStatusLine(m_status_field);
    ShowStatus(kColourBlack, IDS_NOT_CONNECTED);
}

void CVuzaduVizaRIDlg::ShowFilledStatus(std::uint32_t colour, int text_number,
                                        std::initializer_list<std::string_view> values)
{
    WriteColouredField(IDC_STATUS_FIELD, colour, FillText(Text(text_number).toStdString(), values));
}

void CVuzaduVizaRIDlg::OnStatusLineWritten(const std::string& text, std::uint32_t colour)
{
    if (!m_status_history.Add(QDateTime::currentMSecsSinceEpoch(), text, colour))
        return;
    if (m_messages_window != nullptr)
        m_messages_window->OnMessageAdded();
}

void CVuzaduVizaRIDlg::OnMessages()
{
    if (m_messages_window == nullptr)
        m_messages_window = new MessageHistoryWindow(m_status_history, m_app.TextLanguage(), this);
    m_messages_window->show();
    m_messages_window->raise();
    m_messages_window->activateWindow();
}

QString CVuzaduVizaRIDlg::StatusLineShown() const
{
    return m_status_line->ShownText();
}
