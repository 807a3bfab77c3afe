#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "ui/kit/VMXMultiDragView.h"

namespace vx {
namespace {

// A drag editor that records its hooks and clamps both members to 0..limit.
class ProbeEditor : public VMXMultiDragView {
  public:
    using VMXMultiDragView::VMXMultiDragView;
    struct Stored {
        int point;
        IntPair value;
    };
    void setTargetIndex(int point) override {
        VMXMultiDragView::setTargetIndex(point);
        taken.push_back(point);
    }
    IntPair getPointValue(int point) override { return values[static_cast<size_t>(point)]; }
    FloatPair clipPointValue(int, FloatPair v) override {
        return {std::clamp(v.first, 0.0f, limit), std::clamp(v.second, 0.0f, limit)};
    }
    void setPointValue(int point, IntPair value) override {
        values[static_cast<size_t>(point)] = value;
        stored.push_back({point, value});
    }
    void endPointDrag(int point) override { ended.push_back(point); }

    std::vector<IntPair> values = std::vector<IntPair>(4, IntPair{50, 50});
    float limit = 1000;
    std::vector<int> taken, ended;
    std::vector<Stored> stored;
};

// Takes the touches that fall through the editors.
class Backdrop : public UIView {
  public:
    using UIView::UIView;
    void touchesBegan(const UITouchSet&, UIEvent*) override { ++touches; }
    int touches = 0;
};

// An editor of 400 x 400 at (100, 100) over a backdrop; points are given in the editor's coordinates.
struct MultiDragTest : ::testing::Test {
    static constexpr double kOrigin = 100;
    HeadlessHost host;
    std::shared_ptr<Backdrop> backdrop = std::make_shared<Backdrop>(CGRectMake(0, 0, 1024, 768));
    std::shared_ptr<ProbeEditor> editor =
        std::make_shared<ProbeEditor>(CGRectMake(kOrigin, kOrigin, 400, 400));
    double time = 1;

