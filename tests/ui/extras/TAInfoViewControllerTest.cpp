// The information screen: its rows and heights on both devices, both languages, the programs' buttons,
// the links (only rows that lead to a page of ours show), a short resource, and the hidden trigger that
// closes the screen and starts the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InformationScreenFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/Screens.h"
#include "ui/extras/information/AboutTableHeaderView.h"

namespace vx {
namespace {

using test::fixture;
using test::InformationScreenRig;

std::vector<int> rowCounts(UITableView* table) {
    std::vector<int> counts;
    for (int s = 0; s < table->numberOfSections(); ++s) counts.push_back(table->numberOfRowsInSection(s));
    return counts;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class InformationScreenOnEachDevice : public ::testing::TestWithParam<const char*> {};

TEST_P(InformationScreenOnEachDevice, CountsRowsSizesThemAndListsTheProgramsOfTheDevice) {
    const bool pad = std::string(GetParam()) == "tablet";
    InformationScreenRig rig(DeviceProfile::fromSetting(GetParam()), fixture("info-four-sections.json"));
    rig.present();
    UITableView* table = rig.table();
    // The app's rows with a page of ours (no review page), the controllers, no news row, the programs.
    EXPECT_EQ(rowCounts(table), (std::vector<int>{5, 2, 0, 3}));

    const double rowHeight = pad ? 78 : 60;
    EXPECT_EQ(table->rowHeight(), rowHeight);
    const struct {
        int section, row;
        double height;
    } heights[] = {{0, 0, rowHeight},      {0, 1, 50},        {0, 4, 50},       {1, 0, rowHeight + 10},
                   {1, 1, rowHeight + 10}, {3, 0, rowHeight}, {3, 2, rowHeight}};
    for (const auto& h : heights)
        EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(h.row, h.section)).size.height,
                  h.height)
            << h.section << "/" << h.row;

