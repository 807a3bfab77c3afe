// The step control on its own: shapes from values, handle drags (dead time, re-anchoring, the speed
// and length mappings), and the body's tap and long press, with scripted touches on the fake clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/uikit/HeadlessHost.h"
#include "ui/waveseq/editor/VMXWaveSeqStepControl.h"

namespace vx {
namespace {

// A 300 by 400 control at (100, 100). Shape coordinates below are in the control's own space, so
// window points are 100 pt further right and down.
constexpr CGRect kFrame{{100, 100}, {300, 400}};

class PressCounter : public VMXWaveSeqStepControlDelegate {
  public:
    // Counts long presses, so tests can check that a press fired once or not at all.
    void longPressFired(VMXWaveSeqStepControl*) override { ++presses; }
    int presses = 0;
};

class StepControlFixture : public ::testing::Test {
  protected:
    // Level mode, 100 vertical steps, horizontal values 1 to 500 and cross resolution 999 set the
    // scales that the drag mappings below are traced with.
    void SetUp() override {
        control = std::make_shared<VMXWaveSeqStepControl>();
        control->setSliderMode(VMXWaveSeqStepControl::kLevelMode);
        control->setVerticalResolution(100);
        control->setHorizontalMinValue(1);
        control->setHorizontalResolution(500);
        control->setCrossResolution(999);
        control->setVerticalValue(99);  // a full shape: the right handle halfway up its edge
        control->setFrame(kFrame);
        // The control goes into the host window so that injected window touches hit-test into it.
        host.window()->addSubview(control);
        control->setDelegate(&presses);
        control->addTarget(
            this, [this](UIControl*) { ++changes; }, UIControlEventValueChanged);
        // The end of a handle drag arrives as TouchCancel, so this counts releases.
        control->addTarget(
            this, [this](UIControl*) { ++releases; }, UIControlEventTouchCancel);
        // Body taps append "in " and "out " so that tests can check the order of up events.
        control->addTarget(
            this, [this](UIControl*) { events += "in "; }, UIControlEventTouchUpInside);
        control->addTarget(
            this, [this](UIControl*) { events += "out "; }, UIControlEventTouchUpOutside);
        // Runs pending host work once before each test begins.
        host.runPending();
    }
    void TearDown() override {
        // The delegate is the presses member, so it is cleared before teardown. The control may
        // already be null after the test that destroys it.
        if (control) control->setDelegate(nullptr);
    }

    // A handle's centre in window coordinates.
    CGPoint handleAt(const controlHandle* h) const {
        return control->convertPointToView(h->center(), nullptr);
    }
    // Down on a handle at t, the re-anchoring move at t + 0.2, then one move by (dx, dy) at t + 0.3.
    void dragHandle(const controlHandle* h, double dx, double dy) {
        // The move at t + 0.2 falls after the 0.12 s dead time and only re-anchors; the move at t
        // + 0.3 then counts over 0.1 s.
        const CGPoint p = handleAt(h);
        const double t = host.now() + 1;
        host.play({{t, UITouchPhaseBegan, 1, p.x, p.y},
                   {t + 0.2, UITouchPhaseMoved, 1, p.x, p.y},
                   {t + 0.3, UITouchPhaseMoved, 1, p.x + dx, p.y + dy},
                   {t + 0.4, UITouchPhaseEnded, 1, p.x + dx, p.y + dy}});
    }
    // (150, 300) lies below the top handle (y 25) and left of the right handle (x 285), so the
    // touch lands on the body; in the window it is (250, 400).
    CGPoint body() const { return control->convertPointToView({150, 300}, nullptr); }

