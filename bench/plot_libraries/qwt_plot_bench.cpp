// SPDX-License-Identifier: GPL-3.0-or-later
// Qwt: the curves read the rings in place through a series adapter; nothing is copied.
#include "plot_bench.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_series_data.h>

#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// The colour index restarts for each group and is not checked, so four signals per group is the
// limit.
const Qt::GlobalColor kColours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkMagenta};

// The samples of one ring within the shown window.
class RingWindow : public QwtSeriesData<QPointF> {
public:
    // Stores the pointers, not the samples, so the ring's memory must stay in place while the
    // curve can be drawn. Show() renews them before every replot.
    void Set(const BenchWindow& spans, QRectF bounds)
    {
        spans_ = spans;
        bounds_ = bounds;
    }
    size_t size() const override { return spans_.size(); }
    // Qwt asks for points one at a time; the index runs on across the wrap of the ring. A NaN
    // passes through as y, which GappedCurve looks for.
    QPointF sample(size_t index) const override
    {
        const BenchSample& sample = spans_[index];
        return {sample.seconds, sample.value};
    }
    // Given by the caller, so Qwt need not walk through all samples to find their extent.
    QRectF boundingRect() const override { return bounds_; }

private:
    BenchWindow spans_;
    QRectF bounds_;
};

// Qwt joins every point; the curve is drawn in runs between the gaps instead.
class GappedCurve : public QwtPlotCurve {
protected:
    void drawSeries(QPainter* painter, const QwtScaleMap& x_map, const QwtScaleMap& y_map, const QRectF& canvas,
                    int from, int to) const override
    {
        // Qwt passes a negative end to mean the last sample. For an empty series it stays at -1,
        // so neither the loop nor the final run draws anything.
        if (to < 0)
            to = int(dataSize()) - 1;
        // Index where the current unbroken run starts. With samples 0 to 9 and NaN at 4 and 5,
        // index 4 draws 0 to 3, index 5 draws nothing because the run is empty, and the rest, 6 to
        // 9, is drawn after the loop.
        int run = from;
        for (int index = from; index <= to; ++index) {
            if (!std::isnan(sample(index).y()))
                continue;
            if (index > run)
                QwtPlotCurve::drawSeries(painter, x_map, y_map, canvas, run, index - 1);
            run = index + 1;
        }
        if (run <= to)
            QwtPlotCurve::drawSeries(painter, x_map, y_map, canvas, run, to);
    }
};

class QwtPlots : public PlotsUnderTest {
public:
    QwtPlots()
    {
        auto* layout = new QVBoxLayout(&window_);
        for (const PlotGroup& group : BenchGroups()) {
            auto* plot = new QwtPlot(QwtText(group.title));
            // Otherwise changes to the plot could trigger replots of their own, besides the one
            // Show() asks for.
            plot->setAutoReplot(false);
            plot->setMinimumSize(200, 100);  // its own hint would make the window taller than the others
            plot->setAxisScale(QwtPlot::yLeft, group.lowest, group.highest);
            layout->addWidget(plot);
            Plot shown{plot, {}};
            int colour = 0;
            for (std::size_t signal : group.rows) {
                auto* curve = new GappedCurve;
                curve->setPen(kColours[colour++], 0.0);
                auto* data = new RingWindow;
                curve->setData(data);  // the curve owns it
                curve->attach(plot);
                // Kept only to reach the data again in Show(); it stays valid as long as its curve
                // does.
                shown.curves.push_back({signal, data});
            }
            plots_.push_back(shown);
        }
    }

    QWidget* Widget() override { return &window_; }
    // Only the first plot's canvas is watched, so one repaint of the whole stack is not counted
    // once per plot.
    QWidget* PaintedWidget() override { return plots_.front().plot->canvas(); }

    void Show(const BenchHistory& history, double first, double last) override
    {
        for (std::size_t group = 0; group < plots_.size(); ++group) {
            // plots_ was filled in the order of BenchGroups(), so the same index gives a plot's
            // limits.
            const PlotGroup& limits = BenchGroups()[group];
            // The arguments are left, top, width and height: for the gyro group the top is -25 and
            // the height 50.
            const QRectF bounds(first, limits.lowest, last - first, limits.highest - limits.lowest);
            for (const auto& [signal, data] : plots_[group].curves)
                data->Set(history.Window(signal, first, last), bounds);
            plots_[group].plot->setAxisScale(QwtPlot::xBottom, first, last);
            // Has to follow the new data and the new time scale, since automatic replotting is
            // off.
            plots_[group].plot->replot();
        }
    }

private:
    struct Plot {
        QwtPlot* plot;
        std::vector<std::pair<std::size_t, RingWindow*>> curves;
    };
    QWidget window_;
    std::vector<Plot> plots_;
};

}  // namespace

int main(int argc, char** argv)
{
    return RunPlotBench(argc, argv, "qwt", []() -> PlotsUnderTest* { return new QwtPlots; });
}
