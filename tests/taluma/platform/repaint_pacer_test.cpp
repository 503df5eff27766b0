// SPDX-License-Identifier: GPL-3.0-or-later
#include "repaint_pacer.h"

#include "colour_widget.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

TEST(RepaintPacer, ChangesMadeBetweenUpdatesAreAllPaintedByTheDeferredOne)
{
    ColourWidget window;
    window.resize(40, 30);
    auto* pacer = new RepaintPacer(&window);
    EXPECT_GE(pacer->IntervalMilliseconds(), 33);
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.paints > 0; }));

    // Three changes in quick succession: whatever the pacer holds back, the last one reaches
    // the screen, and it takes no more paints than changes.
    const int before = window.paints;
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
        window.SetColour(colour);
    ASSERT_TRUE(WaitUntil([&] { return window.painted == QColor(Qt::blue); }));
    EXPECT_LE(window.paints - before, 3);
    EXPECT_EQ(window.grab().toImage().pixelColor(20, 15), QColor(Qt::blue));
}

// With the window's own tick running, the deferred update goes out during a tick; when the tick
// stops, the update still comes.
TEST(RepaintPacer, ADeferredUpdateGoesOutWithTheWindowsTickOrWithoutIt)
{
    ColourWidget window;
    window.resize(40, 30);
    QTimer tick;
    tick.setInterval(50);
    std::vector<QColor> before_tick;
    std::vector<QColor> after_tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { before_tick.push_back(window.painted); });
    new RepaintPacer(&window, &tick);
    QObject::connect(&tick, &QTimer::timeout, [&] { after_tick.push_back(window.painted); });
    tick.start();
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.paints > 0; }));

    // A change right after a paint comes within the interval and is deferred.
    window.SetColour(Qt::red);
    ASSERT_TRUE(WaitUntil([&] { return window.painted == QColor(Qt::red); }));
    window.SetColour(Qt::green);
    ASSERT_TRUE(WaitUntil([&] { return window.painted == QColor(Qt::green); }));
    ASSERT_FALSE(after_tick.empty());
    EXPECT_EQ(after_tick.back(), QColor(Qt::green));
    EXPECT_NE(before_tick.back(), QColor(Qt::green));

    window.SetColour(Qt::blue);
    ASSERT_TRUE(WaitUntil([&] { return window.painted == QColor(Qt::blue); }));
    window.SetColour(Qt::yellow);
    tick.stop();
    ASSERT_TRUE(WaitUntil([&] { return window.painted == QColor(Qt::yellow); }));
}

TEST(RepaintPacer, GoesWithItsWindow)
{
    auto* window = new QWidget;
    QPointer<RepaintPacer> pacer = new RepaintPacer(window);
    delete window;
    EXPECT_TRUE(pacer.isNull());
}

}  // namespace
