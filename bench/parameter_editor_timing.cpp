// SPDX-License-Identifier: GPL-3.0-or-later
// How long the parameter editor takes to open (made, shown and first painted) and to follow one
// keystroke of its filter (filtered and repainted), beside a started main window. Prints
// "open_median_ms=… open_max_ms=… filter_median_ms=… filter_max_ms=…" for scripts/bench.
#include "main_window.h"
#include "parameter_editor_window.h"
#include "vuzaduvizari_app.h"
#include "widget_display.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Everything the event loop has to do now: layout, paint, and the X server's answers.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    PreferRasterOnlyDisplay();
    WaitWithQtEventDispatcher();
    QApplication application(argc, argv);
    QTemporaryDir directory;
    CVuzaduVizaRIApp program;
    program.PrepareSettings(directory.path().toStdString(), "/usr/bin/VuzaduVizaRI");
    CVuzaduVizaRIDlg window(program);
    window.OnInitDialog();
    window.show();
    Settle();

    std::vector<double> opening;
    for (int run = 0; run < 20; ++run) {
        const Clock::time_point start = Clock::now();
        window.OnParameterEditor();
        window.ParameterEditor()->repaint();
        Settle();
        opening.push_back(Milliseconds(Clock::now() - start));
        if (run + 1 < 20)
            delete window.ParameterEditor();
    }

    // Typed and taken back again, keystroke by keystroke, as a user looks for a parameter.
    QLineEdit* filter = window.ParameterEditor()->FilterBox();
    std::vector<double> filtering;
    for (int run = 0; run < 10; ++run) {
        for (const QChar letter : QStringLiteral("roll kp")) {
            const Clock::time_point start = Clock::now();
            QTest::keyClick(filter, letter.toLatin1());
            window.ParameterEditor()->repaint();
            Settle();
            filtering.push_back(Milliseconds(Clock::now() - start));
        }
        while (!filter->text().isEmpty()) {
            const Clock::time_point start = Clock::now();
            QTest::keyClick(filter, Qt::Key_Backspace);
            window.ParameterEditor()->repaint();
            Settle();
            filtering.push_back(Milliseconds(Clock::now() - start));
        }
    }
    std::printf("open_median_ms=%.1f open_max_ms=%.1f filter_median_ms=%.2f filter_max_ms=%.2f\n", Median(opening),
                *std::max_element(opening.begin(), opening.end()), Median(filtering),
                *std::max_element(filtering.begin(), filtering.end()));
    window.close();
    return 0;
}
