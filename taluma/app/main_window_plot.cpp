// SPDX-License-Identifier: GPL-3.0-or-later
// The view pop-up's two items: the live plot window and the telemetry recording, and what the
// recording keeps beside it.
#include "main_window.h"

#include "live_plot_window.h"
#include "main_menu.h"
#include "plot_file_types.h"
#include "recording_review_window.h"
#include "vuzaduvizari_app.h"

#include <QAction>
#include <QDateTime>

using namespace gimbal;
using namespace texts;

// Opens the live plot, starts and stops the telemetry recording, and opens recorded files for
// review. The plot and the recording share m_telemetry_feed, and its Recording() state decides
// both what the record item does and which text it shows. The live plot window is made once and
// reused, while each opened recording gets a window of its own.
void CVuzaduVizaRIDlg::OnLivePlot()
{
    if (m_live_plot == nullptr)
        m_live_plot = new LivePlotWindow(m_telemetry_feed, m_app.TextLanguage(), &m_window_timer, this);
    m_live_plot->show();
    m_live_plot->raise();
    m_live_plot->activateWindow();
}

void CVuzaduVizaRIDlg::OnRecordTelemetry()
{
    // One menu item does both: during a recording it stops it and returns before any file is asked
    // for.
    if (m_telemetry_feed.Recording()) {
        m_telemetry_feed.StopRecording();
        ShowRecordingState();
        return;
    }
    // Named for when it begins, so that one recording after another keeps them all.
    const QString name = QDateTime::currentDateTime().toString(QStringLiteral("'telemetry-'yyyy-MM-dd-HHmmss'.csv'"));
    const QString path = AskFileToSave(this, CsvFileType(), name);
    if (!path.isEmpty())
        StartRecording(path);
}

bool CVuzaduVizaRIDlg::StartRecording(const QString& path)
{
    const bool started = m_telemetry_feed.StartRecording(path);
    if (!started)
        ShowStatus(kColourRed, IDS_PLOT_FILE_WRITE_FAILED);
    // The item's text follows the feed's own state, so it is right after a failed start too.
    ShowRecordingState();
    return started;
}

void CVuzaduVizaRIDlg::ShowRecordingState()
{
    const ViewMenuTexts texts = MainMenu(m_app.TextLanguage()).view;
    m_record_action->setText(QString::fromUtf8(m_telemetry_feed.Recording() ? texts.stop_recording : texts.record));
}

void CVuzaduVizaRIDlg::TellRecordingOfGimbalParameters()
{
    // Both comparisons come before the counts are stored, or no transfer would ever be noticed.
    const bool uploaded = m_session.UploadsCompleted() != m_uploads_recorded;
    const bool downloaded = m_session.DownloadsCompleted() != m_downloads_recorded;
    m_uploads_recorded = m_session.UploadsCompleted();
    m_downloads_recorded = m_session.DownloadsCompleted();
    // An upload and a download since the last call give one report, marked as an upload. With no
    // gimbal parameters known nothing is told, and the counts above have already moved on.
    if (const std::optional<ParameterSet>& gimbal = m_session.GimbalParameters(); (uploaded || downloaded) && gimbal)
        m_telemetry_feed.OnGimbalParameters(*gimbal, uploaded);
}

void CVuzaduVizaRIDlg::OnOpenRecording()
{
    const QString path = AskFileToOpen(this, CsvFileType(), QString());
    if (!path.isEmpty())
        OpenRecording(path);
}

RecordingReviewWindow* CVuzaduVizaRIDlg::OpenRecording(const QString& path)
{
    auto* review = new RecordingReviewWindow(path, m_app.TextLanguage(), this);
    // Qt deletes the review window when it closes, so the returned pointer must not be used after
    // that.
    review->setAttribute(Qt::WA_DeleteOnClose);
    review->show();
    review->raise();
    review->activateWindow();
    return review;
}
