// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum_view.h"

#include "filled_text.h"
#include "plot_scale.h"
#include "text_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace gimbal;
using namespace texts;

namespace {

// Computes the spectra of the shown curves over a stretch of time, paints them in stacked bands
// and lists their peaks as text. Update is the centre: it fetches samples through the samples_
// callback, lets welch_ fill spectra_, rewrites the reading and asks the plot to repaint.
// SpectrumPlot holds no results of its own but reads the view's members at each paint. A change of
// segment length or of the shown curves runs Update again over the remembered stretch, while a
// change of scale only repaints.
constexpr std::size_t kPeaksListed = 3;
constexpr int kReadingLines = 6;
constexpr int kLeftMargin = 64;
constexpr int kRightMargin = 12;
constexpr int kTitleHeight = 18;
constexpr int kAxisHeight = 20;
// A logarithmic scale shows at most this many decades below the highest density.
constexpr double kDecadesShown = 5.0;

QString Number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

}  // namespace

// The plots themselves: one band per group with a shown curve, stacked.
class SpectrumPlot : public QWidget {
public:
    explicit SpectrumPlot(SpectrumView& view) : QWidget(&view), view_(view)
    {
        setMinimumHeight(160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The background is filled before paintEvent runs, so returning early there leaves a blank
        // area and no old curves.
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A plot for each group with something to draw: a shown curve whose spectrum is more than
        // flat zero (a value that never moves, or no data, is told of in the read-out).
        std::vector<std::size_t> bands;
        // The inner loop stops at the first drawable curve, so a group gets one band however many
        // curves it has, and bands keep the order of the groups.
        for (std::size_t group = 0; group < view_.groups_.size(); ++group) {
            for (std::size_t curve = 0; curve < view_.curves_.size(); ++curve) {
                if (view_.curves_[curve].group == group && view_.shown_[curve] && Drawable(view_.spectra_[curve])) {
                    bands.push_back(group);
                    break;
                }
            }
        }
        if (bands.empty())
            return;
        QPainter painter(this);
        // Whole pixels only: 500 pixels for 3 bands give 166 each, and the last 2 rows stay empty.
        const int band_height = height() / static_cast<int>(bands.size());
        for (std::size_t band = 0; band < bands.size(); ++band)
            PaintBand(painter, bands[band], QRect(0, static_cast<int>(band) * band_height, width(), band_height));
    }

private:
    static bool Drawable(const Spectrum& spectrum)
    {
        // The search starts at bin 1, past what is left of the mean, so a ready spectrum must hold
        // at least bin 0.
        return spectrum.outcome == SpectrumOutcome::kReady &&
               std::any_of(spectrum.density.begin() + 1, spectrum.density.end(), [](double d) { return d > 0.0; });
    }

    void PaintBand(QPainter& painter, std::size_t group, const QRect& area)
    {
        const QFontMetrics metrics = fontMetrics();
        const QRect plot(area.left() + kLeftMargin, area.top() + kTitleHeight,
                         area.width() - kLeftMargin - kRightMargin, area.height() - kTitleHeight - kAxisHeight);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPoint(plot.left(), area.top() + metrics.ascent() + 2),
                         view_.groups_[group].title + QStringLiteral(" / √Hz"));
        // Too small for a readable plot: only the title is drawn. This also keeps the divisions by
        // the plot's size below on sensible numbers.
        if (plot.width() < 20 || plot.height() < 20)
            return;

        // The curves of a band share both axes. With curves sampled at 100 Hz and 50 Hz the axis
        // runs to 50 Hz, and the second curve ends half way, at 25 Hz.
        double top_hertz = 0.0, highest = 0.0;
        for (std::size_t curve = 0; curve < view_.curves_.size(); ++curve) {
            const Spectrum& spectrum = view_.spectra_[curve];
            if (view_.curves_[curve].group != group || !view_.shown_[curve] ||
                spectrum.outcome != SpectrumOutcome::kReady)
                continue;
            top_hertz = std::max(top_hertz, spectrum.sample_rate / 2.0);
            // The mean is taken away: bin 0 holds only what is left of it.
            for (std::size_t bin = 1; bin < spectrum.density.size(); ++bin)
                highest = std::max(highest, spectrum.density[bin]);
        }
        painter.setPen(palette().color(QPalette::Mid));
        // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height,
        // hence the -1 to keep the frame inside.
        painter.drawRect(plot.adjusted(0, 0, -1, -1));
        if (top_hertz <= 0.0 || highest <= 0.0)
            return;

        const bool logarithmic = view_.Logarithmic();
        // On the logarithmic scale the limits are exponents: a highest density of 0.03 has the
        // logarithm -1.52, so upper is -1 and lower is -6, that is 1e-6 to 1e-1. On the linear
        // scale a tenth is left free above the highest value: 2 gives 0 to 2.2.
        const double upper = logarithmic ? std::ceil(std::log10(highest)) : highest * 1.1;
        const double lower = logarithmic ? upper - kDecadesShown : 0.0;
        const auto y_of = [&](double density) {
            // A density of zero has no finite logarithm; the floor of 1e-300 gives -300, which the
            // clamp below then puts on the bottom edge.
            const double value = logarithmic ? std::log10(std::max(density, 1e-300)) : density;
            const double share = std::clamp((value - lower) / (upper - lower), 0.0, 1.0);
            return plot.bottom() - share * plot.height();
        };
        const auto x_of = [&](double hertz) { return plot.left() + hertz / top_hertz * plot.width(); };

        painter.setPen(palette().color(QPalette::Text));
        const double hertz_step = NiceStep(top_hertz, 8);
        for (const double hertz : TicksBetween(0.0, top_hertz, hertz_step)) {
            const int x = static_cast<int>(std::lround(x_of(hertz)));
            painter.drawLine(x, plot.bottom(), x, plot.bottom() + 3);
            const QString label = Number(hertz, DecimalsForStep(hertz_step));
            painter.drawText(x - metrics.horizontalAdvance(label) / 2, plot.bottom() + 4 + metrics.ascent(), label);
        }
        // As many levels as there is room for labels that do not touch.
        const int parts = std::max(1, plot.height() / (2 * metrics.height()));
        // Decades are stepped whole, so that labels such as 1e-3 are exact: 6 parts give ceil(5 /
        // 6) = 1 decade a step, 2 parts give ceil(2.5) = 3.
        const double level_step = logarithmic ? std::ceil(kDecadesShown / parts) : NiceStep(upper - lower, parts);
        const std::vector<double> levels = TicksBetween(lower, upper, level_step);
        const int level_decimals = logarithmic ? 0 : DecimalsForStep(level_step);
        for (const double level : levels) {
            // y_of takes a density and applies the logarithm itself, so an exponent must first be
            // raised back to a density.
            const int y = static_cast<int>(std::lround(logarithmic ? y_of(std::pow(10.0, level)) : y_of(level)));
            painter.drawLine(plot.left() - 3, y, plot.left(), y);
            const QString label =
                logarithmic ? QStringLiteral("1e%1").arg(static_cast<int>(level)) : Number(level, level_decimals);
            painter.drawText(plot.left() - 5 - metrics.horizontalAdvance(label), y + metrics.ascent() / 2, label);
        }

        // One-pixel lines without antialiasing take the painter's fast line path: a stroked,
        // antialiased path of every bin cost more than the rest of the window together.
        painter.setClipRect(plot);
        QPolygonF line;
        for (std::size_t curve = 0; curve < view_.curves_.size(); ++curve) {
            const Spectrum& spectrum = view_.spectra_[curve];
            if (view_.curves_[curve].group != group || !view_.shown_[curve] ||
                spectrum.outcome != SpectrumOutcome::kReady)
                continue;
            line.clear();
            // Bin 0 is drawn although it did not count towards the highest value; if it is larger,
            // the clamp in y_of holds it at the top edge.
            for (std::size_t bin = 0; bin < spectrum.density.size(); ++bin)
                line << QPointF(x_of(static_cast<double>(bin) * spectrum.resolution), y_of(spectrum.density[bin]));
            // A pen of width 0 is cosmetic: one pixel wide whatever the painter's scale.
            painter.setPen(QPen(view_.curves_[curve].colour, 0));
            painter.drawPolyline(line);
        }
        painter.setClipping(false);
    }

