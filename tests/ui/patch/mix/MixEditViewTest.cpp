// The mix-envelope editor on its own: where values are drawn, what each mode shows, which point a touch
// takes and what a drag stores.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "ui/patch/mix/VMXMixEditView.h"

namespace vx {
namespace {

// Delegate that counts picks through pointChanged and logs the point index of each position change
// a drag reports.
struct Recorder : VMXMixEditViewDelegate {
    void pointChanged(VMXMixEditView*) override { ++picks; }
    void positionChanged(VMXMixEditView*, int point) override { moved.push_back(point); }
    int picks = 0;
    std::vector<int> moved;
};

// An editor in a tablet window at (100, 100), values 0..255, one value pair per point.
struct Editor {
    // Five points set to (0,0), (60,200), (128,128), (200,40) and (255,255) with point 0 selected.
    // The delegate is set last, so none of this setup reaches the recorder.
    explicit Editor(int mode, CGSize size = {300, 200}) {
        view = std::make_shared<VMXMixEditView>(CGRectMake(100, 100, size.width, size.height));
        host.window()->addSubview(view);
        view->setMaxX(255);
        view->setMaxY(255);
        view->setMode(mode);
        const int xs[] = {0, 60, 128, 200, 255}, ys[] = {0, 200, 128, 40, 255};
        for (int p = 0; p < 5; ++p) {
            view->setX(p, xs[p], false);
            view->setY(p, ys[p], false);
        }
        view->setPoint(0);
        view->updateUI();
        view->setDelegate(&recorder);
    }
    // Markers are 16 by 16, so +8 reaches the marker's centre and +100 converts from view to
    // window coordinates.
    CGPoint inWindow(int point) const {
        const CGRect f = view->marker(point)->frame();
        return CGPointMake(100 + f.origin.x + 8, 100 + f.origin.y + 8);
    }
    HeadlessHost host;
    std::shared_ptr<VMXMixEditView> view;
    Recorder recorder;
};

// For 300 by 200 and value (100, 37): x = trunc(8 + 284·100/255) = 119 and y = trunc(8 +
// 184·37/255) = 34, so the marker frame is (111, 26, 16, 16).
TEST(MixEditView, ValuesMapIntoTheFieldWithAnEightPointMargin) {
    struct Case {
        CGSize size;
        int x, y;
    } cases[] = {{{300, 200}, 0, 0}, {{300, 200}, 255, 255}, {{300, 200}, 100, 37}, {{217, 133}, 128, 201}};
    for (const Case& c : cases) {
        Editor e(2, c.size);
        e.view->setX(2, c.x, false);
        e.view->setY(2, c.y, false);
        e.view->updateUI();
        // The width is a double, so the product and the division by 255 stay in floating point
        // before trunc drops the fraction.
        const double x = std::trunc(8 + (c.size.width - 16) * c.x / 255);
        const double y = std::trunc(8 + (c.size.height - 16) * c.y / 255);
        EXPECT_EQ(e.view->marker(2)->frame(), CGRectMake(x - 8, y - 8, 16, 16)) << c.x << "," << c.y;
        EXPECT_EQ(e.view->getLocation(2), CGPointMake(x, y));
    }
}

TEST(MixEditView, ModeOneDrawsEveryPointAndDotOnTheMiddleLine) {
    Editor e(1);
    // 255/2 is integer division, giving 127; 8 + 184·127/255 = 99.6, truncated to 99, so markers
    // sit at y 91 and dots at y 94.
    const double middle = std::trunc(8 + (200 - 16) * (255 / 2) / 255.0);
    for (int p = 0; p < 5; ++p) EXPECT_EQ(e.view->marker(p)->frame().origin.y, middle - 8) << p;
    const CGRect box = e.view->pathLayer()->path().bounds();
    EXPECT_EQ(box.size.height, 0);  // a horizontal polyline
    EXPECT_EQ(box.origin.y, middle);
    e.view->setNumberOfAnimationPoints(2);
    e.view->refreshPoints({{10, 0}, {200, 255}});
    for (const auto& dot : e.view->points()) {
        EXPECT_FALSE(dot->isHidden());
        // Dots are 10 wide, so middle - 5 centres them on the line whatever y values (0 and 255)
        // were given.
        EXPECT_EQ(dot->frame().origin.y, middle - 5);
    }
}

TEST(MixEditView, ModeZeroShowsNothingAndTakesNoDrag) {
    // Starting in mode 2 with three dots, then switching to 0 shows the switch hides what was
    // already set up.
    Editor e(2);
    e.view->setNumberOfAnimationPoints(3);
    e.view->setMode(0);
    e.view->updateUI();
    e.view->refreshPoints({{1, 1}, {2, 2}, {3, 3}});
    EXPECT_TRUE(e.view->pathLayer()->path().isEmpty());
    for (int p = 0; p < 5; ++p) EXPECT_TRUE(e.view->marker(p)->isHidden());
    for (const auto& dot : e.view->points()) EXPECT_TRUE(dot->isHidden());
    EXPECT_EQ(e.view->targetCount(), 0);
    // (110, 110) is view point (10, 10), two points from point 0's centre at (8, 8), yet the drag
    // stores nothing.
    e.host.drag(CGPointMake(110, 110), CGPointMake(300, 250), 0.3);
    EXPECT_TRUE(e.recorder.moved.empty());
    EXPECT_EQ(e.view->getX(0), 0);
}

// orders() lists the selected point first, then the rest in ascending order.
TEST(MixEditView, SelectionPutsThePointFirstThenTheOthersAscending) {
    Editor e(2);
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4}, {1, 0, 2, 3, 4}, {2, 0, 1, 3, 4}, {3, 0, 1, 2, 4}, {4, 0, 1, 2, 3}};
    for (int p = 0; p < 5; ++p) {
        e.view->setPoint(p);
        EXPECT_EQ(e.view->orders(), orders[size_t(p)]) << p;
        for (int q = 0; q < 5; ++q) EXPECT_EQ(e.view->marker(q)->isOn(), q == p);
        // The selected marker on top, marker 0 above the other unselected ones.
        const auto& subviews = e.view->subviews();
        EXPECT_EQ(subviews.back().get(), e.view->marker(p));
        if (p != 0) {
            EXPECT_EQ(subviews[subviews.size() - 2].get(), e.view->marker(0));
        }
    }
    // Out-of-range selections (-1 and 5) fall back to the plain 0..4 order and light no marker.
    for (int other : {-1, 5}) {
        e.view->setPoint(other);
        EXPECT_EQ(e.view->orders(), orders[0]);
        for (int q = 0; q < 5; ++q) EXPECT_FALSE(e.view->marker(q)->isOn());
    }
}

