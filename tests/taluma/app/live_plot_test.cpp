// SPDX-License-Identifier: GPL-3.0-or-later
// The view pop-up against the simulated gimbal: the live plot's curves follow the frames the
// window applies, pause freezes them, the shown samples and the picture are saved through their
// file dialogs, and a full disk keeps the old files; a recording writes one line per applied frame,
// stays complete when the port is closed, and stops, saying why, when its file can no longer be
// written.
#include "window_fixture.h"
#include "file_dialog_choice.h"

#include "csv_text.h"
#include "live_plot_window.h"
#include "modal_watch.h"
#include "recording_review_window.h"
#include "shown_samples_csv.h"
#include "simulated_gimbal.h"
#include "small_tmpfs.h"
#include "strip_charts.h"
#include "telemetry_columns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

using namespace gimbal;
using namespace texts;

namespace {

std::size_t Columns(const std::string& line)
{
    return Fields(line).size();
}

// The cell of the named column in a line of the recording.
std::string Cell(const std::string& header, const std::string& line, const std::string& name)
{
    const std::vector<std::string> names = Fields(header);
    const std::vector<std::string> cells = Fields(line);
    for (std::size_t column = 0; column < names.size() && column < cells.size(); ++column) {
        if (names[column] == name)
            return cells[column];
    }
    return "(no column " + name + ")";
}

const std::size_t kRoll = FindTelemetrySignal("roll").value();

class LivePlotTest : public WindowTest {
protected:
    void SetUp() override { StartWindow("[Setting]\r\nLAN=EN\r\n"); }

    void OpenGimbalPort()
    {
        ASSERT_NO_FATAL_FAILURE(OpenPortOf(gimbal_.linkPath()));
        ASSERT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Close Port"));
    }

    // Serves the gimbal until the window has applied count more frames.
    void ServeFrames(std::uint64_t count)
    {
        const std::uint64_t until = window_->Feed().FramesApplied() + count;
        ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Feed().FramesApplied() >= until; }));
    }

    QAction* ViewItem(int index) const { return window_->MenuBar()->actions().at(1)->menu()->actions().at(index); }

    LivePlotWindow* OpenPlot()
    {
        ViewItem(0)->trigger();
        return window_->LivePlot();
    }

    // Presses the button and picks path in the file dialog it shows.
    static void SaveThrough(QAbstractButton* button, const std::string& path)
    {
        ModalWatch<QFileDialog> watch([&](QFileDialog* dialog) {
            ChooseFile(dialog, QString::fromStdString(path));
            dialog->QDialog::accept();
        });
        button->click();
        EXPECT_TRUE(watch.Handled());
    }

    void StartRecording(const std::string& path)
    {
        ModalWatch<QFileDialog> watch([&](QFileDialog* dialog) {
            ChooseFile(dialog, QString::fromStdString(path));
            dialog->QDialog::accept();
        });
        ViewItem(1)->trigger();
        EXPECT_TRUE(watch.Handled());
        ASSERT_TRUE(window_->Feed().Recording());
        EXPECT_EQ(ViewItem(1)->text(), QStringLiteral("Stop Recording"));
    }

    QAbstractButton* PlotButton(LivePlotWindow* plot, const char* name) const
    {
        return plot->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }

    std::string FilePath(const std::string& name) const { return directory_.Path() + "/" + name; }

    SimulatedGimbal gimbal_;
};