    void SetUp() override {
        host.window()->addSubview(backdrop);
        host.window()->addSubview(editor);
    }
    void place(ProbeEditor& e, const std::vector<CGPoint>& points) {
        e.setTargetCount(static_cast<int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i) e.setLocation(static_cast<int>(i), points[i]);
    }
    void touch(UITouchPhase phase, double x, double y) {
        host.inject({time, phase, 1, kOrigin + x, kOrigin + y});
    }
    // One finger: down at (x, y), then moves by (dx, dy) each `dt` seconds later, then up.
    void drag(double x, double y, const std::vector<CGPoint>& steps, double dt, bool cancel = false) {
        touch(UITouchPhaseBegan, x, y);
        for (CGPoint d : steps) {
            time += dt;
            x += d.x;
            y += d.y;
            touch(UITouchPhaseMoved, x, y);
        }
        time += 0.1;
        touch(cancel ? UITouchPhaseCancelled : UITouchPhaseEnded, x, y);
        time += 1;
    }
};

TEST_F(MultiDragTest, ATouchTakesTheFirstPointOfTheOrderWithinEachRadius) {
    struct Case {
        const char* what;
        std::vector<CGPoint> points;
        std::vector<int> order;  // empty: the identity order
        int taken;               // -1: the touch falls through to the backdrop
    } cases[] = {
        // At (200, 200): point 2 is 10 pt away and point 0 only 5, but 2 comes first in the order.
        {"order (2, 0, 1)", {{205, 200}, {300, 300}, {210, 200}}, {2, 0, 1}, 2},
        // Nothing within 16: the second pass takes the first point within 64, not the nearest.
        {"identity order, 30 and 20 pt", {{120, 120}, {230, 200}, {280, 280}, {200, 220}}, {}, 1},
        {"70 pt from every point", {{270, 200}, {200, 130}, {130, 200}}, {}, -1},
        {"16 pt is outside the priority radius", {{216, 200}, {200, 210}}, {}, 1},
        {"no points at all", {}, {}, -1},
    };
    for (const auto& c : cases) {
        place(*editor, c.points);
        if (!c.order.empty()) editor->setPriorityOrder(c.order);
        editor->taken.clear();
        backdrop->touches = 0;
        drag(200, 200, {}, 0);
        if (c.taken < 0) {
            EXPECT_TRUE(editor->taken.empty()) << c.what;
            EXPECT_EQ(backdrop->touches, 1) << c.what;
        } else {
            ASSERT_EQ(editor->taken.size(), 1u) << c.what;
            EXPECT_EQ(editor->taken[0], c.taken) << c.what;
            EXPECT_EQ(editor->targetIndex(), c.taken) << c.what;
            EXPECT_EQ(backdrop->touches, 0) << c.what;
        }
    }
}

TEST_F(MultiDragTest, AFriendsPointWinsUnlessAnOwnPointIsWithinSixteen) {
    // The friend lies under the editor at the same frame, with a point 10 pt from the touch at (200, 200).
    auto friendEditor = std::make_shared<ProbeEditor>(CGRectMake(kOrigin, kOrigin, 400, 400));
    host.window()->insertSubviewBelowSubview(friendEditor, editor.get());
    place(*friendEditor, {{210, 200}});
    editor->setFriendView(friendEditor);

    place(*editor, {{240, 200}});  // own point 40 pt away: the friend takes the touch
    drag(200, 200, {}, 0);
    EXPECT_TRUE(editor->taken.empty());
    EXPECT_EQ(friendEditor->taken, std::vector<int>{0});

    place(*editor, {{188, 200}});  // own point 12 pt away: the editor keeps it
    drag(200, 200, {}, 0);
    EXPECT_EQ(editor->taken, std::vector<int>{0});
    EXPECT_EQ(friendEditor->taken.size(), 1u);
    EXPECT_EQ(editor->friendView(), friendEditor.get());
}

TEST_F(MultiDragTest, TheValueGrowsWithTheSquareOfTheFingersSpeed) {
    struct Case {
        double distance, seconds, expected;
    } cases[] = {
        {1, 1.0 / 60, 0.1435}, {3, 1.0 / 60, 1.2914}, {10, 1.0 / 60, 14.349}, {1, 1.0 / 120, 0.5740}};
    place(*editor, {{200, 200}});
    // Each drag starts from (50, 50); rightwards raises first, upwards second, by the same amount.
    auto dragFromMiddle = [&](CGPoint step, double seconds) {
        editor->values[0] = {50, 50};
        drag(200, 200, {step}, seconds);
        return FloatPair{editor->fValue().first - 50, editor->fValue().second - 50};
    };
    for (const auto& c : cases) {
        const double d = c.distance;
        const FloatPair right = dragFromMiddle({d, 0}, c.seconds);
        EXPECT_NEAR(right.first, c.expected, 0.002) << d << " pt in " << c.seconds;
        EXPECT_FLOAT_EQ(right.second, 0);
        const FloatPair up = dragFromMiddle({0, -d}, c.seconds);
        EXPECT_FLOAT_EQ(up.first, 0);
        EXPECT_NEAR(up.second, c.expected, 0.002) << d << " pt in " << c.seconds;
        const FloatPair leftDown = dragFromMiddle({-d, d}, c.seconds);
        EXPECT_NEAR(leftDown.first, -c.expected, 0.002);
        EXPECT_NEAR(leftDown.second, -c.expected, 0.002);
    }
}

TEST_F(MultiDragTest, OnlyAChangedRoundedPairIsStored) {
    place(*editor, {{200, 200}});
    // Four slow steps of 1 pt each add 0.1435: 50.14, 50.29, 50.43 round to 50; 50.57 rounds to 51.
    drag(200, 200, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 1.0 / 60);
    ASSERT_EQ(editor->stored.size(), 1u);
    EXPECT_EQ(editor->stored[0].value, (IntPair{51, 50}));
    EXPECT_NEAR(editor->fValue().first, 50.574, 0.002);
    // A finger that does not move sends nothing.
    editor->stored.clear();
    drag(200, 200, {{0, 0}, {0, 0}}, 0.05);
    EXPECT_TRUE(editor->stored.empty());
}

TEST_F(MultiDragTest, AMoveWithoutTimeSinceTheLastChangesNothing) {
    place(*editor, {{200, 200}});
    touch(UITouchPhaseBegan, 200, 200);
    time += 1.0 / 60;
    touch(UITouchPhaseMoved, 210, 200);  // +14.35
    const FloatPair after = editor->fValue();
    const CGPoint point = editor->lastTrackPoint();
    touch(UITouchPhaseMoved, 260, 150);  // same time stamp
    EXPECT_EQ(editor->fValue(), after);
    EXPECT_EQ(editor->lastTrackPoint(), point);
    EXPECT_EQ(editor->stored.size(), 1u);
    time += 1.0 / 60;  // measured from the last used event: 10 pt more
    touch(UITouchPhaseMoved, 220, 200);
    EXPECT_NEAR(editor->fValue().first, after.first + 14.349f, 0.01);
    touch(UITouchPhaseEnded, 220, 200);
}

TEST_F(MultiDragTest, TheClampedAccumulatorLeavesALimitAtOnce) {
    place(*editor, {{200, 200}});
    editor->limit = 60;
    editor->values[0] = {50, 50};
    touch(UITouchPhaseBegan, 200, 200);
    time += 1.0 / 60;
    touch(UITouchPhaseMoved, 220, 200);  // +57: held at 60
    EXPECT_FLOAT_EQ(editor->fValue().first, 60);
    time += 1.0 / 60;
    touch(UITouchPhaseMoved, 218, 200);  // back 2 pt: 60 - 0.57
    EXPECT_NEAR(editor->fValue().first, 59.43, 0.01);
    EXPECT_EQ(editor->values[0].first, 59);
    touch(UITouchPhaseEnded, 218, 200);
}

TEST_F(MultiDragTest, EndedAndCancelledTouchesEndTheDragAndKeepTheTarget) {
    place(*editor, {{100, 100}, {300, 300}});
    drag(300, 300, {{5, 0}}, 0.02);
    drag(300, 300, {{5, 0}}, 0.02, true);
    EXPECT_EQ(editor->ended, (std::vector<int>{1, 1}));
    EXPECT_EQ(editor->targetIndex(), 1);
}

TEST_F(MultiDragTest, SetTargetCountRestoresTheIdentityOrder) {
    editor->setTargetCount(3);
    editor->setPriorityOrder({2, 1, 0});
    EXPECT_EQ(editor->orders(), (std::vector<int>{2, 1, 0}));
    editor->setTargetCount(4);
    EXPECT_EQ(editor->orders(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(editor->locations().size(), 4u);
    EXPECT_EQ(editor->getLocation(3), (CGPoint{0, 0}));
    // A fresh editor: no points, no target, the published radii.
    ProbeEditor fresh(CGRectMake(0, 0, 10, 10));
    EXPECT_EQ(fresh.targetCount(), 0);
    EXPECT_EQ(fresh.targetIndex(), -1);
    EXPECT_FLOAT_EQ(fresh.priorityRadius(), 16);
    EXPECT_FLOAT_EQ(fresh.hitRadius(), 64);
    EXPECT_FLOAT_EQ(fresh.getHorizontalTouchSensitivity(), 0.8838835f);
}

}  // namespace
}  // namespace vx
