// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_review_window.h"

#include "filled_text.h"
#include "plot_file_types.h"
#include "plot_groups.h"
#include "recording_plot.h"
#include "spectrum_view.h"
#include "text_table.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

using namespace gimbal;
using namespace texts;

namespace {

// Builds a window for looking through a recorded file: the plot, a spectrum of the chosen stretch,
// boxes to show signals, and texts on faults, figures and parameters. The constructor reads the
// file first, since the plot, the boxes and the texts all depend on it. From then on the plot's
// cursors drive ShowStretch, which fetches the samples between them, writes the figures and then
// updates the spectrum, which reads the same samples. Plot, spectrum, boxes and samples share one
// index, the signal's place in kTelemetrySignals.
const QColor kCurveColours[] = {QColor(200, 30, 30), QColor(20, 130, 20), QColor(30, 60, 210)};

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The whole file in one piece (one copy of its bytes); empty when it cannot be read.
QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TelemetryRecording ReadRecordingFile(const QString& path)
{
    const QByteArray bytes = ReadWhole(path);
    // The view points into bytes, which therefore has to live until the reading is done. A file
    // that cannot be opened is handed on as empty text.
    return ReadTelemetryRecording(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Gives an empty text for a missing file as well as for an empty one; callers that must tell them
// apart have to check first.
std::string ReadText(const std::string& path)
{
    const QByteArray bytes = ReadWhole(QString::fromStdString(path));
    return bytes.toStdString();
}

// Finds the index of the signal's group in kPlotGroups. The search has no end check, so each group
// used in kTelemetrySignals must have an entry there.
std::size_t GroupOf(std::size_t signal)
{
    std::size_t group = 0;
    while (kPlotGroups[group].group != kTelemetrySignals[signal].group)
        ++group;
    return group;
}

}  // namespace

RecordingReviewWindow::RecordingReviewWindow(const QString& path, Language language, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , path_(path)
    , language_(language)
    , recording_(ReadRecordingFile(path))
    , stretch_samples_(kTelemetrySignals.size())
{
    setWindowTitle(QFileInfo(path).fileName());

    std::vector<RecordingPlot::Group> plot_groups;
    std::vector<SpectrumView::Group> spectrum_groups;
    for (const PlotGroup& group : kPlotGroups) {
        QString unit;
        for (const TelemetrySignal& signal : kTelemetrySignals) {
            // The first signal of the group that has a unit names it for the whole plot; a group
            // without any unit gets a bare title.
            if (signal.group == group.group && !signal.unit.empty()) {
                unit = FromView(signal.unit);
                break;
            }
        }
        const QString title = Text(group.title) + (unit.isEmpty() ? QString() : QStringLiteral(" (") + unit + ')');
        plot_groups.push_back({title});
        spectrum_groups.push_back({title, unit});
    }
    std::vector<RecordingPlot::Curve> plot_curves;
    std::vector<SpectrumView::Curve> spectrum_curves;
    std::vector<std::size_t> in_group(kPlotGroups.size(), 0);
    for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal) {
        const std::size_t group = GroupOf(signal);
        // Colours are handed out per group, in signal order, and start over after three: a group's
        // fourth curve has the first one's colour again.
        const QColor colour = kCurveColours[in_group[group]++ % std::size(kCurveColours)];
        // One curve is added to both lists for every signal, even one absent from this recording.
        // Skipping any would shift the shared indices.
        plot_curves.push_back({group, colour});
        spectrum_curves.push_back({group, FromView(kTelemetrySignals[signal].name), colour});
    }
    plot_ = new RecordingPlot(recording_, std::move(plot_groups), std::move(plot_curves), this);
    plot_->setObjectName(QStringLiteral("recordingPlot"));
    plot_->setAccessibleName(windowTitle());
    // Events come from a file found by the recording's path. If it cannot be read the text is
    // empty.
    plot_->SetEvents(ReadRecordingEvents(ReadText(SideFilesOf(path.toStdString()).events)));
    spectrum_ = new SpectrumView(
        [this](std::size_t curve, double, double) {
            // The times asked for are ignored because ShowStretch has already put the stretch's
            // samples here. The spans point into these vectors, so they hold only until the next
            // ShowStretch. The second span is empty, as a vector's samples lie in one piece.
            const std::vector<PlotSample>& samples = stretch_samples_[curve];
            return PlotSampleSpans{std::span<const PlotSample>(samples), {}};
        },
        std::move(spectrum_groups), std::move(spectrum_curves), language_, this);

    marks_box_ = new QCheckBox(Text(IDS_REVIEW_EVENT_MARKS), this);
    marks_box_->setChecked(true);
    connect(marks_box_, &QCheckBox::toggled, plot_, &RecordingPlot::SetEventMarksShown);
    overlay_button_ = new QPushButton(Text(IDS_REVIEW_OVERLAY), this);
    connect(overlay_button_, &QPushButton::clicked, this, &RecordingReviewWindow::OnOverlayButton);
    auto* shift_label = new QLabel(Text(IDS_REVIEW_OVERLAY_SHIFT), this);
    overlay_shift_ = new QDoubleSpinBox(this);
    overlay_shift_->setRange(-86400.0, 86400.0);
    // The box rounds what is set from code too: starts at 12.346 and 3.1 s give a shift of 9.25,
    // not 9.246.
    overlay_shift_->setDecimals(2);
    overlay_shift_->setSuffix(QStringLiteral(" s"));
    overlay_shift_->setEnabled(false);
    shift_label->setBuddy(overlay_shift_);
    // Typing a shift and aligning both reach the plot this way, through the box's value. Without
    // an overlay there is nothing to move.
    connect(overlay_shift_, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double shift) {
        if (overlay_)
            plot_->ShiftOverlay(shift);
    });
    auto* align = new QPushButton(Text(IDS_REVIEW_ALIGN_AT_START), this);
    connect(align, &QPushButton::clicked, this, [this] {
        // Makes the first lines coincide: a main recording starting at 5 s and an overlay starting
        // at 2 s need a shift of 3. Both must have lines, since front() of an empty vector is
        // undefined.
        if (overlay_ && overlay_->Lines() > 0 && recording_.Lines() > 0)
            overlay_shift_->setValue(recording_.seconds.front() - overlay_->seconds.front());
    });
    auto* row = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{marks_box_, overlay_button_, shift_label, overlay_shift_, align})
        row->addWidget(widget);
    row->addStretch(1);

