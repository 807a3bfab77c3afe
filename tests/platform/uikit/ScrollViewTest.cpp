/*
 * Drives a scroll view through a headless host that injects drags, taps and wheel events and
 * advances a clock, then checks content offsets and how often each delegate callback fired. Each
 * test builds a ScrollFixture: a 300 by 400 view at (100,100) in the window with 4000 points of
 * content, so its largest vertical offset is 3600, watched by a Counter delegate. Input is given
 * first, then time is advanced so deceleration, bounce or animation can run, with the offset read
 * in between. The last test checks the one-axis motion helpers' arithmetic on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/ScrollAxisMotion.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"

namespace {

// Delegate that counts each callback kind, so tests can assert how many times an event fired
// rather than only that it did.
class Counter : public UIScrollViewDelegate {
  public:
    int scrolled = 0, beganDragging = 0, endedDragging = 0, endedDecelerating = 0, endedAnimation = 0;
    // Only the latest value is kept; each end of a drag overwrites it.
    bool willDecelerate = false;
    void scrollViewDidScroll(UIScrollView*) override { ++scrolled; }
    void scrollViewWillBeginDragging(UIScrollView*) override { ++beganDragging; }
    void scrollViewDidEndDragging(UIScrollView*, bool decelerate) override {
        ++endedDragging;
        willDecelerate = decelerate;
    }
    void scrollViewDidEndDecelerating(UIScrollView*) override { ++endedDecelerating; }
    void scrollViewDidEndScrollingAnimation(UIScrollView*) override { ++endedAnimation; }
};

struct ScrollFixture {
    HeadlessHost host;
    // The origin (100,100) puts window point (250,450) at local (150,350), inside the view;
    // content 4000 high in a 400-high frame gives maximumContentOffset().y of 3600, which several
    // tests rely on.
    std::shared_ptr<UIScrollView> scroll = std::make_shared<UIScrollView>(CGRectMake(100, 100, 300, 400));
    Counter counter;
    ScrollFixture() {
        scroll->setContentSize({300, 4000});
        scroll->setDelegate(&counter);
        host.window()->addSubview(scroll);
    }
    // counter is declared after scroll, so it is destroyed first while the window, held by host,
    // still keeps the view alive; clearing the delegate here means the view never points at a
    // destroyed Counter.
    ~ScrollFixture() { scroll->setDelegate(nullptr); }
    double y() const { return scroll->contentOffset().y; }
};

TEST(ScrollView, FlickRunsOnAfterTheFingerLiftsAndStopsInsideTheContent) {
    ScrollFixture f;
    // The finger moves up, so the content scrolls down and y grows.
    f.host.drag({250, 450}, {250, 250}, 0.1);  // 2000 points per second upwards
    const double released = f.y();
    EXPECT_NEAR(released, 200 - 10, 12);  // follows the finger (less the 10 points before the drag starts)
    EXPECT_TRUE(f.counter.willDecelerate);
    EXPECT_TRUE(f.scroll->isDecelerating());
    // Another 0.2 s with no finger still adds over 100 points, showing the motion runs on by
    // itself.
    f.host.advance(0.2);
    EXPECT_GT(f.y(), released + 100);
    f.host.advance(5);
    EXPECT_FALSE(f.scroll->isDecelerating());
    EXPECT_EQ(f.counter.endedDecelerating, 1);
    const double rest = f.y();
    EXPECT_GT(rest, released + 500);  // about 0.5 s worth of the release speed
    EXPECT_LE(rest, f.scroll->maximumContentOffset().y);
    // A further second changes nothing: once deceleration ends the offset is fixed exactly, so
    // EXPECT_EQ is used rather than a tolerance.
    f.host.advance(1);
    EXPECT_EQ(f.y(), rest);
}

TEST(ScrollView, FlickAtTheEndBouncesPastItAndSettlesOnIt) {
    ScrollFixture f;
    // Starting 100 points from the end, a 150-point flick at 1500 points per second must run past
    // 3600, forcing a bounce.
    f.scroll->setContentOffset({0, 3500});
    const double end = f.scroll->maximumContentOffset().y;  // 3600
    f.host.drag({250, 450}, {250, 300}, 0.1);
    double furthest = 0;
    // Samples 120 frames at 60 per second, two seconds in all, to catch the furthest overshoot,
    // which reading only the settled value would miss.
    for (int i = 0; i < 120; ++i) {
        f.host.advance(1.0 / 60);
        furthest = std::max(furthest, f.y());
    }
    EXPECT_GT(furthest, end + 1);  // ran past the end
    f.host.advance(3);
    // Exact equality: the bounce settles on the end itself, not merely near it.
    EXPECT_DOUBLE_EQ(f.y(), end);
    EXPECT_FALSE(f.scroll->isDecelerating());
}

TEST(ScrollView, DragPastTheTopStretchesLessThanTheFingerAndSpringsBack) {
    ScrollFixture f;
    // The finger starts at window y 150 (local 50) and moves down 200 points over a second; at
    // offset 0 the content cannot scroll up, so the pull goes past the top edge.
    const std::vector<ScriptedTouch> script{{0.0, UITouchPhaseBegan, 1, 250, 150},
                                            {0.5, UITouchPhaseMoved, 1, 250, 250},
                                            {1.0, UITouchPhaseMoved, 1, 250, 350}};
    f.host.play(script);
    // A negative offset shows the view stretched beyond its content.
    EXPECT_LT(f.y(), -20);
    EXPECT_GT(f.y(), -190);  // the finger moved 190 points past the edge
    // The finger lifts where it rested since the last move, and two seconds later the offset is
    // back on 0 exactly.
    f.host.inject({1.5, UITouchPhaseEnded, 1, 250, 350});
    f.host.advance(2);
    EXPECT_DOUBLE_EQ(f.y(), 0);
}

TEST(ScrollView, WheelScrollsClampedAndPassesOnAtTheEdge) {
    ScrollFixture f;
    // Outer view at the window origin, so the inner view's frame at (100,100) lands at the same
    // window points as before.
    auto outer = std::make_shared<UIScrollView>(CGRectMake(0, 0, 800, 700));
    outer->setContentSize({800, 2000});
    f.host.window()->addSubview(outer);
    outer->addSubview(f.scroll);
    // The wheel delta is applied at once: 120 reads as 120 with no time advanced.
    EXPECT_TRUE(f.host.scrollWheel({250, 300}, {0, 120}));
    EXPECT_EQ(f.y(), 120);
    // 120 - 500 would be -380; the inner view stops at 0, and the outer view, also at its top,
    // stays at 0 too.
    EXPECT_TRUE(f.host.scrollWheel({250, 300}, {0, -500}));
    EXPECT_EQ(f.y(), 0);
    EXPECT_EQ(outer->contentOffset().y, 0);
    // At the top the inner view cannot go further up or down-beyond: the outer one takes the wheel.
    f.scroll->setContentOffset({0, 3600});
    // At 3600 the inner view is at its end, so the downward 80 leaves it there and the outer view
    // scrolls by all 80; the call still reports the wheel as handled.
    EXPECT_TRUE(f.host.scrollWheel({250, 300}, {0, 80}));
    EXPECT_EQ(f.y(), 3600);
    EXPECT_EQ(outer->contentOffset().y, 80);
    // Wheel scrolling reports through scrollViewDidScroll as drags do.
    EXPECT_GT(f.counter.scrolled, 0);
}

TEST(ScrollView, AnimatedOffsetMovesOverTimeAndSaysWhenItArrives) {
    ScrollFixture f;
    // Animated setting leaves the offset where it was until the clock moves.
    f.scroll->setContentOffsetAnimated({0, 600}, true);
    EXPECT_EQ(f.y(), 0);
    // At 0.15 s the offset is between 100 and 500, part way to 600; by 0.45 s it is exactly 600,
    // the end callback has fired once and more than five scroll callbacks show per-frame updates.
    f.host.advance(0.15);
    EXPECT_GT(f.y(), 100);
    EXPECT_LT(f.y(), 500);
    f.host.advance(0.3);
    EXPECT_EQ(f.y(), 600);
    EXPECT_EQ(f.counter.endedAnimation, 1);
    EXPECT_GT(f.counter.scrolled, 5);
    // scrollRectToVisible moves the least that shows the rectangle.
    f.scroll->scrollRectToVisible(CGRectMake(0, 1100, 300, 50), false);
    // The rectangle's bottom is 1100 + 50 = 1150 and the view is 400 high, so the smallest offset
    // that shows it puts that bottom at the view's bottom: 750.
    EXPECT_EQ(f.y(), 1150 - 400);
}

TEST(ScrollView, DisabledScrollingIgnoresDragsAndTheWheel) {
    ScrollFixture f;
    f.scroll->setScrollEnabled(false);
    f.host.drag({250, 450}, {250, 250}, 0.1);
    // false means no view took the wheel.
    EXPECT_FALSE(f.host.scrollWheel({250, 300}, {0, 100}));
    f.host.advance(1);
    EXPECT_EQ(f.y(), 0);
    // No will-begin-dragging call: the drag was never taken as a scroll.
    EXPECT_EQ(f.counter.beganDragging, 0);
}

TEST(ScrollView, ContentTouchesAreCancelledByADragAndATouchStopsTheMotionWithoutATap) {
    ScrollFixture f;
    // Content y 200 to 300 is window y 300 to 400 at offset 0, so the drag from window y 350
    // starts on the button.
    auto button = std::make_shared<UIButton>(CGRectMake(0, 200, 300, 100));
    int taps = 0, cancels = 0;
    button->addTarget(
        nullptr, [&](UIControl*) { ++taps; }, UIControlEventTouchUpInside);
    button->addTarget(
        nullptr, [&](UIControl*) { ++cancels; }, UIControlEventTouchCancel);
    f.scroll->addSubview(button);
    f.host.drag({250, 350}, {250, 150}, 0.1);
    // Once the drag takes over, the button hears one TouchCancel and no TouchUpInside.
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(taps, 0);
    ASSERT_TRUE(f.scroll->isDecelerating());
    f.scroll->setContentOffset({0, 0});
    f.host.drag({250, 450}, {250, 250}, 0.1);
    f.host.advance(0.1);
    const double moving = f.y();
    // The button lies under the finger, but this touch only stops the motion.
    button->setFrame(CGRectMake(0, f.y() + 100, 300, 100));
    f.host.tap({250, 250});
    EXPECT_FALSE(f.scroll->isDecelerating());
    EXPECT_EQ(taps, 0);
    f.host.advance(1);
    // The offset stays near its value read before the tap, so the motion did not run on after it.
    EXPECT_NEAR(f.y(), moving, 60);
    // The view is now at rest, so the same tap reaches the button.
    f.host.tap({250, 250});  // now it is an ordinary tap
    EXPECT_EQ(taps, 1);
}

TEST(ScrollView, PagingComesToRestOnAPage) {
    ScrollFixture f;
    f.scroll->setPagingEnabled(true);
    // A page is the view's 400-point height: a 50-point upward drag in 0.05 s rests on 400, and a
    // 40-point drag back down returns to 0.
    f.host.drag({250, 450}, {250, 400}, 0.05);
    f.host.advance(2);
    EXPECT_EQ(f.y(), 400);
    f.host.drag({250, 300}, {250, 340}, 0.05);
    f.host.advance(2);
    EXPECT_EQ(f.y(), 0);
}

TEST(ScrollView, SidewaysListLeavesUpAndDownDragsToTheListAroundIt) {
    ScrollFixture f;
    // Sideways list at content y 50, which is window y 150 to 230 at offset 0, with 1200 points of
    // width in 300.
    auto strip = std::make_shared<UIScrollView>(CGRectMake(0, 50, 300, 80));
    strip->setContentSize({1200, 80});
    f.scroll->addSubview(strip);
    f.host.drag({250, 300}, {250, 200}, 0.5);  // vertical, inside the strip
    f.host.advance(2);
    // The vertical drag left the strip alone and moved the outer view over 50 points.
    EXPECT_EQ(strip->contentOffset(), (CGPoint{0, 0}));
    EXPECT_GT(f.y(), 50);
    f.scroll->setContentOffset({0, 0});
    // Window y 190 lies inside the strip's band; the sideways drag moves the strip over 100 points
    // and leaves the outer view at 0.
    f.host.drag({350, 190}, {150, 190}, 0.5);  // sideways: the strip's
    f.host.advance(2);
    EXPECT_GT(strip->contentOffset().x, 100);
    EXPECT_EQ(f.y(), 0);
}

TEST(ScrollAxisMotion, DecelerationCoversVelocityOverTheDecayRate) {
    // 0.998 per millisecond: a release at 1000 points per second travels about 500 points.
    EXPECT_NEAR(ScrollAxisMotion::decelerationDistance(1000, 0.998), 499.5, 0.5);
    // Bounds 0 and 10000 are far from the run of about 500, so the end position matches the free
    // distance above.
    const auto m = ScrollAxisMotion::decelerate(0, 1000, 0.998, 0, 10000, true);
    EXPECT_NEAR(m.endPosition(), 499.5, 3);
    // Still moving after one second, finished by ten.
    EXPECT_FALSE(m.isFinishedAt(1));
    EXPECT_TRUE(m.isFinishedAt(10));
    // Held by an edge without bouncing: stops on it.
    const auto held = ScrollAxisMotion::decelerate(0, 1000, 0.998, 0, 100, false);
    EXPECT_EQ(held.positionAt(5), 100);
    // The rubber band shows about half of a small pull and never more than the view.
    EXPECT_NEAR(ScrollAxisMotion::rubberBand(10, 400), 5.4, 0.2);
    // Even a pull of 5000 shows less than the 400-point view.
    EXPECT_LT(ScrollAxisMotion::rubberBand(5000, 400), 400);
}

}  // namespace
