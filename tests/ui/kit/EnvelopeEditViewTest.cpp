/*
 * Tests VMXEnvelopeEditView: its defaults, how time and level map to points, the five modes'
 * buttons and slots, the drawn path, selection order, drags that edit a point and show a tooltip
 * bubble, resizing and animated changes. The fixture sets the ranges and per-point limits first,
 * then writes the times and levels without animation, and attaches the Recorder last. Helpers turn
 * a point's button centre into touches injected into the window. pathPoints reads the leading
 * polyline of the value path, so tests can compare vertices directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {
namespace {

// Logs every delegate call as text in order, so a test can compare the whole sequence a gesture
// produced.
class Recorder : public VMXEnvelopeEditViewDelegate {
  public:
    void pointChanged(VMXEnvelopeEditView*) override { log.push_back("point"); }
    void timeChanged(VMXEnvelopeEditView*, int p) override { log.push_back("time " + std::to_string(p)); }
    void levelChanged(VMXEnvelopeEditView*, int p) override { log.push_back("level " + std::to_string(p)); }
    std::vector<std::string> log;
};

// An amplifier-style editor of 216 x 116 at (100, 200): range 0..99, every point limited to 0..99.
struct EnvelopeTest : ::testing::Test {
    // The editor's origin in the window; it is added to view coordinates to place injected
    // touches.
    static constexpr double kX = 100, kY = 200;
    HeadlessHost host;
    std::shared_ptr<VMXEnvelopeEditView> env =
        std::make_shared<VMXEnvelopeEditView>(CGRectMake(kX, kY, 216, 116));
    Recorder recorder;
    double time = 1;

    void SetUp() override {
        host.window()->addSubview(env);
        env->setMinLevel(0);
        env->setMaxLevel(99);
        for (int p = 0; p < 5; ++p) {
            env->setEnvelopeMinLevel(p, 0);
            env->setEnvelopeMaxLevel(p, 99);
        }
        const int times[] = {0, 20, 30, 40, 50}, levels[] = {0, 99, 60, 40, 0};
        for (int p = 0; p < 5; ++p) {
            // The false argument writes without animation, which the animation test shows leaves
            // no animation on the path.
            env->setEnvelopeTime(p, times[p], false);
            env->setEnvelopeLevel(p, levels[p], false);
        }
        // The delegate is attached only after the setup writes, so whatever they report reaches no
        // recorder.
        env->setDelegate(&recorder);
    }
    // Redraws right after the mode change so the path and buttons match the new mode before a test
    // reads them.
    void useMode(int mode) {
        env->setMode(mode);
        env->updateUI(true);
    }
    CGPoint centre(int point) const {
        const CGRect f = env->getEnvelopeLabel(point)->frame();
        return {CGRectGetMidX(f), CGRectGetMidY(f)};
    }
    void touch(UITouchPhase phase, CGPoint p) { host.inject({time, phase, 1, kX + p.x, kY + p.y}); }
    // A finger on a point's button, one move by (dx, dy) in 1/60 s, and (unless `hold`) lifted.
    void drag(int point, double dx, double dy, bool hold = false) {
        CGPoint p = centre(point);
        touch(UITouchPhaseBegan, p);
        // The drag test relies on this 1/60 s step: a 10-point move in it changes the value by 14.
        time += 1.0 / 60;
        p.x += dx;
        p.y += dy;
        touch(UITouchPhaseMoved, p);
        // With hold, the finger stays down so the test can keep moving it and inspect the bubble
        // while it shows.
        if (hold) return;
        time += 0.1;
        touch(UITouchPhaseEnded, p);
        // A second's pause after the lift keeps the next gesture apart from this one.
        time += 1;
    }
    std::vector<CGPoint> pathPoints(const UIBezierPath& path) const {
        std::vector<CGPoint> out;
        for (const auto& e : path.elements()) {
            // Stops at Close so the closing segment of the fill is not listed as a vertex.
            if (e.kind == PathElement::Close) break;
            if (e.kind == PathElement::MoveTo && !out.empty()) break;  // the marker squares follow
            out.push_back(e.points[0]);
        }
        return out;
    }
};

TEST_F(EnvelopeTest, CreatedWithFiveButtonsAndUnsetValues) {
    auto fresh = std::make_shared<VMXEnvelopeEditView>(CGRectMake(0, 0, 216, 116));
    EXPECT_EQ(fresh->mode(), 0);
    EXPECT_EQ(fresh->point(), -1);
    // Four targets match mode 0, whose slots are points 1 to 4.
    EXPECT_EQ(fresh->targetCount(), 4);
    EXPECT_EQ(fresh->minLevel(), -64);
    EXPECT_EQ(fresh->maxLevel(), 63);
    // A fresh editor asks to be drawn until its first updateUI.
    EXPECT_TRUE(fresh->renderRequest());
    EXPECT_EQ(fresh->times(), (VMXEnvelopeEditView::Values{-1, -1, -1, -1, -1}));
    EXPECT_EQ(fresh->levels(), (VMXEnvelopeEditView::Values{-1, -1, -1, -1, -1}));
    EXPECT_EQ(fresh->maxTimes(), (VMXEnvelopeEditView::Values{0, 99, 99, 99, 99}));
    EXPECT_EQ(fresh->minLevels(), (VMXEnvelopeEditView::Values{-64, -64, -64, -64, -64}));
    EXPECT_EQ(fresh->maxLevels(), (VMXEnvelopeEditView::Values{63, 63, 63, 63, 63}));
    EXPECT_EQ(fresh->backgroundColor(), VMXUIFactory::buttonBackgroundColor());
    const char* texts[] = {"S", "A", "D", "S", "R"};
    for (int p = 0; p < 5; ++p) {
        VMXToggleButton* b = fresh->getEnvelopeLabel(p);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->label()->text(), texts[p]);
        EXPECT_FALSE(b->isUserInteractionEnabled());
        EXPECT_EQ(b->superview(), fresh.get());
    }
    EXPECT_EQ(fresh->getEnvelopeLabel(5), nullptr);
    EXPECT_EQ(fresh->getEnvelopeLabel(-1), nullptr);
    EXPECT_EQ(fresh->tooltipView(), nullptr);
    // Drawn with all times and levels at -1 until the owner writes values.
    fresh->updateUI(false);
    EXPECT_FALSE(fresh->renderRequest());
    EXPECT_FALSE(fresh->valueCircle()->path().isEmpty());
}

// In mode 3 the graph keeps 8-point margins. x = 8 + 200 T / 400, so timeX(100) = 58. y maps level
// 0..99 to 108..8.
TEST_F(EnvelopeTest, TimesAndLevelsMapToWholePoints) {
    useMode(3);
    EXPECT_EQ(env->getWholeTime(), 400);
    EXPECT_DOUBLE_EQ(env->timeX(100), 58);
    EXPECT_DOUBLE_EQ(env->levelY(99), 8);
    EXPECT_DOUBLE_EQ(env->timeX(0), 8);
    EXPECT_DOUBLE_EQ(env->levelY(0), 108);
    EXPECT_DOUBLE_EQ(env->levelY(50), 57);  // 108 - 100 x 50 / 99 = 57.49, truncated
    env->setEnvelopeTime(1, 100, false);
    env->updateUI(false);
    // The 16 x 16 buttons are centred on their vertices: attack at (58, 8) gives an origin of (50,
    // 0), and the start at (8, 108) gives (0, 100).
    EXPECT_EQ(env->attackLabel()->frame(), CGRectMake(50, 0, 16, 16));
    EXPECT_EQ(env->startLabel()->frame(), CGRectMake(0, 100, 16, 16));
    EXPECT_EQ(env->getLocation(1), (CGPoint{58, 8}));
    // A range of zero puts every level on the bottom line.
    env->setMaxLevel(0);
    EXPECT_DOUBLE_EQ(env->levelY(99), 108);
    EXPECT_DOUBLE_EQ(env->levelY(-20), 108);
}

// For each mode the table lists the whole time, the number of slots, the texts of the start and
// decay buttons, which buttons are hidden, and which point fills each slot.
TEST_F(EnvelopeTest, EachModeHasItsWholeTimePointsAndButtons) {
    struct Case {
        int mode, wholeTime, count;
        const char *startText, *decayText;
        bool hidden[5];
        std::vector<int> slots;
    } cases[] = {
        {0, 400, 4, "S", "D", {true, false, false, false, false}, {1, 2, 3, 4}},
        {1, 400, 4, "S", "D", {false, false, false, true, false}, {0, 1, 2, 4}},
        {2, 100, 2, "A", "T", {false, true, false, true, true}, {0, 2}},
        {3, 400, 5, "S", "D", {false, false, false, false, false}, {0, 1, 2, 3, 4}},
        {4, 400, 5, "S", "D", {false, false, false, false, false}, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        env->setMode(c.mode);
        env->updateUI(false);
        EXPECT_EQ(env->getWholeTime(), c.wholeTime) << c.mode;
        EXPECT_EQ(env->targetCount(), c.count) << c.mode;
        EXPECT_EQ(env->startLabel()->label()->text(), c.startText) << c.mode;
        EXPECT_EQ(env->decayLabel()->label()->text(), c.decayText) << c.mode;
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(env->getEnvelopeLabel(p)->isHidden(), c.hidden[p]) << c.mode << "/" << p;
        for (int s = 0; s < c.count; ++s) {
            const int p = c.slots[static_cast<size_t>(s)];
            EXPECT_EQ(env->pointOfSlot(s), p);
            EXPECT_EQ(env->getLocation(s), centre(p)) << c.mode << "/" << s;
        }
    }
    // The whole time follows the limits: modes 0 and 1 count attack, decay and release only.
    env->setMaxTimes({0, 50, 99, 10, 99});
    env->setMode(0);
    EXPECT_EQ(env->getWholeTime(), 50 + 99 + 99 + 103);
    env->setMode(4);
    EXPECT_EQ(env->getWholeTime(), 50 + 99 + 10 + 99 + 4);
    env->setMode(7);  // refused
    // The refused mode leaves mode 4 and its five targets in place.
    EXPECT_EQ(env->mode(), 4);
    EXPECT_EQ(env->targetCount(), 5);
}

TEST_F(EnvelopeTest, ThePathRunsThroughTheModesVertices) {
    // Times 0/20/30/40/50 and levels 0/99/60/40/0 on a 216 x 116 graph: x = 8 + T / 2 (E 400), and
    // y = 108 - 100 L / 99 truncated.
    auto x = [](double t) { return std::trunc(8 + 200 * t / 400); };
    // The levels come from y = 108 - 100 L / 99 truncated: 60 gives 47.39, so 47; 40 gives 67.59,
    // so 67.
    const double y0 = 108, y99 = 8, y60 = 47, y40 = 67;
    struct Case {
        int mode;
        std::vector<CGPoint> points;
    } cases[] = {
        {0, {{8, y0}, {x(20), y99}, {x(50), y60}, {x(90), y40}, {x(189), y40}, {x(239), y0}, {208, y0}}},
        {1, {{8, y0}, {x(0), y0}, {x(20), y99}, {x(50), y0}, {x(149), y0}, {x(199), y0}, {208, y0}}},
        {3, {{8, y0}, {x(0), y0}, {x(20), y99}, {x(50), y60}, {x(90), y40}, {x(140), y0}, {208, y0}}},
    };
    for (const auto& c : cases) {
        useMode(c.mode);
        EXPECT_EQ(pathPoints(env->valueCircle()->path()), c.points) << c.mode;
    }
    // Mode 4 keeps the release level and closes down the right edge; mode 2 ramps to level 0 at time T.
    env->setEnvelopeLevel(4, 99, false);
    useMode(4);
    const auto four = pathPoints(env->valueCircle()->path());
    ASSERT_EQ(four.size(), 8u);
    // With the release level at 99, the last vertex stays at height 8 at time 140 and the path
    // then runs to the right edge before dropping to the bottom.
    EXPECT_EQ(four[5], (CGPoint{x(140), y99}));
    EXPECT_EQ(four[6], (CGPoint{208, y99}));
    EXPECT_EQ(four[7], (CGPoint{208, y0}));
    useMode(2);  // E = 100: x = 8 + 2 T
    EXPECT_EQ(pathPoints(env->valueCircle()->path()),
              (std::vector<CGPoint>{{8, y0}, {8, y0}, {8 + 2 * 30, y0}, {208, y0}}));
    // Stroke and fill of the theme.
    EXPECT_DOUBLE_EQ(env->valueCircle()->lineWidth(), 2);
    EXPECT_EQ(env->valueCircle()->strokeColor(), VMXUIFactory::activeColor());
    EXPECT_NEAR(env->valueCircle()->fillColor().alpha(), 0.6, 1e-6);
}

// Pages give the editor its frame in their layout, after its values: a new size alone moves the buttons
// and redraws the path, and both stay on the same vertices.
TEST_F(EnvelopeTest, ANewSizeRedrawsThePathAndMovesTheButtonsToItsVertices) {
    useMode(3);
    env->setFrame(CGRectMake(kX, kY, 416, 216));
    host.window()->layoutIfNeeded();
    // x = 8 + 400 T / 400, y = 208 - 200 L / 99 truncated.
    const std::vector<CGPoint> path = pathPoints(env->valueCircle()->path());
    ASSERT_EQ(path.size(), 7u);
    EXPECT_EQ(path[2], (CGPoint{28, 8}));   // the attack: time 20, level 99
    EXPECT_EQ(path[3], (CGPoint{58, 86}));  // the decay: time 50, level 60
    EXPECT_EQ(path[6], (CGPoint{408, 208}));
    // After the resize the buttons sit on the new vertices, not on the old ones.
    EXPECT_EQ(centre(1), path[2]);
    EXPECT_EQ(centre(2), path[3]);
}

// orders() holds slot indices with the selected point's slot first. In mode 0, point 2 is slot 1,
// giving {1, 0, 2, 3}. In mode 1, point 3 has no slot, so the order stays unchanged.
TEST_F(EnvelopeTest, SelectingAPointLightsItPutsItOnTopAndFirst) {
    struct Case {
        int mode, point;
        std::vector<int> order;
    } cases[] = {{4, 3, {3, 0, 1, 2, 4}}, {4, 4, {4, 0, 1, 2, 3}}, {0, 2, {1, 0, 2, 3}},
                 {2, 2, {1, 0}},          {1, 3, {0, 1, 2, 3}},    {3, -1, {0, 1, 2, 3, 4}}};
    for (const auto& c : cases) {
        useMode(c.mode);
        recorder.log.clear();
        env->setPoint(c.point);
        EXPECT_EQ(env->orders(), c.order) << c.mode << "/" << c.point;
        // Each setPoint reports exactly one "point", even when the point has no slot in the mode.
        EXPECT_EQ(recorder.log, std::vector<std::string>{"point"});
        for (int p = 0; p < 5; ++p) EXPECT_EQ(env->getEnvelopeLabel(p)->isOn(), p == c.point);
        if (c.point >= 0) {
            // The selected button is the last subview, so it is drawn above the others.
            EXPECT_EQ(env->subviews().back().get(), env->getEnvelopeLabel(c.point));
        }
    }
    // Without a selection the start button lies on top, the release button lowest.
    EXPECT_EQ(env->subviews().back().get(), env->startLabel());
    // setMode with the current mode changes nothing, not even the order.
    env->setPoint(4);
    // The mode is already 3, so the order set by setPoint(4) survives.
    env->setMode(3);
    EXPECT_EQ(env->orders(), (std::vector<int>{4, 0, 1, 2, 3}));
}

TEST_F(EnvelopeTest, ADragChangesThePointsTimeAndLevelWithTheBubbleOverIt) {
    useMode(3);
    env->setPoint(0);
    recorder.log.clear();
    drag(1, 10, 0, true);  // the attack point: 10 pt right in 1/60 s adds 14 to its time
    // Time 20 plus 14 from the 10-point move gives 34; the level is unchanged.
    EXPECT_EQ(env->getEnvelopeTime(1), 34);
    EXPECT_EQ(env->getEnvelopeLevel(1), 99);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"point", "point", "time 1"}));
    EXPECT_EQ(env->point(), 1);
    EXPECT_EQ(env->orders().front(), 1);
    ASSERT_NE(env->tooltipView(), nullptr);
    VMXTooltipSubView* bubble = env->tooltipView()->currentView();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->descLabel()->text(), "ATTACK");
    EXPECT_EQ(bubble->valueLabel()->text(), "TIME:34, LVL:99");
    EXPECT_EQ(bubble->sender(), env->attackLabel());
    EXPECT_EQ(bubble->superview(), host.window());  // on the key window
    EXPECT_TRUE(bubble->isShowing());
    EXPECT_EQ(env->tooltipView()->textColor(), UIColor::whiteColor());
    // The path followed the time at once.
    EXPECT_FALSE(env->renderRequest());
    // Further right runs into the limit of 99; lifting the finger hides the bubble.
    time += 1.0 / 60;
    touch(UITouchPhaseMoved, {centre(1).x + 60, centre(1).y});
    // A 60-point move would go far past the limit, so the time stops at point 1's maximum of 99.
    EXPECT_EQ(env->getEnvelopeTime(1), 99);
    touch(UITouchPhaseEnded, {centre(1).x + 60, centre(1).y});
    EXPECT_FALSE(bubble->isShowing());
    // The target index keeps the dragged point after the finger lifts.
    EXPECT_EQ(env->targetIndex(), 1);
}

TEST_F(EnvelopeTest, ALevelOnlyDragLeavesThePathToTheOwner) {
    useMode(4);
    const UIBezierPath before = env->valueCircle()->path();
    recorder.log.clear();
    drag(2, 0, 10);  // the decay point, 10 pt down
    // 10 points down lowers the level by 14, from 60 to 46, while the time stays at 30.
    EXPECT_EQ(env->getEnvelopeLevel(2), 46);
    EXPECT_EQ(env->getEnvelopeTime(2), 30);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"point", "point", "level 2"}));
    // A level-only change only raises renderRequest; the path stays as it was until the owner
    // calls updateUI.
    EXPECT_TRUE(env->renderRequest());
    EXPECT_EQ(env->valueCircle()->path(), before);
    env->updateUI(false);  // what the owner does after writing the engine
    EXPECT_FALSE(env->renderRequest());
    EXPECT_NE(env->valueCircle()->path(), before);
}

TEST_F(EnvelopeTest, ThePitchRampsStartOnlyMovesUpAndItsTimePointKeepsLevelZero) {
    env->setMinLevel(-127);
    env->setMaxLevel(127);
    env->setEnvelopeMinLevel(0, -127);
    env->setEnvelopeMaxLevel(0, 127);
    env->setEnvelopeMinLevel(2, 0);
    env->setEnvelopeMaxLevel(2, 100);
    useMode(2);
    recorder.log.clear();
    // With the range at -127..127, 10 points up raises the start's level by 14, from 0 to 14,
    // while its time stays 0.
    drag(0, 10, -10);  // right and up: the start's time is held at 0..0, its level rises
    EXPECT_EQ(env->getEnvelopeTime(0), 0);
    EXPECT_EQ(env->getEnvelopeLevel(0), 14);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"point", "point", "level 0"}));
    EXPECT_EQ(env->tooltipView()->currentView()->valueLabel()->text(), "LVL:14");
    EXPECT_EQ(env->tooltipView()->currentView()->descLabel()->text(), "START");
    recorder.log.clear();
    const CGRect tBefore = env->decayLabel()->frame();
    drag(2, 0, -10);  // the "T" point upwards: its level changes, its drawn level stays 0
    EXPECT_EQ(env->getEnvelopeLevel(2), 74);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"point", "point", "level 2"}));
    env->updateUI(false);
    // The T button keeps its place, because its level is drawn at zero whatever its stored value.
    EXPECT_EQ(env->decayLabel()->frame(), tBefore);
    EXPECT_EQ(env->tooltipView()->currentView()->descLabel()->text(), "DECAY");
}

TEST_F(EnvelopeTest, TheAmplifiersReleaseIsDrawnAtZeroAndShowsOnlyItsTime) {
    useMode(3);
    const CGRect releaseBefore = env->releaseLabel()->frame();
    recorder.log.clear();
    drag(4, 0, -10);
    EXPECT_EQ(env->getEnvelopeLevel(4), 14);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"point", "point", "level 4"}));
    // The release bubble shows only the time, 50, although the drag raised the level from 0 to 14.
    EXPECT_EQ(env->tooltipView()->currentView()->valueLabel()->text(), "TIME:50");
    EXPECT_EQ(env->tooltipView()->currentView()->descLabel()->text(), "RELEASE");
    env->updateUI(false);
    EXPECT_EQ(env->releaseLabel()->frame(), releaseBefore);
}

TEST_F(EnvelopeTest, AnAnimatedChangeBlendsThePathOverPointThreeSeconds) {
    useMode(3);
    const double before = pathPoints(env->valueCircle()->path())[2].x;  // the attack vertex
    env->setEnvelopeTime(1, 120, true);
    const double after = pathPoints(env->valueCircle()->path())[2].x;
    // Attack time 120 puts its vertex at 8 + 200 x 120 / 400 = 68 in the model path at once.
    EXPECT_DOUBLE_EQ(after, 8 + 60);
    host.advance(0.15);
    // Halfway through the 0.3 s blend, the presented path's vertex lies strictly between the old
    // and new positions.
    const double mid = pathPoints(env->valueCircle()->presentation().path)[2].x;
    EXPECT_GT(mid, before + 1);
    EXPECT_LT(mid, after - 1);
    // 0.15 + 0.16 s passes the 0.3 s length, so the presented vertex has reached its end value.
    host.advance(0.16);
    EXPECT_DOUBLE_EQ(pathPoints(env->valueCircle()->presentation().path)[2].x, after);
    // Not animated: no animation at all; an unchanged value draws nothing new.
    env->setEnvelopeTime(1, 20, false);
    EXPECT_FALSE(env->valueCircle()->hasAnimations());
    env->updateUI(false);
    EXPECT_FALSE(env->renderRequest());
    // Writing the unchanged value with animation on still asks for no redraw.
    env->setEnvelopeTime(1, 20, true);
    EXPECT_FALSE(env->renderRequest());
}

}  // namespace
}  // namespace vx