// Point 3 already holds (200, 40), so setting those values with animation on adds no animation and
// leaves the path bounds unchanged.
TEST(MixEditView, SettingAValueItAlreadyHasNeitherRedrawsNorAnimates) {
    Editor e(2);
    const UIBezierPath before = e.view->pathLayer()->path();
    e.view->setX(3, 200, true);
    e.view->setY(3, 40, true);
    EXPECT_TRUE(e.view->pathLayer()->animationKeys().empty());
    EXPECT_EQ(e.view->pathLayer()->path().bounds(), before.bounds());
    e.view->setY(3, 41, true);  // a change animates the path on
    EXPECT_EQ(e.view->pathLayer()->animationKeys().size(), 1u);
}

// Starting from the centre (128, 128), a drag of 600 overshoots the field both ways; the values
// clamp at 255, then at 0 after the drag back of 900.
TEST(MixEditView, ADragPastTheEdgesStopsAtTheRangeLimits) {
    Editor e(2);
    e.view->setX(2, 128, false);
    e.view->setY(2, 128, false);
    e.view->updateUI();
    const CGPoint start = e.inWindow(2);
    e.host.drag(start, CGPointMake(start.x + 600, start.y + 600), 0.2, 20);  // right and down
    EXPECT_EQ(e.view->getX(2), 255);
    EXPECT_EQ(e.view->getY(2), 255);
    e.view->updateUI();
    const CGPoint again = e.inWindow(2);
    e.host.drag(again, CGPointMake(again.x - 900, again.y - 900), 0.2, 20);  // left and up
    EXPECT_EQ(e.view->getX(2), 0);
    EXPECT_EQ(e.view->getY(2), 0);
    // Every reported move names point 2, the one dragged.
    EXPECT_FALSE(e.recorder.moved.empty());
    for (int p : e.recorder.moved) EXPECT_EQ(p, 2);
}

