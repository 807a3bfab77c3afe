// The main screen reaches TONE and OUTPUT through the tablet's submenu bar: the patch page container
// switches in place and shows the real pages for the engine's current oscillator.
#include <gtest/gtest.h>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "tests/support/Screens.h"
#include "tests/ui/main/screen/MainScreenFixture.h"
#include "ui/patch/container/VMXSubmenuViewController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/patch/pages/VMXAmpPanViewController.h"
#include "ui/patch/pages/VMXPitchFilterViewController.h"
#include "ui/shared/ScreenPage.h"

namespace vx {
namespace main_screen_reach_test {

TEST(PatchPagesFromTheMainScreen, TheSubmenuBarOpensToneAndOutputForTheCurrentOscillator) {
    test::MainScreen s(DeviceProfile::tablet());
    CVxHost* engine = s.page.engine();
    const int part = engine->settings().currentPart;
    // The structure is set and oscillator 1 is chosen before the main screen asks for the MORPH
    // page, so the patch pages open already bound to that oscillator.
    engine->SetProgramParam(part, ProgramParamId::Structure, 2);
    // Every later check expects oscillator index 1, so the test stops here if the engine refuses
    // it.
    ASSERT_TRUE(engine->SetCurrentOsc(1));
    engine->SetOscParam(part, 1, OscParamId::FilterCutoff, 33);
    s.request(ScreenPageMorph);
    s.settle();
    VMXSubmenuViewController* submenu = s.main->submenuViewController();
    // Returns the submenu's toggle button whose tag equals the page id, or null if the bar has
    // none. Each call searches again.
    auto button = [&](int page) -> VMXToggleButton* {
        for (const auto& b : submenu->pageButtons())
            if (b->tag() == page) return b.get();
        return nullptr;
    };

    ASSERT_NE(button(ScreenPageTone), nullptr);
    s.tap(button(ScreenPageTone));
    s.settle();
    auto* editor = dynamic_cast<VMXWaveCompositViewController*>(s.current());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->type(), 2);
    auto* tone = dynamic_cast<VMXPitchFilterViewController*>(editor->mainViewController());
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->oscIndex(), 1);
    EXPECT_EQ(tone->cutoffKnob()->value(), 33);
    EXPECT_EQ(s.header()->currentPage(), ScreenPageTone);
    // Saves a picture of the host's screen under this name; the test expects the write to succeed.
    EXPECT_TRUE(test::writeScreen(s.page.host, "main-screen-tone"));

    s.tap(button(ScreenPageOutput));
    s.settle();
    // The same container object means OUTPUT replaced TONE inside it rather than pushing a new
    // screen.
    EXPECT_EQ(s.current(), editor);  // switched in place
    EXPECT_EQ(editor->type(), 3);
    auto* output = dynamic_cast<VMXAmpPanViewController*>(editor->mainViewController());
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->oscIndex(), 1);
    EXPECT_EQ(editor->childViewControllers().size(), 5u);  // four wave panels and the page
    EXPECT_TRUE(test::writeScreen(s.page.host, "main-screen-output"));
}

}  // namespace main_screen_reach_test
}  // namespace vx
