// The step range popover and its range knob: what the screen gives it, the knob's reach on tracks of
// different lengths, flicks and drags, touches beside the knob, the edge labels, and its picture.
#include "StepScreenFixture.h"
#include "ui/waveseq/step/VMXStepRangeViewController.h"

namespace vx {
namespace {

using test::PartSpec;
using test::StepScreenFixture;

struct Popover {
    explicit Popover(StepScreenFixture& f) : f(f) {
        f.tap(f.screen->stepRangeButton());
        f.settle(0.6);
        popover = dynamic_cast<VMXStepRangeViewController*>(f.screen->presentedViewController());
    }
    stepRangeSlider* knob() const { return popover->slider(); }
    // A point on the knob, `along` of its width from its left edge, in the window.
    CGPoint onKnob(double along = 0.5) const {
        const CGRect k = knob()->sliderView()->frame();
        return knob()->convertPointToView(CGPointMake(k.origin.x + k.size.width * along, CGRectGetMidY(k)),
                                          nullptr);
    }
    // A flick: down, moved `dx` after 0.05 s, up 0.02 s later.
    void flick(CGPoint at, double dx) {
        const double t = f.page.host.now();
        f.page.host.play({{t, UITouchPhaseBegan, 1, at.x, at.y},
                          {t + 0.05, UITouchPhaseMoved, 1, at.x + dx, at.y},
                          {t + 0.07, UITouchPhaseEnded, 1, at.x + dx, at.y}});
        f.settle(0.1);
    }
    StepScreenFixture& f;
    VMXStepRangeViewController* popover = nullptr;
};

TEST(StepRangePopover, TheScreenGivesTheLongestSequenceAndItsWindow) {
    struct Case {
        std::vector<PartSpec> parts;
        int end;  // last step of the range
        double knobShare;
        int maxValue;
    };
    const Case cases[] = {
        {{}, -1, 1.0, 0},                          // no part: 0 and -1
        {{{0, 0, 12}}, 11, 1.0, 0},                // 16 or fewer: the knob fills the track
        {{{0, 1, 20}, {4, 2, 64}}, 63, 0.25, 48},  // a quarter, starts 1 .. 49
        {{{1, 0, 16}}, 15, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        StepScreenFixture f(DeviceProfile::tablet(), c.parts);
        f.open();
        Popover p(f);
        ASSERT_NE(p.popover, nullptr);
        EXPECT_EQ(p.popover->preferredContentSize(), CGSizeMake(250, 140));
        EXPECT_EQ(p.popover->sequenceStartStep(), 0);
        EXPECT_EQ(p.popover->sequenceEndStep(), c.end);
        EXPECT_EQ(p.popover->stepRangeBegin(), 0);
        EXPECT_EQ(p.popover->stepRangeEnd(), 15);
        EXPECT_EQ(p.popover->delegate(), f.screen.get());
        EXPECT_EQ(p.knob()->maxValue(), c.maxValue);
        EXPECT_NEAR(p.knob()->sliderView()->frame().size.width, p.knob()->bounds().size.width * c.knobShare,
                    1e-6);
        EXPECT_EQ(p.popover->lowerValueLabel()->text(), "1");
        EXPECT_EQ(p.popover->upperValueLabel()->text(), "16");
        EXPECT_EQ(p.popover->startValueLabel()->text(), "1");
        EXPECT_EQ(p.popover->endValueLabel()->text(), std::to_string(c.end + 1));
    }
}

TEST(StepRangePopover, AQuickFlickMovesTheWindowOneStepAndNoneAtTheEnd) {
    StepScreenFixture f(DeviceProfile::tablet(), {{0, 0, 64}});
    f.open();
    Popover p(f);
    ASSERT_NE(p.popover, nullptr);
    p.flick(p.onKnob(), 20);
    EXPECT_EQ(p.knob()->value(), 1);
    EXPECT_EQ(f.screen->stepSequenceStart(), 1);
    EXPECT_EQ(f.screen->stepRangeLabel()->text(), "2 - 17");
    EXPECT_EQ(p.popover->stepRangeEnd(), 16);
    EXPECT_EQ(p.popover->lowerValueLabel()->text(), "2");
    for (VMXPartOscViewController* row : f.screen->allQueuedViewControllers()) EXPECT_EQ(row->startStep(), 1);
    // Back to the left, then a slow release that steps nothing.
    p.flick(p.onKnob(), -20);
    EXPECT_EQ(f.screen->stepSequenceStart(), 0);
    // At the right end a flick to the right reports nothing.
    p.popover->setStepRangeBegin(48);
    p.popover->setStepRangeEnd(63);
    p.popover->updateUI(false);
    f.screen->updateStepRange(48);
    int reports = 0;
    struct Counter : VMXStepRangeDelegate {
        int* n;
        void updateStepRange(int) override { ++*n; }
    } counter;
    counter.n = &reports;
    p.popover->setDelegate(&counter);
    p.flick(p.onKnob(), 20);
    EXPECT_EQ(p.knob()->value(), 48);
    EXPECT_EQ(reports, 0);
    // A slow release (after 0.12 s) adds nothing either.
    const CGPoint at = p.onKnob();
    const double t = f.page.host.now();
    f.page.host.play(
        {{t, UITouchPhaseBegan, 1, at.x, at.y}, {t + 0.2, UITouchPhaseEnded, 1, at.x - 20, at.y}});
    EXPECT_EQ(p.knob()->value(), 48);
    EXPECT_EQ(reports, 0);
}

TEST(StepRangePopover, ATouchBesideTheKnobMovesNothingAndAFastDragCrossesManySteps) {
    StepScreenFixture f(DeviceProfile::phone(), {{0, 0, 96}});
    f.open();
    Popover p(f);
    ASSERT_NE(p.popover, nullptr);
    // Beside the knob: a drag to the right changes nothing.
    const CGPoint beside = p.knob()->convertPointToView(
        CGPointMake(p.knob()->bounds().size.width - 5, p.knob()->bounds().size.height / 2), nullptr);
    f.page.host.drag(beside, {beside.x + 60, beside.y}, 0.5);
    f.settle(0.1);
    EXPECT_EQ(p.knob()->value(), 0);
    EXPECT_EQ(f.screen->stepSequenceStart(), 0);

    // The same moves (5 of 4 pt after the dead time) 0.1 s apart barely move it; 0.01 s apart they cross
    // many steps: the distance grows with the square of the speed.
    auto dragFrom = [&](double dt) {
        p.popover->setStepRangeBegin(0);
        p.popover->setStepRangeEnd(15);
        p.popover->updateUI(false);
        const CGPoint at = p.onKnob(0.2);
        double t = f.page.host.now();
        std::vector<ScriptedTouch> script{{t, UITouchPhaseBegan, 1, at.x, at.y}};
        t += 0.15;
        for (int i = 0; i <= 5; ++i) script.push_back({t + dt * i, UITouchPhaseMoved, 1, at.x + 4 * i, at.y});
        script.push_back({t + dt * 5 + 0.2, UITouchPhaseEnded, 1, at.x + 20, at.y});
        f.page.host.play(script);
        f.settle(0.1);
        return p.knob()->value();
    };
    const int slow = dragFrom(0.1), fast = dragFrom(0.01);
    EXPECT_EQ(slow, 0);
    EXPECT_GE(fast, 6);
    EXPECT_EQ(f.screen->stepSequenceStart(), fast);
    EXPECT_LE(fast, p.knob()->maxValue());
}

TEST(StepRangePopover, MovesWithoutTimeBetweenThemAreIgnored) {
    StepScreenFixture f(DeviceProfile::tablet(), {{0, 0, 64}});
    f.open();
    Popover p(f);
    ASSERT_NE(p.popover, nullptr);
    const CGPoint at = p.onKnob();
    const double t = f.page.host.now();
    f.page.host.play({{t, UITouchPhaseBegan, 1, at.x, at.y},
                      {t + 0.2, UITouchPhaseMoved, 1, at.x + 1, at.y},  // sets the origin
                      {t + 0.2, UITouchPhaseMoved, 1, at.x + 90, at.y},
                      {t + 0.1, UITouchPhaseMoved, 1, at.x + 120, at.y}});
    EXPECT_EQ(p.knob()->value(), 0);
    EXPECT_FLOAT_EQ(p.knob()->fractionalValue(), 0.0f);
    f.page.host.inject({t + 0.3, UITouchPhaseEnded, 1, at.x + 120, at.y});
}

TEST(StepRangePopover, TheWindowLabelsFollowTheKnobInsideTheView) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        StepScreenFixture f(profile, {{0, 2, 64}});
        f.open();
        Popover p(f);
        ASSERT_NE(p.popover, nullptr);
        // At the left end the lower label stays inside instead of sticking out by 15 pt.
        EXPECT_GE(p.popover->lowerValueLabel()->frame().origin.x, 0);
        const CGRect knob = p.knob()->convertRectToView(p.knob()->sliderView()->frame(), p.popover->view());
        EXPECT_DOUBLE_EQ(CGRectGetMidX(p.popover->upperValueLabel()->frame()), CGRectGetMaxX(knob));
        f.screen->updateStepRange(0);
        p.popover->setStepRangeBegin(48);
        p.popover->setStepRangeEnd(63);
        p.popover->updateUI(false);
        f.settle(0.1);
        EXPECT_LE(CGRectGetMaxX(p.popover->upperValueLabel()->frame()),
                  p.popover->view()->bounds().size.width);
        EXPECT_EQ(p.popover->upperValueLabel()->text(), "64");
        p.popover->setStepRangeBegin(20);
        p.popover->setStepRangeEnd(35);
        p.popover->updateUI(false);
        f.screen->updateStepRange(20);
        f.settle(0.1);
        EXPECT_TRUE(test::writeScreen(f.page.host, "step-range-popover"));
    }
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST(StepRangePopover, APopoverThatOutlivesTheScreenCallsNobody) {
    test::StepScreenFixture f(DeviceProfile::tablet(), {{0, 0, 64}});
    f.open();
    auto popover = std::make_shared<VMXStepRangeViewController>();
    popover->setSequenceEndStep(63);
    popover->setDelegate(f.screen.get());
    popover->view();
    EXPECT_EQ(popover->delegate(), f.screen.get());
    f.page.host.window()->setRootViewController(nullptr);
    f.page.host.runPending();
    f.screen.reset();
    EXPECT_EQ(popover->delegate(), nullptr);
    popover->slider()->setValue(5);
    popover->sliderValueChanged(popover->slider());  // reaches nobody
    EXPECT_EQ(popover->stepRangeBegin(), 5);
}

}  // namespace
}  // namespace vx
