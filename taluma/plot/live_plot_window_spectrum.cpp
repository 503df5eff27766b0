// SPDX-License-Identifier: GPL-3.0-or-later
// The live plot window's spectrum: the view beside the time plots, the buttons that choose
// between them, and when it is recomputed.
#include "live_plot_window.h"

#include "plot_groups.h"
#include "spectrum_view.h"
#include "strip_charts.h"
#include "telemetry_feed.h"
#include "text_table.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

using namespace gimbal;
using namespace texts;

namespace {

// Live, the spectrum is recomputed this often: more than twice a second, and at 20 signals of
// 60 s about a millisecond each time (bench/README.md).
constexpr int kSpectrumMilliseconds = 400;

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

void LivePlotWindow::CreateSpectrum()
{
    std::vector<SpectrumView::Group> groups;
    for (std::size_t group = 0; group < kPlotGroups.size(); ++group) {
        QString unit;
        for (const TelemetrySignal& signal : kTelemetrySignals) {
            if (signal.group == kPlotGroups[group].group && !signal.unit.empty()) {
                unit = FromView(signal.unit);
                break;
            }
        }
        groups.push_back({charts_->GroupTitle(group), unit});
    }
    std::vector<SpectrumView::Curve> curves;
    for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal)
        curves.push_back(
            {curves_[signal].group, FromView(kTelemetrySignals[signal].name), charts_->CurveColour(signal)});
    const TelemetryHistory& history = feed_.History();
    spectrum_ = new SpectrumView(
        [&history](std::size_t curve, double first, double last) { return history.Signal(curve).Between(first, last); },
        std::move(groups), std::move(curves), language_, this);
    spectrum_->setObjectName(QStringLiteral("spectrum"));
    // The window's size is the time plots' to set: the spectrum takes the room they leave.
    spectrum_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    views_ = new QStackedWidget(this);
    views_->addWidget(charts_);
    views_->addWidget(spectrum_);
}

QWidget* LivePlotWindow::CreateViewButtons(QWidget* parent)
{
    auto* buttons = new QWidget(parent);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    time_button_ = new QPushButton(Text(IDS_PLOT_VIEW_TIME), buttons);
    time_button_->setObjectName(QStringLiteral("timeViewButton"));
    spectrum_button_ = new QPushButton(Text(IDS_PLOT_VIEW_SPECTRUM), buttons);
    spectrum_button_->setObjectName(QStringLiteral("spectrumViewButton"));
    auto* group = new QButtonGroup(buttons);
    for (QPushButton* button : {time_button_, spectrum_button_}) {
        button->setCheckable(true);
        group->addButton(button);
        layout->addWidget(button);
    }
    time_button_->setChecked(true);
    // One width for both, as the halves of one switch.
    const int width = std::max(time_button_->sizeHint().width(), spectrum_button_->sizeHint().width());
    time_button_->setFixedWidth(width);
    spectrum_button_->setFixedWidth(width);
    connect(spectrum_button_, &QPushButton::toggled, this, [this](bool on) { ShowSpectrum(on); });
    return buttons;
}

void LivePlotWindow::ShowSpectrum(bool shown)
{
    (shown ? spectrum_button_ : time_button_)->setChecked(true);
    views_->setCurrentWidget(shown ? static_cast<QWidget*>(spectrum_) : charts_);
    if (shown) {
        spectrum_->Update(charts_->FirstShown(), charts_->LastShown());
        since_spectrum_.start();
    }
}

bool LivePlotWindow::SpectrumShown() const
{
    return views_->currentWidget() == spectrum_;
}

void LivePlotWindow::RefreshSpectrum()
{
    const double first = charts_->FirstShown();
    const double last = charts_->LastShown();
    const bool stretch_changed = first != spectrum_->FirstSeconds() || last != spectrum_->LastSeconds();
    if (paused_ ? !stretch_changed : since_spectrum_.isValid() && since_spectrum_.elapsed() < kSpectrumMilliseconds)
        return;
    spectrum_->Update(first, last);
    since_spectrum_.start();
}