    // The plot is a child widget of this view, so the reference stays good for as long as the plot
    // is painted.
    SpectrumView& view_;
};

// The members are initialised in the order the header declares them. shown_ and spectra_ take
// their size from curves_, the member, because the parameter has been moved from by then; curves_
// must therefore stay declared before both. Every curve starts shown, with an empty spectrum until
// the first Update.
SpectrumView::SpectrumView(Samples samples, std::vector<Group> groups, std::vector<Curve> curves, Language language,
                           QWidget* parent)
    : QWidget(parent)
    , samples_(std::move(samples))
    , groups_(std::move(groups))
    , curves_(std::move(curves))
    , language_(language)
    , shown_(curves_.size(), true)
    , spectra_(curves_.size())
{
    auto* row = new QHBoxLayout;
    auto* segment_label = new QLabel(Text(IDS_SPECTRUM_SEGMENT), this);
    segment_list_ = new QComboBox(this);
    segment_list_->setObjectName(QStringLiteral("segmentList"));
    for (const double seconds : kSpectrumSegmentSeconds)
        segment_list_->addItem(QStringLiteral("%1 s").arg(seconds));
    // Chosen before the signal is connected below: Update would otherwise run while plot_ and
    // reading_ are still null.
    segment_list_->setCurrentIndex(1);
    segment_label->setBuddy(segment_list_);
    logarithmic_ = new QCheckBox(Text(IDS_SPECTRUM_LOGARITHMIC), this);
    logarithmic_->setObjectName(QStringLiteral("logarithmicBox"));
    row->addWidget(segment_label);
    row->addWidget(segment_list_);
    row->addWidget(logarithmic_);
    row->addStretch(1);

    plot_ = new SpectrumPlot(*this);
    plot_->setAccessibleName(Text(IDS_PLOT_VIEW_SPECTRUM));
    // Twenty curves' lines do not fit beneath the plots: they scroll. A plain text view lays out
    // only the lines it shows, where a word-wrapped label measured all of them at every update.
    reading_ = new QPlainTextEdit(this);
    reading_->setObjectName(QStringLiteral("spectrumReading"));
    reading_->setReadOnly(true);
    reading_->setFrameShape(QFrame::NoFrame);
    reading_->viewport()->setAutoFillBackground(false);
    // Room for six lines, plus the document's margin above and below and a few pixels to spare;
    // longer readings scroll.
    reading_->setFixedHeight(kReadingLines * reading_->fontMetrics().lineSpacing() +
                             2 * static_cast<int>(reading_->document()->documentMargin()) + 4);
    auto* note = new QLabel(Text(IDS_SPECTRUM_RATE_LIMIT), this);
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(plot_, 1);
    layout->addWidget(reading_);
    layout->addWidget(note);

    connect(segment_list_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Update(first_, last_); });
    // The scale changes only how densities are mapped to pixels, so a repaint is enough and
    // nothing is computed again.
    connect(logarithmic_, &QCheckBox::toggled, plot_, qOverload<>(&QWidget::update));
}

