// SPDX-License-Identifier: GPL-3.0-or-later
#include "live_plot_window.h"

#include "filled_text.h"
#include "plot_file_types.h"
#include "plot_groups.h"
#include "plot_picture.h"
#include "replacing_save.h"
#include "repaint_pacer.h"
#include "shown_samples_csv.h"
#include "spectrum_view.h"
#include "strip_charts.h"
#include "telemetry_feed.h"
#include "text_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace gimbal;
using namespace texts;

namespace {

// Told apart by hue and by lightness, for readers who tell hues apart badly.
const QColor kCurveColours[] = {QColor(200, 30, 30), QColor(20, 130, 20), QColor(30, 60, 210)};
constexpr std::size_t kDefaultTimeWindow = 1;  // 10 s
// Share of the shown time that an arrow key moves the cursor, and a key zooms.
constexpr double kCursorStep = 0.01;
// Lines of the read-out: all values of a window of usual width.
constexpr int kReadingLines = 3;
constexpr double kZoomStep = 0.85;
// The plots scroll ten times a second: the curves read as well as at the screen's rate, and the
// open window costs less than the main window's attitude view, where each update of a second
// window costs a round trip to the X server before anything is drawn (bench/README.md).
constexpr int kScrollMilliseconds = 100;

QString SignalCaption(const TelemetrySignal& signal)
{
    QString caption = QString::fromUtf8(signal.name.data(), static_cast<int>(signal.name.size()));
    if (!signal.unit.empty())
        caption += QStringLiteral(" (") + QString::fromUtf8(signal.unit.data(), static_cast<int>(signal.unit.size())) +
                   QLatin1Char(')');
    return caption;
}

QIcon ColourSwatch(const QColor& colour)
{
    QPixmap swatch(12, 12);
    swatch.fill(colour);
    return QIcon(swatch);
}

}  // namespace

