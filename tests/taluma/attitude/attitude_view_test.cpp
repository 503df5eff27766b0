// SPDX-License-Identifier: GPL-3.0-or-later
#include "attitude_view.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks that the view repaints once when its angles or dimming change, that repeated angles cost
// no repaint, and that the picture follows its state. The fixture puts the view in a shown window
// and attaches a paint-counting event filter to the widget the view created inside the area. Tests
// that count zero the counter, change the view, then let the event loop run before reading it.
// Picture tests grab the area into an image and compare whole images or single pixels; such a grab
// also paints, so it must come before the counter is zeroed.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints itself; true would swallow the
        // paint.
        return false;
    }
};

// Delivers every pending event, posted repaints included.
void Settle()
{
    // Handling one event can post another, so a single pass might leave a repaint pending.
    for (int round = 0; round < 5; ++round) {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
    }
}

class AttitudeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(320, 220);
        area_ = new QWidget(&window_);
        area_->setGeometry(10, 10, 294, 200);
        view_.Init(area_, 0, 1.0);
        // Level angles are the baseline: the first step of the repaint test and the reference
        // pictures start from them.
        view_.Update(0.0, 0.0, 0.0);
        window_.show();
        Settle();
        drawing_ = area_->findChild<QWidget*>();
        ASSERT_NE(drawing_, nullptr);
        // Installed only after settling, so paints caused by showing the window are not counted.
        drawing_->installEventFilter(&counter_);
    }

    // Repaints scheduled by update() are delivered while the posted events are processed.
    int PaintsAfterSettling()
    {
        Settle();
        return counter_.paints;
    }

    QWidget window_;
    QWidget* area_ = nullptr;
    QWidget* drawing_ = nullptr;
    PaintCounter counter_;
    VexoShow3DLibExp view_;
};

QImage Render(QWidget* area)
{
    // One fixed pixel format lets images be compared for exact equality.
    return area->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST_F(AttitudeViewTest, ChangedAnglesScheduleOneRepaintAndRepeatedAnglesNone)
{
    EXPECT_EQ(drawing_->geometry(), area_->rect()) << "the view fills the area";

    struct Step {
        const char* name;
        double roll, pitch, yaw;
        int repaints;
    };
    // Each row is judged against the angles left by the row before: 10, 0, 0 repaints after the
    // level start, and the same angles again must give 0.
    const Step steps[] = {
        {"roll changes", 10.0, 0.0, 0.0, 1},        {"same angles again", 10.0, 0.0, 0.0, 0},
        {"pitch changes", 10.0, -5.0, 0.0, 1},      {"yaw changes", 10.0, -5.0, 30.0, 1},
        {"same angles again", 10.0, -5.0, 30.0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        counter_.paints = 0;
        view_.Update(step.roll, step.pitch, step.yaw);
        EXPECT_EQ(PaintsAfterSettling(), step.repaints);
    }
}

TEST_F(AttitudeViewTest, PictureShowsTheBodyAndFollowsTheAttitude)
{
    const QImage level = Render(area_);
    view_.Update(25.0, 10.0, 40.0);
    const QImage turned = Render(area_);
    view_.Update(0.0, 0.0, 0.0);
    EXPECT_EQ(Render(area_), level) << "the same attitude gives the same picture";
    EXPECT_NE(turned, level);

    // Centre of the area: the camera body, not sky or ground.
    const QColor sky(88, 146, 214);
    const QColor ground(146, 104, 62);
    int bodyPixels = 0;
    // With an area of 294 by 200 at a device pixel ratio of 1, this covers x 137 to 156 and y 90
    // to 109: 20 by 20, hence the 400 expected below.
    for (int y = level.height() / 2 - 10; y < level.height() / 2 + 10; ++y)
        for (int x = level.width() / 2 - 10; x < level.width() / 2 + 10; ++x) {
            const QColor pixel = level.pixelColor(x, y);
            if (pixel != sky && pixel != ground)
                ++bodyPixels;
        }
    EXPECT_EQ(bodyPixels, 400);
}

// A view that shows no present attitude is dimmed over the whole picture, and is the same as
// before once it is not; each change repaints once.
TEST_F(AttitudeViewTest, DimmedViewMovesTowardsTheWindowColourAndComesBackUnchanged)
{
    const QImage live = Render(area_);
    counter_.paints = 0;
    view_.SetDimmed(true);
    view_.SetDimmed(true);
    EXPECT_EQ(PaintsAfterSettling(), 1);
    EXPECT_TRUE(view_.Dimmed());
    const QImage dimmed = Render(area_);
    const QColor veil = area_->palette().color(QPalette::Window);
    // Sum of the channel differences: sky (88, 146, 214) against a veil of (240, 240, 240) would
    // give 152 + 94 + 26 = 272.
    const auto distance = [&](const QColor& pixel) {
        return std::abs(pixel.red() - veil.red()) + std::abs(pixel.green() - veil.green()) +
               std::abs(pixel.blue() - veil.blue());
    };
    for (const QPoint& point :
         {QPoint(5, 5), QPoint(live.width() / 2, live.height() / 2), QPoint(live.width() - 5, live.height() - 5)}) {
        SCOPED_TRACE(point.x());
        // Strictly less, so each sampled point must differ from the window colour while undimmed.
        EXPECT_LT(distance(dimmed.pixelColor(point)), distance(live.pixelColor(point)));
    }

    // Rendering the dimmed picture painted the widget too, so the count starts again here.
    counter_.paints = 0;
    view_.SetDimmed(false);
    EXPECT_EQ(PaintsAfterSettling(), 1);
    EXPECT_EQ(Render(area_), live);
}

TEST(AttitudeViewStyle, HorizonStyleZeroDrawsSkyAboveGroundAndOtherStylesAPlainBackground)
{
    const QColor sky(88, 146, 214);
    const QColor ground(146, 104, 62);
    struct StyleCase {
        int horizonStyle;
        bool skyAtTop;
        bool groundAtBottom;
    };
    for (const StyleCase style : {StyleCase{0, true, true}, StyleCase{1, false, false}}) {
        SCOPED_TRACE(style.horizonStyle);
        VexoShow3DLibExp view;
        view.Update(1.0, 2.0, 3.0);  // before Init: nothing to draw on, nothing happens
        QWidget area;
        area.resize(200, 120);
        view.Init(&area, style.horizonStyle, 1.0);
        view.Update(0.0, 0.0, 0.0);
        const QImage picture = Render(&area);
        // Compares two truths, so a false entry demands that the colour is absent. Both samples
        // lie near the left edge, at y 2 and 117 of 120, away from the body in the centre.
        EXPECT_EQ(picture.pixelColor(2, 2) == sky, style.skyAtTop);
        EXPECT_EQ(picture.pixelColor(2, picture.height() - 3) == ground, style.groundAtBottom);
    }
}