TEST_F(LivePlotTest, TheAttitudeCurveEndsAtTheRollFieldsValueAndScrollsAsDrawnWhole)
{
    LivePlotWindow* plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("Live Plot"));
    // A second choice raises the same window.
    EXPECT_EQ(OpenPlot(), plot);

    // Roll alone in its plot, so that no other curve covers it.
    for (const char* other : {"pitch", "yaw"})
        plot->SignalBox(FindTelemetrySignal(other).value())->setChecked(false);
    OpenGimbalPort();
    ServeFrames(200);
    StripCharts* charts = plot->Charts();
    const SignalRing& roll = window_->Feed().History().Signal(kRoll);
    // Every applied frame is a sample of the curve, shown within the time window.
    ASSERT_TRUE(WaitUntil([&] { return charts->LastShown() > roll.Newest().seconds; }));
    EXPECT_NEAR(static_cast<double>(roll.Between(charts->FirstShown(), charts->LastShown()).size()),
                static_cast<double>(window_->Feed().FramesApplied()), 2.0);
    const PlotSample last = roll.Newest();
    EXPECT_EQ(QString::fromStdString(SignalValueText(kTelemetrySignals[kRoll], last.value)),
              Controls().Field(IDC_ROLL_ANGLE_FIELD)->text());

    // What scrolling left on the screen is what drawing the plots whole draws, and there the newest
    // roll sample is in roll's colour where the curve puts it.
    QCoreApplication::processEvents();
    const QImage whole = charts->grab().toImage();
    const QPoint at = charts->mapTo(charts->window(), QPoint());
    const QImage screen = charts->screen()
                              ->grabWindow(charts->window()->winId(), at.x(), at.y(), charts->width(), charts->height())
                              .toImage()
                              .convertToFormat(whole.format());
    const QPoint newest = charts->PointOf(kRoll, last.seconds, last.value);
    bool found = false;
    for (int dy = -1; dy <= 1 && !found; ++dy)
        found = QColor(whole.pixel(newest + QPoint(0, dy))) == charts->CurveColour(kRoll);
    EXPECT_TRUE(found) << newest.x() << "," << newest.y();
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x)
            differing += whole.pixel(x, y) != screen.pixel(x, y);
    }
    // A frame held up longer than the charts wait for one leaves a column short of its line.
    EXPECT_LT(differing, whole.width() * whole.height() / 1000) << differing;

    // The cursor reads the values as the fields show them, with their units.
    plot->PlaceCursor(last.seconds);
    EXPECT_TRUE(plot->CursorReading().contains(QStringLiteral("roll ") +
                                               Controls().Field(IDC_ROLL_ANGLE_FIELD)->text() + QStringLiteral("°")))
        << plot->CursorReading().toStdString();

    // A hidden signal's curve is not drawn: no pixel of the attitude plot has roll's colour.
    const auto roll_pixels = [&] {
        const QImage image = charts->grab().toImage();
        const ValueRange range = charts->Range(0);
        int count = 0;
        for (int y = charts->PointOf(kRoll, last.seconds, range.upper).y();
             y <= charts->PointOf(kRoll, last.seconds, range.lower).y(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += QColor(image.pixel(x, y)) == charts->CurveColour(kRoll);
        }
        return count;
    };
    EXPECT_GT(roll_pixels(), 0);
    plot->SignalBox(kRoll)->setChecked(false);
    EXPECT_FALSE(charts->CurveShown(kRoll));
    EXPECT_EQ(roll_pixels(), 0);
}

TEST_F(LivePlotTest, PauseStopsTheTimeAxisWhileTheHistoryGoesOn)
{
    LivePlotWindow* plot = OpenPlot();
    OpenGimbalPort();
    ServeFrames(50);
    PlotButton(plot, "pauseButton")->click();
    ASSERT_TRUE(plot->Paused());
    StripCharts* charts = plot->Charts();
    const double first = charts->FirstShown();
    const double last = charts->LastShown();
    const std::size_t held = window_->Feed().History().Signal(kRoll).Size();

    ServeFrames(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(charts->FirstShown(), first);
    EXPECT_EQ(charts->LastShown(), last);
    EXPECT_GE(window_->Feed().History().Signal(kRoll).Size(), held + 50);

    // Paused, the keys zoom about the cursor.
    plot->PlaceCursor((first + last) / 2.0);
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier);
    QCoreApplication::sendEvent(charts, &plus);
    EXPECT_LT(charts->LastShown() - charts->FirstShown(), (last - first) * 0.9);

    PlotButton(plot, "pauseButton")->click();
    EXPECT_FALSE(plot->Paused());
    EXPECT_TRUE(WaitUntil([&] { return charts->LastShown() > last; }));
    EXPECT_NEAR(charts->LastShown() - charts->FirstShown(), plot->TimeWindow(), 0.05);
}