    faults_ = new QLabel(this);
    faults_->setWordWrap(true);
    faults_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stretch_ = new QLabel(this);
    stretch_->setWordWrap(true);
    stretch_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    parameters_ = new QLabel(this);
    parameters_->setWordWrap(true);
    parameters_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* hint = new QLabel(Text(IDS_REVIEW_HINT), this);

    auto* boxes = new QScrollArea(this);
    // Needs plot_ and spectrum_ to exist, because it sets in both which curves are shown.
    boxes->setWidget(CreateSignalBoxes());
    boxes->setWidgetResizable(true);
    boxes->setFrameShape(QFrame::NoFrame);
    boxes->setMinimumWidth(boxes->widget()->sizeHint().width() + 20);
    auto* right = new QVBoxLayout;
    right->addWidget(plot_, 3);
    right->addWidget(hint);
    right->addWidget(stretch_);
    right->addWidget(spectrum_, 2);
    auto* middle = new QHBoxLayout;
    middle->addWidget(boxes);
    middle->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(faults_);
    layout->addLayout(middle, 1);
    layout->addWidget(parameters_);

    QSize size(1200, 900);
    // Takes at most nine tenths of the usable screen: 1280 by 800 pixels limit the window to 1152
    // by 720.
    if (const QScreen* shown_on = screen())
        size = size.boundedTo(shown_on->availableGeometry().size() * 9 / 10);
    resize(size);

    connect(plot_, &RecordingPlot::CursorsMoved, this, &RecordingReviewWindow::ShowStretch);
    ShowFaults();
    // No cursor is placed yet, so this only empties the figures.
    ShowStretch();
    ShowParameters();
}

RecordingReviewWindow::~RecordingReviewWindow() = default;

QString RecordingReviewWindow::Text(int text_number) const
{
    return QString::fromUtf8(LookupText(text_number, language_));
}

