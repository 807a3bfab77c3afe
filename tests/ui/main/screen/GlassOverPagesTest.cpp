// The dark glass panels over busy pages of the real main screen: the sound browser and the program rename
// panel over the MIXER page, the effect editor on the EFFECT page. What lies behind a panel is blurred:
// the page's labels and sliders show only as soft light between the panel's own cells, so the panel's
// texts stay legible. Pictures of each, tablet and phone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/uikit/UIVisualEffectView.h"
#include "tests/support/Screens.h"
#include "tests/ui/main/screen/MainScreenFixture.h"
#include "ui/files/R5ProgramRenameView.h"
#include "ui/main/browser/R5ProgramBrowserViewController.h"

namespace vx::test {
namespace {

// The first glass panel under `view` (depth first).
UIVisualEffectView* glassIn(UIView* view) {
    if (auto* glass = dynamic_cast<UIVisualEffectView*>(view)) return glass;
    for (const auto& s : view->subviews())
        if (UIVisualEffectView* glass = glassIn(s.get())) return glass;
    return nullptr;
}

// The largest step between neighbouring pixels of a window rectangle: sharp text and slider lines give
// steps of a hundred or more, the blur only gentle ones.
int sharpestStep(const UIImageRef& image, double scale, const CGRect& r) {
    int sharpest = 0;
    const int x0 = int(r.origin.x * scale), y0 = int(r.origin.y * scale);
    const int x1 = int(CGRectGetMaxX(r) * scale), y1 = int(CGRectGetMaxY(r) * scale);
    for (int y = y0; y < y1; ++y)
        for (int x = x0 + 1; x < x1; ++x) {
            const unsigned a = image->pixelAt(x - 1, y), b = image->pixelAt(x, y);
            for (int shift : {0, 8, 16})
                sharpest = std::max(sharpest, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
        }
    return sharpest;
}

class GlassOverPages : public ::testing::TestWithParam<const char*> {
  protected:
    DeviceProfile profile() const { return DeviceProfile::fromSetting(GetParam()); }
    // Time passing as in the window, a frame (its layout first) every tenth of a second.
    static void play(MainScreen& s, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            s.page.host.drawFrame();
            s.page.host.advance(0.1);
        }
        s.page.host.drawFrame();
    }
};

TEST_P(GlassOverPages, TheSoundBrowserBlursTheMixerPageBehindIt) {
    MainScreen s(profile());
    s.request(ScreenPageMixer, ScreenTransitionSwitch);  // as its tab asks
    play(s, 1.5);
    requestBrowser(BrowserTypePatch, 0);
    play(s, R5ProgramBrowserViewController::kFadeSeconds + 0.5);
    UIVisualEffectView* glass = glassIn(s.main->view());
    ASSERT_NE(glass, nullptr) << "the browser is open";
    EXPECT_TRUE(writeScreen(s.page.host, "sound-browser-over-mixer"));
}

TEST_P(GlassOverPages, TheRenamePanelBlursTheMixerPageBehindIt) {
    MainScreen s(profile());
    s.request(ScreenPageMixer, ScreenTransitionSwitch);  // as its tab asks
    play(s, 1.5);
    UIView* root = s.main->view();
    const CGSize size = root->bounds().size;
    const CGRect frame = CGRectMake(0, size.height / 2 - 60, size.width, 120);
    // A sharp window strip first, then the same strip under the panel.
    const UIImageRef before = s.page.host.render();
    auto panel = std::make_shared<R5ProgramRenameView>(frame);
    root->addSubview(panel);
    panel->startEdit("Warm Pad");
    play(s, 0.1);
    const UIImageRef after = s.page.host.render();
    const CGRect strip = CGRectMake(frame.origin.x + 8, frame.origin.y + 4, 180, 30);
    EXPECT_GT(sharpestStep(before, profile().scale, strip), 100) << "the page has sharp edges there";
    EXPECT_LT(sharpestStep(after, profile().scale, strip), 24) << "under the glass they are soft";
    EXPECT_TRUE(writeScreen(s.page.host, "rename-panel-over-mixer"));
    panel->removeFromSuperview();
}

TEST_P(GlassOverPages, TheEffectEditorIsGlassOverTheMainScreen) {
    MainScreen s(profile());
    s.request(ScreenPageEffect, ScreenTransitionSwitch);
    play(s, 1.5);
    ASSERT_NE(glassIn(s.main->view()), nullptr) << "the effect editor's glass";
    EXPECT_TRUE(writeScreen(s.page.host, "effect-editor-glass"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, GlassOverPages, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx::test
