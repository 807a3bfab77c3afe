// The kit's menus and pickers on one board in both profiles, on the real engine:
// screens/kit-menus-PROFILE.png.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FedFigures.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/kit/KitMenusGallery.h"

namespace vx {
namespace {

CGPoint rowCentre(VMXTableViewController* list, NSIndexPath p) {
    UITableView* table = list->tableView();
    const CGRect r = table->rectForRowAtIndexPath(p);
    return table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr);
}

struct MenusBoard : test::PageFixture {
    std::shared_ptr<FedFigures> figures = std::make_shared<FedFigures>();
    std::shared_ptr<KitMenusGallery> board;
    std::vector<std::pair<int, int>> picks;

    explicit MenusBoard(const char* profile) : PageFixture(DeviceProfile::fromSetting(profile)) {
        figures->average = 0.082;
        figures->maximum = 0.2;
        figures->cpu = 0.31;
        board = std::make_shared<KitMenusGallery>(figures);
        CVxHost* engine = page.engine();
        board->rootKeyList()->setValue(engine->GetPartParam(0, PartParamId::RootKey));
        board->transposeList()->setValue(engine->GetPartParam(0, PartParamId::Transpose) + 24);
        board->setPickHandler([this, engine](int tag, int value) {
            picks.emplace_back(tag, value);
            if (tag == PartParamId::RootKey || tag == PartParamId::Transpose)
                engine->SetPartParam(0, tag, value);
        });
        page.show(board);
        settle(0.6);  // appearance, preselection scrolls, the meter's first refreshes
    }
    // A tap on a point (a row of a list), and the list's answer.
    void tapAt(CGPoint at) {
        page.host.tap(at);
        settle();
    }
};

class KitMenusScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(KitMenusScreen, PickersWriteTheEngineMenusPushAndThePopoverOpensOverTheBoard) {
    MenusBoard f(GetParam());
    KitMenusGallery* board = f.board.get();
    CVxHost* engine = f.page.engine();
    const int rootKey = engine->GetPartParam(0, PartParamId::RootKey);
    const int transpose = engine->GetPartParam(0, PartParamId::Transpose);

    // Each picker shows the engine's value (the long list by running position) and the grid its tile.
    EXPECT_EQ(board->rootKeyList()->tableView()->indexPathForSelectedRow(),
              NSIndexPath::indexPathForRow(rootKey, 0));
    const NSIndexPath transposeRow = transpose < 0    ? NSIndexPath::indexPathForRow(transpose + 24, 0)
                                     : transpose == 0 ? NSIndexPath::indexPathForRow(0, 1)
                                                      : NSIndexPath::indexPathForRow(transpose - 1, 2);
    EXPECT_EQ(board->transposeList()->tableView()->indexPathForSelectedRow(), transposeRow);
    EXPECT_EQ(board->controllerGrid()->collectionView()->indexPathsForSelectedItems(),
              std::vector<NSIndexPath>{NSIndexPath::indexPathForItem(8, 0)});
    EXPECT_EQ(board->loadMeter()->auLabel()->text(), "AU:8.2%");

    // Picks go into part 1 of the engine: the root key by row, the transpose by the item's amount.
    const int newKey = (rootKey + 4) % 12;
    f.tapAt(rowCentre(board->rootKeyList(), NSIndexPath::indexPathForRow(newKey, 0)));
    EXPECT_EQ(engine->GetPartParam(0, PartParamId::RootKey), newKey);
    const NSIndexPath up = NSIndexPath::indexPathForRow(1, 2);  // "+2", just below "0"
    ASSERT_EQ(transpose, 0);
    f.tapAt(rowCentre(board->transposeList(), up));
    EXPECT_EQ(engine->GetPartParam(0, PartParamId::Transpose), 2);
    EXPECT_EQ(board->transposeList()->value(), 2);

    // The menu's first row pushes the templates list; its pick reaches the board; back again.
    UINavigationController* nav = board->menuNavigation();
    UIView* menuView = board->menu()->view();
    ASSERT_GE(menuView->subviews().size(), 4u);
    UIView* newRow = menuView->subviews()[0].get();
    f.tap(newRow);
    f.settle();
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    auto* templates = dynamic_cast<VMXTableViewController*>(nav->topViewController());
    ASSERT_NE(templates, nullptr);
    f.tapAt(rowCentre(templates, NSIndexPath::indexPathForRow(1, 0)));
    EXPECT_EQ(f.picks.back(), std::make_pair(int(KitMenusGallery::kTemplateTag), 1));
    nav->popViewControllerAnimated(true);
    f.settle(0.5);
    EXPECT_FALSE(board->menu()->transitioning());

    // The part list opens in a popover from its button; a pick leaves it open.
    UIButton* open = board->popoverButton();
    f.tap(open);
    f.settle();
    VMXTableViewController* parts = board->partList();
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(board->presentedViewController(), parts);
    f.tapAt(rowCentre(parts, NSIndexPath::indexPathForRow(2, 0)));
    EXPECT_EQ(f.picks.back(), std::make_pair(int(KitMenusGallery::kPartTag), 2));
    EXPECT_EQ(board->lastPickLabel()->text(), "PICKED: TAG 200, VALUE 2");
    EXPECT_EQ(board->presentedViewController(), parts);

    // A finger held on "Export" lights the row (the board stays usable under the popover).
    UIView* exportRow = menuView->subviews()[2].get();
    const CGPoint held = test::centreInWindow(exportRow);
    const double t = f.page.host.now();
    f.page.host.inject({t, UITouchPhaseBegan, 7, held.x, held.y});
    EXPECT_EQ(exportRow->backgroundColor(), UIColor::colorWithRed(195 / 255.0, 214 / 255.0, 219 / 255.0, 1));
    EXPECT_TRUE(test::writeScreen(f.page.host, "kit-menus"));

    f.page.host.inject({t + 0.1, UITouchPhaseEnded, 7, held.x, held.y});
    f.settle(0.5);
    EXPECT_EQ(exportRow->backgroundColor(), UIColor::clearColor());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_P(KitMenusScreen, NothingCallsIntoTheBoardOnceItIsGone) {
    MenusBoard f(GetParam());
    UIButton* open = f.board->popoverButton();
    f.tap(open);
    f.settle();
    ASSERT_NE(f.board->partList(), nullptr);
    auto parts = std::static_pointer_cast<VMXTableViewController>(f.board->partList()->shared_from_this());
    UIView* row = f.board->menu()->view()->subviews()[0].get();
    PVMenuViewController::setBgColorForButton(row);
    PVMenuViewController::resetButtonColor(row);  // pending while the board goes
    const int readsBefore = f.figures->cpuReads;

    f.page.show(std::make_shared<UIViewController>());
    f.board.reset();
    EXPECT_EQ(f.page.host.window()->presentations().count(), 0u);  // its popover went with it
    f.page.host.advance(1.0);
    EXPECT_EQ(f.figures->cpuReads, readsBefore);  // the meter stopped with it
    EXPECT_EQ(parts->delegate(), nullptr);
    EXPECT_TRUE(f.picks.empty());
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, KitMenusScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
