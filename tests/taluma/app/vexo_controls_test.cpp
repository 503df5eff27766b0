// SPDX-License-Identifier: GPL-3.0-or-later
// The lamp and the progress bar: what they paint, when they repaint, and what assistive
// technology reads from them.
#include "vexo_led.h"
#include "vexo_progress_bar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Counting begins with construction, so a test that wants to leave out the paints caused by
    // showing the widget must let those finish first.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false passes the event on to the widget, which still paints as usual while it
        // is being counted.
        return false;
    }
    int count = 0;
};

// Handling one event can post another, such as a paint after a show, so one pass may not be
// enough. The fixed number of rounds keeps the wait bounded.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

const QColor kGrey(230, 230, 230);
const QColor kGreen(6, 176, 37);

TEST(ProgressBar, PaintsTheFillUpToTheTruncatedShareOfItsWidth)
{
    // The fill is width * position / 100 with the fraction dropped: 99 * 33 / 100 = 32.67 turns
    // columns 0 to 31 green. A position of 255 fills the bar as 100 does, and -5 leaves it empty.
    const struct {
        int width;
        int position;
        int green_until;  // first column that is grey; the width when all is green
    } cases[] = {{168, 0, 0}, {168, 50, 84}, {101, 1, 1}, {168, 100, 168}, {168, 255, 168}, {99, 33, 32}, {50, -5, 0}};
    for (const auto& c : cases) {
        CVexoProgressBar bar;
        bar.resize(c.width, 14);
        // The bar has to be visible before the position is set, because a hidden bar ignores a new
        // position.
        bar.show();
        bar.SetPosition(c.position);
        const QImage image = bar.grab().toImage();
        ASSERT_EQ(image.width(), c.width);
        for (int x = 0; x < c.width; ++x) {
            const QColor expected = x < c.green_until ? kGreen : kGrey;
            // Row 7 is half-way down the 14 pixel high bar. The assertion stops at the first wrong
            // column instead of reporting each one after it.
            ASSERT_EQ(image.pixelColor(x, 7), expected) << c.width << " at " << c.position << "%, x " << x;
        }
    }
}

TEST(ProgressBar, RepaintsOnlyForAChangedPositionWhileShownAndOffersItAsItsAccessibleValue)
{
    CVexoProgressBar bar;
    bar.resize(168, 14);
    bar.show();
    Settle();
    PaintCounter paints(&bar);
    bar.SetPosition(40);
    Settle();
    bar.SetPosition(40);
    Settle();
    // One paint covers both calls: the first 40 schedules it and the repeated 40 adds none.
    EXPECT_EQ(paints.count, 1);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
    ASSERT_NE(accessible->valueInterface(), nullptr);
    EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), 40);
    EXPECT_EQ(accessible->valueInterface()->maximumValue().toInt(), 100);

    // A position given while hidden is dropped, not kept for later: after 90 both the bar and its
    // accessible value still say 40.
    bar.hide();
    bar.SetPosition(90);
    EXPECT_EQ(bar.Position(), 40);
    EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), 40);
}

TEST(Lamp, PaintsItsWholeAreaOnceForEachNewColourAndNamesIt)
{
    CVexoLed lamp;
    lamp.resize(12, 20);
    lamp.show();
    Settle();
    EXPECT_EQ(lamp.accessibleDescription(), QStringLiteral("off"));
    PaintCounter paints(&lamp);

    const QColor magenta(255, 0, 255);
    lamp.SetColor(magenta);
    Settle();
    lamp.SetColor(magenta);  // the next status page in the same state
    Settle();
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(lamp.accessibleDescription(), QStringLiteral("magenta"));
    const QImage image = lamp.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), magenta) << x << "," << y;

    // Colours without a name of their own are described by their hex digits, so (1, 2, 3) reads
    // "#010203". The palette's button colour stands for an unlit lamp.
    const struct {
        QColor colour;
        const char* name;
    } names[] = {{QColor(0, 0, 255), "blue"},
                 {QColor(255, 0, 0), "red"},
                 {QColor(1, 2, 3), "#010203"},
                 {lamp.palette().color(QPalette::Button), "off"}};
    for (const auto& n : names) {
        lamp.SetColor(n.colour);
        EXPECT_EQ(lamp.accessibleDescription(), QString::fromLatin1(n.name));
    }

    // The last row above left the lamp in the button colour, so finding that colour again shows
    // that magenta did not take effect on the hidden lamp.
    lamp.hide();
    lamp.SetColor(magenta);
    EXPECT_EQ(lamp.Color(), lamp.palette().color(QPalette::Button));
}

}  // namespace
