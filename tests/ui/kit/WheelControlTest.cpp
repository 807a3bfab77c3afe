#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "platform/graphics/UIImage.h"
#include "ui/kit/KitDrawnImages.h"
#include "ui/kit/ModWheelControl.h"

namespace vx {
namespace {

// A pitch wheel (-63..63) of 40 x 150 at (100, 100): its image is the whole bounds.
struct WheelTest : ::testing::Test {
    ControlFixture<ModWheelControl> f{CGRectMake(0, 0, 40, 150)};
    ModWheelControl& w = *f.control;
    void SetUp() override {
        w.setMinimum(-63);
        w.setMaximum(63);
    }
};

TEST_F(WheelTest, CreatedAtRestWithAStripOf128Frames) {
    ModWheelControl fresh(CGRectMake(0, 0, 40, 150));
    EXPECT_FLOAT_EQ(fresh.value(), 0);
    EXPECT_FLOAT_EQ(fresh.minimum(), 0);
    EXPECT_FLOAT_EQ(fresh.maximum(), 0);
    EXPECT_EQ(fresh.imageResolution(), 128);
    EXPECT_FALSE(fresh.revertValueWhenTouchEnded());
    EXPECT_FALSE(fresh.tracking());
    EXPECT_EQ(fresh.backgroundColor(), UIColor::clearColor());
    fresh.setImageEdgeInsets(UIEdgeInsetsMake(5, 4, 3, 2));
    EXPECT_EQ(fresh.imageRect(), CGRectMake(4, 5, 34, 142));
    // The strip is ours: 128 equal frames.
    registerKitDrawnImages();
    const UIImageRef strip = UIImage::imageNamed("Wheel");
    ASSERT_NE(strip, nullptr);
    EXPECT_DOUBLE_EQ(strip->size().height, 128 * kWheelFrameHeight);
    EXPECT_EQ(strip->pixelHeight() % 128, 0);
}

TEST_F(WheelTest, TheFrameFollowsTheValueTopFrameAtTheMaximum) {
    struct Case {
        float minimum, maximum, value;
        int resolution, frame;
    } cases[] = {
        {-63, 63, 0, 128, 64}, {-63, 63, 63, 128, 0},   {-63, 63, -63, 128, 127}, {0, 127, 127, 128, 0},
        {0, 127, 0, 128, 127}, {0, 127, 64, 128, 63},   {5, 5, 5, 128, 0},  // no range
        {0, 127, 64, 0, 0},    {0, 127, 64, -3, 0},                         // no frames
        {0, 127, 300, 128, 0}, {0, 127, -40, 128, 127},
    };
    for (const auto& c : cases) {
        w.setMinimum(c.minimum);
        w.setMaximum(c.maximum);
        w.setValue(c.value);
        w.setImageResolution(c.resolution);
        EXPECT_EQ(w.calcImageValue(), c.frame) << c.minimum << ".." << c.maximum << " at " << c.value;
    }
}

TEST_F(WheelTest, ChangeValueClampsAndReportsOnlyChanges) {
    w.setMinimum(0);
    w.setMaximum(127);
    w.changeValue(200);
    EXPECT_FLOAT_EQ(w.value(), 127);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 1);
    w.changeValue(130);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 1);
    w.changeValue(-5);
    EXPECT_FLOAT_EQ(w.value(), 0);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 2);
}

TEST_F(WheelTest, ADragOverTheFullHeightSweepsTheRange) {
    f.down(0, 20, 100);
    EXPECT_TRUE(w.tracking());
    EXPECT_EQ(f.events[UIControlEventTouchDown], 1);
    f.move(0.1, 20, 50);  // up a third of the height: +42
    EXPECT_FLOAT_EQ(w.value(), 42);
    f.move(0.2, 20, -100);  // beyond the top: held at 63
    EXPECT_FLOAT_EQ(w.value(), 63);
    f.move(0.3, 20, 175);  // below the start
    EXPECT_FLOAT_EQ(w.value(), -63);
    f.up(0.4, 20, 175);
    EXPECT_FLOAT_EQ(w.value(), -63);  // a modulation wheel stays where it is left
    EXPECT_EQ(f.events[UIControlEventTouchUpInside], 1);
    EXPECT_EQ(f.events[UIControlEventTouchUpOutside], 0);
    EXPECT_FALSE(w.tracking());
}

TEST_F(WheelTest, APitchWheelReturnsToZero) {
    w.setRevertValueWhenTouchEnded(true);
    f.down(0, 20, 100);
    f.move(0.1, 20, 40);
    EXPECT_FLOAT_EQ(w.value(), 50);
    const int changes = f.events[UIControlEventValueChanged];
    f.up(0.2, 20, 40);
    EXPECT_FLOAT_EQ(w.value(), 0);
    EXPECT_EQ(f.events[UIControlEventValueChanged], changes + 1);
    EXPECT_EQ(f.events[UIControlEventTouchUpInside], 1);
    // Released at 0: nothing changes, but the release is still reported; a cancel likewise.
    f.down(1, 20, 100);
    f.up(1.1, 20, 100);
    EXPECT_EQ(f.events[UIControlEventValueChanged], changes + 1);
    EXPECT_EQ(f.events[UIControlEventTouchUpInside], 2);
    f.down(2, 20, 100);
    f.move(2.1, 20, 80);
    f.cancel(2.2, 20, 80);
    EXPECT_FLOAT_EQ(w.value(), 0);
    EXPECT_EQ(f.events[UIControlEventTouchCancel], 1);
}

TEST_F(WheelTest, ADragThatWandersFarAsideStopsUntilItComesBack) {
    f.down(0, 20, 100);
    f.move(0.1, 20 + 190, 70);  // 190 pt to the right of the image: still counts
    EXPECT_FLOAT_EQ(w.value(), 25);
    f.move(0.2, 40 + 201, 10);  // more than 200 pt aside: ignored
    EXPECT_FLOAT_EQ(w.value(), 25);
    f.move(0.3, 20, -50 - 151);  // more than the image's height above it: ignored
    EXPECT_FLOAT_EQ(w.value(), 25);
    f.move(0.4, 20, 10);             // back: follows the distance from the start again
    EXPECT_FLOAT_EQ(w.value(), 63);  // +75, held at the top
    f.up(0.5, 20, 10);
}

TEST_F(WheelTest, ATouchBeginningOutsideDoesNothing) {
    // Delivered straight to the wheel (as a parent that forwards its touches would), 20 pt below it.
    auto touch = std::make_shared<UITouch>(7, f.host.window(), CGPointMake(120, 270), 0.0);
    UITouchSet set({touch});
    UIEvent event(0, set);
    w.touchesBegan(set, &event);
    touch->update(UITouchPhaseMoved, CGPointMake(120, 150), 0.1);
    w.touchesMoved(set, &event);
    touch->update(UITouchPhaseEnded, CGPointMake(120, 150), 0.2);
    w.touchesEnded(set, &event);
    EXPECT_FALSE(w.tracking());
    EXPECT_FLOAT_EQ(w.value(), 0);
    EXPECT_EQ(f.events[UIControlEventTouchDown], 0);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 0);
    EXPECT_EQ(f.events[UIControlEventTouchUpInside], 0);
}

}  // namespace
}  // namespace vx