TEST_F(LivePlotTest, SaveDataWritesTheShownSamplesAndSavePictureThePlotsWithTheirLegendAndTime)
{
    LivePlotWindow* plot = OpenPlot();
    OpenGimbalPort();
    ServeFrames(60);
    // Paused once the newest sample is shown.
    const SignalRing& roll = window_->Feed().History().Signal(kRoll);
    ASSERT_TRUE(WaitUntil([&] { return plot->Charts()->LastShown() > roll.Newest().seconds; }));
    PlotButton(plot, "pauseButton")->click();
    plot->SignalBox(FindTelemetrySignal("pitch").value())->setChecked(false);

    const std::string data_path = FilePath("shown.csv");
    SaveThrough(PlotButton(plot, "saveDataButton"), data_path);
    const std::string data = ReadWholeFile(data_path);
    const std::vector<std::string> lines = Lines(data);
    ASSERT_GE(lines.size(), 60u);
    EXPECT_TRUE(lines[0].starts_with("seconds,roll,yaw,gyr_x,")) << lines[0];
    EXPECT_EQ(Columns(lines[0]), kTelemetrySignals.size());  // seconds and 19 shown
    std::vector<std::size_t> shown;
    for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal) {
        if (signal != FindTelemetrySignal("pitch"))
            shown.push_back(signal);
    }
    EXPECT_EQ(data, ShownSamplesCsv(window_->Feed().History(), shown, plot->Charts()->FirstShown(),
                                    plot->Charts()->LastShown()));

    const std::string picture_path = FilePath("plot.png");
    SaveThrough(PlotButton(plot, "savePictureButton"), picture_path);
    EXPECT_EQ(plot->Message(), QString());
    const QImage picture = QImage(QString::fromStdString(picture_path)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture, plot->Picture().convertToFormat(QImage::Format_RGB32));
    // The plots at their size, and beneath them the legend with each shown curve's colour.
    const QImage plots = plot->Charts()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.width(), plots.width());
    ASSERT_GT(picture.height(), plots.height() + 2 * plot->Charts()->fontMetrics().height());
    EXPECT_EQ(picture.copy(plots.rect()), plots);
    const QImage beneath = picture.copy(0, plots.height(), picture.width(), picture.height() - plots.height());
    const QRgb roll_colour = plot->Charts()->CurveColour(kRoll).rgb();
    bool roll_in_legend = false;
    for (int y = 0; y < beneath.height() && !roll_in_legend; ++y) {
        for (int x = 0; x < beneath.width() && !roll_in_legend; ++x)
            roll_in_legend = beneath.pixel(x, y) == roll_colour;
    }
    EXPECT_TRUE(roll_in_legend);
}

// A disk too full for the new file: "Save Data…" and "Save Picture…" leave the old file as it was
// and say why; a recording there ends with whole lines, saying why.
TEST_F(LivePlotTest, AFullDiskKeepsTheOldFilesAndEndsTheRecordingWithWholeLines)
{
    SmallTmpfs disk(64);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system to fill: " << disk.Failure();
    const std::string data_path = disk.File("shown.csv");
    const std::string picture_path = disk.File("plot.png");
    WriteWholeFile(data_path, "the old data\n");
    WriteWholeFile(picture_path, "the old picture");
    const std::string recording_path = disk.File("telemetry.csv");

    LivePlotWindow* plot = OpenPlot();
    OpenGimbalPort();
    // Nothing but lines to write from here on: the parameters are known, the link stays.
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() >= 1; }));
    StartRecording(recording_path);
    ASSERT_TRUE(disk.Fill(2 * 4096));
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return !window_->Feed().Recording(); }));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Recording Failed, Stopped !"));
    EXPECT_EQ(plot->RecordingState(), QStringLiteral("Recording Failed, Stopped ! write: No space left on device"));
    const std::string recorded = ReadWholeFile(recording_path);
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back(), '\n');
    const std::vector<std::string> lines = Lines(recorded);
    EXPECT_GT(lines.size(), 10u);
    EXPECT_EQ(lines.size() - 1, window_->Feed().Recorder().Lines());
    for (const std::string& line : lines)
        ASSERT_EQ(Columns(line), Columns(lines[0])) << line;

    PlotButton(plot, "pauseButton")->click();
    SaveThrough(PlotButton(plot, "saveDataButton"), data_path);
    EXPECT_TRUE(plot->Message().startsWith(QStringLiteral("File Write Failed ! "))) << plot->Message().toStdString();
    EXPECT_TRUE(plot->Message().contains(QStringLiteral("No space left on device"))) << plot->Message().toStdString();
    EXPECT_EQ(ReadWholeFile(data_path), "the old data\n");
    SaveThrough(PlotButton(plot, "savePictureButton"), picture_path);
    EXPECT_TRUE(plot->Message().contains(QStringLiteral("No space left on device"))) << plot->Message().toStdString();
    EXPECT_EQ(ReadWholeFile(picture_path), "the old picture");
}

