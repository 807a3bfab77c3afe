// The main screen reaches the MOD page through the tablet's submenu bar and the bus page (PAN) through the
// header's page-jump menu: the patch page container shows the real pages for the current oscillator.
#include <gtest/gtest.h>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/uikit/UINavigationController.h"
#include "tests/support/Screens.h"
#include "tests/ui/main/screen/MainScreenFixture.h"
#include "ui/main/screen/VMXTransitionMenuViewController.h"
#include "ui/patch/container/VMXSubmenuViewController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/patch/pages/VMXBusViewController.h"
#include "ui/patch/pages/VMXModulationViewController.h"
#include "ui/shared/ScreenPage.h"

namespace vx {
namespace mod_pan_reach_test {

TEST(PatchPagesFromTheMainScreen, TheSubmenuBarOpensModAndThePageMenuOpensPan) {
    test::MainScreen s(DeviceProfile::tablet());
    CVxHost* engine = s.page.engine();
    const int part = engine->settings().currentPart;
    engine->SetProgramParam(part, ProgramParamId::Structure, 2);
    ASSERT_TRUE(engine->SetCurrentOsc(3));
    engine->SetOscParam(part, 3, OscParamId::Lfo1Rate, 44);
    engine->SetOscParam(part, 3, OscParamId::BusMask, 0x06);
    s.request(ScreenPageMorph);
    s.settle();

    // The loop has no break, so if several buttons carry the MOD tag, the last one is kept.
    VMXToggleButton* modButton = nullptr;
    for (const auto& b : s.main->submenuViewController()->pageButtons())
        if (b->tag() == ScreenPageMod) modButton = b.get();
    ASSERT_NE(modButton, nullptr);
    s.tap(modButton);
    s.settle();
    auto* editor = dynamic_cast<VMXWaveCompositViewController*>(s.current());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->type(), 4);
    auto* mod = dynamic_cast<VMXModulationViewController*>(editor->mainViewController());
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(mod->oscIndex(), 3);
    EXPECT_EQ(mod->rateKnob()->value(), 44);
    EXPECT_TRUE(test::writeScreen(s.page.host, "main-screen-mod"));

    // The page-jump menu's PAN row.
    s.tap(s.header()->screenTitleButton());
    s.settle();
    // Tapping the title presents a navigation controller whose top controller is the page-jump
    // menu.
    auto* nav = dynamic_cast<UINavigationController*>(s.header()->presentedViewController());
    ASSERT_NE(nav, nullptr);
    auto* menu = dynamic_cast<VMXTransitionMenuViewController*>(nav->topViewController());
    ASSERT_NE(menu, nullptr);
    UITableView* table = menu->tableView();
    // Row 0 of section 0 only fills the variable. `found` decides whether a PAN row was seen.
    NSIndexPath pan = NSIndexPath::indexPathForRow(0, 0);
    bool found = false;
    // Walks every section and row and maps each index path through datasourceIndex to a screen
    // page id. The `!found` in both loop conditions stops the scan at the first PAN row.
    for (int section = 0; section < menu->numberOfSectionsInTableView(table) && !found; ++section)
        for (int row = 0; row < menu->tableViewNumberOfRowsInSection(table, section) && !found; ++row)
            if (menu->datasourceIndex(NSIndexPath::indexPathForRow(row, section)) == ScreenPagePan) {
                pan = NSIndexPath::indexPathForRow(row, section);
                found = true;
            }
    ASSERT_TRUE(found);
    // Scrolls the PAN row into view and lays out the window so that the row has a cell to fetch
    // and tap.
    table->scrollToRowAtIndexPath(pan, UITableViewScrollPositionNone, false);
    s.page.host.window()->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(pan);
    ASSERT_NE(cell, nullptr);
    s.tap(cell.get());
    s.settle();
    // The current page is fetched again because choosing from the menu may show a different
    // container object.
    editor = dynamic_cast<VMXWaveCompositViewController*>(s.current());
    ASSERT_NE(editor, nullptr);
    // The bus page is expected as container type 8, where MOD was type 4.
    EXPECT_EQ(editor->type(), 8);
    auto* bus = dynamic_cast<VMXBusViewController*>(editor->mainViewController());
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->oscIndex(), 3);
    EXPECT_FALSE(bus->busAButton()->isOn());
    EXPECT_TRUE(bus->busBButton()->isOn());
    EXPECT_TRUE(bus->busCButton()->isOn());
    EXPECT_TRUE(test::writeScreen(s.page.host, "main-screen-pan"));
}

}  // namespace mod_pan_reach_test
}  // namespace vx
