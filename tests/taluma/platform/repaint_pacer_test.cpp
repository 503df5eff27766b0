#include "repaint_pacer.h"

#include "wait_until.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// Paints itself in its current colour and counts the paints.
class ColourWidget : public QWidget {
public:
    void SetColour(const QColor& colour)
    {
        colour_ = colour;
        update();
    }
    int paints = 0;
    QColor painted;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), colour_);
        painted = colour_;
        ++paints;
    }

private:
    QColor colour_ = Qt::white;
};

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

TEST(RepaintPacer, GoesWithItsWindow)
{
    auto* window = new QWidget;
    QPointer<RepaintPacer> pacer = new RepaintPacer(window);
    delete window;
    EXPECT_TRUE(pacer.isNull());
}

}  // namespace
