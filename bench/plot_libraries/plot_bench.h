// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>
#include <cstddef>
#include <vector>

// What a plotting library is measured doing: the live plot's heaviest case. Three stacked plots
// share one time axis and show 60 s of ten signals, every one fed 100 samples a second, with a
// loss of the link now and then, scrolled and repainted 60 times a second.

// The samples of one signal within the shown window, as the history's ring holds them: the
// oldest part, then the part after the wrap. Plain pointers, since Debian's Qwt 6.1 headers
// compile only as C++17, without the core's std::span.
struct BenchSample {
    double seconds;
    double value;  // NaN: a gap
};

struct BenchWindow {
    const BenchSample* first = nullptr;
    std::size_t first_size = 0;
    const BenchSample* second = nullptr;
    std::size_t second_size = 0;

    std::size_t size() const { return first_size + second_size; }
    const BenchSample& operator[](std::size_t index) const
    {
        return index < first_size ? first[index] : second[index - first_size];
    }
};

class BenchHistory {
public:
    virtual ~BenchHistory() = default;
    virtual BenchWindow Window(std::size_t row, double first, double last) const = 0;
};

struct PlotGroup {
    const char* title;
    std::vector<std::size_t> rows;  // of the telemetry signal table
    double lowest;
    double highest;
};

const std::array<PlotGroup, 3>& BenchGroups();

// One library's plots. Show() is called for every repaint with the samples of the window
// [first, last] seconds in the history; it must leave the plots repainting.
class PlotsUnderTest {
public:
    virtual ~PlotsUnderTest() = default;
    virtual QWidget* Widget() = 0;
    // The widget whose paint events count as the plots' repaints.
    virtual QWidget* PaintedWidget() = 0;
    virtual void Show(const BenchHistory& history, double first, double last) = 0;
};

// Runs the bench for the library's plots and prints one line of figures; the exit code.
int RunPlotBench(int argc, char** argv, const char* library, PlotsUnderTest* (*make_plots)());