    // The controllers by order; their detail may take three lines.
    EXPECT_EQ(rig.cell(1, 0)->textLabel()->text(), "Pad Box");
    EXPECT_EQ(rig.cell(1, 1)->textLabel()->text(), "Key Station");
    EXPECT_EQ(rig.cell(1, 1)->detailTextLabel()->numberOfLines(), 3);
    EXPECT_GT(rig.cell(1, 1)->detailTextLabel()->frame().size.height,
              1.5 * rig.cell(1, 1)->detailTextLabel()->font().lineHeight());
    // The programs for this kind of device only.
    std::vector<std::string> programs;
    for (int row = 0; row < 3; ++row) programs.push_back(rig.cell(3, row)->textLabel()->text());
    EXPECT_EQ(programs, (std::vector<std::string>{"Renderer", pad ? "Pad Only" : "Phone Only", "Elsewhere"}));
    // The header views carry the section titles; the news section, with no row, shows none.
    for (int s : {0, 1, 3}) {
        auto header = std::dynamic_pointer_cast<AboutTableHeaderView>(
            rig.info->tableViewViewForHeaderInSection(table, s));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->title()->text(), rig.info->titleForHeaderInSection(s));
    }
    EXPECT_EQ(rig.info->tableViewViewForHeaderInSection(table, 2), nullptr);
    EXPECT_EQ(rig.info->tableViewHeightForHeaderInSection(table, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, InformationScreenOnEachDevice, ::testing::Values("tablet", "phone"));

TEST(InformationScreen, SpeaksTheUsersLanguageAndOpensThatEditionOfTheManual) {
    const struct {
        const char* locale;
        const char* title;
        std::vector<std::string> headers, appRows;
        const char* controller;
        std::string guide;
    } cases[] = {
        {"en_US.UTF-8",
         "App information",
         {"App", "Play with TAVO Controllers", "Latest News", "TAVO app"},
         {"Product Page", "Manual", "Original Manual", "FAQ/Community"},
         "Pad Box",
         "guide-en.html"},
        {"ja_JP.UTF-8",
         "アプリ情報",
         {"App", "TAVOのコントローラーで演奏", "最新情報", "TAVO app"},
         {"製品情報を見る", "マニュアルを読む", "オリジナル・マニュアルを読む",
          "FAQ・コミュニティに相談する"},
         "パッドボックス",
         "guide-ja.html"},
    };
    for (const auto& c : cases) {
        InformationScreenRig rig(DeviceProfile::tablet(), fixture("info-four-sections.json"), c.locale);
        rig.present();
        EXPECT_EQ(rig.info->title(), c.title);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(rig.info->titleForHeaderInSection(s), c.headers[s]) << c.locale;
        EXPECT_EQ(rig.cell(0, 0)->textLabel()->text(), "TAVO iVelmorantix");
        EXPECT_EQ(rig.cell(0, 0)->detailTextLabel()->text(), rig.info->versionString());
        EXPECT_EQ(rig.info->versionString().rfind("Version ", 0), 0u);
        ASSERT_EQ(rig.table()->numberOfRowsInSection(0), 5);
        for (int row = 1; row <= 4; ++row) {
            EXPECT_EQ(rig.cell(0, row)->textLabel()->text(), c.appRows[row - 1]) << c.locale;
            EXPECT_EQ(rig.cell(0, row)->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
        }
        EXPECT_EQ(rig.table()->numberOfRowsInSection(2), 0);
        EXPECT_EQ(rig.cell(1, 0)->textLabel()->text(), c.controller);
        rig.table()->setContentOffset({0, 0});
        rig.host.window()->layoutIfNeeded();
        EXPECT_TRUE(test::writeScreen(rig.host, "information-screen-" + std::string(c.locale, 2)));

        // Each row opens our guide in the user's language, at its own section; a controller's row at how
        // to connect MIDI. The name and version row leads nowhere and does not look as if it did.
        for (int row = 1; row <= 4; ++row) rig.tapRow(0, row);
        for (int row = 0; row < 2; ++row) rig.tapRow(1, row);
        EXPECT_EQ(rig.cell(0, 0)->selectionStyle(), UITableViewCellSelectionStyleNone);
        EXPECT_NE(rig.cell(1, 0)->selectionStyle(), UITableViewCellSelectionStyleNone);
        const std::vector<std::string> sections = {"",           "#sounds", "#instrument",
                                                   "#questions", "#audio",  "#audio"};
        ASSERT_EQ(rig.opener->opened.size(), sections.size()) << c.locale;
        for (size_t i = 0; i < sections.size(); ++i) {
            const std::string& url = rig.opener->opened[i];
            EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
            EXPECT_TRUE(endsWith(url, c.guide + sections[i])) << url;
        }
        // The rows let go of their selection.
        EXPECT_FALSE(rig.table()->indexPathForSelectedRow().has_value());
    }
}

TEST(InformationScreen, ProgramsFoundReadInstalledAndTheOthersShowNoStoreButton) {
    InformationScreenRig rig(DeviceProfile::tablet(), fixture("info-four-sections.json"));
    rig.present();
    {
        TavoiAppTableViewCell* cell = rig.cell(3, 0);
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
    for (int row : {1, 2}) EXPECT_TRUE(rig.cell(3, row)->button()->isHidden()) << row;
    // Only the section of programs shows the button.
    EXPECT_TRUE(rig.cell(1, 0)->button()->isHidden());
    EXPECT_TRUE(rig.cell(0, 1)->button()->isHidden());

    // "Installed" is disabled; touching a program's row does nothing either.
    UIButton* installed = rig.cell(3, 0)->button();
    rig.host.tap(installed->convertPointToView({35, 14}, nullptr));
    rig.host.advance(0.3);
    EXPECT_TRUE(rig.info->storeRequests.empty());
    rig.tapRow(3, 2);
    EXPECT_TRUE(rig.opener->opened.empty());
    EXPECT_EQ(rig.cell(3, 2)->selectionStyle(), UITableViewCellSelectionStyleNone);
    EXPECT_NE(rig.cell(0, 1)->selectionStyle(), UITableViewCellSelectionStyleNone);
    // A cell that is highlighted or selected leaves its button alone.
    TavoiAppTableViewCell* cell = rig.cell(3, 2);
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
        InformationScreenRig rig(DeviceProfile::tablet(), fixture(c.resource));
        rig.present();
        EXPECT_EQ(rig.info->content().Contents.size(), c.lists) << c.resource;
        EXPECT_EQ(rowCounts(rig.table()), c.rows) << c.resource;
        rig.table()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0),
                                            UITableViewScrollPositionBottom, false);
        rig.host.window()->layoutIfNeeded();
        EXPECT_NE(rig.host.render(), nullptr);
    }
}

class PongRequests {
  public:
    explicit PongRequests(HeadlessHost& host)
        : token_(NotificationCenter::defaultCenter().addObserver(
              kPongButtonPushedNotification, nullptr, [this, &host](const Notification& n) {
                  ++count;
                  presentedWhenPosted.push_back(host.window()->presentations().count());
                  EXPECT_EQ(n.object, nullptr);
                  EXPECT_TRUE(n.userInfo.empty());
              })) {}
    int count = 0;
    std::vector<size_t> presentedWhenPosted;