// Makes a row of boxes per group and keeps each box under its signal's index, whatever row it
// lands in. It also sets the first choice of curves in the plot and the spectrum, replacing the
// plot's own start with all curves shown.
QWidget* RecordingReviewWindow::CreateSignalBoxes()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    boxes_.resize(kTelemetrySignals.size());
    for (std::size_t group = 0; group < kPlotGroups.size(); ++group) {
        layout->addWidget(new QLabel(Text(kPlotGroups[group].title), panel));
        auto* row = new QHBoxLayout;
        for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal) {
            if (GroupOf(signal) != group)
                continue;
            auto* box = new QCheckBox(FromView(kTelemetrySignals[signal].name), panel);
            // The attitude and the gyro of every frame at first: where tuning looks first, in
            // plots tall enough to read.
            const SignalGroup kind = kTelemetrySignals[signal].group;
            box->setChecked(recording_.HasSignal(signal) &&
                            (kind == SignalGroup::kAttitude || kind == SignalGroup::kCommonGyro));
            // A signal the recording lacks keeps its box, but it cannot be switched on.
            box->setEnabled(recording_.HasSignal(signal));
            // Passed on by hand because the box was set before its toggled signal was connected.
            plot_->SetCurveShown(signal, box->isChecked());
            spectrum_->SetCurveShown(signal, box->isChecked());
            connect(box, &QCheckBox::toggled, this, [this, signal](bool shown) {
                plot_->SetCurveShown(signal, shown);
                spectrum_->SetCurveShown(signal, shown);
                // Comes last, since it asks the plot which curves are shown and must see the new
                // state.
                ShowStretch();
            });
            row->addWidget(box);
            boxes_[signal] = box;
        }
        row->addStretch(1);
        layout->addLayout(row);
    }
    layout->addStretch(1);
    return panel;
}

void RecordingReviewWindow::ShowFaults()
{
    QStringList said;
    // Without a header there is nothing to compare columns with, so only this is said and missing
    // columns are not listed.
    if (!recording_.has_header) {
        said << Text(IDS_REVIEW_NOT_A_RECORDING);
    } else if (!recording_.missing_columns.empty()) {
        QStringList names;
        for (const std::string& name : recording_.missing_columns)
            names << QString::fromStdString(name);
        said << QString::fromStdString(FillText(LookupText(IDS_REVIEW_MISSING_COLUMNS, language_),
                                                {names.join(QStringLiteral(", ")).toStdString()}));
    }
    if (recording_.bad_line_count > 0) {
        QStringList lines;
        for (const TelemetryRecording::BadLine& bad : recording_.bad_lines)
            lines << QString::number(bad.line);
        // The count can exceed the lines that were kept. With 50 bad lines and 10 kept, the text
        // gives the count 50, ten line numbers and an ellipsis.
        if (recording_.bad_line_count > recording_.bad_lines.size())
            lines << QStringLiteral("…");
        said << QString::fromStdString(
            FillText(LookupText(IDS_REVIEW_BAD_LINES, language_),
                     {std::to_string(recording_.bad_line_count), lines.join(QStringLiteral(", ")).toStdString()}));
    }
    faults_->setText(said.join(QStringLiteral("; ")));
    // The label gives up its space when there is nothing to report.
    faults_->setVisible(!said.isEmpty());
}

QString RecordingReviewWindow::FaultsText() const
{
    return faults_->text();
}