    HeadlessHost host{DeviceProfile::tablet()};
    std::shared_ptr<VMXWaveSeqStepControl> control;
    PressCounter presses;
    int changes = 0, releases = 0;
    std::string events;
};

// ---- shapes ----

TEST_F(StepControlFixture, LevelShapeSpansTheMarginsWithItsOffsets) {
    control->setCrossOffset(30);
    control->setPrevCrossOffset(10);
    control->setVerticalValue(99);
    const auto& p = control->points();
    // Margins are 25 pt, so the base is 400 - 25 = 375 and a full value reaches y 25.
    // prevCrossOffset 10 sets the top-left x, and crossOffset 30 moves the top-right to 300 - 30 =
    // 270.
    EXPECT_EQ(p[0], (CGPoint{0, 375}));
    EXPECT_EQ(p[1], (CGPoint{10, 25}));
    EXPECT_EQ(p[2], (CGPoint{270, 25}));
    EXPECT_EQ(p[3], (CGPoint{300, 375}));
    EXPECT_EQ(control->shapeLayerRect(), CGRectMake(10, 25, 300, 350));
    // Handles: top edge's middle, right edge's middle, bottom-right corner.
    EXPECT_EQ(control->topHandle()->center(), (CGPoint{140, 25}));
    EXPECT_EQ(control->rightHandle()->center(), (CGPoint{285, 200}));
    EXPECT_EQ(control->crossHandle()->center(), (CGPoint{300, 375}));
}

TEST_F(StepControlFixture, PitchShapesGrowFromTheMiddle) {
    control->setSliderMode(VMXWaveSeqStepControl::kPitchMode);
    control->setVerticalMinValue(-24);
    control->setVerticalResolution(49);
    struct Case {
        int value;
        double top;
    };
    // Values -24 to 24 span 175 pt either way from the middle line at 200: 12 gives 200 - 12 / 24
    // x 175 = 112.5.
    for (const Case c : {Case{-24, 375}, Case{0, 200}, Case{24, 25}, Case{12, 112.5}}) {
        control->setVerticalValue(c.value);
        EXPECT_DOUBLE_EQ(control->points()[1].y, c.top) << c.value;
        EXPECT_DOUBLE_EQ(control->points()[0].y, 200) << c.value;  // the base is the middle line
        EXPECT_EQ(control->durationLabel()->text(), std::to_string(c.value));
    }
    // In pitch mode only the top handle is shown.
    EXPECT_TRUE(control->rightHandle()->isHidden());
    EXPECT_TRUE(control->crossHandle()->isHidden());
}

TEST_F(StepControlFixture, NamesThatDoNotFitHideNameAndDuration) {
    control->setWaveStepName("Pno", 1);
    control->setContentsAlpha(1);
    EXPECT_DOUBLE_EQ(control->nameLabel()->alpha(), 1);
    EXPECT_FLOAT_EQ(control->shapeLayer()->opacity(), 1.0f);
    // Any contents alpha below 1 sets the shape to opacity 0.6.
    control->setContentsAlpha(0.99);
    EXPECT_FLOAT_EQ(control->shapeLayer()->opacity(), 0.6f);

    // A large cross offset shrinks the free width, so the long name no longer fits and both labels
    // go transparent.
    control->setCrossOffset(290);  // the free width drops to 300 - 145
    control->setWaveStepName("A very long wave name indeed", 1);
    control->setContentsAlpha(1);
    EXPECT_FALSE(control->shouldShowName());
    EXPECT_DOUBLE_EQ(control->nameLabel()->alpha(), 0);
    EXPECT_DOUBLE_EQ(control->durationLabel()->alpha(), 0);
}

// ---- handle drags ----

TEST_F(StepControlFixture, DeadTimeThenReanchorThenTracking) {
    control->setHorizontalValue(100);
    const CGPoint p = handleAt(control->rightHandle());
    const double t = host.now() + 1;
    host.inject({t, UITouchPhaseBegan, 1, p.x, p.y});
    // Touch-down alone sends one value change.
    EXPECT_EQ(changes, 1);  // the touch-down shows the value
    EXPECT_TRUE(control->trackingKnob());
    // Moves within 0.12 s of touch-down are ignored.
    host.inject({t + 0.1, UITouchPhaseMoved, 1, p.x + 50, p.y});  // within 0.12 s: ignored
    EXPECT_EQ(control->horizontalValue(), 100);
    EXPECT_TRUE(control->isFirstMoveTracking());
    // The first move after the dead time only sets a new anchor.
    host.inject({t + 0.15, UITouchPhaseMoved, 1, p.x + 60, p.y});  // only re-anchors
    EXPECT_EQ(control->horizontalValue(), 100);
    EXPECT_FALSE(control->isFirstMoveTracking());
    // A move with the same timestamp carries no elapsed time and changes nothing.
    host.inject({t + 0.15, UITouchPhaseMoved, 1, p.x + 90, p.y});  // no time passed: nothing
    EXPECT_EQ(control->horizontalValue(), 100);
    // 12.8 pt at 6.4 pt a unit is 2 units, so 100 becomes 102.
    host.inject({t + 0.2, UITouchPhaseMoved, 1, p.x + 72.8, p.y});  // 12.8 pt at 6.4 pt a unit
    EXPECT_EQ(control->horizontalValue(), 102);
    EXPECT_EQ(changes, 2);
    // The lift arrives as TouchCancel and ends tracking.
    host.inject({t + 0.3, UITouchPhaseEnded, 1, p.x + 72.8, p.y});
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(control->trackingKnob());
}

TEST_F(StepControlFixture, DurationTakesFewerPointsPerUnitAsItGrows) {
    struct Case {
        int value;
        double pointsPerUnit;
    };
    // Below 100, points per unit fall as 10 - 9v/500; from 100 they fall as 10 - 18v/500 (100
    // gives 6.4); from 250 on they stay at 1. Dragging 2 units' worth of points adds exactly 2.
    for (const Case c : {Case{99, 10 - 9 * 99 / 500.0}, Case{100, 6.4}, Case{249, 10 - 18 * 249 / 500.0},
                         Case{250, 1}, Case{450, 1}}) {
        control->setHorizontalValue(c.value);
        dragHandle(control->rightHandle(), 2 * c.pointsPerUnit, 0);
        EXPECT_NEAR(control->fHorizontalValue(), c.value + 2, 1e-3) << c.value;
        EXPECT_EQ(control->horizontalValue(), c.value + 2) << c.value;
    }
}

TEST_F(StepControlFixture, CrossfadeTakesFewerPointsPerUnitAsItGrows) {
    struct Case {
        int value;
        double pointsPerUnit;
    };
    // Cross uses 998 as divisor: slope 9 below 110, slope 36 from 110, and 1 pt a unit by 250.
    for (const Case c : {Case{109, 10 - 9 * 109 / 998.0}, Case{110, 10 - 36 * 110 / 998.0}, Case{250, 1}}) {
        control->setCrossValue(c.value);
        dragHandle(control->crossHandle(), 2 * c.pointsPerUnit, 0);
        EXPECT_NEAR(control->fCrossValue(), c.value + 2, 1e-3) << c.value;
    }
    // Pins the size of the step at 110, about 6.03 pt a unit.
    EXPECT_NEAR(10 - 36 * 110 / 998.0, 6.03, 0.01);
}

TEST_F(StepControlFixture, LevelMovesBySpeedSquared) {
    control->setVerticalValue(50);
    // 16 pt up in 0.1 s: speed sqrt(100/128) x 16 / 16, squared 100/128.
    dragHandle(control->topHandle(), 0, -16);
    EXPECT_NEAR(control->fVerticalValue(), 50 + 100 / 128.0, 1e-4);
    // 50.78125 rounds to 51 for the integer value.
    EXPECT_EQ(control->verticalValue(), 51);
}

TEST_F(StepControlFixture, DragsStopAtTheirBoundsWithoutFurtherEvents) {
    control->setHorizontalValue(498);
    const CGPoint p = handleAt(control->rightHandle());
    const double t = host.now() + 1;
    host.play({{t, UITouchPhaseBegan, 1, p.x, p.y},
               {t + 0.2, UITouchPhaseMoved, 1, p.x, p.y},
               {t + 0.3, UITouchPhaseMoved, 1, p.x + 50, p.y}});
    // 498 plus far more than 2 units clamps to the maximum of 500.
    EXPECT_EQ(control->horizontalValue(), 500);
    EXPECT_FLOAT_EQ(control->fHorizontalValue(), 500);
    const int before = changes;
    host.play(
        {{t + 0.4, UITouchPhaseMoved, 1, p.x + 80, p.y}, {t + 0.5, UITouchPhaseEnded, 1, p.x + 80, p.y}});
    // Once at the bound, further moves send no value changes.
    EXPECT_EQ(changes, before);
}

TEST_F(StepControlFixture, ATouchOutsideTheHandleFrameTracksNothing) {
    control->setHorizontalValue(100);
    // The handle's delegate call with a point off the handle (as a touch that began elsewhere would be).
    UITouch outside(7, host.window(), control->convertPointToView({5, 5}, nullptr), 1.0);
    UITouchSet touches({std::make_shared<UITouch>(outside)});
    UIEvent down(1.0, touches);
    control->controlTouchesBegan(touches, &down, VMXWaveSeqStepControl::kRightHandle);
    EXPECT_FALSE(control->trackingKnob());
    EXPECT_EQ(changes, 0);
    UIEvent later(1.5, touches);
    // Half a second after the touch, both moves still leave the value alone because no tracking
    // started.
    control->controlTouchesMoved(touches, &later, VMXWaveSeqStepControl::kRightHandle);
    control->controlTouchesMoved(touches, &later, VMXWaveSeqStepControl::kRightHandle);
    EXPECT_EQ(control->horizontalValue(), 100);
}

TEST_F(StepControlFixture, DescriptionNamesTheHandleTouchedLast) {
    // The description is empty until a handle is touched.
    EXPECT_TRUE(control->getDescription().empty());
    control->setVerticalValue(77);
    control->setHorizontalValue(120);
    control->setCrossValue(600);
    struct Case {
        controlHandle* handle;
        std::vector<std::string> text;
    };
    // Each tap selects a handle, and the description then names that handle's parameter with its
    // current value.
    for (const Case& c :
         {Case{control->topHandle(), {"Level", "77"}}, Case{control->rightHandle(), {"Duration", "120"}},
          Case{control->crossHandle(), {"XFade", "600"}}}) {
        const CGPoint p = handleAt(c.handle);
        host.tap(p);
        EXPECT_EQ(control->getDescription(), c.text);
    }
}

// ---- body touches ----

TEST_F(StepControlFixture, HoldingTheBodyFiresTheLongPressOnce) {
    const CGPoint b = body();
    host.inject({host.now(), UITouchPhaseBegan, 1, b.x, b.y});
    EXPECT_TRUE(control->isViewBeingTouched());
    EXPECT_DOUBLE_EQ(control->currentCellAlpha(), 1);
    // The long press fires between 0.49 s and 0.51 s of holding.
    host.advance(0.49);
    EXPECT_EQ(presses.presses, 0);
    host.advance(0.02);
    EXPECT_EQ(presses.presses, 1);
    // Lifting after the press has fired sends no up events and resets touchDuration to 0.
    host.inject({host.now() + 0.1, UITouchPhaseEnded, 1, b.x, b.y});
    EXPECT_EQ(events, "");  // a fired press is no tap
    EXPECT_DOUBLE_EQ(control->touchDuration(), 0);
}

TEST_F(StepControlFixture, ASingleTapSendsUpInsideThenOutsideAndNoLongPress) {
    host.tap(body());
    // A single tap sends up-inside and then up-outside.
    EXPECT_EQ(events, "in out ");
    host.advance(1);
    EXPECT_EQ(presses.presses, 0);
}

TEST_F(StepControlFixture, NoLongPressAfterTwoFingersADoubleTapOrALiftOverAHandle) {
    const CGPoint b = body();
    // Two fingers at once.
    double t = host.now() + 1;
    // Two fingers down together never schedule a long press.
    host.play({{t, UITouchPhaseBegan, 1, b.x, b.y}, {t, UITouchPhaseBegan, 2, b.x + 30, b.y}});
    host.advance(1);
    host.play(
        {{host.now(), UITouchPhaseEnded, 1, b.x, b.y}, {host.now(), UITouchPhaseEnded, 2, b.x + 30, b.y}});
    EXPECT_EQ(presses.presses, 0);

    // A double tap: the second tap is no tap and fires nothing.
    events.clear();
    t = host.now() + 1;
    // Two taps 0.1 s apart: the second one produces no up events and fires nothing.
    host.play({{t, UITouchPhaseBegan, 1, b.x, b.y},
               {t + 0.05, UITouchPhaseEnded, 1, b.x, b.y},
               {t + 0.15, UITouchPhaseBegan, 1, b.x, b.y},
               {t + 0.2, UITouchPhaseEnded, 1, b.x, b.y}});
    EXPECT_EQ(events, "in out ");
    host.advance(1);
    EXPECT_EQ(presses.presses, 0);

    // A lift over a handle: no tap, and the press is cancelled.
    events.clear();
    const CGPoint handle = handleAt(control->rightHandle());
    t = host.now() + 1;
    // Sliding from the body onto the right handle and lifting there gives no tap and unschedules
    // the press.
    host.play({{t, UITouchPhaseBegan, 1, b.x, b.y},
               {t + 0.1, UITouchPhaseMoved, 1, handle.x, handle.y},
               {t + 0.2, UITouchPhaseEnded, 1, handle.x, handle.y}});
    host.advance(1);
    EXPECT_EQ(events, "");
    EXPECT_EQ(presses.presses, 0);
    EXPECT_FALSE(control->longPressScheduled());
}

TEST_F(StepControlFixture, LeavingTheControlCancelsThePress) {
    const CGPoint b = body();
    host.inject({host.now(), UITouchPhaseBegan, 1, b.x, b.y});
    // Moving 20 pt left of the frame ends the touch state and restores the default cell alpha.
    host.inject({host.now() + 0.1, UITouchPhaseMoved, 1, kFrame.origin.x - 20, b.y});
    EXPECT_FALSE(control->isViewBeingTouched());
    EXPECT_DOUBLE_EQ(control->currentCellAlpha(), control->defaultCellAlpha());
    host.advance(1);
    EXPECT_EQ(presses.presses, 0);
}

TEST_F(StepControlFixture, NoLongPressAfterTheControlIsGone) {
    const CGPoint b = body();
    host.inject({host.now(), UITouchPhaseBegan, 1, b.x, b.y});
    std::weak_ptr<VMXWaveSeqStepControl> weak = control;
    control->removeFromSuperview();
    control->setDelegate(nullptr);
    // Releasing the last strong reference destroys the control along with its scheduled long
    // press.
    control.reset();
    EXPECT_TRUE(weak.expired());
    host.advance(1);  // the scheduled press died with the control
    EXPECT_EQ(presses.presses, 0);
}

}  // namespace
}  // namespace vx