LivePlotWindow::LivePlotWindow(TelemetryFeed& feed, Language language, QTimer* tick, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , feed_(feed)
    , language_(language)
    , cursor_seconds_(std::numeric_limits<double>::quiet_NaN())
{
    setWindowTitle(Text(IDS_LIVE_PLOT_TITLE));
    curves_.resize(kTelemetrySignals.size());
    CreatePlots();
    CreateSpectrum();

    // The check boxes scroll where the screen is too low for all of them.
    auto* signal_boxes = new QScrollArea(this);
    signal_boxes->setWidget(CreateSignalBoxes());
    signal_boxes->setWidgetResizable(true);
    signal_boxes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    signal_boxes->setFrameShape(QFrame::NoFrame);
    signal_boxes->setMinimumWidth(signal_boxes->widget()->sizeHint().width() +
                                  signal_boxes->verticalScrollBar()->sizeHint().width());
    // The view buttons above the check boxes, where they widen and heighten nothing.
    auto* left = new QVBoxLayout;
    left->addWidget(CreateViewButtons(this), 0, Qt::AlignLeft);
    left->addWidget(signal_boxes, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(views_, 1);

    // The read-out's size is the window's to give: its text wraps, and is elided where even its
    // lines are too few, so a new reading never resizes the window or the plots. It lies in an
    // area of its own without a layout, so that a new reading asks nothing of the window's layout.
    read_out_area_ = new QWidget(this);
    read_out_area_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    read_out_area_->installEventFilter(this);
    cursor_label_ = new QLabel(read_out_area_);
    cursor_label_->setObjectName(QStringLiteral("readOut"));
    cursor_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cursor_label_->setWordWrap(true);
    cursor_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // As high as the label makes its lines of readings, the characters that keep a value whole
    // included (where the font lacks them, another one with taller lines stands in).
    QStringList sample_lines;
    for (int line = 0; line < kReadingLines; ++line)
        sample_lines.append(QStringLiteral("0.0\u00a0°/\u2060s"));
    cursor_label_->setText(sample_lines.join(QLatin1Char('\n')));
    read_out_area_->setFixedHeight(cursor_label_->heightForWidth(1 << 14));
    cursor_label_->clear();
    recording_label_ = new QLabel(this);
    message_label_ = new QLabel(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(recording_label_, 1);
    bottom->addWidget(message_label_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateControlRow());
    layout->addLayout(middle, 1);
    layout->addWidget(read_out_area_);
    layout->addLayout(bottom);

    // Within the screen, however small.
    QSize size(1100, 820);
    if (const QScreen* shown_on = screen())
        size = size.boundedTo(shown_on->availableGeometry().size() * 9 / 10);
    resize(size);

    auto* pacer = new RepaintPacer(this, tick);
    refresh_milliseconds_ = std::max(pacer->IntervalMilliseconds(), kScrollMilliseconds);
    // The window's own timer stands in, two ticks later, for a tick that has stopped.
    refresh_timer_.setInterval(refresh_milliseconds_ + (tick != nullptr ? 2 * tick->interval() : 0));
    connect(&refresh_timer_, &QTimer::timeout, this, &LivePlotWindow::Refresh);
    if (tick != nullptr)
        connect(tick, &QTimer::timeout, this, &LivePlotWindow::OnTick);
}

LivePlotWindow::~LivePlotWindow() = default;

QString LivePlotWindow::Text(int text_number) const
{
    return QString::fromUtf8(LookupText(text_number, language_));
}

QWidget* LivePlotWindow::CreateControlRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* window_label = new QLabel(Text(IDS_PLOT_TIME_WINDOW), row);
    window_list_ = new QComboBox(row);
    for (double seconds : kTimeWindows)
        window_list_->addItem(QStringLiteral("%1 s").arg(seconds));
    window_list_->setCurrentIndex(kDefaultTimeWindow);
    window_label->setBuddy(window_list_);
    // Connected after the list is filled and its default chosen, as both change the current index
    // and would call Refresh while the window is still being built.
    connect(window_list_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // A new time window leaves the feed's revision as it was; resetting the shown one makes
        // Refresh draw again. While paused Refresh leaves the curves alone, and the choice takes
        // effect on resuming.
        shown_revision_ = 0;
        Refresh();
    });
    pause_button_ = new QPushButton(Text(IDS_PLOT_PAUSE), row);
    pause_button_->setObjectName(QStringLiteral("pauseButton"));
    connect(pause_button_, &QPushButton::clicked, this, [this] { SetPaused(!paused_); });
    automatic_range_ = new QCheckBox(Text(IDS_PLOT_AUTOMATIC_RANGE), row);
    automatic_range_->setChecked(true);
    connect(automatic_range_, &QCheckBox::toggled, this, [this](bool on) { charts_->SetAutomaticRange(on); });
    auto* save_picture = new QPushButton(Text(IDS_PLOT_SAVE_PICTURE), row);
    save_picture->setObjectName(QStringLiteral("savePictureButton"));
    connect(save_picture, &QPushButton::clicked, this, &LivePlotWindow::OnSavePicture);
    auto* save_data = new QPushButton(Text(IDS_PLOT_SAVE_DATA), row);
    save_data->setObjectName(QStringLiteral("saveDataButton"));
    connect(save_data, &QPushButton::clicked, this, &LivePlotWindow::OnSaveData);
    for (QWidget* widget : std::initializer_list<QWidget*>{window_label, window_list_, pause_button_, automatic_range_,
                                                           save_picture, save_data})
        layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}

QWidget* LivePlotWindow::CreateSignalBoxes()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t group = 0; group < kPlotGroups.size(); ++group) {
        auto* box = new QGroupBox(Text(kPlotGroups[group].title), panel);
        if (kPlotGroups[group].source != 0)
            box->setToolTip(Text(kPlotGroups[group].source));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(4, 2, 4, 2);
        for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal) {
            if (curves_[signal].group != group)
                continue;
            auto* check = new QCheckBox(SignalCaption(kTelemetrySignals[signal]), box);
            check->setIcon(ColourSwatch(charts_->CurveColour(signal)));
            check->setChecked(true);
            connect(check, &QCheckBox::toggled, this, [this, signal] { OnSignalBoxToggled(signal); });
            row->addWidget(check);
            curves_[signal].box = check;
        }
        row->addStretch(1);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return panel;
}

