// The information screen's content on its own (as the header shows it: tests/ivelmorantix): the programs'
// buttons, a table without the second or fourth list, the hidden trigger held by the cell of row 0 only,
// and the game asked for at once by a screen that is not presented.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TableRows.h"
#include "ui/extras/information/TAInfoViewController.h"
#include "ui/extras/information/TAVInformationDecoder.h"
#include "ui/extras/information/TavoiAppTableViewCell.h"

namespace vx {
namespace {

std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(VX_TEST_DATA_DIR) / "fixtures" / name;
}

// The screen, with the store pages it was asked to open.
class RecordingInfoScreen : public TAInfoViewController {
  public:
    std::vector<std::string> storeRequests;
    void openAppStore(const std::string& appNumber) override {
        storeRequests.push_back(appNumber);
        TAInfoViewController::openAppStore(appNumber);
    }
};

// The screen alone, in English, as the window's root in a navigation controller, over an app-information
// table of the test's own. Links go to a recording opener; "vx_render" stands in the program's folder, so
// that program reads as installed.
class InformationPage {
  public:
    InformationPage(const DeviceProfile& profile, const std::filesystem::path& table)
        : host(profile),
          application(opener, test::programFolderWith("info-program-folder", {"vx_render"})),
          resource_(table) {
        language_.set("LANGUAGE", "en");
        info = std::make_shared<RecordingInfoScreen>();
        host.window()->setRootViewController(std::make_shared<UINavigationController>(info));
        host.advance(1.0);
    }

    UITableView* table() const { return info->tableView(); }
    TavoiAppTableViewCell* cell(int section, int row) {
        return dynamic_cast<TavoiAppTableViewCell*>(
            test::shownRow(host, table(), NSIndexPath::indexPathForRow(row, section)));
    }
    CGPoint pointInRow(int section, int row, std::optional<CGPoint> offset = std::nullopt) {
        return test::pointInRow(host, table(), NSIndexPath::indexPathForRow(row, section), offset);
    }
    void tapRow(int section, int row) {
        host.tap(pointInRow(section, row));
        host.advance(0.5);
    }

    HeadlessHost host;
    std::shared_ptr<test::RecordingOpener> opener = std::make_shared<test::RecordingOpener>();
    UIApplication::Override application;
    std::shared_ptr<RecordingInfoScreen> info;

  private:
    EnvGuard language_;
    TAVInformationDecoder::ResourceOverride resource_;
};

std::vector<int> rowCounts(UITableView* table) {
    std::vector<int> counts;
    for (int s = 0; s < table->numberOfSections(); ++s) counts.push_back(table->numberOfRowsInSection(s));
    return counts;
}

TEST(InformationScreen, ProgramsFoundReadInstalledAndTheOthersShowNoStoreButton) {
    InformationPage page(DeviceProfile::tablet(), fixture("info-four-sections.json"));
    {
        TavoiAppTableViewCell* cell = page.cell(3, 0);
        UIButton* button = cell->button();
        EXPECT_FALSE(button->isHidden());
        EXPECT_EQ(button->currentTitle(), "Installed");
        EXPECT_FALSE(button->isEnabled());
        // 70 x 28, 15 pt from the right edge, centred on the row.
        const CGRect f = button->frame(), bounds = cell->bounds();
        EXPECT_EQ(f.size, (CGSize{70, 28}));
        EXPECT_EQ(CGRectGetMaxX(f), bounds.size.width - 15);
        EXPECT_NEAR(CGRectGetMidY(f), CGRectGetMidY(bounds), 0.5);
        EXPECT_LE(CGRectGetMaxX(cell->textLabel()->frame()), f.origin.x);
    }
    // No store sells our programs: a program not found has no button at all.
    for (int row : {1, 2}) EXPECT_TRUE(page.cell(3, row)->button()->isHidden()) << row;
    // Only the section of programs shows the button.
    EXPECT_TRUE(page.cell(1, 0)->button()->isHidden());
    EXPECT_TRUE(page.cell(0, 1)->button()->isHidden());

    // "Installed" is disabled; touching a program's row does nothing either.
    UIButton* installed = page.cell(3, 0)->button();
    page.host.tap(installed->convertPointToView({35, 14}, nullptr));
    page.host.advance(0.3);
    EXPECT_TRUE(page.info->storeRequests.empty());
    page.tapRow(3, 2);
    EXPECT_TRUE(page.opener->opened.empty());
    EXPECT_EQ(page.cell(3, 2)->selectionStyle(), UITableViewCellSelectionStyleNone);
    EXPECT_NE(page.cell(0, 1)->selectionStyle(), UITableViewCellSelectionStyleNone);
    // A cell that is highlighted or selected leaves its button alone.
    TavoiAppTableViewCell* cell = page.cell(3, 2);
    cell->setHighlighted(true);
    cell->setSelected(true);
    EXPECT_FALSE(cell->button()->isHighlighted());
    EXPECT_FALSE(cell->button()->isSelected());
}

TEST(InformationScreen, ATableWithoutASecondOrFourthListLeavesThoseSectionsEmpty) {
    const struct {
        const char* resource;
        size_t lists;
        std::vector<int> rows;
    } cases[] = {{"info-two-sections.json", 2, {5, 1, 0, 0}}, {"no-such-table.json", 0, {5, 0, 0, 0}}};
    for (const auto& c : cases) {
        InformationPage page(DeviceProfile::tablet(), fixture(c.resource));
        EXPECT_EQ(page.info->content().Contents.size(), c.lists) << c.resource;
        EXPECT_EQ(rowCounts(page.table()), c.rows) << c.resource;
        page.table()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0),
                                             UITableViewScrollPositionBottom, false);
        page.host.window()->layoutIfNeeded();
        EXPECT_NE(page.host.render(), nullptr);
    }
}

