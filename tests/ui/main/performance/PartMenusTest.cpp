// The popover menus of the part strip and the part selector, picked by touch on the real engine.
#include <gtest/gtest.h>

#include "PartPageFixture.h"
#include "app/host/HostNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UITableView.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/main/performance/VMXPartListViewController.h"
#include "ui/main/performance/VMXPartSelectViewController.h"

namespace vx {
namespace {

using test::partParam;
using test::setPart;

// The time given for a popover to finish appearing or going away before it is checked.
constexpr double kPopoverSettles = 0.5;

// Returns the presented controller only if it is a table menu. Both no presentation and any other
// kind give null.
VMXTableViewController* shownMenu(UIViewController* presenter) {
    return dynamic_cast<VMXTableViewController*>(presenter->presentedViewController());
}

// Scrolls the row into the menu's view, then taps it.
void tapRow(test::EnginePage& page, VMXTableViewController* menu, int row) {
    // The row is scrolled to the middle without animation, and layout runs so its rect is on
    // screen. The tap then lands on the row's centre in window coordinates.
    UITableView* table = menu->tableView();
    const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
    table->scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
    page.host.window()->layoutIfNeeded();
    const CGRect r = table->rectForRowAtIndexPath(path);
    page.host.tap(table->convertPointToView(CGPointMake(CGRectGetMidX(r), CGRectGetMidY(r)), nullptr));
    page.host.runPending();
}

// A finger held on a view's centre for `seconds`, then lifted.
void press(test::EnginePage& page, UIView* view, double seconds) {
    // Layout first so the centre is current. The touch begins now and time runs for the given
    // seconds without an end, letting long-press timers fire while it is held.
    page.host.window()->layoutIfNeeded();
    const CGPoint at = test::centreInWindow(view);
    const double t = page.host.now();
    page.host.inject({t, UITouchPhaseBegan, 1, at.x, at.y});
    page.host.advanceTo(t + seconds);
}

void release(test::EnginePage& page, UIView* view) {
    const CGPoint at = test::centreInWindow(view);
    // The touch ends 10 ms after now with the same touch id, and runPending delivers the lift.
    page.host.inject({page.host.now() + 0.01, UITouchPhaseEnded, 1, at.x, at.y});
    page.host.runPending();
}

struct StripMenus {
    // A standalone strip for part 2 with every part given a program.
    explicit StripMenus(const DeviceProfile& profile = DeviceProfile::tablet()) : page(profile) {
        test::giveEveryPartAProgram(page);
        strip = std::make_shared<VMXPartParameterViewController>();
        strip->setPartIndex(2);
        page.show(strip);
        page.host.advance(0.5);
    }
    test::EnginePage page;
    std::shared_ptr<VMXPartParameterViewController> strip;
};

TEST(PartStripMenus, RootKeyAndScaleMenusWriteAndStayOpen) {
    struct Case {
        const char* profile;
        bool scale;
        int tag;
        std::string title;
        int rows;
        int current;
        int picked;
        CGSize size;
    };
    // Tag 0 is the root-key menu with 12 rows and tag 1 is the scale menu with 16. The height
    // depends on the profile: 500 on a tablet and 560 on a phone.
    const std::vector<Case> cases = {
        {"tablet", false, 0, "ROOT NOTES", 12, 3, 7, {170, 500}},
        {"tablet", true, 1, "SCALES", 16, 2, 15, {170, 500}},
        {"phone", false, 0, "ROOT NOTES", 12, 11, 0, {170, 560}},
        {"phone", true, 1, "SCALES", 16, 0, 4, {170, 560}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.title);
        StripMenus s(DeviceProfile::fromSetting(c.profile));
        const int parameter = c.scale ? PartParamId::Scale : PartParamId::RootKey;
        setPart(s.page, 2, {{parameter, c.current}});
        s.page.tap(c.scale ? s.strip->scaleButton() : s.strip->keyButton());
        s.page.host.advance(kPopoverSettles);
        VMXTableViewController* menu = shownMenu(s.strip.get());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->tag(), c.tag);
        // The menu opens with the part's current value as its value.
        EXPECT_EQ(menu->value(), c.current);
        EXPECT_TRUE(menu->hasHeaderView());
        EXPECT_EQ(pickerTitle(menu->datasource(), 0), c.title);
        EXPECT_EQ(pickerCount(pickerSectionItems(menu->datasource(), 0)), c.rows);
        EXPECT_EQ(menu->preferredContentSize(), c.size);
        EXPECT_EQ(menu->modalPresentationStyle(), UIModalPresentationPopover);

        tapRow(s.page, menu, c.picked);
        EXPECT_EQ(partParam(s.page, 2, parameter), c.picked);
        s.page.host.advance(kPopoverSettles);
        // After a pick the same menu stays presented, and the button's title shows the string for
        // the picked index.
        EXPECT_EQ(shownMenu(s.strip.get()), menu);  // still open for another choice
        const std::string shown =
            (c.scale ? s.strip->scaleButton() : s.strip->keyButton())->titleForState(UIControlStateNormal);
        EXPECT_EQ(shown, c.scale ? s.strip->scaleString(c.picked) : s.strip->rootKeyString(c.picked));
    }
}

TEST(PartStripMenus, RemoveLeavesThePartOffOnBankZeroWithoutAProgram) {
    StripMenus s;
    setPart(s.page, 2, {{PartParamId::Bank, 3}, {PartParamId::Active, 1}});
    std::vector<std::string> reports;
    // The observer checks the name itself and records only part-parameter and patch changes, with
    // their index or bank.
    auto token = NotificationCenter::defaultCenter().addObserver("", nullptr, [&](const Notification& n) {
        if (n.name == VMXPartParameterDidChange)
            reports.push_back("part parameter " + std::to_string(n.userInfo.getInt(VMXModifiedIndex, -1)));
        if (n.name == VMXHostEventPatchDidChange)
            reports.push_back("program of bank " + std::to_string(n.userInfo.getInt(VMXModifiedBank, -1)));
    });

    // The press is held 0.6 s, so the menu is already open before the finger lifts.
    press(s.page, s.strip->patchNameButton(), 0.6);
    VMXTableViewController* menu = shownMenu(s.strip.get());
    ASSERT_NE(menu, nullptr);
    // The press goes on moving: still the one menu.
    const CGPoint at = test::centreInWindow(s.strip->patchNameButton());
    // Moving and then lifting the same touch must not replace the open menu.
    s.page.host.inject({s.page.host.now() + 0.05, UITouchPhaseMoved, 1, at.x + 20, at.y});
    release(s.page, s.strip->patchNameButton());
    s.page.host.advance(kPopoverSettles);
    EXPECT_EQ(shownMenu(s.strip.get()), menu);
    EXPECT_EQ(menu->tag(), 2);
    EXPECT_EQ(menu->value(), -1);
    EXPECT_FALSE(menu->hasHeaderView());
    // The menu is 170 by 50 and holds a single row, REMOVE.
    EXPECT_EQ(menu->preferredContentSize(), CGSizeMake(170, 50));
    EXPECT_EQ(pickerTitle(pickerSectionItems(menu->datasource(), 0), 0), "REMOVE");

    tapRow(s.page, menu, 0);
    s.page.host.advance(kPopoverSettles);
    // After REMOVE the menu closes, the part is off on bank 0 with no program, its name shows
    // dashes and its edit button is disabled.
    EXPECT_EQ(shownMenu(s.strip.get()), nullptr);
    EXPECT_EQ(partParam(s.page, 2, PartParamId::Active), 0);
    EXPECT_EQ(partParam(s.page, 2, PartParamId::Bank), 0);
    EXPECT_EQ(partParam(s.page, 2, PartParamId::Program), -1);
    EXPECT_EQ(s.strip->patchNameButton()->titleForState(UIControlStateNormal), "------");
    EXPECT_FALSE(s.strip->partEditButton()->isEnabled());
    // Power off first, then the bank (which reloads the part's program); the program write that leaves the
    // part without one is not reported.
    EXPECT_EQ(reports, (std::vector<std::string>{"part parameter 17", "program of bank 0"}));
}

struct SelectorMenus {
    // The selector is shown in a part-selector stage with every part given a program.
    SelectorMenus() {
        test::giveEveryPartAProgram(page);
        selector = std::make_shared<VMXPartSelectViewController>();
        page.show(std::make_shared<PageStageController>(selector, PageStageController::Place::PartSelector));
        page.host.window()->layoutIfNeeded();
    }
    UIButton* bar(int part) const { return selector->partButtons()[size_t(part)].get(); }
    test::EnginePage page;
    std::shared_ptr<VMXPartSelectViewController> selector;
};

TEST(PartSelectorMenu, ALongPressOffersSoloForThatPartOnce) {
    SelectorMenus s;
    // A 0.1 s press does not open the menu yet; a further 0.1 s does.
    press(s.page, s.bar(3), 0.1);
    EXPECT_EQ(shownMenu(s.selector.get()), nullptr);  // not yet: 0.15 s
    s.page.host.advance(0.1);
    VMXTableViewController* menu = shownMenu(s.selector.get());
    ASSERT_NE(menu, nullptr);
    const CGPoint at = test::centreInWindow(s.bar(3));
    // Moving 4 points, holding on and then lifting must leave the one menu open rather than open
    // another.
    s.page.host.inject({s.page.host.now() + 0.05, UITouchPhaseMoved, 1, at.x, at.y + 4});
    s.page.host.advance(0.5);
    release(s.page, s.bar(3));
    s.page.host.advance(kPopoverSettles);
    EXPECT_EQ(shownMenu(s.selector.get()), menu);
    // The tag carries the pressed part. The menu is 170 by 100 with two rows.
    EXPECT_EQ(menu->tag(), 3);
    EXPECT_EQ(menu->value(), -1);
    EXPECT_FALSE(menu->hasHeaderView());
    EXPECT_EQ(menu->preferredContentSize(), CGSizeMake(170, 100));
    const Array& rows = pickerSectionItems(menu->datasource(), 0);
    EXPECT_EQ(pickerTitle(rows, 0), "SOLO ON");
    EXPECT_EQ(pickerTitle(rows, 1), "ALL SOLO/MUTE OFF");
}

TEST(PartSelectorMenu, SoloOnAndAllOffSetTheMasksAndDimTheNumbers) {
    SelectorMenus s;
    press(s.page, s.bar(3), 0.3);
    release(s.page, s.bar(3));
    s.page.host.advance(kPopoverSettles);
    ASSERT_NE(shownMenu(s.selector.get()), nullptr);
    tapRow(s.page, shownMenu(s.selector.get()), 0);
    s.page.host.advance(kPopoverSettles);
    EXPECT_EQ(shownMenu(s.selector.get()), nullptr);
    // Solo on part 3 sets solo bit 3 (0x08), and the mute mask gets the other seven bits (0xF7).
    // Only part 3's label stays enabled.
    EXPECT_EQ(s.page.engine()->settings().soloMask, 0x08);
    EXPECT_EQ(s.page.engine()->settings().muteMask, 0xF7);
    for (int part = 0; part < 8; ++part)
        EXPECT_EQ(s.selector->partLabels()[size_t(part)]->isEnabled(), part == 3);

    // Mute bit 0 is added straight to the engine, so ALL SOLO/MUTE OFF is checked against masks
    // not set by the menu alone.
    s.page.engine()->SetMuteMask(0x01 | s.page.engine()->settings().muteMask);
    press(s.page, s.bar(5), 0.3);
    release(s.page, s.bar(5));
    s.page.host.advance(kPopoverSettles);
    ASSERT_NE(shownMenu(s.selector.get()), nullptr);
    tapRow(s.page, shownMenu(s.selector.get()), 1);
    s.page.host.advance(kPopoverSettles);
    EXPECT_EQ(shownMenu(s.selector.get()), nullptr);
    // ALL SOLO/MUTE OFF clears both masks, and every label is enabled again.
    EXPECT_EQ(s.page.engine()->settings().soloMask, 0);
    EXPECT_EQ(s.page.engine()->settings().muteMask, 0);
    for (int part = 0; part < 8; ++part)
        EXPECT_TRUE(s.selector->partLabels()[size_t(part)]->isEnabled()) << part;
}

// The part list with a strip's scale menu open, as a player sees it:
// screens/part-list-scale-menu-PROFILE.png.
class PartListMenuScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(PartListMenuScreen, ScaleMenuOpen) {
    test::EnginePage page(DeviceProfile::fromSetting(GetParam()));
    test::giveEveryPartAProgram(page);
    // Part 2's scale is set to 5 so the open menu shows a chosen row.
    setPart(page, 2, {{PartParamId::Scale, 5}});
    auto list = std::make_shared<VMXPartListViewController>(PartListContentTypeParameter);
    page.show(std::make_shared<PageStageController>(list, PageStageController::Place::WidePage));
    page.host.advance(0.5);
    // The list is built for parameter strips, so the cast to a strip holds.
    auto* strip = static_cast<VMXPartParameterViewController*>(list->partViewControllers()[2].get());
    page.tap(strip->scaleButton());
    page.host.advance(kPopoverSettles);
    ASSERT_NE(shownMenu(strip), nullptr);
    EXPECT_TRUE(test::writeScreen(page.host, "part-list-scale-menu"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, PartListMenuScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
