// SPDX-License-Identifier: GPL-3.0-or-later
// Qt Charts: three chart views; each series is given the window's points as a whole with
// replace(), the fast way it offers. It draws no gaps: the points of a loss are left out, and
// the line joins the two sides.
#include "plot_bench.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

using namespace QtCharts;

namespace {

// One colour per signal of a group; a fifth signal would need a fifth entry, as the index is not
// checked.
const Qt::GlobalColor kColours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkMagenta};

class QtChartsPlots : public PlotsUnderTest {
public:
    QtChartsPlots()
    {
        auto* layout = new QVBoxLayout(&window_);
        for (const PlotGroup& group : BenchGroups()) {
            auto* chart = new QChart;
            chart->setTitle(group.title);
            chart->legend()->hide();
            auto* x_axis = new QValueAxis;
            auto* y_axis = new QValueAxis;
            y_axis->setRange(group.lowest, group.highest);
            chart->addAxis(x_axis, Qt::AlignBottom);
            chart->addAxis(y_axis, Qt::AlignLeft);
            auto* view = new QChartView(chart);
            layout->addWidget(view);
            views_.push_back(view);
            // The time axes are kept because Show() moves them on every repaint; the value axes
            // keep the range set here.
            x_axes_.push_back(x_axis);
            int colour = 0;
            for (std::size_t signal : group.rows) {
                auto* series = new QLineSeries;
                series->setPen(QPen(kColours[colour++]));
                chart->addSeries(series);
                // A series is attached to its axes only after both it and they have been added to
                // the chart, which Qt Charts requires.
                series->attachAxis(x_axis);
                series->attachAxis(y_axis);
                series_.push_back({signal, series});
            }
        }
    }

    QWidget* Widget() override { return &window_; }
    // A chart view is a graphics view, so its painting happens on the viewport. Only the first of
    // the views is watched; counting them all would report several paints for one repaint.
    QWidget* PaintedWidget() override { return views_.front()->viewport(); }

    void Show(const BenchHistory& history, double first, double last) override
    {
        for (QValueAxis* axis : x_axes_)
            axis->setRange(first, last);
        for (const auto& [signal, series] : series_) {
            const BenchWindow window = history.Window(signal, first, last);
            // One buffer serves every series in turn, so it must be emptied before each is filled.
            points_.clear();
            // Samples with a NaN value are dropped: values 1, NaN, 3 become two points, joined by
            // a straight line.
            for (std::size_t index = 0; index < window.size(); ++index)
                if (!std::isnan(window[index].value))
                    points_.append({window[index].seconds, window[index].value});
            // Swapping all points in one call notifies the chart once instead of once per point.
            series->replace(points_);
        }
    }

private:
    QWidget window_;
    // These pointers do not own anything: the layout makes the views children of window_, and each
    // view owns its chart with the axes and series in it.
    std::vector<QChartView*> views_;
    std::vector<QValueAxis*> x_axes_;
    std::vector<std::pair<std::size_t, QLineSeries*>> series_;
    QVector<QPointF> points_;
};

}  // namespace

int main(int argc, char** argv)
{
    return RunPlotBench(argc, argv, "qtcharts", []() -> PlotsUnderTest* { return new QtChartsPlots; });
}
