/*
 * Drives the CPU and audio load view with hand-fed figures on a headless host whose clock is
 * advanced by hand. The view reads the figures on a timer, shows them as percentage labels and
 * three stacked bars, and stops reading once taken out of its window or released. SetUp adds the
 * view to the window, and refresh advances the clock one refresh interval, enough for one more
 * read.
 */
#include <gtest/gtest.h>

#include "FedFigures.h"
#include "PixelCheck.h"
#include "platform/uikit/HeadlessHost.h"
#include "ui/kit/AUCPULoadView.h"

namespace vx {
namespace {

struct LoadViewTest : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<FedFigures> figures = std::make_shared<FedFigures>();
    std::shared_ptr<AUCPULoadView> view;
    void SetUp() override {
        view = std::make_shared<AUCPULoadView>(CGRectMake(20, 20, 200, 40), figures);
        host.window()->addSubview(view);
    }
    // One refresh interval moves the clock just far enough for one more read.
    void refresh() { host.advance(AUCPULoadView::kRefreshInterval); }
};

TEST_F(LoadViewTest, RefreshesThirtyTimesASecond) {
    EXPECT_EQ(view->numOfCore(), 4);
    EXPECT_TRUE(view->isRefreshing());
    // 0.02 s is short of 1/30 s, about 0.033, so nothing is read yet; the second 0.02 passes it.
    host.advance(0.02);
    EXPECT_EQ(figures->cpuReads, 0);
    host.advance(0.02);  // past 1/30 s
    EXPECT_EQ(figures->cpuReads, 1);
    EXPECT_EQ(figures->audioReads, 1);
    // A further second adds 30 reads, for 31 in all.
    host.advance(1.0);
    EXPECT_EQ(figures->cpuReads, 31);
}

TEST_F(LoadViewTest, LabelsShowPercentages) {
    struct Case {
        double average, cpu;
        // Fractions show times 100 with one decimal, 0.123 as 12.3%, and values over 1 are not
        // capped, 2.0 as 200.0%.
        const char *au, *cpuText;
    } cases[] = {{0.123, 0.5, "AU:12.3%", "CPU:50.0%"},
                 {0, 0, "AU:0.0%", "CPU:0.0%"},
                 {1.0, 2.0, "AU:100.0%", "CPU:200.0%"}};
    for (const auto& c : cases) {
        figures->average = c.average;
        // The maximum is fed as twice the average so the two bars can be told apart.
        figures->maximum = c.average * 2;
        figures->cpu = c.cpu;
        refresh();
        EXPECT_EQ(view->auLabel()->text(), c.au);
        EXPECT_EQ(view->cpuLabel()->text(), c.cpuText);
        EXPECT_DOUBLE_EQ(view->auLoadAverage(), c.average);
        EXPECT_DOUBLE_EQ(view->auLoadMax(), c.average * 2);
        EXPECT_DOUBLE_EQ(view->cpuUsage(), c.cpu);
        EXPECT_DOUBLE_EQ(view->indicatorAverage()->value(), c.average);
        EXPECT_DOUBLE_EQ(view->indicatorMax()->value(), c.average * 2);
        EXPECT_DOUBLE_EQ(view->indicatorCpu()->value(), c.cpu);
    }
}

TEST_F(LoadViewTest, BarsLieAlongTheBottomInOrder) {
    // The bar rect is the background's frame inset one point on each side: 3+1, 27+1, 194-2 and
    // 10-2.
    EXPECT_EQ(view->indicatorBarRect(), CGRectMake(4, 28, 192, 8));
    EXPECT_EQ(view->indicatorBackgroundView()->frame(), CGRectMake(3, 27, 194, 10));
    for (UIView* bar :
         {static_cast<UIView*>(view->indicatorCpu()), static_cast<UIView*>(view->indicatorMax()),
          static_cast<UIView*>(view->indicatorAverage())})
        EXPECT_EQ(bar->frame(), view->indicatorBarRect());
    const auto& views = view->subviews();
    ASSERT_EQ(views.size(), 6u);  // later ones on top: average over maximum over CPU
    EXPECT_EQ(views[1].get(), view->indicatorCpu());
    EXPECT_EQ(views[2].get(), view->indicatorMax());
    EXPECT_EQ(views[3].get(), view->indicatorAverage());
    EXPECT_EQ(view->auLabel()->frame(), CGRectMake(5, 2, 190, 14));
    EXPECT_EQ(view->auLabel()->textAlignment(), NSTextAlignmentRight);
    EXPECT_EQ(view->cpuLabel()->textAlignment(), NSTextAlignmentLeft);
    EXPECT_FALSE(view->isUserInteractionEnabled());
    EXPECT_EQ(view->indicatorCpu()->bar()->frame().size.width, 0);  // empty until the first figures
}

TEST_F(LoadViewTest, AFullCoreTwiceOverFillsTheBlueBarClipped) {
    host.window()->setBackgroundColor(UIColor::blackColor());
    figures->hasAudio = false;
    figures->cpu = 2.0;
    refresh();
    EXPECT_EQ(view->cpuLabel()->text(), "CPU:200.0%");
    // CPU 2.0 gives twice the bar width, 2 × 192 = 384, far wider than the view.
    EXPECT_DOUBLE_EQ(view->indicatorCpu()->bar()->frame().size.width, 384);
    UIImageRef image = host.render();
    const double s = image->scale();
    // Points are scaled to image pixels before sampling.
    auto at = [&](double x, double y) { return image->pixelAt(int(x * s), int(y * s)); };
    // The expected blue is the bar colour laid over the black window.
    const unsigned blue = over(UIColor::colorWithRed(0.3, 0.3, 1.0, 1), UIColor::blackColor());
    // x 210 lies inside the view's right end at 220, at the bar's height; x 225 is past the view,
    // so the bar is clipped there.
    EXPECT_TRUE(near(at(20 + 190, 20 + 32), blue)) << hex(at(210, 52));       // to the right end
    EXPECT_FALSE(near(at(20 + 200 + 5, 20 + 32), blue)) << hex(at(225, 52));  // nothing beyond it
}

TEST_F(LoadViewTest, WithoutAudioOnlyTheCpuFiguresMove) {
    figures->hasAudio = false;
    figures->average = 0.5;
    figures->cpu = 0.25;
    refresh();
    // With no audio the AU label is empty and its average stays 0.
    EXPECT_EQ(view->auLabel()->text(), "");
    EXPECT_DOUBLE_EQ(view->auLoadAverage(), 0);
    EXPECT_DOUBLE_EQ(view->indicatorAverage()->bar()->frame().size.width, 0);
    EXPECT_EQ(view->cpuLabel()->text(), "CPU:25.0%");
    figures->hasAudio = true;  // the output appears, then goes again: its last figures stay
    refresh();
    EXPECT_EQ(view->auLabel()->text(), "AU:50.0%");
    figures->hasAudio = false;
    figures->average = 0.9;
    refresh();
    // The AU label keeps the last audio figures: 0.9 fed without audio is not shown.
    EXPECT_EQ(view->auLabel()->text(), "AU:50.0%");
}

TEST_F(LoadViewTest, TakenOffScreenItStopsForGood) {
    refresh();
    EXPECT_EQ(figures->cpuReads, 1);
    // Removing the view stops the timer at once.
    view->removeFromSuperview();
    EXPECT_FALSE(view->isRefreshing());
    host.advance(0.5);
    EXPECT_EQ(figures->cpuReads, 1);
    // Adding the view back does not restart the reads.
    host.window()->addSubview(view);
    host.advance(0.5);
    EXPECT_EQ(figures->cpuReads, 1);
}

TEST_F(LoadViewTest, NoRefreshAfterTheViewIsGone) {
    auto own = std::make_shared<FedFigures>();
    // This view is never added to a window, yet it reads its own figures on each refresh.
    auto loose = std::make_shared<AUCPULoadView>(CGRectMake(0, 0, 100, 30), own);  // never shown
    refresh();
    EXPECT_EQ(own->cpuReads, 1);
    // Releasing the last reference ends its reads.
    loose.reset();
    host.advance(0.5);
    EXPECT_EQ(own->cpuReads, 1);
}

}  // namespace
}  // namespace vx