// The recording goes on across a lost link; closing the port ends it with every line on disk.
TEST_F(LivePlotTest, RecordingWritesALinePerAppliedFrameAcrossALossUntilThePortCloses)
{
    OpenGimbalPort();
    ServeFrames(10);
    const std::string path = FilePath("telemetry.csv");
    StartRecording(path);
    const std::uint64_t before = window_->Feed().FramesApplied();
    ServeFrames(60);
    ASSERT_TRUE(WaitUntil([&] { return !window_->Session().LinkAlive(); }));
    ServeFrames(60);
    ASSERT_TRUE(window_->Feed().Recording());
    // The plot window shows how far the recording has come.
    LivePlotWindow* plot = OpenPlot();
    const QString state = plot->RecordingState();
    EXPECT_TRUE(state.startsWith(QStringLiteral("Recording telemetry.csv: "))) << state.toStdString();
    EXPECT_TRUE(state.endsWith(QStringLiteral(" ") + QString::number(window_->Feed().Recorder().Lines()) +
                               QStringLiteral(" Lines")))
        << state.toStdString();

    Controls().Button(IDC_PORT_BUTTON)->click();
    EXPECT_FALSE(window_->Feed().Recording());
    EXPECT_EQ(ViewItem(1)->text(), QStringLiteral("Record Telemetry..."));
    EXPECT_EQ(plot->RecordingState(), QStringLiteral("Not Recording"));
    const std::uint64_t applied = window_->Feed().FramesApplied() - before;
    const std::vector<std::string> lines = Lines(ReadWholeFile(path));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], TelemetryCsvHeader());
    EXPECT_EQ(lines.size() - 1, applied);
    EXPECT_EQ(window_->Feed().Recorder().Lines(), applied);
    for (std::size_t line = 1; line < lines.size(); ++line)
        ASSERT_EQ(Columns(lines[line]), Columns(lines[0])) << lines[line];
    // The link's counters, counted from the recording's start: every line's frame, the loss.
    EXPECT_EQ(Cell(lines[0], lines[1], "frames_received"), "1");
    EXPECT_EQ(Cell(lines[0], lines.back(), "frames_received"), std::to_string(applied));
    EXPECT_EQ(Cell(lines[0], lines.back(), "crc_failures"), "0");
    EXPECT_EQ(Cell(lines[0], lines.back(), "link_losses"), "1");
    // Frames go on being sent, also while the gimbal is silent.
    EXPECT_GT(std::stoull(Cell(lines[0], lines.back(), "frames_sent")),
              std::stoull(Cell(lines[0], lines[1], "frames_sent")) + 60);
    EXPECT_FALSE(Cell(lines[0], lines.back(), "resynchronisations").empty());
}

