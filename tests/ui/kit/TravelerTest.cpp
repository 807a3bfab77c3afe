#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "PixelCheck.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {
namespace {

double rightEdge(const CGRect& r) { return r.origin.x + r.size.width; }
double centreX(const CGRect& r) { return r.origin.x + r.size.width / 2; }

// A 268-point traveler with zero insets (stored as half a handle, 6 points, each side): 128 cells of
// exactly 2 points from x = 6, so the cell of v spans [6 + 2v, 8 + 2v].
struct TravelerTest : ::testing::Test {
    ControlFixture<VMXTraveler> f{CGRectMake(0, 0, 268, 30)};
    VMXTraveler& t = *f.control;
    void SetUp() override { t.setSliderInsets(UIEdgeInsets{}); }
    static double cellLeft(int v) { return 6 + 2 * v; }
    // A drag of one quick move after the dead time, from x0 to x1 (the handle is chosen at x0).
    void drag(double start, double x0, double x1) {
        f.down(start, x0, 15);
        f.move(start + 0.2, x0, 15);  // origin
        f.move(start + 0.2 + 1.0 / 60, x1, 15);
        f.up(start + 0.5, x1, 15);
    }
};

TEST_F(TravelerTest, CreatedWithTheDefaultRange) {
    EXPECT_EQ(t.minValue(), 0);
    EXPECT_EQ(t.maxValue(), 127);
    EXPECT_EQ(t.lowerValue(), 32);
    EXPECT_EQ(t.upperValue(), 96);
    EXPECT_EQ(t.indicator()->numMaxInputs(), 129);
    EXPECT_EQ(t.indicator()->dataSource(), &t);
    // Track, bar, indicator, upper handle, lower handle: the lower handle on top.
    const auto& views = t.subviews();
    ASSERT_EQ(views.size(), 5u);
    EXPECT_EQ(views[0].get(), t.trackView());
    EXPECT_EQ(views[1].get(), t.barView());
    EXPECT_EQ(views[2].get(), t.indicator());
    EXPECT_EQ(views[3].get(), t.upperHandleView());
    EXPECT_EQ(views[4].get(), t.lowerHandleView());
    EXPECT_DOUBLE_EQ(t.lowerHandleView()->layer()->cornerRadius(), 6);
}

TEST_F(TravelerTest, GeometryFollowsTheCells) {
    EXPECT_DOUBLE_EQ(t.sliderInsets().left, 6);
    EXPECT_EQ(t.trackView()->frame(), CGRectMake(0, 0, 268, 30));  // spans the insets as given
    EXPECT_EQ(t.barView()->frame(), CGRectMake(cellLeft(32), 0, 2 * 65, 30));
    EXPECT_EQ(t.indicator()->frame(), CGRectMake(6, 0, 256, 30));
    EXPECT_DOUBLE_EQ(centreX(t.lowerHandleView()->frame()), cellLeft(32));
    EXPECT_DOUBLE_EQ(centreX(t.upperHandleView()->frame()), cellLeft(96) + 2);
    EXPECT_DOUBLE_EQ(t.upperHandleView()->frame().origin.y, 9);  // centred on the bar
    EXPECT_EQ(t.rectForValue(60), CGRectMake(120, 0, 2, 30));    // in the indicator's coordinates
    // A reversed range still draws a bar, 2 points on the middle of its "cells".
    t.setLowerValue(80);
    t.setUpperValue(40);
    EXPECT_DOUBLE_EQ(t.barView()->frame().size.width, 2);
    EXPECT_EQ(t.lowerValue(), 80);  // stored as given
}

TEST_F(TravelerTest, ANarrowCellDrawsATwoPointBarOnItsMiddle) {
    ControlFixture<VMXTraveler> narrow(CGRectMake(0, 0, 76, 20));  // 64 points over 128 cells
    narrow.control->setSliderInsets(UIEdgeInsets{});
    narrow.control->setLowerValue(50);
    narrow.control->setUpperValue(50);
    const CGRect bar = narrow.control->barView()->frame();
    EXPECT_FLOAT_EQ(bar.size.width, 2);
    EXPECT_FLOAT_EQ(centreX(bar), 6 + 50.5 * 0.5);
    EXPECT_FLOAT_EQ(narrow.control->rectForValue(10).size.width, 2);
}

TEST_F(TravelerTest, TheMiddleOfTheRangeDividesTheHandles) {
    // 32..96: the middle value is 64; the dividing point lies at the middle of the cell of 64.
    EXPECT_NEAR(t.valuePoint(64), cellLeft(64) + 1, 0.05);
    struct Case {
        double x;
        bool lower;
    } cases[] = {{cellLeft(64) + 1.5, false},
                 {cellLeft(63) + 1, true},
                 {cellLeft(64) + 0.5, true},
                 {cellLeft(100), false},
                 {cellLeft(10), true}};
    double time = 0;
    for (const auto& c : cases) {
        f.down(time, c.x, 15);
        EXPECT_EQ(t.isLowerEdit(), c.lower) << c.x;
        EXPECT_FLOAT_EQ(t.fractionalValue(), c.lower ? 32 : 96);
        f.up(time + 0.5, c.x, 15);
        time += 1;
    }
    EXPECT_EQ(f.events[UIControlEventValueChanged], 0);
}

TEST_F(TravelerTest, DraggedHandlesMoveTheirEndAndStopAtTheOther) {
    drag(0, cellLeft(40), cellLeft(40) + 10);  // lower handle, rightwards
    EXPECT_GT(t.lowerValue(), 32);
    EXPECT_EQ(t.upperValue(), 96);
    EXPECT_GE(f.events[UIControlEventValueChanged], 1);

    // Both ends at 60: pushing either inward changes nothing.
    t.setLowerValue(60);
    t.setUpperValue(60);
    const int changes = f.events[UIControlEventValueChanged];
    drag(1, cellLeft(55), cellLeft(55) + 30);  // lower, right
    EXPECT_TRUE(t.isLowerEdit());
    drag(2, cellLeft(65), cellLeft(65) - 30);  // upper, left
    EXPECT_FALSE(t.isLowerEdit());
    EXPECT_EQ(t.lowerValue(), 60);
    EXPECT_EQ(t.upperValue(), 60);
    EXPECT_EQ(f.events[UIControlEventValueChanged], changes);
}

TEST_F(TravelerTest, APushedHandleKeepsAccumulatingAndMustComeBack) {
    t.setLowerValue(32);
    t.setUpperValue(40);
    f.down(0, cellLeft(30), 15);
    f.move(0.2, cellLeft(30), 15);
    f.move(0.2 + 1.0 / 60, cellLeft(30) + 20, 15);  // sqrt(1)*20/(1/60*160) = 7.5 -> +56
    EXPECT_EQ(t.lowerValue(), 40);                  // stopped at the upper end
    EXPECT_FLOAT_EQ(t.fractionalValue(), 32 + 56.25f);
    f.move(0.2 + 2.0 / 60, cellLeft(30) + 10, 15);  // back by a little: still held at 40
    EXPECT_EQ(t.lowerValue(), 40);
    f.move(0.2 + 3.0 / 60, cellLeft(30) - 10, 15);  // back by more than it went past
    EXPECT_LT(t.lowerValue(), 40);
    f.up(1, cellLeft(30) - 10, 15);
}

TEST_F(TravelerTest, FlicksStepTheChosenHandleWithinItsLimits) {
    struct Case {
        int lower, upper;
        double x, dx;
        int lowerAfter, upperAfter;
    } cases[] = {
        {0, 96, cellLeft(5), -11, 0, 96},      // left flick on the lower handle at the minimum
        {60, 60, cellLeft(50), 11, 60, 60},    // right flick on the lower handle when both are equal
        {32, 96, cellLeft(20), 11, 33, 96},    // right flick on the lower handle
        {32, 96, cellLeft(120), -11, 32, 95},  // left flick on the upper handle
        {32, 127, cellLeft(120), 11, 32, 127}  // right flick on the upper handle at the maximum
    };
    double time = 0;
    for (const auto& c : cases) {
        t.setLowerValue(c.lower);
        t.setUpperValue(c.upper);
        f.down(time, c.x, 15);
        f.up(time + 0.05, c.x + c.dx, 15);
        EXPECT_EQ(t.lowerValue(), c.lowerAfter) << c.lower << ".." << c.upper << " " << c.dx;
        EXPECT_EQ(t.upperValue(), c.upperAfter) << c.lower << ".." << c.upper << " " << c.dx;
        time += 1;
    }
}

TEST_F(TravelerTest, TheLabelShowsBothEnds) {
    EXPECT_EQ(t.valueLabel()->text(), "32 - 96");
    EXPECT_EQ(t.valueLabel()->textAlignment(), NSTextAlignmentRight);
    EXPECT_EQ(t.valueLabel()->autoresizingMask(), unsigned(UIViewAutoresizingFlexibleLeftMargin));
    t.set_formatter(std::make_shared<KeyKnobValueFormatter>());
    EXPECT_EQ(t.valueLabel()->text(), "G#1 - C 7");  // refreshed when asked again
    t.setUpperValue(100);
    EXPECT_EQ(t.valueLabel()->text(), "G#1 - E 7");
    t.setFormatter(nullptr);
    EXPECT_EQ(t.valueLabel()->text(), "32 - 100");
}

TEST_F(TravelerTest, AnimatedSettersChangeTheTextFirstAndMoveTheBarOverAThirdOfASecond) {
    t.valueLabel();
    t.setUpperValue(64, true);
    EXPECT_EQ(t.valueLabel()->text(), "32 - 64");
    EXPECT_DOUBLE_EQ(rightEdge(t.barView()->frame()), cellLeft(64) + 2);  // the model frame at once
    f.host.advance(0.15);
    const double shown = rightEdge(t.barView()->presentationFrame());
    EXPECT_GT(shown, cellLeft(64) + 2);
    EXPECT_LT(shown, cellLeft(96) + 2);
    f.host.advance(0.2);
    EXPECT_DOUBLE_EQ(rightEdge(t.barView()->presentationFrame()), cellLeft(64) + 2);
}

TEST_F(TravelerTest, MarkedCellsLightWhereverTheHandlesAre) {
    const UIColor page = UIColor::blackColor();
    f.host.window()->setBackgroundColor(page);
    t.setSliderBackgroundColor(VMXUIFactory::knobBackgroundColor());
    t.setSliderColor(VMXUIFactory::activeColor());
    t.addInput(60);  // inside the bar
    t.addInput(10);  // outside it
    t.addInput(-1);  // ignored
    t.addInput(129);
    EXPECT_TRUE(t.indicator()->inputs()[60]);
    auto pixelAt = [&](int v) {
        UIImageRef image = f.host.render();
        const double s = image->scale();
        return image->pixelAt(int((f.origin + cellLeft(v) + 1) * s), int((f.origin + 20) * s));
    };
    const unsigned cell = over(VMXTravelerIndicatorView::cellColor(), page);
    EXPECT_TRUE(near(pixelAt(60), cell)) << hex(pixelAt(60));
    EXPECT_TRUE(near(pixelAt(10), cell)) << hex(pixelAt(10));
    EXPECT_TRUE(near(pixelAt(61), over(VMXUIFactory::activeColor(), page))) << hex(pixelAt(61));
    t.removeInput(60);
    EXPECT_FALSE(near(pixelAt(60), cell));
    t.setResolution(128);  // the same count: marks kept
    EXPECT_TRUE(t.indicator()->inputs()[10]);
    t.setResolution(64);  // a new count: every mark cleared
    EXPECT_EQ(t.indicator()->numMaxInputs(), 65);
    for (bool on : t.indicator()->inputs()) EXPECT_FALSE(on);
}

TEST_F(TravelerTest, SliderColourPaintsBarAndHandles) {
    t.setSliderColor(UIColor::redColor());
    EXPECT_EQ(t.sliderColor(), UIColor::redColor());
    EXPECT_EQ(t.lowerHandleView()->backgroundColor(), UIColor::redColor());
    EXPECT_EQ(t.upperHandleView()->backgroundColor(), UIColor::redColor());
    t.setEnabled(false);
    EXPECT_EQ(t.sliderColor(), UIColor::redColor());
}

}  // namespace
}  // namespace vx