void LivePlotWindow::CreatePlots()
{
    std::vector<StripCharts::Group> groups;
    for (const PlotGroup& group : kPlotGroups) {
        QString title = Text(group.title);
        for (const TelemetrySignal& signal : kTelemetrySignals) {
            if (signal.group == group.group && !signal.unit.empty()) {
                title += QStringLiteral(" (") +
                         QString::fromUtf8(signal.unit.data(), static_cast<int>(signal.unit.size())) + QLatin1Char(')');
                break;
            }
        }
        groups.push_back({title, group.source != 0 ? Text(group.source) : QString()});
    }
    std::vector<StripCharts::Curve> curves;
    std::vector<std::size_t> in_group(kPlotGroups.size(), 0);
    for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal) {
        std::size_t group = 0;
        while (kPlotGroups[group].group != kTelemetrySignals[signal].group)
            ++group;
        curves_[signal].group = group;
        curves.push_back({group, kCurveColours[in_group[group]++ % std::size(kCurveColours)]});
    }
    charts_ = new StripCharts(feed_.History(), std::move(groups), std::move(curves), this);
    charts_->setObjectName(QStringLiteral("livePlot"));
    charts_->setAccessibleName(Text(IDS_LIVE_PLOT_TITLE));
    charts_->setFocusPolicy(Qt::StrongFocus);
    charts_->installEventFilter(this);
    connect(charts_, &StripCharts::PointedAt, this, &LivePlotWindow::OnPointedAt);
    connect(charts_, &StripCharts::PointerLeft, this, &LivePlotWindow::OnPointerLeft);
}

double LivePlotWindow::TimeWindow() const
{
    // A list without a selection reports index -1, which is taken as the first entry, 5 s.
    return kTimeWindows[std::max(0, window_list_->currentIndex())];
}

void LivePlotWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The timer stood still while the window was hidden, so the curves are drawn afresh at once
    // instead of at the first tick.
    shown_revision_ = 0;
    refresh_timer_.start();
    Refresh();
}

void LivePlotWindow::hideEvent(QHideEvent* event)
{
    refresh_timer_.stop();
    QWidget::hideEvent(event);
}

void LivePlotWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The read-out holds more or less at another width: elided again.
    if (!shown_reading_.isEmpty()) {
        shown_reading_.clear();
        ShowCursor();
    }
}

void LivePlotWindow::OnTick()
{
    // The timer runs while the window is shown, and showing it refreshes.
    if (refresh_timer_.isActive() && since_refresh_.elapsed() >= refresh_milliseconds_)
        Refresh();
}

void LivePlotWindow::Refresh()
{
    since_refresh_.start();
    if (refresh_timer_.isActive())
        refresh_timer_.start();
    // The newest samples are drawn once their column is complete, a little after they came.
    if (!paused_ && (feed_.Revision() != shown_revision_ || charts_->LastShown() <= changed_seconds_)) {
        if (feed_.Revision() != shown_revision_)
            changed_seconds_ = feed_.Now();
        shown_revision_ = feed_.Revision();
        charts_->Follow(feed_.Now(), TimeWindow());
    }
    if (!paused_)
        FollowReading();
    if (SpectrumShown())
        RefreshSpectrum();
    const QString state = RecordingState();
    if (recording_label_->text() != state)
        recording_label_->setText(state);
}

QString LivePlotWindow::RecordingState() const
{
    const TelemetryRecorder& recorder = feed_.Recorder();
    if (recorder.Recording()) {
        const std::string name = QFileInfo(recorder.Path()).fileName().toStdString();
        const std::string seconds = QString::number(feed_.RecordingSeconds(), 'f', 0).toStdString();
        const std::string lines = std::to_string(recorder.Lines());
        return QString::fromStdString(FillText(LookupText(IDS_RECORDING_STATE, language_), {name, seconds, lines}));
    }
    if (!feed_.RecordingFailed())
        return Text(IDS_RECORDING_OFF);
    return QString::fromStdString(
        FillText(LookupText(IDS_RECORDING_FAILED_BECAUSE, language_), {feed_.RecordingFailure()}));
}