  private:
    ObserverToken token_;
};

TEST(InformationScreen, TheVersionTextClosesTheScreenAndOnlyThenAsksForTheGameOnce) {
    InformationScreenRig rig(DeviceProfile::tablet(), fixture("info-four-sections.json"));
    rig.present();
    PongRequests requests(rig.host);
    TavoiAppTableViewCell* first = rig.cell(0, 0);
    UIControl* trigger = first->trailingControl();
    ASSERT_NE(trigger, nullptr);
    // Over the version text, at (250, 25) in a row of 350 points.
    EXPECT_EQ(first->bounds().size.width, 350);
    EXPECT_EQ(trigger->frame(), TAInfoViewController::kTriggerFrame);
    EXPECT_TRUE(CGRectIntersectsRect(trigger->frame(), first->detailTextLabel()->convertRectToView(
                                                           first->detailTextLabel()->bounds(), first)));

    // Elsewhere in the row: nothing.
    rig.host.tap(rig.pointInRow(0, 0, CGPoint{120, 39}));
    rig.host.advance(1.0);
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(rig.host.window()->presentations().count(), 1u);
    EXPECT_TRUE(rig.opener->opened.empty());

    // On the version text: the popover closes first, then the request comes, once for two touches.
    const CGPoint version = trigger->convertPointToView({40, 10}, nullptr);
    rig.host.tap(version);
    EXPECT_EQ(requests.count, 0);
    rig.host.tap(version);
    rig.host.advance(1.0);
    EXPECT_EQ(requests.count, 1);
    EXPECT_EQ(requests.presentedWhenPosted, (std::vector<size_t>{0}));
}

TEST(InformationScreen, AScreenThatIsNotPresentedAsksForTheGameAtOnce) {
    InformationScreenRig rig(DeviceProfile::phone(), fixture("info-four-sections.json"));
    auto info = std::make_shared<TAInfoViewController>();
    rig.host.window()->setRootViewController(std::make_shared<UINavigationController>(info));
    rig.host.runPending();
    PongRequests requests(rig.host);
    info->runPong(nullptr);
    info->runPong(nullptr);
    EXPECT_EQ(requests.count, 1);
}

TEST(InformationScreen, OnlyTheCellShowingRowZeroCarriesTheTrigger) {
    InformationScreenRig rig(DeviceProfile::phone(), fixture("info-four-sections.json"));
    rig.present();
    PongRequests requests(rig.host);
    UITableView* table = rig.table();
    // A cell moved from row 0 to another row loses the trigger, and gets a new one back at row 0.
    auto cell = std::dynamic_pointer_cast<TavoiAppTableViewCell>(
        rig.info->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell->trailingControl(), nullptr);
    rig.info->configureInfoCell(cell.get(), NSIndexPath::indexPathForRow(3, 0));
    EXPECT_EQ(cell->trailingControl(), nullptr);
    for (const auto& v : cell->subviews()) {
        if (v.get() != cell->button()) {
            EXPECT_EQ(dynamic_cast<UIControl*>(v.get()), nullptr);
        }
    }
    rig.info->configureInfoCell(cell.get(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_NE(cell->trailingControl(), nullptr);

    // Scrolled down and back, the cells on screen carry one trigger, in row 0.
    rig.cell(3, 2);
    rig.cell(0, 0);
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
    rig.host.tap(rig.pointInRow(0, 3, CGPoint{width - 60, 35}));
    rig.host.advance(1.0);
    EXPECT_EQ(requests.count, 0);
}

// The picture: the bundle's own table, one program found beside the app.
class InformationScreenPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(InformationScreenPicture, ShowsTheScreenAsTheHeaderOpensIt) {
    InformationScreenRig rig(DeviceProfile::fromSetting(GetParam()), std::nullopt);
    rig.present();
    EXPECT_EQ(rig.table()->numberOfRowsInSection(3), 2);
    EXPECT_EQ(rig.cell(3, 0)->button()->currentTitle(), "Installed");
    EXPECT_TRUE(rig.cell(3, 1)->button()->isHidden()) << "not found, and no store sells it";
    // Every icon the table names is one of ours.
    for (int section : {1, 3})
        for (const auto& row : rig.info->content().Contents[static_cast<size_t>(section)]) {
            EXPECT_FALSE(row.icon.empty()) << row.name;
            EXPECT_NE(UIImage::imageNamed(row.icon), nullptr) << row.icon;
        }
    rig.table()->setContentOffset({0, 0});
    rig.host.window()->layoutIfNeeded();
    EXPECT_TRUE(test::writeScreen(rig.host, "information-screen"));
    // Its lower part: the companion programs.
    rig.table()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(1, 3), UITableViewScrollPositionBottom,
                                        false);
    rig.host.window()->layoutIfNeeded();
    EXPECT_TRUE(test::writeScreen(rig.host, "information-screen-end"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, InformationScreenPicture, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
