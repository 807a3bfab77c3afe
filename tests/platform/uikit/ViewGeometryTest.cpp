/*
 * Exercises view geometry: frame and bounds under a transform, point and rect conversion between
 * views and the window, autoresizing masks, when layoutSubviews runs, and the order of subviews
 * and their layers. expectRectNear compares rects field by field with a tolerance. CountingView
 * counts layout passes, and ResizingView also resizes its first subview, so one view's layout can
 * make another view need layout in the same pass.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/uikit/HeadlessHost.h"

namespace {

// Checks each of the four fields on its own, so a failure names the field that is off.
void expectRectNear(const CGRect& got, const CGRect& want, double tol = 1e-9) {
    EXPECT_NEAR(got.origin.x, want.origin.x, tol);
    EXPECT_NEAR(got.origin.y, want.origin.y, tol);
    EXPECT_NEAR(got.size.width, want.size.width, tol);
    EXPECT_NEAR(got.size.height, want.size.height, tol);
}

TEST(ViewGeometry, RectConversionThroughAScale) {
    HeadlessHost host;
    // A page laid out at its frame divided by the page scale, then scaled up onto the screen.
    auto page = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    page->setTransform(CGAffineTransformMakeScale(1.33, 1.33));
    // Setting the frame after the scale keeps that frame and divides it by 1.33 to give the
    // bounds, about 300.75 by 225.56.
    page->setFrame(CGRectMake(64, 95, 400, 300));
    host.window()->addSubview(page);
    expectRectNear(page->bounds(), CGRectMake(0, 0, 400 / 1.33, 300 / 1.33));
    expectRectNear(page->frame(), CGRectMake(64, 95, 400, 300));

    auto child = std::make_shared<UIView>(CGRectMake(10, 20, 30, 40));
    page->addSubview(child);
    // The child's (10, 20, 30, 40) is scaled by 1.33 and offset by the page's origin: (77.3,
    // 121.6, 39.9, 53.2) in the window.
    expectRectNear(child->convertRectToView(child->bounds(), nullptr),
                   CGRectMake(64 + 10 * 1.33, 95 + 20 * 1.33, 30 * 1.33, 40 * 1.33));
    // The reverse direction: the window rect (77.3, 95, 133, 13.3) minus the origin and divided by
    // 1.33 gives (10, 0, 100, 10) in the page.
    expectRectNear(page->convertRectFromView(CGRectMake(64 + 13.3, 95, 133, 13.3), nullptr),
                   CGRectMake(10, 0, 100, 10));
    const CGPoint inChild = child->convertPointFromView({64 + 10 * 1.33, 95 + 20 * 1.33}, nullptr);
    EXPECT_NEAR(inChild.x, 0, 1e-9);
    EXPECT_NEAR(inChild.y, 0, 1e-9);
    // Between two views of the same tree, both ways.
    const CGPoint p = child->convertPointToView({5, 5}, page.get());
    EXPECT_NEAR(p.x, 15, 1e-9);
    EXPECT_NEAR(p.y, 25, 1e-9);
    const CGPoint q = child->convertPointFromView(p, page.get());
    EXPECT_NEAR(q.x, 5, 1e-9);
    EXPECT_NEAR(q.y, 5, 1e-9);
}

TEST(ViewGeometry, AutoresizingOnParentResize) {
    struct Case {
        const char* what;
        unsigned mask;
        CGRect want;  // child frame after the parent grows from 200 x 100 to 300 x 160
    } cases[] = {
        {"none keeps the frame", UIViewAutoresizingNone, CGRectMake(20, 10, 100, 40)},
        {"flexible width", UIViewAutoresizingFlexibleWidth, CGRectMake(20, 10, 200, 40)},
        {"flexible left margin pins the right edge", UIViewAutoresizingFlexibleLeftMargin,
         CGRectMake(120, 10, 100, 40)},
        {"flexible top margin pins the bottom", UIViewAutoresizingFlexibleTopMargin,
         CGRectMake(20, 70, 100, 40)},
        {"width and height", UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight,
         CGRectMake(20, 10, 200, 100)},
        // Both margins flexible: the change is shared in proportion to the margins (20 and 80).
        {"both margins", UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin,
         CGRectMake(40, 10, 100, 40)},
        // Margin and width: shared in proportion to 20 and 100.
        {"left margin and width", UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleWidth,
         CGRectMake(20 + 100.0 / 6, 10, 100 + 500.0 / 6, 40)},
    };
    // Each parent grows by 100 in width and 60 in height. With both margins flexible, the margins
    // 20 and 80 share the 100 as 20 and 80, so x becomes 40; with the left margin and the width
    // flexible, 20 and 100 share it as 100 / 6 and 500 / 6.
    for (const auto& c : cases) {
        auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 200, 100));
        auto child = std::make_shared<UIView>(CGRectMake(20, 10, 100, 40));
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        parent->setFrame(CGRectMake(0, 0, 300, 160));
        SCOPED_TRACE(c.what);
        expectRectNear(child->frame(), c.want, 1e-9);
    }
    // Subviews of a parent that does not autoresize keep their frames.
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 200, 100));
    auto child = std::make_shared<UIView>(CGRectMake(20, 10, 100, 40));
    child->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // With autoresizing of subviews off, even a flexible-width child keeps its frame.
    parent->setAutoresizesSubviews(false);
    parent->addSubview(child);
    parent->setFrame(CGRectMake(0, 0, 300, 160));
    expectRectNear(child->frame(), CGRectMake(20, 10, 100, 40));
}

class CountingView : public UIView {
  public:
    using UIView::UIView;
    int layouts = 0;
    void layoutSubviews() override { ++layouts; }
};

TEST(ViewGeometry, LayoutRunsOnceAfterResizeAndOnRequest) {
    HeadlessHost host;
    auto v = std::make_shared<CountingView>(CGRectMake(0, 0, 50, 50));
    host.window()->addSubview(v);
    host.window()->layoutIfNeeded();
    const int first = v->layouts;
    EXPECT_GE(first, 1);
    // Moving without changing the size leaves layout alone.
    v->setFrame(CGRectMake(10, 0, 50, 50));  // a move is not a resize
    host.window()->layoutIfNeeded();
    EXPECT_EQ(v->layouts, first);
    v->setFrame(CGRectMake(10, 0, 60, 50));
    // A resize and an explicit request before one pass still cause a single layout.
    v->setNeedsLayout();
    host.window()->layoutIfNeeded();
    EXPECT_EQ(v->layouts, first + 1);
    v->setNeedsLayout();
    // Calling layoutIfNeeded on the view itself runs a pending layout without the window's pass.
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, first + 2);
}

// A view that resizes its one subview when laid out (so that the subview needs layout in the same pass).
class ResizingView : public CountingView {
  public:
    using CountingView::CountingView;
    // Starts at 20, the deep view's own width, so a layout of middle leaves deep's size unchanged
    // unless a case sets a new width.
    double width = 20;
    void layoutSubviews() override {
        CountingView::layoutSubviews();
        if (!subviews().empty()) subviews()[0]->setFrame(CGRectMake(0, 0, width, 10));
    }
};

// The window's layout pass reaches a deep view that asked for layout however the request came about, and
// leaves every other branch alone.
TEST(ViewGeometry, LayoutReachesEveryWaitingViewAndOnlyThose) {
    struct Case {
        const char* name;
        std::function<void(CountingView& deep, ResizingView& middle, UIView& window)> ask;
        int deepLayouts, middleLayouts;
    };
    // Each case asks differently and states how many extra layouts deep and middle expect. In the
    // third case, middle lays out with width 44 and resizes deep inside the same pass, so deep
    // lays out once as well.
    const Case cases[] = {
        {"a request deep down", [](CountingView& deep, ResizingView&, UIView&) { deep.setNeedsLayout(); }, 1,
         0},
        {"a resize deep down",
         [](CountingView& deep, ResizingView&, UIView&) { deep.setFrame(CGRectMake(0, 0, 33, 10)); }, 1, 0},
        {"a parent's layout resizing it",
         [](CountingView&, ResizingView& middle, UIView&) {
             middle.width = 44;
             middle.setNeedsLayout();
         },
         1, 1},
        {"a branch moved in while waiting",
         [](CountingView& deep, ResizingView& middle, UIView& window) {
             auto holder = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
             middle.removeFromSuperview();
             holder->addSubview(middle.shared_from_this());
             deep.setNeedsLayout();  // detached from the window while it asks
             window.addSubview(holder);
         },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHost host;
        auto middle = std::make_shared<ResizingView>(CGRectMake(0, 0, 100, 100));
        auto deep = std::make_shared<CountingView>(CGRectMake(0, 0, 20, 10));
        auto other = std::make_shared<CountingView>(CGRectMake(0, 0, 100, 100));
        auto otherChild = std::make_shared<CountingView>(CGRectMake(0, 0, 10, 10));
        host.window()->addSubview(middle);
        middle->addSubview(deep);
        host.window()->addSubview(other);
        other->addSubview(otherChild);
        host.window()->layoutIfNeeded();
        const int deepBefore = deep->layouts, middleBefore = middle->layouts;
        const int otherBefore = other->layouts, otherChildBefore = otherChild->layouts;
        c.ask(*deep, *middle, *host.window());
        host.window()->layoutIfNeeded();
        EXPECT_EQ(deep->layouts - deepBefore, c.deepLayouts);
        EXPECT_EQ(middle->layouts - middleBefore, c.middleLayouts);
        EXPECT_EQ(other->layouts, otherBefore);
        EXPECT_EQ(otherChild->layouts, otherChildBefore);
        // A second pass must find nothing waiting and add no layouts.
        host.window()->layoutIfNeeded();  // nothing waits any more
        EXPECT_EQ(deep->layouts - deepBefore, c.deepLayouts);
    }
}

TEST(ViewHierarchy, OrderOfSubviewsAndLayers) {
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>(), c = std::make_shared<UIView>();
    parent->addSubview(a);
    // This layer is added straight to the parent's layer after a's and before b's view, so it sits
    // between them among the sublayers.
    auto freeLayer = CALayer::layer();  // a layer added before b lies below it
    parent->layer()->addSublayer(freeLayer);
    parent->addSubview(b);
    // Inserting c below a puts c's layer first too, giving layers in the order c, a, free layer,
    // b.
    parent->insertSubviewBelowSubview(c, a.get());
    ASSERT_EQ(parent->subviews().size(), 3u);
    EXPECT_EQ(parent->subviews()[0], c);
    EXPECT_EQ(parent->subviews()[2], b);
    const auto& layers = parent->layer()->sublayers();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].get(), c->layer());
    EXPECT_EQ(layers[1].get(), a->layer());
    EXPECT_EQ(layers[2], freeLayer);
    EXPECT_EQ(layers[3].get(), b->layer());
    parent->bringSubviewToFront(c.get());
    EXPECT_EQ(parent->subviews().back(), c);
    EXPECT_EQ(parent->layer()->sublayers().back().get(), c->layer());
    // Removing a takes its layer with it, while the free layer stays: 2 subviews but 3 sublayers.
    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(parent->subviews().size(), 2u);
    EXPECT_EQ(parent->layer()->sublayers().size(), 3u);
    // A view cannot become its own ancestor's parent.
    b->addSubview(parent);
    EXPECT_EQ(parent->superview(), nullptr);
    // viewWithTag searches below the parent and finds b by its tag.
    b->setTag(7);
    EXPECT_EQ(parent->viewWithTag(7), b.get());
}

}  // namespace