// Works out the figures for the time between the cursors. It runs whenever a cursor moves or a box
// is switched, and reads all its input from the plot, so it can be called at any time once the
// widgets exist.
void RecordingReviewWindow::ShowStretch()
{
    const double a = plot_->Cursor();
    const double b = plot_->StretchEnd();
    // An unplaced cursor is not a number, and two equal ones enclose no time; either way there is
    // no stretch to describe.
    if (std::isnan(a) || std::isnan(b) || a == b) {
        stretch_->clear();
        return;
    }
    // The stretch's other end may lie before the cursor.
    const double first = std::min(a, b), last = std::max(a, b);
    const auto number = [](double value) { return QString::number(value, 'f', 2).toStdString(); };
    QStringList lines;
    lines << QString::fromStdString(
        FillText(LookupText(IDS_REVIEW_STRETCH, language_), {number(first), number(last), number(last - first)}));
    for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal) {
        // Done before the check for hidden curves, so the samples the spectrum can ask for belong
        // to this stretch for every signal.
        recording_.SamplesBetween(signal, first, last, stretch_samples_[signal]);
        if (!plot_->CurveShown(signal))
            continue;
        double sum = 0.0, squares = 0.0, low = 0.0, high = 0.0;
        std::size_t count = 0;
        for (const PlotSample& sample : stretch_samples_[signal]) {
            if (std::isnan(sample.value))
                continue;
            // The first real value sets both ends; starting from the 0.0 above would wrongly pull
            // zero into the range.
            low = count == 0 ? sample.value : std::min(low, sample.value);
            high = count == 0 ? sample.value : std::max(high, sample.value);
            sum += sample.value;
            squares += sample.value * sample.value;
            ++count;
        }
        // A shown curve without a value in the stretch gets no line, which also avoids dividing by
        // zero.
        if (count == 0)
            continue;
        const TelemetrySignal& row = kTelemetrySignals[signal];
        const auto value = [&](double figure) { return SignalValueText(row, figure) + std::string(row.unit); };
        // Gives the mean, the root mean square and the distance from lowest to highest. Values 1
        // and 3 give 2, the root of 5 (about 2.24) and 2.
        lines << QString::fromStdString(FillText(
            LookupText(IDS_REVIEW_CURVE_FIGURES, language_),
            {std::string(row.name), value(sum / count), value(std::sqrt(squares / count)), value(high - low)}));
    }
    stretch_->setText(lines.join(QLatin1Char('\n')));
    // Must follow the loop: the spectrum takes its samples from the vectors filled there.
    spectrum_->Update(first, last);
}

QString RecordingReviewWindow::StretchText() const
{
    return stretch_->text();
}

void RecordingReviewWindow::Overlay(const QString& path)
{
    // Destroys any earlier overlay, to which the plot may still hold a pointer. SetOverlay has to
    // follow before the next paint, and it also refits the ranges to the new values.
    overlay_.emplace(ReadRecordingFile(path));
    overlay_path_ = path;
    overlay_shift_->setEnabled(true);
    plot_->SetOverlay(&*overlay_, 0.0);
    if (overlay_->Lines() > 0 && recording_.Lines() > 0)
        overlay_shift_->setValue(recording_.seconds.front() - overlay_->seconds.front());
    // The comparison uses overlay_path_, so it must run after the path is set.
    ShowParameters();
}

void RecordingReviewWindow::OnOverlayButton()
{
    const QString path = AskFileToOpen(this, CsvFileType(), QString());
    // An empty path means no file was chosen; the present overlay then stays.
    if (!path.isEmpty())
        Overlay(path);
}

// Compares the parameter files that belong to the two recordings. The text ends up as one of four:
// empty without an overlay, the name of a missing file, a note that nothing differs, or the list
// of differences.
void RecordingReviewWindow::ShowParameters()
{
    if (!overlay_) {
        parameters_->clear();
        return;
    }
    const std::string first_file = SideFilesOf(path_.toStdString()).parameters;
    const std::string second_file = SideFilesOf(overlay_path_.toStdString()).parameters;
    for (const std::string& file : {first_file, second_file}) {
        // ReadText returns empty text for a missing file, which would then be compared as if it
        // held no parameters. The main recording's file is checked first, so if both are missing
        // only that one is named.
        if (!QFileInfo::exists(QString::fromStdString(file))) {
            parameters_->setText(
                QString::fromStdString(FillText(LookupText(IDS_REVIEW_NO_PARAMETER_FILE, language_),
                                                {QFileInfo(QString::fromStdString(file)).fileName().toStdString()})));
            return;
        }
    }
    const std::vector<ParameterDifference> differences =
        DifferingParameters(ReadText(first_file), ReadText(second_file));
    if (differences.empty()) {
        parameters_->setText(Text(IDS_REVIEW_SAME_GAINS));
        return;
    }
    QStringList listed;
    for (const ParameterDifference& difference : differences)
        listed << QString::fromStdString(FillText(LookupText(IDS_REVIEW_GAIN_DIFFERENCE, language_),
                                                  {difference.key, difference.first, difference.second}));
    parameters_->setText(QString::fromStdString(
        FillText(LookupText(IDS_REVIEW_GAINS_DIFFER, language_), {listed.join(QStringLiteral(", ")).toStdString()})));
}

QString RecordingReviewWindow::ParametersText() const
{
    return parameters_->text();
}
