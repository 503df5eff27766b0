// SPDX-License-Identifier: GPL-3.0-or-later
// QCustomPlot: one widget with three stacked axis rectangles; each graph keeps its own sorted
// copy of the window, to which the new samples are appended and from which the old ones are
// removed on every repaint. A NaN value is drawn as a gap.
#include "plot_bench.h"

#include <qcustomplot.h>

#include <limits>

namespace {

// Indexed by a signal's position in its group without a bounds check, so a group may hold at most
// four signals.
const Qt::GlobalColor kColours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkMagenta};

class QCustomPlots : public PlotsUnderTest {
public:
    QCustomPlots()
    {
        // A new QCustomPlot comes with a default axis rectangle; clearing the layout frees the
        // grid for the rows added below.
        plot_.plotLayout()->clear();
        plot_.setNotAntialiasedElements(QCP::aeAll);
        int row = 0;
        for (const PlotGroup& group : BenchGroups()) {
            auto* title = new QCPTextElement(&plot_, group.title);
            // Each group takes two grid rows: titles land in 0, 2 and 4, axis rectangles in 1, 3
            // and 5.
            plot_.plotLayout()->addElement(row++, 0, title);
            auto* rect = new QCPAxisRect(&plot_);
            plot_.plotLayout()->addElement(row++, 0, rect);
            rect->axis(QCPAxis::atLeft)->setRange(group.lowest, group.highest);
            rects_.push_back(rect);
            int colour = 0;
            for (std::size_t signal : group.rows) {
                QCPGraph* graph = plot_.addGraph(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
                graph->setPen(QPen(kColours[colour++]));
                // Starting at minus infinity makes the first Show() copy everything the history
                // holds up to its last time.
                graphs_.push_back({signal, graph, -std::numeric_limits<double>::infinity()});
            }
        }
    }

    QWidget* Widget() override { return &plot_; }
    QWidget* PaintedWidget() override { return &plot_; }

    void Show(const BenchHistory& history, double first, double last) override
    {
        for (Graph& graph : graphs_) {
            // Asks only for what came after the previous repaint, not for the whole window.
            const BenchWindow fresh = history.Window(graph.signal, graph.added_until, last);
            for (std::size_t index = 0; index < fresh.size(); ++index) {
                // The window includes its start, so the last sample already added can come back;
                // the strict comparison keeps it from being added twice.
                if (fresh[index].seconds > graph.added_until)
                    graph.graph->addData(fresh[index].seconds, fresh[index].value);
            }
            if (fresh.size() > 0)
                graph.added_until = fresh[fresh.size() - 1].seconds;
            // Without this the graph's copy would grow for as long as the bench runs.
            graph.graph->data()->removeBefore(first);
        }
        for (QCPAxisRect* rect : rects_)
            rect->axis(QCPAxis::atBottom)->setRange(first, last);
        // Queues the replot for the event loop, so requests that pile up before it runs are merged
        // into one.
        plot_.replot(QCustomPlot::rpQueuedReplot);
    }

private:
    struct Graph {
        std::size_t signal;
        QCPGraph* graph;
        double added_until;
    };
    QCustomPlot plot_;
    std::vector<QCPAxisRect*> rects_;
    std::vector<Graph> graphs_;
};

}  // namespace

int main(int argc, char** argv)
{
    return RunPlotBench(argc, argv, "qcustomplot", []() -> PlotsUnderTest* { return new QCustomPlots; });
}
