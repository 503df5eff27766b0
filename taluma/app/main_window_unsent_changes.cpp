// SPDX-License-Identifier: GPL-3.0-or-later
// Changes not yet on the gimbal: the controls that show something other than the frame
// session's record of what the gimbal holds, their count, and the questions before such changes
// would be lost.
#include "main_window.h"

#include "filled_text.h"
#include "message_boxes.h"
#include "parameter_text.h"
#include "unsent_mark.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <string>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

// The count beneath the parameter buttons, as wide as they are, in the frame that holds them.
void CVuzaduVizaRIDlg::SetUpUnsentChanges(QWidget* client)
{
    const QRect above = m_controls->Control(IDC_SAVE_TO_FLASH_BUTTON)->geometry();
    m_unsent_count = new QLabel(client);
    m_unsent_count->setObjectName(QStringLiteral("unsentChanges"));
    m_unsent_count->setFont(m_controls->LayoutFont());
    m_unsent_count->setAlignment(Qt::AlignCenter);
    m_unsent_count->setGeometry(above.x(), above.bottom() + 2, above.width(), m_unsent_count->fontMetrics().height());
    m_unsent_count->hide();
    // The keys that NameValuesOutOfRange gives the status line belong to the text it wrote; the
    // tool tip goes back to the whole text by itself (ElidedStatusLine).
    connect(m_status_field->document(), &QTextDocument::contentsChanged, this,
            [this] { m_status_field->setAccessibleDescription(QString()); });
}

void CVuzaduVizaRIDlg::StartUpload()
{
    m_session.StartUpload();
}

// A completed transfer has renewed the session's record of what the gimbal holds.
void CVuzaduVizaRIDlg::TakeGimbalParameters()
{
    const bool downloaded = m_session.DownloadsCompleted() != m_downloads_taken;
    const bool uploaded = m_session.UploadsCompleted() != m_uploads_taken;
    if (!downloaded && !uploaded)
        return;
    m_downloads_taken = m_session.DownloadsCompleted();
    m_uploads_taken = m_session.UploadsCompleted();
    UpdateUnsentMarks();
    if (downloaded)
        NameValuesOutOfRange();
}

// What the gimbal reported beyond what the controls can hold is marked as differing; the status
// line also names it, or an upload would replace it unnoticed. The line is too short for the
// keys: it counts them, and its tool tip (beneath the whole text) and accessible description name
// them. After a download
// that kept the user's values, the line says that instead, and the keys are still named.
void CVuzaduVizaRIDlg::NameValuesOutOfRange()
{
    ListSizes list_sizes{};
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        if (kParameterTable[row].kind == ParameterKind::Selector)
            list_sizes[row] = m_controls->ComboBox(kParameterTable[row].control)->count();
    }
    const std::vector<std::size_t> outside = ValuesOutOfRange(*m_session.GimbalParameters(), list_sizes);
    if (outside.empty())
        return;
    std::string keys;
    for (std::size_t row : outside)
        keys += (keys.empty() ? "" : ", ") + std::string(kParameterTable[row].key);
    if (!m_session.LastDownloadKeptWorkingValues()) {
        WriteColouredField(IDC_STATUS_FIELD, kColourRed,
                           FillText(Text(IDS_DOWNLOAD_OUT_OF_RANGE).toStdString(), {std::to_string(outside.size())}));
    }
    const QString named = QString::fromStdString(FillText(Text(IDS_OUT_OF_RANGE_KEYS).toStdString(), {keys}));
    m_status_field->setToolTip(m_status_field->toPlainText() + QLatin1Char('\n') + named);
    m_status_field->setAccessibleDescription(named);
}

ParameterTexts CVuzaduVizaRIDlg::ShownParameterTexts() const
{
    ParameterTexts texts;
    const auto integers = ControlIntegers();
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        texts[row] = IsReal(parameter.kind) ? m_controls->Edit(parameter.control)->text().toStdString()
                                            : FormatParameter(parameter, integers[row]);
    }
    return texts;
}

void CVuzaduVizaRIDlg::UpdateUnsentMarks()
{
    const std::optional<ParameterSet>& gimbal = m_session.GimbalParameters();
    if (!gimbal) {
        if (m_parameters_listener)
            m_parameters_listener();
        return;
    }
    std::bitset<kParameterCount> unsent;
    for (std::size_t row : ChangedParameters(ShownParameterTexts(), *gimbal))
        unsent.set(row);
    const QString description = Text(IDS_CHANGED_NOT_ON_GIMBAL);
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        if (unsent.test(row) != m_unsent.test(row))
            ShowUnsentMark(m_controls->Control(kParameterTable[row].control), unsent.test(row), description);
    }
    m_unsent = unsent;
    const std::string count = std::to_string(unsent.count());
    m_unsent_count->setText(QString::fromStdString(FillText(Text(IDS_UNSENT_CHANGES_COUNT).toStdString(), {count})));
    m_unsent_count->setVisible(unsent.any());
    if (m_parameters_listener)
        m_parameters_listener();
}

bool CVuzaduVizaRIDlg::MayLoseUnsentChanges(int question_text)
{
    return m_unsent.none() || AskYesNo(this, Text(question_text), Text(IDS_UNSENT_CHANGES_CAPTION));
}

// Every way of closing comes here: the close button, Escape, a termination signal. A language
// switch has asked before it closes.
void CVuzaduVizaRIDlg::reject()
{
    if (m_restart || MayLoseUnsentChanges(IDS_CLOSE_WITH_UNSENT_CHANGES))
        QDialog::reject();
}
