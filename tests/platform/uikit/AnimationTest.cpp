/*
 * Exercises UIView block animations, CALayer animations and CADisplayLink against HeadlessHost's
 * clock. The tests set model values inside animation blocks or on animation objects, advance the
 * clock, and sample presentation values and completion flags. The model takes the target value at
 * once, while the presentation moves toward it over time. Interrupted animations report false to
 * their completions, and the tests call runPending before checking those flags. Durations and
 * distances are chosen so that linear or symmetric curves land on exact values.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/uikit/CADisplayLink.h"
#include "platform/uikit/CAShapeLayer.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIClock.h"

namespace {

struct AnimationFixture : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<UIView> view = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    void SetUp() override { host.window()->addSubview(view); }
};

TEST_F(AnimationFixture, FrameAnimationSampledHalfway) {
    std::optional<bool> finished;
    UIView::animateWithDurationAnimationsCompletion(
        0.3, [&] { view->setFrame(CGRectMake(200, 100, 300, 50)); }, [&](bool f) { finished = f; });
    // The model value is the target at once; the screen shows the way there.
    EXPECT_EQ(view->frame(), CGRectMake(200, 100, 300, 50));
    EXPECT_EQ(view->presentationFrame(), CGRectMake(0, 0, 100, 100));
    host.advance(0.15);
    const CGRect mid = view->presentationFrame();  // ease in-out is symmetric: halfway at half time
    // The halfway point between (0,0,100,100) and (200,100,300,50) is (100,50,200,75).
    EXPECT_NEAR(mid.origin.x, 100, 1e-6);
    EXPECT_NEAR(mid.origin.y, 50, 1e-6);
    EXPECT_NEAR(mid.size.width, 200, 1e-6);
    EXPECT_NEAR(mid.size.height, 75, 1e-6);
    EXPECT_FALSE(finished.has_value());
    host.advance(0.15);
    // The second 0.15 s reaches the full 0.3 s.
    EXPECT_EQ(finished, std::optional<bool>(true));
    EXPECT_EQ(view->presentationFrame(), CGRectMake(200, 100, 300, 50));
    EXPECT_FALSE(view->layer()->hasAnimations());
}

TEST_F(AnimationFixture, InterruptedAnimationReportsNotFinished) {
    std::optional<bool> first, second;
    UIView::animateWithDurationAnimationsCompletion(
        0.3, [&] { view->setAlpha(0); }, [&](bool f) { first = f; });
    host.advance(0.1);
    const double shown = view->presentationAlpha();
    // Alpha goes from 1 toward 0; a third of the way through the default curve, it has moved less
    // than half.
    EXPECT_GT(shown, 0.5);
    EXPECT_LT(shown, 1);
    UIView::animateWithDurationAnimationsCompletion(
        0.3, [&] { view->setAlpha(1); }, [&](bool f) { second = f; });
    // The new animation starts where the old one was.
    EXPECT_NEAR(view->presentationAlpha(), shown, 1e-9);
    host.runPending();
    EXPECT_EQ(first, std::optional<bool>(false));
    host.advance(0.3);
    EXPECT_EQ(second, std::optional<bool>(true));
    // removeAllAnimations interrupts too; a block that changes nothing completes as finished.
    std::optional<bool> third, fourth;
    UIView::animateWithDurationAnimationsCompletion(
        0.3,
        [&] {
            view->setCenter({10, 10});
        },
        [&](bool f) { third = f; });
    // Removing every animation from the layer interrupts the centre animation, just as a new block
    // would.
    view->layer()->removeAllAnimations();
    UIView::animateWithDurationAnimationsCompletion(
        0.3, [] {}, [&](bool f) { fourth = f; });
    host.runPending();
    EXPECT_EQ(third, std::optional<bool>(false));
    EXPECT_EQ(fourth, std::optional<bool>(true));
}

TEST_F(AnimationFixture, DelayOptionsAndSpring) {
    UIView::animateWithDurationDelayOptionsAnimationsCompletion(
        0.2, 0.1, UIViewAnimationOptionCurveLinear,
        [&] {
            view->setCenter({150, 50});
        },
        nullptr);
    host.advance(0.05);
    // The 0.1 s delay has not passed yet.
    EXPECT_NEAR(view->presentationFrame().origin.x, 0, 1e-9);  // still waiting
    host.advance(0.1);                                         // 0.05 s into a linear 0.2 s move of 100
    // The centre moves from 50 to 150, which takes origin.x from 0 to 100; 0.05 / 0.2 of 100 is
    // 25.
    EXPECT_NEAR(view->presentationFrame().origin.x, 25, 1e-6);
    // Runs the first move to its end, leaving origin.x at 100.
    host.advance(1);
    // A loose spring overshoots its target on the way and settles on it.
    UIView::animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
        1.0, 0, 0.3, 0, 0,
        [&] {
            view->setCenter({250, 50});
        },
        nullptr);
    double furthest = 0;
    for (int i = 0; i < 100; ++i) {
        host.advance(0.01);
        furthest = std::max(furthest, view->presentationFrame().origin.x);
    }
    // The peak must pass the target by more than 5 points, which shows an overshoot.
    EXPECT_GT(furthest, 200 + 5);
    // After 100 steps of 0.01 s the full 1 s has run, so it rests exactly on the target.
    EXPECT_NEAR(view->presentationFrame().origin.x, 200, 1e-9);
}

TEST_F(AnimationFixture, LayerAnimationsOfStrokeOpacityAndScale) {
    auto shape = CAShapeLayer::layer();
    view->layer()->addSublayer(shape);
    shape->setStrokeEnd(1);
    auto stroke = CABasicAnimation::animationWithKeyPath("strokeEnd");
    // With no toValue set, the stroke runs from 0 up to the model strokeEnd of 1; at 0.1 of 0.4 s
    // that is 0.25.
    stroke->setFromValue(0.0);
    stroke->setDuration(0.4);
    stroke->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear));
    bool stopped = false;
    stroke->setCompletion([&](bool f) { stopped = f; });
    shape->addAnimation(stroke, "stroke");
    auto scale = CABasicAnimation::animationWithKeyPath("transform.scale");
    scale->setFromValue(1.0);
    scale->setToValue(2.0);
    scale->setDuration(0.4);
    scale->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear));
    scale->setRemovedOnCompletion(false);
    scale->setFillMode(kCAFillModeForwards);
    shape->addAnimation(scale, "scale");
    host.advance(0.1);
    EXPECT_NEAR(shape->presentation().strokeEnd, 0.25, 1e-9);
    // Scale 1→2 at a quarter of the run is 1.25.
    EXPECT_NEAR(shape->presentation().transform.a, 1.25, 1e-9);
    host.advance(0.4);
    EXPECT_TRUE(stopped);
    EXPECT_NEAR(shape->presentation().strokeEnd, 1, 1e-9);
    EXPECT_NEAR(shape->presentation().transform.a, 2, 1e-9);  // filled forwards, still on the layer
    // The stroke animation was removed on completion by default; only the kept, forward-filled
    // scale animation remains.
    EXPECT_EQ(shape->animationKeys(), (std::vector<std::string>{"scale"}));
}

TEST_F(AnimationFixture, PathAnimationBlendsMatchingPaths) {
    auto shape = CAShapeLayer::layer();
    view->layer()->addSublayer(shape);
    const UIBezierPath small = UIBezierPath::bezierPathWithRect(CGRectMake(0, 0, 10, 10));
    const UIBezierPath big = UIBezierPath::bezierPathWithRect(CGRectMake(0, 0, 30, 30));
    shape->setPath(big);
    auto a = CABasicAnimation::animationWithKeyPath("path");
    a->setFromValue(small);
    a->setDuration(0.2);
    a->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear));
    shape->addAnimation(a, "path");
    host.advance(0.1);
    // Both paths are rectangles built the same way, so they blend point by point: halfway between
    // widths 10 and 30 is 20.
    EXPECT_NEAR(shape->presentation().path.bounds().size.width, 20, 1e-9);
}

TEST(DisplayLink, FiresPerFrameAndPauses) {
    HeadlessHost host;
    int frames = 0;
    double lastStamp = 0;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink* l) {
        ++frames;
        lastStamp = l->timestamp();
    });
    link->addToRunLoop();
    host.advance(0.5);
    // About 30 frames in 0.5 s, that is, about 60 per second at the default rate.
    EXPECT_NEAR(frames, 30, 1);
    // The last timestamp lies within one frame of the host's current time.
    EXPECT_NEAR(lastStamp, host.now(), 1.0 / 60);
    link->setPaused(true);
    host.advance(0.5);
    EXPECT_NEAR(frames, 30, 1);
    link->setPaused(false);
    link->setPreferredFramesPerSecond(30);
    host.advance(1.0);
    // 1 s at 30 frames per second adds about 30 more.
    EXPECT_NEAR(frames, 60, 2);
    link.reset();  // destroyed: never called again
    host.advance(1.0);
    EXPECT_NEAR(frames, 60, 2);
}

}  // namespace

namespace {

TEST(ViewAnimation, RepeatingAutoreverseRunsUntilReplaced) {
    HeadlessHost host;
    auto v = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    host.window()->addSubview(v);
    std::optional<bool> finished;
    UIView::animateWithDurationDelayOptionsAnimationsCompletion(
        0.5, 0,
        UIViewAnimationOptionRepeat | UIViewAnimationOptionAutoreverse | UIViewAnimationOptionCurveLinear,
        [&] { v->setAlpha(0); }, [&](bool f) { finished = f; });
    host.advance(0.25);
    // Linear alpha 1→0 over 0.5 s each way: at 0.25 s it is halfway.
    EXPECT_NEAR(v->presentationAlpha(), 0.5, 1e-6);
    host.advance(0.5);  // on the way back
    // At 0.75 s it is halfway back.
    EXPECT_NEAR(v->presentationAlpha(), 0.5, 1e-6);
    host.advance(10.25);  // 11 s: going out again, never done
    // A full out-and-back cycle takes 1 s, so at 11 s eleven cycles are complete and alpha is back
    // at 1.
    EXPECT_NEAR(v->presentationAlpha(), 1.0, 1e-6);
    EXPECT_FALSE(finished.has_value());
    // Setting the model value outside an animation block stops the repeating animation.
    v->setAlpha(1);  // set outside a block: the repeating animation stops
    host.runPending();
    EXPECT_EQ(finished, std::optional<bool>(false));
    EXPECT_FALSE(v->layer()->hasAnimations());
}

}  // namespace