// A recording keeps beside it what it was made with: NAME.qzpf, the gimbal's parameters when it
// began, and NAME.events.csv with the start's date and time, the upload of a higher KP with the
// key and value it changed, a command's outcome, and a loss of the link and its return. Its
// default name holds the date and time.
TEST_F(LivePlotTest, ARecordingKeepsTheGainsItBeganWithAndWhatHappenedMeanwhile)
{
    OpenGimbalPort();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() >= 1; }));
    const QString kp_before = Controls().Edit(IDC_ROLL_KP_FIELD)->text();

    QString offered;
    const std::string path = FilePath("kp.csv");
    {
        ModalWatch<QFileDialog> watch([&](QFileDialog* dialog) {
            offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            ChooseFile(dialog, QString::fromStdString(path));
            dialog->QDialog::accept();
        });
        ViewItem(1)->trigger();
        EXPECT_TRUE(watch.Handled());
    }
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^telemetry-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.csv$")).match(offered).hasMatch())
        << offered.toStdString();
    ASSERT_TRUE(window_->Feed().Recording());
    const std::string parameters = ReadWholeFile(FilePath("kp.qzpf"));
    EXPECT_NE(parameters.find("m_roll_pid_kp=" + kp_before.toStdString() + "\r\n"), std::string::npos) << parameters;

    const QString kp_after = QString::number(kp_before.toInt() + 7);
    Controls().Edit(IDC_ROLL_KP_FIELD)->setText(kp_after);
    Controls().Button(IDC_UPLOAD_PARAMETER_BUTTON)->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().UploadsCompleted() == 1; }));
    ServeFrames(2);
    Controls().Button(IDC_GIMBAL_RUN_BUTTON)->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return FieldText(IDC_STATUS_FIELD) == QStringLiteral("Gimbal Run Ok"); }));
    ASSERT_TRUE(WaitUntil([&] { return !window_->Session().LinkAlive(); }));
    // The lost link sent the stop command, which the gimbal acknowledges once it hears again.
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return FieldText(IDC_STATUS_FIELD) == QStringLiteral("Gimbal Stop Ok"); }));
    ViewItem(1)->trigger();
    ASSERT_FALSE(window_->Feed().Recording());

    // What the gimbal held when the recording began is left as it was.
    EXPECT_EQ(ReadWholeFile(FilePath("kp.qzpf")), parameters);
    const std::vector<std::string> events = Lines(ReadWholeFile(FilePath("kp.events.csv")));
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(events[0], "seconds,event,detail");
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^0\\.000,start,\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"))
            .match(QString::fromStdString(events[1]))
            .hasMatch())
        << events[1];
    std::vector<std::string> kinds;
    for (std::size_t line = 2; line < events.size(); ++line) {
        const std::vector<std::string> cells = Fields(events[line]);
        ASSERT_EQ(cells.size(), 3u) << events[line];
        kinds.push_back(cells[1] + " " + cells[2]);
    }
    // The window offers no type names here, so its two type lists choose nothing, and the upload
    // carries that over what the gimbal held.
    EXPECT_EQ(kinds, (std::vector<std::string>{
                         "upload m_gimbal_type=-1 m_camera_type=-1 m_roll_pid_kp=" + kp_after.toStdString(),
                         "command Gimbal Run Ok", "link_lost ", "link_returned ", "command Gimbal Stop Ok"}));
}

