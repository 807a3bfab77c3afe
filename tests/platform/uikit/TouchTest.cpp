/*
 * Exercises touch delivery on a headless window: hit testing through transforms and views that
 * decline it, the routing of each touch to the view it began on, cancellation, timestamps,
 * locations, and exclusive touch, then the pinch recognizer fed by two scripted fingers or by ctrl
 * plus the wheel. Most views under test are TouchLog instances that record the phase, identifier
 * and event timestamp of each callback, so the expectations can compare exact sequences. The host
 * drives input three ways: play takes scripted touches of time, phase, id, x and y; tap and
 * scrollWheel send single inputs; sendTouches on the window sends live ones. The pass observer and
 * its record are file-level state that one test resets and later unregisters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIGestureRecognizer.h"

namespace {

// Records the touches it gets, by phase.
class TouchLog : public UIView {
  public:
    using UIView::UIView;
    std::vector<std::string> log;
    std::vector<double> stamps;
    std::vector<int64_t> ids;
    // Adds one name and one id per touch in the set but only one stamp per call, so a call
    // carrying two touches grows log and ids by two and stamps by one. A null event is stamped -1.
    void note(const char* what, const UITouchSet& touches, UIEvent* e) {
        for (const auto& t : touches) {
            log.push_back(what);
            ids.push_back(t->identifier());
        }
        stamps.push_back(e ? e->timestamp() : -1);
    }
    void touchesBegan(const UITouchSet& t, UIEvent* e) override { note("began", t, e); }
    void touchesMoved(const UITouchSet& t, UIEvent* e) override { note("moved", t, e); }
    void touchesEnded(const UITouchSet& t, UIEvent* e) override { note("ended", t, e); }
    void touchesCancelled(const UITouchSet& t, UIEvent* e) override { note("cancelled", t, e); }
};

// A view that lets touches through everywhere but on its own subviews (a nil hit test).
class PassThrough : public UIView {
  public:
    using UIView::UIView;
    // Runs the normal hit test first and discards only the answer naming the overlay itself.
    // Subviews such as the knob still win, while a point over bare overlay yields null and the
    // window moves on to the sibling beneath.
    UIView* hitTest(CGPoint p, UIEvent* e) override {
        UIView* hit = UIView::hitTest(p, e);
        return hit == this ? nullptr : hit;
    }
};

// The overlay is added after behind, so it lies on top. At (200, 200) it answers null and the hit
// goes to behind; (20, 20) lies inside knob, which spans (10, 10) to (60, 60), so knob wins there.
TEST(HitTest, FallsThroughAViewAnsweringNil) {
    HeadlessHost host;
    auto behind = std::make_shared<TouchLog>(CGRectMake(0, 0, 400, 400));
    auto overlay = std::make_shared<PassThrough>(CGRectMake(0, 0, 400, 400));
    auto knob = std::make_shared<TouchLog>(CGRectMake(10, 10, 50, 50));
    overlay->addSubview(knob);
    host.window()->addSubview(behind);
    host.window()->addSubview(overlay);
    EXPECT_EQ(host.window()->hitTest({200, 200}, nullptr), behind.get());
    EXPECT_EQ(host.window()->hitTest({20, 20}, nullptr), knob.get());
    // A full scripted tap at (200, 200) must reach behind with both phases and leave knob
    // untouched.
    host.play({{0.0, UITouchPhaseBegan, 1, 200, 200}, {0.1, UITouchPhaseEnded, 1, 200, 200}});
    EXPECT_EQ(behind->log, (std::vector<std::string>{"began", "ended"}));
    EXPECT_TRUE(knob->log.empty());
    // Hidden, transparent and non-interactive views take no touches either.
    knob->setHidden(true);
    EXPECT_EQ(host.window()->hitTest({20, 20}, nullptr), behind.get());
    knob->setHidden(false);
    // The test expects an alpha of 0.005 to make knob skipped, just as hiding it does; alpha is
    // restored before the next check so that only one property differs at a time.
    knob->setAlpha(0.005);
    EXPECT_EQ(host.window()->hitTest({20, 20}, nullptr), behind.get());
    knob->setAlpha(1);
    knob->setUserInteractionEnabled(false);
    EXPECT_EQ(host.window()->hitTest({20, 20}, nullptr), behind.get());
}

// Each child takes the point by its own transform: under a scaled, moved parent the touch lands on the
// child that shows there.
TEST(HitTest, FindsTheChildThatShowsUnderScaledParents) {
    HeadlessHost host;
    auto outer = std::make_shared<UIView>(CGRectMake(0, 0, 800, 600));
    outer->setTransform(CGAffineTransformMakeScale(0.5, 0.5));
    outer->setCenter({300, 200});  // now (100, 50) .. (500, 350) in the window
    auto inner = std::make_shared<UIView>(CGRectMake(200, 100, 400, 400));
    inner->setTransform(CGAffineTransformMakeScale(2, 2));  // (0, -100) .. (800, 700) in outer
    auto knob = std::make_shared<TouchLog>(CGRectMake(300, 250, 20, 20));
    inner->addSubview(knob);
    outer->addSubview(inner);
    host.window()->addSubview(outer);
    // The aim point comes from converting knob's bounds rather than from fixed numbers. Traced
    // with scaling about each centre: knob's (300, 250) maps to (600, 400) in outer and then to
    // (400, 250) in the window, so shown is (400, 250, 20, 20). The probes are therefore (410,
    // 260) and (422, 260), and the second still lies inside inner.
    const CGRect shown = knob->convertRectToView(knob->bounds(), nullptr);
    EXPECT_EQ(host.window()->hitTest({CGRectGetMidX(shown), CGRectGetMidY(shown)}, nullptr), knob.get());
    EXPECT_EQ(host.window()->hitTest({CGRectGetMaxX(shown) + 2, CGRectGetMidY(shown)}, nullptr), inner.get());
}

// A test may listen for the views that pass a touch on: the default responder says so, a view that takes
// its touches does not.
const UIView* passed[8];
// The record holds at most 8 views; further reports are dropped and the count stops at 8.
int passedCount = 0;
void notePassed(const UIView* v) {
    if (passedCount < 8) passed[passedCount++] = v;
}

TEST(Touches, TheDefaultResponderTellsAListenerThatItPassedATouchOn) {
    HeadlessHost host;
    auto taker = std::make_shared<TouchLog>(CGRectMake(0, 0, 400, 400));
    auto plain = std::make_shared<UIView>(CGRectMake(10, 10, 100, 100));
    taker->addSubview(plain);
    host.window()->addSubview(taker);
    // The count is global, so it is cleared before the observer is registered.
    passedCount = 0;
    UIView::setTouchPassObserver(&notePassed);
    host.tap({50, 50});    // on the plain view: passed on to the taker
    host.tap({300, 300});  // on the taker itself
    UIView::setTouchPassObserver(nullptr);
    host.tap({50, 50});  // nobody listens
    // Only the first tap reports. The plain view passes it on, the taker consumes its own touches,
    // and the third tap runs with no listener. The taker still logs all three taps, including the
    // one that began on the plain view.
    ASSERT_EQ(passedCount, 1);
    EXPECT_EQ(passed[0], plain.get());
    EXPECT_EQ(taker->log, (std::vector<std::string>{"began", "ended", "began", "ended", "began", "ended"}));
}

// Two fingers start in the same play call; each is routed to the view under it, and the ids show
// that each view sees only its own finger.
TEST(Touches, TwoSimultaneousTouchesReachTwoViews) {
    HeadlessHost host;
    auto left = std::make_shared<TouchLog>(CGRectMake(0, 0, 100, 100));
    auto right = std::make_shared<TouchLog>(CGRectMake(200, 0, 100, 100));
    host.window()->addSubview(left);
    host.window()->addSubview(right);
    host.play({{0.0, UITouchPhaseBegan, 1, 50, 50}, {0.0, UITouchPhaseBegan, 2, 250, 50}});
    host.play({{0.05, UITouchPhaseMoved, 1, 60, 50}, {0.05, UITouchPhaseMoved, 2, 240, 50}});
    // Both touches count as active after moving and before either ends; the final check shows the
    // count returns to zero once both have ended.
    EXPECT_EQ(host.window()->activeTouchCount(), 2u);
    host.play({{0.1, UITouchPhaseEnded, 2, 240, 50}, {0.2, UITouchPhaseEnded, 1, 60, 50}});
    EXPECT_EQ(left->log, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(right->log, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(left->ids, (std::vector<int64_t>{1, 1, 1}));
    EXPECT_EQ(right->ids, (std::vector<int64_t>{2, 2, 2}));
    EXPECT_EQ(host.window()->activeTouchCount(), 0u);
}

// A view is single-touch by default here. Touch 1 dragged over b at (150, 50) stays with a, and
// the second finger that begins on a while touch 1 holds it is dropped along with its later moves
// and end.
TEST(Touches, ATouchStaysWithItsViewAndSingleTouchViewsTakeOne) {
    HeadlessHost host;
    auto a = std::make_shared<TouchLog>(CGRectMake(0, 0, 100, 100));
    auto b = std::make_shared<TouchLog>(CGRectMake(100, 0, 100, 100));
    host.window()->addSubview(a);
    host.window()->addSubview(b);
    host.play({{0.0, UITouchPhaseBegan, 1, 50, 50}, {0.1, UITouchPhaseMoved, 1, 150, 50}});
    host.play({{0.15, UITouchPhaseBegan, 2, 60, 60}});  // a second finger on a single-touch view
    host.play({{0.2, UITouchPhaseMoved, 2, 70, 60}, {0.3, UITouchPhaseEnded, 2, 70, 60}});
    host.play({{0.4, UITouchPhaseEnded, 1, 150, 50}});
    EXPECT_EQ(a->log, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(a->ids, (std::vector<int64_t>{1, 1, 1}));
    EXPECT_TRUE(b->log.empty());
    // With multiple touches on, the second finger is delivered.
    a->log.clear();
    // The ids 1 and 2 are reused after their earlier touches ended; with multiple touch on, both
    // begins reach a.
    a->setMultipleTouchEnabled(true);
    host.play({{0.5, UITouchPhaseBegan, 1, 10, 10}, {0.6, UITouchPhaseBegan, 2, 20, 20}});
    EXPECT_EQ(a->log, (std::vector<std::string>{"began", "began"}));
}

// Hiding a view or removing it from its superview cancels its touch at once, inside that call, and
// clears it from the window's active touches.
TEST(Touches, HiddenOrRemovedViewsGetTheirTouchesCancelled) {
    HeadlessHost host;
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 300, 300));
    auto a = std::make_shared<TouchLog>(CGRectMake(0, 0, 100, 100));
    auto b = std::make_shared<TouchLog>(CGRectMake(100, 0, 100, 100));
    parent->addSubview(a);
    parent->addSubview(b);
    host.window()->addSubview(parent);
    host.play({{0.0, UITouchPhaseBegan, 1, 50, 50}, {0.0, UITouchPhaseBegan, 2, 150, 50}});
    a->setHidden(true);
    EXPECT_EQ(a->log, (std::vector<std::string>{"began", "cancelled"}));
    b->removeFromSuperview();
    EXPECT_EQ(b->log, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_EQ(host.window()->activeTouchCount(), 0u);
    // Later events of those touches go nowhere.
    host.play({{0.1, UITouchPhaseMoved, 1, 55, 50}, {0.2, UITouchPhaseEnded, 2, 150, 50}});
    // The later move and end of touches 1 and 2 reach neither view, so each log keeps only its
    // began and cancelled entries.
    EXPECT_EQ(a->log.size(), 2u);
    EXPECT_EQ(b->log.size(), 2u);
}

// Live events sent straight to the window, with the clock never advanced, must still get strictly
// increasing stamps. Scripted events keep the times given, even when a time repeats.
TEST(Touches, LiveStampsNeverRepeatScriptedStampsAreExact) {
    HeadlessHost host;
    auto v = std::make_shared<TouchLog>(CGRectMake(100, 100, 100, 100));
    host.window()->addSubview(v);
    // Live input on a clock that has not moved: each event still gets a later stamp.
    host.window()->sendTouches({{1, UITouchPhaseBegan, {150, 150}}});
    host.window()->sendTouches({{1, UITouchPhaseMoved, {160, 150}}});
    host.window()->sendTouches({{1, UITouchPhaseEnded, {160, 150}}});
    ASSERT_EQ(v->stamps.size(), 3u);
    EXPECT_GT(v->stamps[1], v->stamps[0]);
    EXPECT_GT(v->stamps[2], v->stamps[1]);
    // Scripted input keeps its times, a repeated one included.
    v->stamps.clear();
    host.play({{0.5, UITouchPhaseBegan, 1, 150, 150}, {0.6, UITouchPhaseMoved, 1, 170, 150}});
    host.play({{0.6, UITouchPhaseMoved, 1, 190, 150}, {0.7, UITouchPhaseEnded, 1, 190, 150}});
    EXPECT_EQ(v->stamps, (std::vector<double>{0.5, 0.6, 0.6, 0.7}));
}

class LocationProbe : public UIView {
  public:
    using UIView::UIView;
    CGPoint location{}, previous{};
    // Records both locations in the probe's own coordinates on each move; a single finger is in
    // play, so any touch of the set is that finger.
    void touchesMoved(const UITouchSet& t, UIEvent*) override {
        location = t.anyObject()->locationInView(this);
        previous = t.anyObject()->previousLocationInView(this);
    }
};

// The frame is set after the transform, so bounds stay 100 by 100 and are drawn at twice the size
// within (50, 50, 200, 200). The window point (150, 250) maps to ((150 - 50) / 2, (250 - 50) / 2)
// = (50, 100), and the previous point (60, 70) maps to (5, 10).
TEST(Touches, LocationsAreInTheViewsOwnCoordinates) {
    HeadlessHost host;
    auto v = std::make_shared<LocationProbe>(CGRectMake(0, 0, 100, 100));
    v->setTransform(CGAffineTransformMakeScale(2, 2));
    v->setFrame(CGRectMake(50, 50, 200, 200));
    host.window()->addSubview(v);
    host.play({{0.0, UITouchPhaseBegan, 1, 60, 70}, {0.1, UITouchPhaseMoved, 1, 150, 250}});
    EXPECT_NEAR(v->location.x, 50, 1e-9);
    EXPECT_NEAR(v->location.y, 100, 1e-9);
    EXPECT_NEAR(v->previous.x, 5, 1e-9);
    EXPECT_NEAR(v->previous.y, 10, 1e-9);
}

// Exclusive touch blocks in both directions. Touch 2 on other is dropped while touch 1 is held on
// the exclusive view, even though other accepts multiple touches; later, touch 4 on the exclusive
// view is dropped while touch 3 is held on other.
TEST(Touches, ExclusiveTouchViewsNeitherShareNorJoin) {
    HeadlessHost host;
    auto exclusive = std::make_shared<TouchLog>(CGRectMake(0, 0, 100, 100));
    auto other = std::make_shared<TouchLog>(CGRectMake(200, 0, 100, 100));
    exclusive->setExclusiveTouch(true);
    other->setMultipleTouchEnabled(true);
    host.window()->addSubview(exclusive);
    host.window()->addSubview(other);
    // While the exclusive view holds a touch, the other view gets none.
    host.play({{0.0, UITouchPhaseBegan, 1, 50, 50},
               {0.1, UITouchPhaseBegan, 2, 250, 50},
               {0.2, UITouchPhaseEnded, 2, 250, 50},
               {0.3, UITouchPhaseEnded, 1, 50, 50}});
    EXPECT_EQ(exclusive->log, (std::vector<std::string>{"began", "ended"}));
    EXPECT_TRUE(other->log.empty());
    // While the other view holds one, the exclusive view takes none.
    host.play({{1.0, UITouchPhaseBegan, 3, 250, 50},
               {1.1, UITouchPhaseBegan, 4, 50, 50},
               {1.2, UITouchPhaseEnded, 4, 50, 50},
               {1.3, UITouchPhaseEnded, 3, 250, 50}});
    // The exclusive view keeps only the two entries from the first round.
    EXPECT_EQ(exclusive->log.size(), 2u);
    EXPECT_EQ(other->log, (std::vector<std::string>{"began", "ended"}));
}

// Pinching needs a multi-touch view. Target-action here is a null target plus a lambda that
// records state and scale and keeps the last velocity.
TEST(Pinch, TwoFingersFromOneHundredToTwoHundredPointsApartGiveScaleTwo) {
    HeadlessHost host;
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 600, 400));
    view->setMultipleTouchEnabled(true);
    auto pinch = std::make_shared<UIPinchGestureRecognizer>();
    std::vector<UIGestureRecognizerState> states;
    std::vector<double> scales;
    double velocity = 0;
    pinch->addTarget(nullptr, [&](UIGestureRecognizer* g) {
        states.push_back(g->state());
        scales.push_back(static_cast<UIPinchGestureRecognizer*>(g)->scale());
        velocity = static_cast<UIPinchGestureRecognizer*>(g)->velocity();
    });
    view->addGestureRecognizer(pinch);
    host.window()->addSubview(view);
    std::vector<ScriptedTouch> script{{0, UITouchPhaseBegan, 1, 250, 200},
                                      {0, UITouchPhaseBegan, 2, 350, 200}};
    // The fingers start 100 points apart around x = 300. Step i sets each finger at half = 50 + 5i
    // from the centre, so they are 100 + 10i apart, reaching 200 at i = 10: a scale of 2 that
    // rises by 0.1 every 0.02 s, which gives a velocity of 5 per second.
    for (int i = 1; i <= 10; ++i) {
        const double half = 50 + 5 * i;
        script.push_back({0.02 * i, UITouchPhaseMoved, 1, 300 - half, 200});
        script.push_back({0.02 * i, UITouchPhaseMoved, 2, 300 + half, 200});
    }
    script.push_back({0.3, UITouchPhaseEnded, 1, 200, 200});
    script.push_back({0.3, UITouchPhaseEnded, 2, 400, 200});
    host.play(script);
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), UIGestureRecognizerStateBegan);
    EXPECT_EQ(states.back(), UIGestureRecognizerStateEnded);
    EXPECT_DOUBLE_EQ(scales.back(), 2.0);
    EXPECT_NEAR(velocity, 0.1 / 0.02, 1e-6);  // the scale grows by 0.1 every 20 ms
}

// With ctrl held, each wheel step is consumed (scrollWheel returns true) and drives the pinch. Two
// upward steps of 40 take the scale above 1.15, and the gesture's location is the wheel point.
TEST(Pinch, CtrlAndTheWheelPinchOnTheDesktop) {
    HeadlessHost host;
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 600, 400));
    auto pinch = std::make_shared<UIPinchGestureRecognizer>();
    std::vector<UIGestureRecognizerState> states;
    pinch->addTarget(nullptr, [&](UIGestureRecognizer* g) { states.push_back(g->state()); });
    view->addGestureRecognizer(pinch);
    host.window()->addSubview(view);
    EXPECT_TRUE(host.scrollWheel({300, 200}, {0, -40}, UIKeyModifierControl));  // wheel up: zoom in
    EXPECT_TRUE(host.scrollWheel({300, 200}, {0, -40}, UIKeyModifierControl));
    EXPECT_GT(pinch->scale(), 1.15);
    EXPECT_EQ(pinch->locationInView(view.get()), (CGPoint{300, 200}));
    // Half a second without wheel input ends the gesture after one Began and one Changed, and the
    // recognizer is back to Possible afterwards.
    host.advance(0.5);  // a pause ends it
    EXPECT_EQ(states, (std::vector<UIGestureRecognizerState>{UIGestureRecognizerStateBegan,
                                                             UIGestureRecognizerStateChanged,
                                                             UIGestureRecognizerStateEnded}));
    EXPECT_EQ(pinch->state(), UIGestureRecognizerStatePossible);
    // Without ctrl the wheel is no pinch (and nothing here scrolls).
    EXPECT_FALSE(host.scrollWheel({300, 200}, {0, 40}, 0));
}

}  // namespace