// In mode 1 every point is drawn on the middle line, so dragging 60 right and 80 up raises x past
// 128 while the stored y stays 128.
TEST(MixEditView, ADragInModeOneMovesXOnlyAndKeepsTheUnseenY) {
    Editor e(1);
    const CGPoint start = e.inWindow(2);
    e.host.drag(start, CGPointMake(start.x + 60, start.y - 80), 0.3, 10);
    EXPECT_GT(e.view->getX(2), 128);
    EXPECT_EQ(e.view->getY(2), 128);
    // Straight up: nothing to store, nothing reported.
    e.recorder.moved.clear();
    e.view->updateUI();
    const CGPoint again = e.inWindow(2);
    // A purely vertical drag changes no x, so no move is reported.
    e.host.drag(again, CGPointMake(again.x, again.y - 100), 0.3, 10);
    EXPECT_TRUE(e.recorder.moved.empty());
}

TEST(MixEditView, ATouchFarFromEveryPointDragsThePointPickedLast) {
    // A 600 by 400 field spreads the markers far enough apart to find a spot more than 64 points
    // from all of them.
    Editor e(2, {600, 400});
    const CGPoint p3 = e.inWindow(3);
    // A tap on point 3's marker selects it, so it becomes the point a later drag falls back to.
    e.host.tap(p3);
    EXPECT_EQ(e.view->point(), 3);
    const int x = e.view->getX(3);
    // Far from every marker: the bottom-left corner region of a 600 x 400 field, away from 0 (top left).
    const CGPoint far = CGPointMake(100 + 300, 100 + 390);
    for (int p = 0; p < 5; ++p) {
        const CGPoint m = e.inWindow(p);
        // Point 1, for example, sits near window (245, 409), about 175 away from (400, 490), so no
        // marker is within 64 points of the touch.
        ASSERT_GT(std::hypot(m.x - far.x, m.y - far.y), 64) << p;
    }
    // A 50-point drag to the right raises point 3's x, and the selection stays on 3.
    e.host.drag(far, CGPointMake(far.x + 50, far.y), 0.2, 10);
    EXPECT_GT(e.view->getX(3), x);
    EXPECT_EQ(e.view->point(), 3);
}

TEST(MixEditView, APickSelectsInTheDrawnModesAndIsAlwaysReported) {
    Editor e(2);
    // A tap on marker 4 selects it, reports one pick and moves 4 to the front of orders().
    e.host.tap(e.inWindow(4));
    EXPECT_EQ(e.view->point(), 4);
    EXPECT_EQ(e.recorder.picks, 1);
    EXPECT_EQ(e.view->orders().front(), 4);
}

TEST(MixEditView, DotsShowTheGivenPositionsAndNoMoreThanThereAreDots) {
    Editor e(2);
    // Two dots exist right after the count is set, before any positions are given.
    e.view->setNumberOfAnimationPoints(2);
    EXPECT_EQ(e.view->points().size(), 2u);
    // One position for two dots shows the first and hides the second; value (0, 0) maps to (8, 8),
    // so the 10 by 10 dot frame starts at (3, 3).
    e.view->refreshPoints({{0, 0}});
    EXPECT_FALSE(e.view->points()[0]->isHidden());
    EXPECT_TRUE(e.view->points()[1]->isHidden());
    EXPECT_EQ(e.view->points()[0]->frame(), CGRectMake(3, 3, 10, 10));
    e.view->refreshPoints({{255, 255}, {0, 255}, {128, 128}});  // three voices, two dots
    // (255, 255) maps to (292, 192) in a 300 by 200 field, giving the frame at (287, 187); the
    // third position is dropped.
    EXPECT_EQ(e.view->points()[0]->frame(), CGRectMake(287, 187, 10, 10));
    EXPECT_EQ(e.view->points()[1]->frame(), CGRectMake(3, 187, 10, 10));
    e.view->setNumberOfAnimationPoints(1);  // the old dots leave the view
    size_t dots = 0;
    // Dots are the only 10-wide subviews (markers are 16), so counting by width counts the dots.
    for (const auto& v : e.view->subviews())
        if (v->frame().size.width == 10) ++dots;
    EXPECT_EQ(dots, 1u);
}

}  // namespace
}  // namespace vx