// Mouse zooming and dragging are enabled only while paused. Resuming resets the shown revision, so
// Refresh returns to the live time window even if no sample came meanwhile.
void LivePlotWindow::SetPaused(bool paused)
{
    paused_ = paused;
    pause_button_->setText(Text(paused ? IDS_PLOT_RESUME : IDS_PLOT_PAUSE));
    charts_->SetInteractive(paused);
    if (!paused) {
        shown_revision_ = 0;
        Refresh();
    }
}

void LivePlotWindow::OnSignalBoxToggled(std::size_t signal)
{
    charts_->SetCurveShown(signal, curves_[signal].box->isChecked());
    spectrum_->SetCurveShown(signal, curves_[signal].box->isChecked());
    ShowCursor();
}

// Mouse and arrow keys both end here, which keeps the stored time, the line in the charts and the
// reading in step.
void LivePlotWindow::PlaceCursor(double seconds)
{
    cursor_seconds_ = seconds;
    charts_->SetCursor(seconds);
    ShowCursor();
}

void LivePlotWindow::OnPointedAt(int x)
{
    reading_x_ = x;
    PlaceCursor(charts_->TimeAt(x));
}

void LivePlotWindow::OnPointerLeft()
{
    reading_x_.reset();
    if (!paused_)
        FollowReading();
}

// Following, the time under a column moves on with every scroll: the reading is taken there
// again.
void LivePlotWindow::FollowReading()
{
    if (reading_x_) {
        PlaceCursor(charts_->TimeAt(*reading_x_));
        return;
    }
    // Nothing pointed at: no reading, rather than one of a time that has scrolled away. (The
    // newest values, read again with every frame, would cost more than the plots themselves.)
    cursor_seconds_ = std::numeric_limits<double>::quiet_NaN();
    charts_->SetCursor(cursor_seconds_);
    ShowReading({});
}

QString LivePlotWindow::CursorReading() const
{
    return shown_reading_;
}

void LivePlotWindow::ShowCursor()
{
    if (std::isnan(cursor_seconds_)) {
        if (!paused_)
            FollowReading();
        return;
    }
    ShowReadingAt(cursor_seconds_);
}

// The value each shown signal had at the time: its last sample not later than it.
void LivePlotWindow::ShowReadingAt(double seconds)
{
    QStringList parts{QString::number(seconds, 'f', 2) + QStringLiteral(" s")};
    for (std::size_t signal = 0; signal < curves_.size(); ++signal) {
        if (!charts_->CurveShown(signal))
            continue;
        const TelemetrySignal& row = kTelemetrySignals[signal];
        const PlotSampleSpans before = feed_.History().Signal(signal).Between(seconds - 1.0, seconds);
        if (before.size() == 0 || std::isnan(before[before.size() - 1].value))
            continue;
        parts.push_back(QString::fromUtf8(row.name.data(), static_cast<int>(row.name.size())) + QLatin1Char(' ') +
                        QString::fromStdString(SignalValueText(row, before[before.size() - 1].value)) +
                        QString::fromUtf8(row.unit.data(), static_cast<int>(row.unit.size())));
    }
    ShowReading(parts);
}