SpectrumView::~SpectrumView() = default;

QString SpectrumView::Text(int text_number) const
{
    return QString::fromUtf8(LookupText(text_number, language_));
}

double SpectrumView::SegmentSeconds() const
{
    // A combo box without a selection reports -1, which is taken as the first segment length.
    return kSpectrumSegmentSeconds[static_cast<std::size_t>(std::max(0, segment_list_->currentIndex()))];
}

bool SpectrumView::Logarithmic() const
{
    return logarithmic_->isChecked();
}

// A curve shown again needs a new computation, because Update passes over hidden curves and their
// spectra may belong to an earlier stretch. The index is not checked: it must be below the number
// of curves.
void SpectrumView::SetCurveShown(std::size_t curve, bool shown)
{
    shown_[curve] = shown;
    Update(first_, last_);
}

void SpectrumView::Update(double first_seconds, double last_seconds)
{
    // Remembered so that a new segment length or a newly shown curve can be computed over the same
    // stretch. Before the first Update both times are 0.
    first_ = first_seconds;
    last_ = last_seconds;
    const double segment = SegmentSeconds();
    for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
        // A hidden curve costs no computation; SpectrumOf goes on returning its last result.
        if (shown_[curve])
            welch_.Compute(samples_(curve, first_seconds, last_seconds), segment, spectra_[curve]);
    }
    ShowReading();
    plot_->update();
}

QString SpectrumView::Reading() const
{
    return reading_->toPlainText();
}

void SpectrumView::ShowReading()
{
    QStringList lines;
    for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
        if (!shown_[curve])
            continue;
        const Spectrum& spectrum = spectra_[curve];
        const std::string name = curves_[curve].name.toStdString();
        // Too little data for this segment length: the line names the segment's length and the
        // longest run of samples found, instead of rates and peaks.
        if (spectrum.outcome != SpectrumOutcome::kReady) {
            lines << QString::fromStdString(FillText(LookupText(IDS_SPECTRUM_TOO_LITTLE_DATA, language_),
                                                     {name, Number(spectrum.segment_seconds, 2).toStdString(),
                                                      Number(spectrum.longest_run_seconds, 2).toStdString()}));
            continue;
        }
        QStringList peaks;
        const QString unit = groups_[curves_[curve].group].unit;
        // Takes the first three peaks in the order the spectrum holds them, or fewer when there
        // are fewer.
        for (std::size_t peak = 0; peak < std::min(kPeaksListed, spectrum.peaks.size()); ++peak) {
            const SpectrumPeak& found = spectrum.peaks[peak];
            // Three significant digits suit amplitudes of any size: a peak at 12.34 Hz with
            // amplitude 0.012345 reads "12.3 Hz 0.0123", followed by the unit if the group has
            // one.
            peaks << Number(found.hertz, 1) + QStringLiteral(" Hz ") + QString::number(found.amplitude, 'g', 3) +
                         (unit.isEmpty() ? QString() : QStringLiteral(" ") + unit);
        }
        lines << QString::fromStdString(
            FillText(LookupText(IDS_SPECTRUM_CURVE_READING, language_),
                     {name, Number(spectrum.sample_rate, 1).toStdString(), Number(spectrum.resolution, 2).toStdString(),
                      peaks.isEmpty() ? std::string("-") : peaks.join(QStringLiteral(", ")).toStdString()}));
    }
    const QString reading = lines.join(QLatin1Char('\n'));
    // An unchanged reading is left alone, which saves a new layout and keeps any text the user has
    // selected.
    if (reading != reading_->toPlainText()) {
        // A new reading keeps the place the user scrolled to.
        const int scrolled = reading_->verticalScrollBar()->value();
        reading_->setPlainText(reading);
        // setPlainText goes back to the top, so the position is set again afterwards; the scroll
        // bar limits it to its range if the new text is shorter.
        reading_->verticalScrollBar()->setValue(scrolled);
    }
    // Gives screen readers the painted curves' results as text.
    plot_->setAccessibleDescription(reading);
}
