// LIST, MIDI and WAVES, which no control of a page opens, reached as a person reaches them in the program as
// it is built: the header's PAGE menu and its MORE rows, in both layouts. Each row opens its page as the
// page factory makes it for the layout, as a wide page over the part selector's column, and the menu marks
// the page's row when it opens again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ivelmorantix/HeadlessApp.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "tests/ivelmorantix/AppHome.h"
#include "tests/ivelmorantix/HeaderPopovers.h"
#include "ui/main/performance/VMXMainWaveViewController.h"
#include "ui/main/performance/VMXPartListViewController.h"
#include "ui/main/performance/VMXPartSelectViewController.h"
#include "ui/main/performance/VMXPerformanceEditorViewController.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/main/screen/VMXMainViewController.h"
#include "ui/main/screen/VMXTransitionMenuViewController.h"
#include "ui/shared/ScreenPage.h"

namespace {

bool isPartList(UIViewController* page, vx::PartListContentType type) {
    auto* list = dynamic_cast<vx::VMXPartListViewController*>(page);
    return list != nullptr && list->type() == type;
}

// The row of the MORE section the PAGE menu marks, opened on the page shown (-1: none marked there).
int markedMoreRow(HeadlessApp& app) {
    vx::VMXHeaderViewController* header = vx::test::header(app);
    vx::test::tapCentre(app, header->screenTitleButton(), 0.5);
    UINavigationController* nav = vx::test::headerPopover(app);
    auto* menu = nav ? dynamic_cast<vx::VMXTransitionMenuViewController*>(nav->topViewController()) : nullptr;
    int marked = -1;
    if (menu != nullptr) {
        const int more = menu->numberOfSectionsInTableView(menu->tableView()) - 1;
        for (const NSIndexPath& path : menu->tableView()->indexPathsForSelectedRows())
            if (path.section() == more) marked = path.row();
    }
    header->dismissViewControllerAnimated(false, nullptr);
    vx::test::settle(app, 0.5);
    return marked;
}

TEST(MorePages, EachMoreRowOpensItsPageInBothLayouts) {
    struct Case {
        int page;
        const char* title;
        int moreRow;
        std::function<bool(UIViewController*, bool tablet)> isItsPage;
    };
    const Case cases[] = {
        {vx::ScreenPageList, "LIST", 0,
         [](UIViewController* p, bool tablet) {
             // The part list on a tablet, the part overview on a phone.
             return tablet ? isPartList(p, vx::PartListContentTypeParameter)
                           : dynamic_cast<vx::VMXPerformanceEditorViewController*>(p) != nullptr;
         }},
        {vx::ScreenPageMidi, "MIDI", 1,
         [](UIViewController* p, bool) { return isPartList(p, vx::PartListContentTypeMidi); }},
        {vx::ScreenPageWaves, "WAVES", 2,
         [](UIViewController* p, bool) {
             return dynamic_cast<vx::VMXMainWaveViewController*>(p) != nullptr;
         }},
    };
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        vx::test::AppHome home("more-pages", profile.name);
        HeadlessApp app(home.defaultsFile(), HeadlessApp::Options{profile});
        ASSERT_TRUE(app.launch());
        vx::test::settle(app);
        const bool tablet = profile.idiom == UIUserInterfaceIdiomPad;
        vx::VMXMainViewController* main = vx::test::mainScreen(app);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title);
            ASSERT_TRUE(vx::test::choosePage(app, c.page));
            UIViewController* page = main->currentPageViewController();
            EXPECT_TRUE(c.isItsPage(page, tablet));
            EXPECT_EQ(main->headerViewController()->currentPage(), c.page);
            EXPECT_EQ(main->headerViewController()->screenTitleButton()->titleForState(UIControlStateNormal),
                      c.title);
            EXPECT_EQ(main->headerViewController()->presentedViewController(), nullptr) << "the menu closed";
            // A wide page: over the part selector's column, which is hidden.
            EXPECT_EQ(page->view()->frame(), main->calcBrowserViewFrame());
            EXPECT_TRUE(main->partSelectViewController()->view()->isHidden());
            EXPECT_EQ(markedMoreRow(app), c.moreRow);
        }
    }
}

}  // namespace
