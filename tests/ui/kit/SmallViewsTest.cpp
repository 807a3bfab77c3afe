/*
 * Drives four small kit views through a headless host. Touches are replayed onto a scroll bar
 * whose delegate logs drag distances. A shadow overlay and a load indicator are rendered, and
 * single pixels are compared with composited colours. A document page's labels are checked after a
 * navigation controller loads it. Each test builds its own host, except the shadow tests, which
 * share a fixture that sets the colours and the content frame before each test, so a test only
 * changes the corner radius before sampling.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PixelCheck.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UINavigationController.h"
#include "ui/kit/CPULoadIndicator.h"
#include "ui/kit/ComplementShadowView.h"
#include "ui/kit/R5DocumentText.h"
#include "ui/kit/VMXScrollBar.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {
namespace {

// Records each distance the bar reports, in call order, so a test can compare the whole sequence
// at once.
struct DragLog : VMXScrollBarDelegate {
    std::vector<double> dragged, ended;
    void vmxScrollBarDragged(VMXScrollBar*, double d) override { dragged.push_back(d); }
    void vmxScrollBarDragEnded(VMXScrollBar*, double d) override { ended.push_back(d); }
};

TEST(ScrollBar, ReportsTheDistanceFromWhereTheDragBegan) {
    HeadlessHost host;
    auto bar = std::make_shared<VMXScrollBar>(CGRectMake(100, 100, 20, 300));
    DragLog log;
    bar->setDelegate(&log);
    host.window()->addSubview(bar);
    // The bar spans y 100 to 400, so the touch begins at local (10, 50), which is what startPoint
    // keeps. Distances count from y 150, not from 165 where the pan starts: 180 gives 30 and 170
    // gives 20, and the 165 move itself logs nothing.
    host.play({{0.00, UITouchPhaseBegan, 1, 110, 150},
               {0.05, UITouchPhaseMoved, 1, 110, 165},  // the pan begins here
               {0.10, UITouchPhaseMoved, 1, 110, 180},  // 30 down
               {0.15, UITouchPhaseMoved, 1, 110, 170},  // 10 back up
               {0.20, UITouchPhaseEnded, 1, 110, 170}});
    EXPECT_EQ(log.dragged, (std::vector<double>{30, 20}));
    // The end repeats the last distance rather than reporting zero.
    EXPECT_EQ(log.ended, (std::vector<double>{20}));
    EXPECT_EQ(bar->startPoint(), CGPointMake(10, 50));
    bar->setDelegate(nullptr);
}

TEST(ScrollBar, AHorizontalBarMeasuresAlongX) {
    HeadlessHost host;
    auto bar = std::make_shared<VMXScrollBar>(CGRectMake(100, 100, 300, 20));
    // Direction 1 switches measuring to x; the default, checked below, is 0.
    bar->setDirection(1);
    DragLog log;
    bar->setDelegate(&log);
    host.window()->addSubview(bar);
    // x goes from 150 to 120 while y drifts by 30, so only -30 along x is expected, and the cancel
    // ends the drag with the same value an end would.
    host.play({{0.00, UITouchPhaseBegan, 1, 150, 110},
               {0.05, UITouchPhaseMoved, 1, 130, 118},
               {0.10, UITouchPhaseMoved, 1, 120, 140},
               {0.15, UITouchPhaseCancelled, 1, 120, 140}});
    EXPECT_EQ(log.dragged, (std::vector<double>{-30}));
    EXPECT_EQ(log.ended, (std::vector<double>{-30}));
}

TEST(ScrollBar, EveryInitialiserAttachesThePanRecognizer) {
    // Both the default and the frame constructor must add the pan recognizer, exactly one each.
    EXPECT_EQ(VMXScrollBar().gestureRecognizers().size(), 1u);
    EXPECT_EQ(VMXScrollBar(CGRectMake(0, 0, 10, 10)).gestureRecognizers().size(), 1u);
    EXPECT_EQ(VMXScrollBar().direction(), 0);
}

// Each test gets a 400 x 300 shadow view over the whole window, with a 200 x 120 content frame at
// (100, 50) left undimmed.
struct ShadowTest : ::testing::Test {
    HeadlessHost host;
    const UIColor page = UIColor::colorWithRed(0.8, 0.8, 0.2, 1);
    const UIColor shade = UIColor::colorWithWhite(0, 0.5);
    std::shared_ptr<ComplementShadowView> view =
        std::make_shared<ComplementShadowView>(CGRectMake(0, 0, 400, 300));
    void SetUp() override {
        host.window()->setBackgroundColor(page);
        view->setShadowColor(shade);
        view->setContentFrame(CGRectMake(100, 50, 200, 120));
        host.window()->addSubview(view);
    }
    // Renders afresh on each call, so a setting changed mid-test shows up; point coordinates are
    // scaled to device pixels before sampling.
    unsigned pixel(double x, double y) {
        UIImageRef image = host.render();
        return image->pixelAt(int(x * image->scale()), int(y * image->scale()));
    }
};

TEST_F(ShadowTest, DimsEverythingButTheRoundedContentFrame) {
    view->setCornerRadius(12);
    // The clear colour is the page alone, and the dimmed colour is the half-black shade composited
    // over the page.
    const unsigned clear = over(page, page), dimmed = over(shade, page);
    EXPECT_TRUE(near(pixel(200, 100), clear)) << hex(pixel(200, 100));  // inside
    EXPECT_TRUE(near(pixel(101, 110), clear)) << hex(pixel(101, 110));  // inside, at the left edge
    EXPECT_TRUE(near(pixel(50, 100), dimmed)) << hex(pixel(50, 100));   // outside
    EXPECT_TRUE(near(pixel(200, 20), dimmed)) << hex(pixel(200, 20));
    // (101, 51) lies 1 pt inside the frame's corner but outside the 12-pt arc, so it stays dimmed;
    // (298.5, 168.5) checks the opposite corner the same way.
    EXPECT_TRUE(near(pixel(101, 51), dimmed)) << hex(pixel(101, 51));  // beyond the rounded corner
    EXPECT_TRUE(near(pixel(298.5, 168.5), dimmed)) << hex(pixel(298.5, 168.5));
}

TEST_F(ShadowTest, RadiiOutsideTheArcsRangeAreKeptDrawable) {
    view->setCornerRadius(0.1);  // too small for the arcs: a plain rectangle
    EXPECT_DOUBLE_EQ(view->drawnCornerRadius(), 0);
    EXPECT_TRUE(near(pixel(100.5, 50.5), over(page, page))) << hex(pixel(100.5, 50.5));
    view->setCornerRadius(500);  // cut to half the shorter side: the ends become half circles
    EXPECT_DOUBLE_EQ(view->drawnCornerRadius(), 60);
    EXPECT_TRUE(near(pixel(200, 110), over(page, page)));
    // With radius 60 the top-left arc centres at (160, 110). (104, 60) is about 75 from that
    // centre, so it is dimmed, while (104, 110) is 56 away, so it is clear.
    EXPECT_TRUE(near(pixel(104, 60), over(shade, page))) << hex(pixel(104, 60));
    EXPECT_TRUE(near(pixel(104, 110), over(page, page))) << hex(pixel(104, 110));
}

TEST(LoadIndicator, BarWidthFollowsTheValue) {
    HeadlessHost host;
    host.window()->setBackgroundColor(UIColor::blackColor());
    auto indicator = std::make_shared<CPULoadIndicator>(CGRectMake(50, 50, 200, 10));
    indicator->setColor(UIColor::redColor());
    host.window()->addSubview(indicator);
    // A new indicator is empty, not full: no load has been measured yet.
    EXPECT_EQ(indicator->bar()->frame(), CGRectMake(0, 0, 0, 10));
    indicator->setValue(0);
    EXPECT_EQ(indicator->bar()->frame(), CGRectMake(0, 0, 0, 10));
    // The indicator takes no touches and clips its bar, which the overflow check below relies on.
    EXPECT_FALSE(indicator->isUserInteractionEnabled());
    EXPECT_TRUE(indicator->clipsToBounds());
    indicator->setValue(0.25);
    // The bar width is the value times the indicator width: 0.25 x 200 = 50.
    EXPECT_EQ(indicator->bar()->frame(), CGRectMake(0, 0, 50, 10));
    indicator->setValue(1.5);
    // Values above 1 are not clamped: 1.5 x 200 = 300, wider than the indicator.
    EXPECT_EQ(indicator->bar()->frame(), CGRectMake(0, 0, 300, 10));
    UIImageRef image = host.render();
    const double s = image->scale();
    // Window x 240 is local 190, inside the bar. Window x 260 lies past the indicator's right edge
    // at 250, where clipping leaves the window black.
    EXPECT_TRUE(near(image->pixelAt(int(240 * s), int(55 * s)), 0xFF0000));
    EXPECT_TRUE(near(image->pixelAt(int(260 * s), int(55 * s)), 0x000000));  // clipped at the edge
    indicator->setFrame(CGRectMake(50, 50, 100, 10));  // a new size waits for the next value
    EXPECT_DOUBLE_EQ(indicator->bar()->frame().size.width, 300);
    indicator->setValue(1);
    // setValue recomputes from the current width: 1 x 100 = 100.
    EXPECT_DOUBLE_EQ(indicator->bar()->frame().size.width, 100);
}

// Caption and text set before loading are kept and applied when the view loads; until then the
// title label does not exist.
TEST(DocumentText, CaptionAndTextSetBeforeTheViewLoadsShowWhenItDoes) {
    HeadlessHost host;
    auto page = std::make_shared<R5DocumentText>();
    page->setCaption("Dump files");
    page->setText("No dump files.\nCopy .syx files into the Documents folder.");
    EXPECT_FALSE(page->isViewLoaded());
    EXPECT_EQ(page->titleLabel(), nullptr);
    auto nav = std::make_shared<UINavigationController>(page);
    host.window()->setRootViewController(nav);
    // Advancing the host lets the navigation controller load the page's view.
    host.advance(0.1);

    UILabel* title = page->titleLabel();
    ASSERT_NE(title, nullptr);
    // The title label is installed as the navigation item's title view.
    EXPECT_EQ(page->navigationItem()->titleView().get(), title);
    EXPECT_EQ(title->text(), "Dump files");
    EXPECT_EQ(title->font(), VMXUIFactory::menuHeaderFont());
    EXPECT_EQ(title->textAlignment(), NSTextAlignmentCenter);
    UILabel* text = page->textLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "No dump files.\nCopy .syx files into the Documents folder.");
    // Zero lines lets the label wrap onto as many lines as the two-line message needs.
    EXPECT_EQ(text->numberOfLines(), 0);
    EXPECT_EQ(text->textAlignment(), NSTextAlignmentCenter);
    EXPECT_EQ(text->frame(), page->view()->bounds());  // follows the page's size
    EXPECT_EQ(page->view()->backgroundColor(), UIColor::whiteColor());

    // Once the view is loaded, new caption and text go into the same label objects rather than
    // replacing them.
    page->setCaption("Banks");
    page->setText("No bank files.");
    EXPECT_EQ(title->text(), "Banks");
    EXPECT_EQ(text->text(), "No bank files.");
}

}  // namespace
}  // namespace vx
