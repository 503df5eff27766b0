// SPDX-License-Identifier: GPL-3.0-or-later
// The bench's own cost: the same window, feed and timers with nothing plotted, to subtract.
#include "plot_bench.h"

namespace {

class NoPlots : public PlotsUnderTest {
public:
    QWidget* Widget() override { return &widget_; }
    QWidget* PaintedWidget() override { return &widget_; }
    void Show(const BenchHistory&, double, double) override { widget_.update(); }

private:
    QWidget widget_;
};

}  // namespace

int main(int argc, char** argv)
{
    return RunPlotBench(argc, argv, "none", []() -> PlotsUnderTest* { return new NoPlots; });
}
