/*
 * Tests buttons, gesture recognizers, a switch, a segmented control and a blur view in a window
 * with no screen. HeadlessHost plays touch samples given as time in seconds, phase, a touch number
 * and window x and y, and can advance its clock so timed recognizers fire. EventLog turns control
 * events into names in delivery order. ButtonFixture places an 80 by 40 button at (100, 100), so
 * (120, 120) is inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UIVisualEffectView.h"

namespace {

struct EventLog {
    std::vector<std::string> events;
    // Each event gets its own target with this log as the target object, so removeTarget(&log,
    // event) can drop one event's action and keep the others.
    void watch(UIControl* c) {
        const std::pair<unsigned, const char*> names[] = {
            {UIControlEventTouchDown, "down"},           {UIControlEventTouchUpInside, "upInside"},
            {UIControlEventTouchUpOutside, "upOutside"}, {UIControlEventTouchCancel, "cancel"},
            {UIControlEventTouchDragExit, "dragExit"},   {UIControlEventTouchDragEnter, "dragEnter"},
            {UIControlEventValueChanged, "valueChanged"}};
        for (const auto& [event, name] : names) {
            const std::string n = name;
            c->addTarget(
                this, [this, n](UIControl*) { events.push_back(n); }, event);
        }
    }
};

struct ButtonFixture : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<UIButton> button = UIButton::buttonWithType(UIButtonTypeCustom);
    EventLog log;
    std::vector<bool> highlightedWhileDown;
    void SetUp() override {
        button->setFrame(CGRectMake(100, 100, 80, 40));
        button->setTitle("PLAY", UIControlStateNormal);
        host.window()->addSubview(button);
        log.watch(button.get());
    }
};

// The move to (130, 125) stays inside the bounds, so no drag events come between down and
// upInside.
TEST_F(ButtonFixture, TouchDownThenUpInside) {
    host.play({{0.0, UITouchPhaseBegan, 1, 120, 120}});
    EXPECT_TRUE(button->isHighlighted());
    host.play({{0.1, UITouchPhaseMoved, 1, 130, 125}, {0.2, UITouchPhaseEnded, 1, 130, 125}});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "upInside"}));
}

// The bounds end at x 180: x 240 is 60 points past, within the 70 allowed, so the button stays
// highlighted; x 400 is 220 past, which sends dragExit, and releasing there gives upOutside.
TEST_F(ButtonFixture, DraggedFarAwayEndsUpOutside) {
    // Inside while tracking means within 70 points of the bounds.
    host.play({{0.0, UITouchPhaseBegan, 1, 120, 120}, {0.1, UITouchPhaseMoved, 1, 240, 120}});
    EXPECT_TRUE(button->isHighlighted());
    host.play({{0.2, UITouchPhaseMoved, 1, 400, 120}});
    EXPECT_FALSE(button->isHighlighted());
    host.play({{0.3, UITouchPhaseEnded, 1, 400, 120}});
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "dragExit", "upOutside"}));
}

// x 400 is outside the allowance and x 150 is back inside the bounds, so the release counts as
// inside.
TEST_F(ButtonFixture, BackInsideBeforeReleaseIsUpInside) {
    host.play({{0.0, UITouchPhaseBegan, 1, 120, 120},
               {0.1, UITouchPhaseMoved, 1, 400, 120},
               {0.2, UITouchPhaseMoved, 1, 150, 120},
               {0.3, UITouchPhaseEnded, 1, 150, 120}});
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "dragExit", "dragEnter", "upInside"}));
}

// While disabled, not even a down is sent. Removing the button in the middle of a touch sends
// cancel and clears the highlight.
TEST_F(ButtonFixture, DisabledButtonSendsNothingAndRemovalCancels) {
    button->setEnabled(false);
    host.play({{0.0, UITouchPhaseBegan, 1, 120, 120}, {0.1, UITouchPhaseEnded, 1, 120, 120}});
    EXPECT_TRUE(log.events.empty());
    button->setEnabled(true);
    host.play({{0.2, UITouchPhaseBegan, 1, 120, 120}});
    button->removeFromSuperview();
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "cancel"}));
    EXPECT_FALSE(button->isHighlighted());
}

// Only the touch-down action is removed; the same log's upInside action still runs.
TEST_F(ButtonFixture, RemovedTargetsAreNotCalled) {
    button->removeTarget(&log, UIControlEventTouchDown);
    host.play({{0.0, UITouchPhaseBegan, 1, 120, 120}, {0.1, UITouchPhaseEnded, 1, 120, 120}});
    EXPECT_EQ(log.events, (std::vector<std::string>{"upInside"}));
}

// At 0.1 s the 0.15 s press has not begun and the button has only seen down. At 0.16 s the press
// begins and the button is cancelled, so lifting the finger ends the press without an upInside.
// The later 0.05 s tap is shorter than the minimum duration, so the press never begins and the
// button takes it.
TEST_F(ButtonFixture, LongPressIsRecognisedOnceAndCancelsTheButton) {
    auto press = std::make_shared<UILongPressGestureRecognizer>();
    press->setMinimumPressDuration(0.15);
    std::vector<UIGestureRecognizerState> states;
    press->addTarget(this, [&](UIGestureRecognizer* g) { states.push_back(g->state()); });
    button->addGestureRecognizer(press);
    host.play({{0.0, UITouchPhaseBegan, 1, 120, 120}});
    host.advance(0.1);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(log.events, (std::vector<std::string>{"down"}));
    host.advance(0.06);  // 0.16 s held
    EXPECT_EQ(states, (std::vector<UIGestureRecognizerState>{UIGestureRecognizerStateBegan}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "cancel"}));
    host.advance(1.0);
    host.play({{1.3, UITouchPhaseEnded, 1, 120, 120}});
    EXPECT_EQ(states, (std::vector<UIGestureRecognizerState>{UIGestureRecognizerStateBegan,
                                                             UIGestureRecognizerStateEnded}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "cancel"}));  // no up-inside after the press
    // A short tap afterwards is the button's again.
    host.play({{2.0, UITouchPhaseBegan, 1, 120, 120}, {2.05, UITouchPhaseEnded, 1, 120, 120}});
    EXPECT_EQ(log.events.back(), "upInside");
    EXPECT_EQ(states.size(), 2u);
}

// The 15-point move at 0.05 s, before the press could begin, fails it for good, so waiting 0.5 s
// fires nothing. The button still tracks the touch, and (135, 120) is inside it.
TEST_F(ButtonFixture, MovingTooFarFailsTheLongPress) {
    auto press = std::make_shared<UILongPressGestureRecognizer>();
    press->setMinimumPressDuration(0.15);
    int actions = 0;
    press->addTarget(this, [&](UIGestureRecognizer*) { ++actions; });
    button->addGestureRecognizer(press);
    host.play({{0.0, UITouchPhaseBegan, 1, 120, 120}, {0.05, UITouchPhaseMoved, 1, 135, 120}});
    host.advance(0.5);
    EXPECT_EQ(actions, 0);
    host.play({{0.6, UITouchPhaseEnded, 1, 135, 120}});
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "upInside"}));
}

// A 2-point move stays under the pan's 10-point start, so the tap fires and the pan never begins.
// In the drag the first move is 20 points, which begins the pan and fails the tap. Translation is
// 90 - 50 = 40. The second 1.1 s sample has no elapsed time, so speed comes from the last step: 10
// points in 0.1 s, 100 points per second.
TEST(Gestures, TapAndPanOnAView) {
    HeadlessHost host;
    auto v = std::make_shared<UIView>(CGRectMake(0, 0, 300, 300));
    host.window()->addSubview(v);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    auto pan = std::make_shared<UIPanGestureRecognizer>();
    int taps = 0;
    std::vector<UIGestureRecognizerState> panStates;
    CGPoint translation{}, velocity{};
    tap->addTarget(nullptr, [&](UIGestureRecognizer*) { ++taps; });
    pan->addTarget(nullptr, [&](UIGestureRecognizer* g) {
        panStates.push_back(g->state());
        translation = pan->translationInView(v.get());
        velocity = pan->velocityInView(v.get());
    });
    v->addGestureRecognizer(tap);
    v->addGestureRecognizer(pan);
    host.play({{0.0, UITouchPhaseBegan, 1, 50, 50}, {0.1, UITouchPhaseEnded, 1, 52, 50}});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(panStates.empty());
    // A drag: the pan begins after 10 points and the tap fails.
    host.play({{1.0, UITouchPhaseBegan, 1, 50, 50},
               {1.1, UITouchPhaseMoved, 1, 70, 50},
               {1.1, UITouchPhaseMoved, 1, 80, 50},  // dt = 0: no speed from it, no crash
               {1.2, UITouchPhaseMoved, 1, 90, 50},
               {1.3, UITouchPhaseEnded, 1, 90, 50}});
    EXPECT_EQ(taps, 1);
    ASSERT_GE(panStates.size(), 3u);
    EXPECT_EQ(panStates.front(), UIGestureRecognizerStateBegan);
    EXPECT_EQ(panStates.back(), UIGestureRecognizerStateEnded);
    EXPECT_NEAR(translation.x, 40, 1e-9);
    EXPECT_TRUE(std::isfinite(velocity.x));
    EXPECT_NEAR(velocity.x, 100, 1e-6);  // the last 10 points in 0.1 s
}

}  // namespace

namespace {

// After tap.reset and close.reset, the panel's shared_ptr and the window's subview list are the
// only owners, and the action drops both on touch-down, in the middle of the touch. The touch must
// then end without reaching freed views, leaving the panel gone and no touch tracked.
// setCancelsTouchesInView(false) lets the button see the touch while the tap recognizer is also on
// it.
TEST(Controls, AnActionMayDestroyItsOwnViewTree) {
    HeadlessHost host;
    auto panel = std::make_shared<UIView>(CGRectMake(0, 0, 200, 200));
    auto close = UIButton::buttonWithType(UIButtonTypeSystem);
    close->setFrame(CGRectMake(10, 10, 50, 30));
    panel->addSubview(close);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->setCancelsTouchesInView(false);
    int taps = 0;
    tap->addTarget(nullptr, [&](UIGestureRecognizer*) { ++taps; });
    panel->addGestureRecognizer(tap);
    tap.reset();
    host.window()->addSubview(panel);
    std::weak_ptr<UIView> watch = panel;
    close->addTarget(
        nullptr,
        [&](UIControl*) {
            panel->removeFromSuperview();
            panel.reset();  // the last owner: the panel, its recognizer and the button go
        },
        UIControlEventTouchDown);
    close.reset();
    host.play({{0.0, UITouchPhaseBegan, 1, 20, 20}, {0.05, UITouchPhaseEnded, 1, 20, 20}});
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(host.window()->activeTouchCount(), 0u);
}

}  // namespace

namespace {

// The switch keeps its own 51 by 31 size whatever frame it is given, so it spans x 10 to 61 and y
// 10 to 41, and (30, 25) is inside. setOn in code changes the state without a valueChanged. A tap
// on the disabled switch changes nothing.
TEST(Switch, TapFlipsItWithAnEventSetOnDoesNot) {
    HeadlessHost host;
    auto sw = std::make_shared<UISwitch>(CGRectMake(10, 10, 200, 100));
    EXPECT_EQ(sw->frame().size, (CGSize{51, 31}));
    int changes = 0;
    sw->addTarget(
        nullptr, [&](UIControl*) { ++changes; }, UIControlEventValueChanged);
    host.window()->addSubview(sw);
    host.tap({30, 25});
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(changes, 1);
    sw->setOn(false);
    EXPECT_EQ(changes, 1);
    sw->setEnabled(false);
    host.tap({30, 25});
    EXPECT_FALSE(sw->isOn());
}

// Three segments share 300 points, 100 each, so x 150 is segment 1 and x 250 segment 2. Tapping
// the selected segment again sends nothing, and the disabled segment ignores the tap, so only one
// change is logged. An index past the last segment gives UISegmentedControlNoSegment.
TEST(SegmentedControl, ATapOnAnotherSegmentSelectsIt) {
    HeadlessHost host;
    auto seg = std::make_shared<UISegmentedControl>(std::vector<std::string>{"Level", "Coarse", "Fine"});
    seg->setFrame(CGRectMake(0, 0, 300, 29));
    seg->setSelectedSegmentIndex(0);
    std::vector<int> chosen;
    seg->addTarget(
        nullptr,
        [&](UIControl* c) { chosen.push_back(static_cast<UISegmentedControl*>(c)->selectedSegmentIndex()); },
        UIControlEventValueChanged);
    host.window()->addSubview(seg);
    host.tap({150, 15});
    host.tap({150, 15});  // the same segment again: nothing
    seg->setEnabledForSegmentAtIndex(false, 2);
    host.tap({250, 15});
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(seg->selectedSegmentIndex(), 1);
    seg->setSelectedSegmentIndex(3);  // past the end: none
    EXPECT_EQ(seg->selectedSegmentIndex(), UISegmentedControlNoSegment);
    seg->setTitleTextAttributes({UIFont::fontWithName("Roboto-Regular", 12), UIColor(), 0},
                                UIControlStateNormal);
    EXPECT_EQ(seg->titleTextAttributesForState(UIControlStateNormal).font.pointSize(), 12);
}

// Dark glass: the red channel stays below 0.2, and alpha lies strictly between 0.5 and 1, so the
// panel is neither clear nor opaque. The blur radius is the class constant, and the content view
// fills the bounds.
TEST(VisualEffectView, DarkBlurIsFrostedDarkGlass) {
    UIVisualEffectView panel(UIBlurEffect::effectWithStyle(UIBlurEffectStyleDark));
    panel.setFrame(CGRectMake(0, 0, 300, 80));
    EXPECT_LT(panel.backgroundColor().red(), 0.2);
    // A shade of what is behind comes through, blurred: never its texts, sharp, across the panel's own.
    EXPECT_GT(panel.backgroundColor().alpha(), 0.5);
    EXPECT_LT(panel.backgroundColor().alpha(), 1);
    EXPECT_EQ(panel.layer()->backdropBlurRadius(), UIVisualEffectView::kBlurRadius);
    EXPECT_EQ(panel.contentView()->frame(), panel.bounds());
}

}  // namespace
