// The program on a high-density desktop (scale 2), as `ivelmorantix` builds it, tablet and phone: the main
// screen and MIXER at twice the pixels are the same pictures as at scale 1, only sharper. Each is written
// to screens/NAME-PROFILE@2x.png; shrunk by half it matches the picture drawn at scale 1 block by block, so
// nothing is drawn at the other scale, clipped or moved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "ivelmorantix/HeadlessApp.h"
#include "tests/ivelmorantix/AppHome.h"
#include "tests/support/Screens.h"
#include "ui/shared/NavigationRequests.h"

namespace {

struct Pictures {
    UIImageRef main, mixer;
};

// The program launched at the profile and scale: its main screen, then MIXER as the page controls ask.
Pictures picturesAt(const char* profileName, double scale) {
    vx::test::AppHome home("high-density", std::string(profileName) + "-" + std::to_string(int(scale)));
    DeviceProfile profile = DeviceProfile::fromSetting(profileName);
    profile.scale = scale;
    HeadlessApp app(home.defaultsFile(), HeadlessApp::Options{profile});
    EXPECT_TRUE(app.launch());
    vx::test::settle(app);
    Pictures p;
    p.main = app.host().render();
    vx::requestScreenPage(vx::ScreenPageMixer, vx::ScreenTransitionSwitch);
    vx::test::settle(app);
    p.mixer = app.host().render();
    return p;
}

// The mean of a colour channel over a square of pixels.
int meanOf(const UIImage& image, int x0, int y0, int size, int shift) {
    int sum = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) sum += int((image.pixelAt(x, y) >> shift) & 255);
    return (sum + size * size / 2) / (size * size);
}

// Blocks of 4 x 4 pixels of `small` (8 x 8 of `large`, twice its size) whose mean colours differ by more
// than `step` in a channel: edges of text and shapes land a little differently at each scale and average
// out over a block; a view drawn at the wrong scale, cut off or moved changes whole blocks.
int differingBlocks(const UIImage& large, const UIImage& small, int step) {
    constexpr int kBlock = 4;
    int n = 0;
    for (int y = 0; y + kBlock <= small.pixelHeight(); y += kBlock)
        for (int x = 0; x + kBlock <= small.pixelWidth(); x += kBlock)
            for (int shift : {0, 8, 16})
                if (std::abs(meanOf(large, 2 * x, 2 * y, 2 * kBlock, shift) -
                             meanOf(small, x, y, kBlock, shift)) > step) {
                    ++n;
                    break;
                }
    return n;
}

TEST(HighDensityScreens, MainScreenAndMixerAtTwiceThePixelsMatchTheirPicturesAtScaleOne) {
    for (const char* profile : {"tablet", "phone"}) {
        SCOPED_TRACE(profile);
        const Pictures one = picturesAt(profile, 1);
        const Pictures two = picturesAt(profile, 2);
        const struct {
            const char* name;
            const UIImageRef& atOne;
            const UIImageRef& atTwo;
        } pages[] = {{"main-screen", one.main, two.main}, {"mixer-page", one.mixer, two.mixer}};
        for (const auto& page : pages) {
            SCOPED_TRACE(page.name);
            ASSERT_TRUE(page.atOne && page.atTwo);
            ASSERT_EQ(page.atTwo->pixelWidth(), 2 * page.atOne->pixelWidth());
            ASSERT_EQ(page.atTwo->pixelHeight(), 2 * page.atOne->pixelHeight());
            EXPECT_TRUE(page.atTwo->writePNG(
                (vx::test::screensFolder() / (std::string(page.name) + "-" + profile + "@2x.png")).string()));
            const int blocks = (page.atOne->pixelWidth() / 4) * (page.atOne->pixelHeight() / 4);
            EXPECT_LT(differingBlocks(*page.atTwo, *page.atOne, 32), blocks / 1000);
        }
    }
}

}  // namespace
