// The information screen as a person reaches it in the program: INFO in the header bar on a tablet, the
// phone menu's "App information" on a phone, on the main screen the program builds. Its rows and heights
// on both devices, both languages with the manual's edition each row opens, the version text that closes
// the screen and starts the game once, and its pictures over the bundle's own table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ivelmorantix/HeadlessApp.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "tests/ivelmorantix/AppHome.h"
#include "tests/ivelmorantix/HeaderPopovers.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/Screens.h"
#include "tests/support/TableRows.h"
#include "ui/extras/game/PongViewController.h"
#include "ui/extras/information/AboutTableHeaderView.h"
#include "ui/extras/information/TAInfoViewController.h"
#include "ui/extras/information/TAVInformationDecoder.h"
#include "ui/extras/information/TavoiAppTableViewCell.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

fs::path infoTable(const std::string& name) {
    return fs::path(VX_SOURCE_DIR) / "tests/ui/extras/fixtures" / name;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The program launched headless in a layout and a language over an app-information table of the test's
// own (none: the bundle's). Links go to a recording opener, and the program's folder holds "vx_render", so
// that program reads as installed.
struct InformationApp {
    InformationApp(const DeviceProfile& profile, const std::optional<fs::path>& table,
                   const std::string& language = "en")
        : home("information-screen"),
          application(opener, test::programFolderWith("info-program-folder", {"vx_render"})) {
        setLanguage(language);
        if (table) resource.emplace(*table);
        app = std::make_unique<HeadlessApp>(home.defaultsFile(), HeadlessApp::Options{profile});
        EXPECT_TRUE(app->launch());
        test::settle(*app);
    }

    // The language the system prefers from now on ("en", "ja").
    void setLanguage(const std::string& language) { home.env.set("LANGUAGE", language); }
    // Opens the screen as the header does; false when it did not open.
    bool open() {
        info = test::openInformationScreen(*app);
        return info != nullptr;
    }
    void close() {
        test::closeHeaderPopover(*app);
        info = nullptr;
    }

    HeadlessHost& host() { return app->host(); }
    UITableView* table() const { return info->tableView(); }
    TavoiAppTableViewCell* cell(int section, int row) {
        return dynamic_cast<TavoiAppTableViewCell*>(
            test::shownRow(host(), table(), NSIndexPath::indexPathForRow(row, section)));
    }
    CGPoint pointInRow(int section, int row, std::optional<CGPoint> offset = std::nullopt) {
        return test::pointInRow(host(), table(), NSIndexPath::indexPathForRow(row, section), offset);
    }
    void tapRow(int section, int row) {
        host().tap(pointInRow(section, row));
        host().advance(0.5);
    }

    test::AppHome home;
    std::shared_ptr<test::RecordingOpener> opener = std::make_shared<test::RecordingOpener>();
    UIApplication::Override application;
    std::optional<TAVInformationDecoder::ResourceOverride> resource;
    std::unique_ptr<HeadlessApp> app;  // last: it goes first
    TAInfoViewController* info = nullptr;
};

std::vector<int> rowCounts(UITableView* table) {
    std::vector<int> counts;
    for (int s = 0; s < table->numberOfSections(); ++s) counts.push_back(table->numberOfRowsInSection(s));
    return counts;
}

class InformationScreenOnEachDevice : public ::testing::TestWithParam<const char*> {};

TEST_P(InformationScreenOnEachDevice, CountsRowsSizesThemAndListsTheProgramsOfTheDevice) {
    const bool pad = std::string(GetParam()) == "tablet";
    InformationApp s(DeviceProfile::fromSetting(GetParam()), infoTable("info-four-sections.json"));
    ASSERT_TRUE(s.open());
    UITableView* table = s.table();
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
    EXPECT_EQ(s.cell(1, 0)->textLabel()->text(), "Pad Box");
    EXPECT_EQ(s.cell(1, 1)->textLabel()->text(), "Key Station");
    EXPECT_EQ(s.cell(1, 1)->detailTextLabel()->numberOfLines(), 3);
    EXPECT_GT(s.cell(1, 1)->detailTextLabel()->frame().size.height,
              1.5 * s.cell(1, 1)->detailTextLabel()->font().lineHeight());
    // The programs for this kind of device only.
    std::vector<std::string> programs;
    for (int row = 0; row < 3; ++row) programs.push_back(s.cell(3, row)->textLabel()->text());
    EXPECT_EQ(programs, (std::vector<std::string>{"Renderer", pad ? "Pad Only" : "Phone Only", "Elsewhere"}));
    // The header views carry the section titles; the news section, with no row, shows none.
    for (int section : {0, 1, 3}) {
        auto header = std::dynamic_pointer_cast<AboutTableHeaderView>(
            s.info->tableViewViewForHeaderInSection(table, section));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->title()->text(), s.info->titleForHeaderInSection(section));
    }
    EXPECT_EQ(s.info->tableViewViewForHeaderInSection(table, 2), nullptr);
    EXPECT_EQ(s.info->tableViewHeightForHeaderInSection(table, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, InformationScreenOnEachDevice, ::testing::Values("tablet", "phone"));

TEST(InformationScreen, SpeaksTheUsersLanguageAndOpensThatEditionOfTheManual) {
    const struct {
        const char* language;
        const char* title;
        std::vector<std::string> headers, appRows;
        const char* controller;
        std::string guide;
    } cases[] = {
        {"en",
         "App information",
         {"App", "Play with TAVO Controllers", "Latest News", "TAVO app"},
         {"Product Page", "Manual", "Original Manual", "FAQ/Community"},
         "Pad Box",
         "guide-en.html"},
        {"ja",
         "アプリ情報",
         {"App", "TAVOのコントローラーで演奏", "最新情報", "TAVO app"},
         {"製品情報を見る", "マニュアルを読む", "オリジナル・マニュアルを読む",
          "FAQ・コミュニティに相談する"},
         "パッドボックス",
         "guide-ja.html"},
    };
    // One program; the language changes between two openings of the screen, as the system's may.
    InformationApp s(DeviceProfile::tablet(), infoTable("info-four-sections.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        s.setLanguage(c.language);
        s.opener->opened.clear();
        ASSERT_TRUE(s.open());
        EXPECT_EQ(s.info->title(), c.title);
        for (int section = 0; section < 4; ++section)
            EXPECT_EQ(s.info->titleForHeaderInSection(section), c.headers[size_t(section)]);
        EXPECT_EQ(s.cell(0, 0)->textLabel()->text(), "TAVO iVelmorantix");
        EXPECT_EQ(s.cell(0, 0)->detailTextLabel()->text(), s.info->versionString());
        EXPECT_EQ(s.info->versionString().rfind("Version ", 0), 0u);
        ASSERT_EQ(s.table()->numberOfRowsInSection(0), 5);
        for (int row = 1; row <= 4; ++row) {
            EXPECT_EQ(s.cell(0, row)->textLabel()->text(), c.appRows[size_t(row - 1)]);
            EXPECT_EQ(s.cell(0, row)->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
        }
        EXPECT_EQ(s.table()->numberOfRowsInSection(2), 0);
        EXPECT_EQ(s.cell(1, 0)->textLabel()->text(), c.controller);
        s.table()->setContentOffset({0, 0});
        s.host().window()->layoutIfNeeded();
        EXPECT_TRUE(test::writeScreen(s.host(), "information-screen-" + std::string(c.language)));

        // Each row opens our guide in the user's language, at its own section; a controller's row at how
        // to connect MIDI. The name and version row leads nowhere and does not look as if it did.
        for (int row = 1; row <= 4; ++row) s.tapRow(0, row);
        for (int row = 0; row < 2; ++row) s.tapRow(1, row);
        EXPECT_EQ(s.cell(0, 0)->selectionStyle(), UITableViewCellSelectionStyleNone);
        EXPECT_NE(s.cell(1, 0)->selectionStyle(), UITableViewCellSelectionStyleNone);
        const std::vector<std::string> sections = {"",           "#sounds", "#instrument",
                                                   "#questions", "#audio",  "#audio"};
        ASSERT_EQ(s.opener->opened.size(), sections.size());
        for (size_t i = 0; i < sections.size(); ++i) {
            const std::string& url = s.opener->opened[i];
            EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
            EXPECT_TRUE(endsWith(url, c.guide + sections[i])) << url;
        }
        // The rows let go of their selection.
        EXPECT_FALSE(s.table()->indexPathForSelectedRow().has_value());
        s.close();
    }
}

TEST(InformationScreen, TheVersionTextClosesTheScreenAndOnlyThenStartsTheGameOnce) {
    InformationApp s(DeviceProfile::tablet(), infoTable("info-four-sections.json"));
    ASSERT_TRUE(s.open());
    // How many screens were presented at each request for the game.
    std::vector<size_t> presentedAtRequest;
    const ObserverToken requests = NotificationCenter::defaultCenter().addObserver(
        kPongButtonPushedNotification, nullptr, [&](const Notification&) {
            presentedAtRequest.push_back(s.host().window()->presentations().count());
        });
    TavoiAppTableViewCell* first = s.cell(0, 0);
    UIControl* trigger = first->trailingControl();
    ASSERT_NE(trigger, nullptr);
    // Over the version text, at (250, 25) in a row of 350 points.
    EXPECT_EQ(first->bounds().size.width, 350);
    EXPECT_EQ(trigger->frame(), TAInfoViewController::kTriggerFrame);
    EXPECT_TRUE(CGRectIntersectsRect(trigger->frame(), first->detailTextLabel()->convertRectToView(
                                                           first->detailTextLabel()->bounds(), first)));

    // Elsewhere in the row: nothing.
    s.host().tap(s.pointInRow(0, 0, CGPoint{120, 39}));
    s.host().advance(1.0);
    EXPECT_TRUE(presentedAtRequest.empty());
    EXPECT_EQ(s.host().window()->presentations().count(), 1u);
    EXPECT_TRUE(s.opener->opened.empty());

    // On the version text: the popover closes first, then the request comes, once for two touches, and
    // the main screen starts one game over it.
    const CGPoint version = trigger->convertPointToView({40, 10}, nullptr);
    s.host().tap(version);
    EXPECT_TRUE(presentedAtRequest.empty());
    s.host().tap(version);
    s.host().advance(1.0);
    EXPECT_EQ(presentedAtRequest, (std::vector<size_t>{0}));
    VMXMainViewController* main = test::mainScreen(*s.app);
    ASSERT_NE(main->pongViewController(), nullptr);
    const auto& children = main->childViewControllers();
    EXPECT_EQ(
        std::count_if(children.begin(), children.end(),
                      [](const auto& c) { return dynamic_cast<PongViewController*>(c.get()) != nullptr; }),
        1);
    EXPECT_EQ(main->view()->subviews().back().get(), main->pongViewController()->view());
}

// The pictures: the bundle's own table, one program found beside the app.
class InformationScreenPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(InformationScreenPicture, ShowsTheScreenAsTheHeaderOpensIt) {
    InformationApp s(DeviceProfile::fromSetting(GetParam()), std::nullopt);
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.table()->numberOfRowsInSection(3), 2);
    EXPECT_EQ(s.cell(3, 0)->button()->currentTitle(), "Installed");
    EXPECT_TRUE(s.cell(3, 1)->button()->isHidden()) << "not found, and no store sells it";
    // Every icon the table names is one of ours.
    for (int section : {1, 3})
        for (const auto& row : s.info->content().Contents[static_cast<size_t>(section)]) {
            EXPECT_FALSE(row.icon.empty()) << row.name;
            EXPECT_NE(UIImage::imageNamed(row.icon), nullptr) << row.icon;
        }
    s.table()->setContentOffset({0, 0});
    s.host().window()->layoutIfNeeded();
    EXPECT_TRUE(test::writeScreen(s.host(), "information-screen"));
    // Its lower part: the companion programs, within the popover. On a phone the screen is taller than
    // the popover and scrolls inside it as a whole: to its end as well.
    const NSIndexPath lastProgram = NSIndexPath::indexPathForRow(1, 3);
    s.table()->scrollToRowAtIndexPath(lastProgram, UITableViewScrollPositionBottom, false);
    if (auto* outer = dynamic_cast<UIScrollView*>(s.info->view()->superview()))
        outer->setContentOffset(
            {0, std::max(0.0, outer->contentSize().height - outer->bounds().size.height)});
    s.host().window()->layoutIfNeeded();
    UIView* popover = s.info->navigationController()->view();
    const CGRect shown = popover->convertRectToView(popover->bounds(), nullptr);
    const CGRect row = s.table()->convertRectToView(s.table()->rectForRowAtIndexPath(lastProgram), nullptr);
    EXPECT_TRUE(CGRectContainsRect(shown, row)) << "the last program's row lies outside the popover";
    EXPECT_TRUE(test::writeScreen(s.host(), "information-screen-end"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, InformationScreenPicture, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