class PongRequests {
  public:
    PongRequests()
        : token_(NotificationCenter::defaultCenter().addObserver(kPongButtonPushedNotification, nullptr,
                                                                 [this](const Notification& n) {
                                                                     ++count;
                                                                     EXPECT_EQ(n.object, nullptr);
                                                                     EXPECT_TRUE(n.userInfo.empty());
                                                                 })) {}
    int count = 0;

  private:
    ObserverToken token_;
};

TEST(InformationScreen, AScreenThatIsNotPresentedAsksForTheGameAtOnce) {
    InformationPage page(DeviceProfile::phone(), fixture("info-four-sections.json"));
    PongRequests requests;
    page.info->runPong(nullptr);
    page.info->runPong(nullptr);
    EXPECT_EQ(requests.count, 1);
}

TEST(InformationScreen, OnlyTheCellShowingRowZeroCarriesTheTrigger) {
    InformationPage page(DeviceProfile::phone(), fixture("info-four-sections.json"));
    PongRequests requests;
    UITableView* table = page.table();
    // A cell moved from row 0 to another row loses the trigger, and gets a new one back at row 0.
    auto cell = std::dynamic_pointer_cast<TavoiAppTableViewCell>(
        page.info->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell->trailingControl(), nullptr);
    page.info->configureInfoCell(cell.get(), NSIndexPath::indexPathForRow(3, 0));
    EXPECT_EQ(cell->trailingControl(), nullptr);
    for (const auto& v : cell->subviews()) {
        if (v.get() != cell->button()) {
            EXPECT_EQ(dynamic_cast<UIControl*>(v.get()), nullptr);
        }
    }
    page.info->configureInfoCell(cell.get(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_NE(cell->trailingControl(), nullptr);

    // Scrolled down and back, the cells on screen carry one trigger, in row 0.
    page.cell(3, 2);
    page.cell(0, 0);
    int triggers = 0;
    for (const auto& path : table->indexPathsForVisibleRows()) {
        auto* shown = dynamic_cast<TavoiAppTableViewCell*>(table->cellForRowAtIndexPath(path).get());
        if (shown && shown->trailingControl()) {
            ++triggers;
            EXPECT_EQ(path, NSIndexPath::indexPathForRow(0, 0));
        }
    }
    EXPECT_EQ(triggers, 1);
    // Where the trigger would sit in another row, a touch only selects that row.
    const double width = table->bounds().size.width;
    page.host.tap(page.pointInRow(0, 3, CGPoint{width - 60, 35}));
    page.host.advance(1.0);
    EXPECT_EQ(requests.count, 0);
}

}  // namespace
}  // namespace vx