// Two recordings made around the upload of a higher KP: the first opens through "Open Recording...",
// whole, the second is overlaid on it, and the KP is listed with both values.
TEST_F(LivePlotTest, RecordingsAroundAHigherKpOpenOverlaidWithTheKpThatDiffers)
{
    OpenGimbalPort();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() >= 1; }));
    const QString kp_before = Controls().Edit(IDC_ROLL_KP_FIELD)->text();
    StartRecording(FilePath("before.csv"));
    ServeFrames(40);
    ViewItem(1)->trigger();
    const std::uint64_t lines_before = window_->Feed().Recorder().Lines();

    const QString kp_after = QString::number(kp_before.toInt() + 9);
    Controls().Edit(IDC_ROLL_KP_FIELD)->setText(kp_after);
    Controls().Button(IDC_UPLOAD_PARAMETER_BUTTON)->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().UploadsCompleted() == 1; }));
    ServeFrames(2);
    StartRecording(FilePath("after.csv"));
    ServeFrames(40);
    ViewItem(1)->trigger();

    QMenu* view = window_->MenuBar()->actions().at(1)->menu();
    QAction* open = view->actions().last();
    EXPECT_EQ(open->text(), QStringLiteral("Open Recording..."));
    ModalWatch<QFileDialog> watch([&](QFileDialog* dialog) {
        ChooseFile(dialog, QString::fromStdString(FilePath("before.csv")));
        dialog->QDialog::accept();
    });
    open->trigger();
    EXPECT_TRUE(watch.Handled());
    const QList<RecordingReviewWindow*> reviews = window_->findChildren<RecordingReviewWindow*>();
    ASSERT_EQ(reviews.size(), 1);
    RecordingReviewWindow* review = reviews.front();
    EXPECT_EQ(review->windowTitle(), QStringLiteral("before.csv"));
    EXPECT_EQ(review->Recording().Lines(), lines_before);
    EXPECT_EQ(review->FaultsText(), QString());

    review->Overlay(QString::fromStdString(FilePath("after.csv")));
    EXPECT_TRUE(review->ParametersText().contains(QStringLiteral("m_roll_pid_kp ") + kp_before + QStringLiteral(" / ") +
                                                  kp_after))
        << review->ParametersText().toStdString();
}

// The window is held up for 300 ms while the gimbal goes on answering every 10 ms: the frames it
// then applies at once keep the times they came at, in the plot's history and in the recording.
TEST_F(LivePlotTest, FramesThatWaitThroughASlowTickKeepTheTimesTheyCameAt)
{
    OpenGimbalPort();
    ServeFrames(10);
    const std::string path = FilePath("slow.csv");
    StartRecording(path);
    ServeFrames(5);
    const SignalRing& roll = window_->Feed().History().Signal(kRoll);
    const std::size_t held = roll.Size();
    const std::uint64_t lines_before = window_->Feed().Recorder().Lines();

    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) {
        gimbal_.Serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ServeFrames(1);
    ViewItem(1)->trigger();

    ASSERT_GT(roll.Size(), held + 20);
    const auto spread = [](const std::vector<double>& times) {
        double widest_step = 0.0;
        for (std::size_t index = 1; index < times.size(); ++index)
            widest_step = std::max(widest_step, times[index] - times[index - 1]);
        return std::pair{times.back() - times.front(), widest_step};
    };
    std::vector<double> history_times;
    for (std::size_t index = held; index < roll.Size(); ++index)
        history_times.push_back(roll[index].seconds);
    const auto [history_span, history_step] = spread(history_times);
    EXPECT_GT(history_span, 0.2);
    EXPECT_LT(history_step, 0.06);

    const std::vector<std::string> lines = Lines(ReadWholeFile(path));
    std::vector<double> recorded_times;
    for (std::size_t line = 1 + lines_before; line < lines.size(); ++line)
        recorded_times.push_back(std::stod(Cell(lines[0], lines[line], "seconds")));
    ASSERT_GT(recorded_times.size(), 20u);
    const auto [recorded_span, recorded_step] = spread(recorded_times);
    EXPECT_GT(recorded_span, 0.2);
    EXPECT_LT(recorded_step, 0.06);
}

TEST_F(LivePlotTest, AFileThatCannotBeWrittenStopsTheRecordingAndSaysSo)
{
    OpenGimbalPort();
    StartRecording(FilePath("full.csv"));

    // A disk that fills up: the file size limit stops a write, as ENOSPC would.
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool stopped = gimbal_.ServeUntil([&] { return !window_->Feed().Recording(); });
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    ASSERT_TRUE(stopped);

    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Recording Failed, Stopped !"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
    EXPECT_EQ(ViewItem(1)->text(), QStringLiteral("Record Telemetry..."));
    EXPECT_EQ(OpenPlot()->RecordingState(), QStringLiteral("Recording Failed, Stopped ! write: File too large"));
}

}  // namespace
