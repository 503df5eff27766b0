// SPDX-License-Identifier: GPL-3.0-or-later
#include "live_slider.h"

#include "wait_until.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Remembers the area of each paint the slider gets.
class PaintAreas : public QObject {
public:
    // Bounding rectangles in the slider's own coordinates, oldest first. Tests clear the list
    // before the change they want to observe.
    std::vector<QRect> areas;

protected:
    // Returning false passes the event on, so the slider still paints itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            areas.push_back(static_cast<QPaintEvent*>(event)->region().boundingRect());
        return false;
    }
};

class LiveSliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(320, 40);
        slider_ = new LiveSlider(Qt::Horizontal, &window_);
        slider_->setGeometry(10, 10, 300, 20);
        slider_->setRange(-1000, 1000);
        slider_->setAutoFillBackground(true);
        // Installed before the window is shown, so that the first paint is recorded and ends the
        // wait below.
        slider_->installEventFilter(&paints_);
        window_.show();
        ASSERT_TRUE(WaitUntil([&] { return !paints_.areas.empty(); }));
    }

    // The slider as the window's screen shows it.
    QImage OnScreen() const
    {
        // Reads the pixels already on the screen, including those left by earlier partial paints.
        // Grabbing the slider itself would paint it afresh and hide a stale stretch.
        return window_.screen()->grabWindow(window_.winId()).toImage().copy(slider_->geometry());
    }

    // A plain slider of the same size, state and value, painted whole.
    QImage PaintedWhole() const
    {
        QSlider plain(Qt::Horizontal);
        // Lets the slider be shown and laid out without appearing over the window being compared.
        plain.setAttribute(Qt::WA_DontShowOnScreen);
        plain.resize(slider_->size());
        plain.setRange(slider_->minimum(), slider_->maximum());
        plain.setValue(slider_->value());
        plain.setAutoFillBackground(true);
        plain.show();
        // Images in different formats do not compare equal, so this one takes the format of the
        // screen image.
        return plain.grab().toImage().convertToFormat(OnScreen().format());
    }

    QWidget window_;
    LiveSlider* slider_ = nullptr;
    PaintAreas paints_;
};

TEST_F(LiveSliderTest, TheScreenShowsWhatAWholePaintWouldAfterEachRunOfChanges)
{
    // The second 1000 changes nothing, and {999, -999} crosses nearly the whole range.
    const std::vector<std::vector<int>> runs = {{5},     {-900},         {1000},      {1000},
                                                {-1000}, {0, 300, -200}, {999, -999}, {17}};
    for (const std::vector<int>& run : runs) {
        // No events are served inside a run, so its moves are pending together when painting
        // starts.
        for (int value : run)
            slider_->setValue(value);
        ServeEventsFor(std::chrono::milliseconds(30));
        EXPECT_EQ(OnScreen(), PaintedWhole()) << "after moving to " << run.back();
    }
}

TEST_F(LiveSliderTest, ASmallMoveRepaintsOnlyTheStretchAroundTheKnob)
{
    slider_->setValue(0);
    ServeEventsFor(std::chrono::milliseconds(30));
    paints_.areas.clear();

    // A step of 20 in a range of 2000 is 1%, at most 3 of the 300 pixels. The limit of 75 leaves
    // room for the knob.
    slider_->setValue(20);
    ASSERT_TRUE(WaitUntil([&] { return !paints_.areas.empty(); }));
    const QRect area = paints_.areas.back();
    EXPECT_LT(area.width(), slider_->width() / 4);
    EXPECT_TRUE(area.contains(slider_->width() / 2, slider_->height() / 2));
    EXPECT_EQ(area.height(), slider_->height());
}

TEST_F(LiveSliderTest, OtherChangesStillRepaintTheWholeSlider)
{
    paints_.areas.clear();
    // The value stays 0, but the knob moves from the middle to the left end.
    slider_->setRange(0, 10);
    ASSERT_TRUE(WaitUntil([&] { return !paints_.areas.empty(); }));
    EXPECT_EQ(paints_.areas.back(), slider_->rect());
    EXPECT_EQ(OnScreen(), PaintedWhole());
}

}  // namespace
