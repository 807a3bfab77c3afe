#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/uikit/HeadlessHost.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/scenes/DemoViewTree.h"

namespace {

bool near(unsigned argb, const UIColor& c, int tol = 3) {
    auto ch = [](unsigned v, int shift) { return static_cast<int>((v >> shift) & 255); };
    auto byte = [](double v) { return static_cast<int>(std::lround(v * 255)); };
    return std::abs(ch(argb, 16) - byte(c.red())) <= tol && std::abs(ch(argb, 8) - byte(c.green())) <= tol &&
           std::abs(ch(argb, 0) - byte(c.blue())) <= tol;
}

// Pixels of a rect (in points) that differ from the colour behind them.
int inkPixels(const UIImage& img, double s, const CGRect& r, unsigned background) {
    int n = 0;
    for (int y = static_cast<int>(r.origin.y * s); y < static_cast<int>(CGRectGetMaxY(r) * s); ++y)
        for (int x = static_cast<int>(r.origin.x * s); x < static_cast<int>(CGRectGetMaxX(r) * s); ++x)
            if (img.pixelAt(x, y) != background) ++n;
    return n;
}

class RenderProfiles : public ::testing::TestWithParam<const char*> {};

TEST_P(RenderProfiles, NestedScaledClippedRoundedViewsWithText) {
    const DeviceProfile profile = DeviceProfile::fromSetting(GetParam());
    HeadlessHost host(profile);
    DemoViewTree tree = buildDemoViewTree(host.window()->bounds().size);
    host.window()->addSubview(tree.root);
    ASSERT_TRUE(vx::test::writeScreen(host, "demo-view-tree"));
    const UIImageRef img = UIImage::imageWithContentsOfFile(
        (vx::test::screensFolder() / ("demo-view-tree-" + profile.name + ".png")).string());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixelWidth(), static_cast<int>(profile.size.width * profile.scale));
    EXPECT_EQ(img->pixelHeight(), static_cast<int>(profile.size.height * profile.scale));
    const double s = profile.scale;
    auto at = [&](CGPoint p) { return img->pixelAt(static_cast<int>(p.x * s), static_cast<int>(p.y * s)); };

    // The clipper, in window points through the 1.33 scale.
    const CGRect clip = tree.clipper->convertRectToView(tree.clipper->bounds(), nullptr);
    EXPECT_NEAR(clip.size.width, 160 * kDemoScale, 1e-9);
    EXPECT_TRUE(near(at({clip.origin.x + 20, CGRectGetMidY(clip)}), demoPanelColor()));
    // Its rounded corner shows the scaled container behind it, not the panel.
    EXPECT_TRUE(near(at({clip.origin.x + 1.5, clip.origin.y + 1.5}), UIColor::colorWithWhite(0.2, 1)));
    // The oversized child shows inside the clipper and is cut off outside it.
    EXPECT_TRUE(near(at({CGRectGetMaxX(clip) - 20, CGRectGetMaxY(clip) - 20}), UIColor(0.9, 0.2, 0.3, 1)));
    EXPECT_FALSE(near(at({CGRectGetMaxX(clip) + 10, CGRectGetMaxY(clip) - 20}), UIColor(0.9, 0.2, 0.3, 1)));
    // The clear blend mode punched a hole through the gradient to the container behind it.
    const CGRect grad = tree.gradient->convertRectToView(tree.gradient->bounds(), nullptr);
    EXPECT_TRUE(near(at({CGRectGetMidX(grad), CGRectGetMidY(grad)}), UIColor::colorWithWhite(0.2, 1)));
    EXPECT_FALSE(near(at({grad.origin.x + 20, CGRectGetMidY(grad)}), UIColor::colorWithWhite(0.2, 1)));

    // Every registered font drew text in its own row.
    const unsigned rootBackground =
        at({CGRectGetMaxX(tree.root->bounds()) - 2, CGRectGetMaxY(tree.root->bounds()) - 2});
    ASSERT_FALSE(tree.fontLabels.empty());
    for (const auto& label : tree.fontLabels) {
        const CGRect r = label->convertRectToView(label->bounds(), nullptr);
        EXPECT_GT(inkPixels(*img, s, r, rootBackground), 40) << label->font().fontName();
    }
    // The button and the drawn image show.
    EXPECT_GT(inkPixels(*img, s, tree.button->frame(), rootBackground), 100);
    EXPECT_GT(inkPixels(*img, s, tree.imageView->frame(), rootBackground), 100);
}

INSTANTIATE_TEST_SUITE_P(Profiles, RenderProfiles, ::testing::Values("tablet", "phone"));

TEST(Render, TabletIsTheDefaultProfile) {
    HeadlessHost host;
    EXPECT_EQ(UIScreen::mainScreen().bounds(), CGRectMake(0, 0, 1024, 768));
    EXPECT_EQ(UIDevice::currentDevice().userInterfaceIdiom(), UIUserInterfaceIdiomPad);
    HeadlessHost phone(DeviceProfile::phone());
    EXPECT_EQ(UIDevice::currentDevice().userInterfaceIdiom(), UIUserInterfaceIdiomPhone);
    EXPECT_EQ(UIScreen::mainScreen().scale(), 2);
}

}  // namespace