void LivePlotWindow::ShowReading(const QStringList& parts)
{
    const QString separator = QStringLiteral("   ");
    const QString whole = parts.join(separator);
    if (whole == shown_reading_)
        return;
    shown_reading_ = whole;
    // Each value wraps as a whole, never between its name, number and unit ("°/s" would break
    // after the slash).
    QStringList unbroken;
    for (QString part : parts)
        unbroken.append(
            part.replace(QLatin1Char(' '), QChar(0x00A0)).replace(QLatin1Char('/'), QStringLiteral("/\u2060")));
    // The label itself measures what it would draw, fallback fonts and all.
    cursor_label_->setText(unbroken.join(separator));
    const int room = read_out_area_->height();
    bool elided = false;
    for (int kept = unbroken.size() - 1; kept > 0 && cursor_label_->heightForWidth(read_out_area_->width()) > room;
         --kept) {
        cursor_label_->setText(QStringList(unbroken.mid(0, kept)).join(separator) + separator + QStringLiteral("…"));
        elided = true;
    }
    cursor_label_->setToolTip(elided ? whole : QString());
    charts_->setAccessibleDescription(whole);
}

// The keyboard does what the mouse does: arrows move the cursor, and while paused plus and
// minus zoom the time axis about the cursor.
bool LivePlotWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == read_out_area_ && event->type() == QEvent::Resize)
        cursor_label_->resize(read_out_area_->size());
    if (watched != charts_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const double first = charts_->FirstShown();
    const double last = charts_->LastShown();
    const double centre = std::isnan(cursor_seconds_) ? (first + last) / 2.0 : cursor_seconds_;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const double step = (last - first) * kCursorStep;
        const double seconds = centre + (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Left ? -step : step);
        // Following, the cursor keeps its place on the plots while the curves pass under it.
        if (!paused_) {
            reading_x_ = std::clamp(charts_->XAt(seconds), charts_->XAt(first), charts_->XAt(last) - 1);
            PlaceCursor(charts_->TimeAt(*reading_x_));
        } else {
            PlaceCursor(seconds);
        }
        return true;
    }
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (!paused_)
            return false;
        charts_->ZoomTime(static_cast<QKeyEvent*>(event)->key() == Qt::Key_Plus ? kZoomStep : 1.0 / kZoomStep, centre);
        return true;
    default:
        return false;
    }
}

void LivePlotWindow::OnSavePicture()
{
    const QString path = AskFileToSave(this, PngFileType(), QStringLiteral("plot.png"));
    if (path.isEmpty())
        return;
    ShowSaveOutcome(SavePngReplacing(path, Picture()));
}

QImage LivePlotWindow::Picture() const
{
    std::vector<LegendEntry> legend;
    for (std::size_t signal = 0; signal < curves_.size(); ++signal) {
        if (charts_->CurveShown(signal))
            legend.push_back({charts_->CurveColour(signal), charts_->GroupTitle(curves_[signal].group),
                              SignalCaption(kTelemetrySignals[signal])});
    }
    const std::string first = QString::number(charts_->FirstShown(), 'f', 2).toStdString();
    const std::string last = QString::number(charts_->LastShown(), 'f', 2).toStdString();
    const QString span = QString::fromStdString(FillText(LookupText(IDS_PLOT_PICTURE_SPAN, language_), {first, last}));
    return PlotPicture(*charts_, legend, span);
}

void LivePlotWindow::OnSaveData()
{
    const QString path = AskFileToSave(this, CsvFileType(), QStringLiteral("plot.csv"));
    if (path.isEmpty())
        return;
    std::vector<std::size_t> shown;
    for (std::size_t signal = 0; signal < curves_.size(); ++signal) {
        if (charts_->CurveShown(signal))
            shown.push_back(signal);
    }
    const std::string csv = ShownSamplesCsv(feed_.History(), shown, charts_->FirstShown(), charts_->LastShown());
    ShowSaveOutcome(SaveReplacing(path, csv));
}

void LivePlotWindow::ShowSaveOutcome(const QString& failure)
{
    ShowMessage(failure.isEmpty()
                    ? QString()
                    : QString::fromStdString(FillText(LookupText(IDS_PLOT_FILE_WRITE_FAILED_BECAUSE, language_),
                                                      {failure.toStdString()})));
}

void LivePlotWindow::ShowMessage(const QString& text)
{
    message_label_->setText(text);
}

QString LivePlotWindow::Message() const
{
    return message_label_->text();
}
