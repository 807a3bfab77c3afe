// The sound browser's grid on the real engine: what it lists for each browser type and card, its rows and
// item sizes, the popular tab's notice, the sound in use marked, and what a tapped sound writes.
#include <gtest/gtest.h>

#include "SelectFixture.h"
#include "app/VMXLocalizedMessage.h"
#include "app/backend/VMXParse.h"
#include "platform/services/BackendSettings.h"
#include "platform/services/InMemoryBackendTransport.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "ui/shared/select/R5SoundCell.h"
#include "ui/shared/select/R5SoundSelector.h"

namespace vx {
namespace {

using test::EnginePage;
using test::FieldBrowser;

// A grid in a page on the real engine, filling the browser's sound area, with a backend client of its
// own whose usage reports land in an in-memory service.
struct GridPage {
    // Builds a parse environment whose only set field is the transport, so the client's requests
    // land in the test's in-memory service, where records() reads them back.
    static VMXParseEnvironment environmentOf(std::shared_ptr<InMemoryBackendTransport> transport) {
        VMXParseEnvironment env;
        env.transport = std::move(transport);
        return env;
    }
    // Members are initialised in declaration order: service must exist before parse is built on
    // it, and installed takes parse.get(), so reordering the fields below would hand out null or
    // unbuilt objects.
    explicit GridPage(const DeviceProfile& profile = DeviceProfile::tablet(), int64_t type = 0)
        : page(profile),
          browser(page),
          service(std::make_shared<InMemoryBackendTransport>(mainQueuePoster())),
          parse(std::make_unique<VMXParse>(environmentOf(service))),
          installed(parse.get()) {
        // The client is enabled up front; the performance test later expects exactly one usage
        // report in the service after a pick.
        parse->setIsEnabled(true);
        browser.type = type;
        controller = std::make_shared<UIViewController>();
        page.show(controller);
        const CGRect b = controller->view()->bounds();
        // The grid starts below a top inset of 112 pt on a phone and 192 pt otherwise, and fills
        // the rest: a view 768 pt high on a tablet gives a grid 576 pt high.
        const double top = profile.idiom == UIUserInterfaceIdiomPhone ? 112 : 192;
        grid = std::make_shared<R5SoundSelector>(CGRectMake(0, top, b.size.width, b.size.height - top));
        // The same FieldBrowser is both protocol and delegate: the grid reads type, card, tab,
        // part and osc from it, and it counts repeat picks in `same`.
        grid->setProtocol(&browser);
        grid->setDelegate(&browser);
        controller->view()->addSubview(grid);
        // Card 0 is listed at once, so every test starts from a filled table.
        list(0);
    }
    // The grid holds the browser as raw pointers, and the view it was added to may keep the grid
    // alive past the browser member, so both links are cut first.
    ~GridPage() {
        grid->setProtocol(nullptr);
        grid->setDelegate(nullptr);
    }
    // The card is set before updateUI rereads the browser, and the window is laid out so the
    // table's cells exist before a test queries them.
    void list(int card) {
        browser.currentCard = card;
        grid->updateUI();
        page.host.window()->layoutIfNeeded();
    }
    UICollectionView* table() const { return grid->programTable(); }
    // cellForItemAtIndexPath only returns cells that are on screen, so the item is scrolled to the
    // left edge without animation and laid out before it is asked for.
    std::shared_ptr<R5SoundCell> cell(int item) {
        table()->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0),
                                         UICollectionViewScrollPositionLeft, false);
        page.host.window()->layoutIfNeeded();
        return std::dynamic_pointer_cast<R5SoundCell>(
            table()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    // The ASSERT returns only from tap, so a missing cell is reported with its item number and the
    // caller goes on.
    void tap(int item) {
        auto c = cell(item);
        ASSERT_TRUE(c) << item;
        test::tapAt(page, c.get(), CGPointMake(c->bounds().size.width / 2, c->bounds().size.height / 2));
    }
    // Item numbers of the selected index paths, in the order the table reports them.
    std::vector<int> selectedItems() const {
        std::vector<int> items;
        for (const NSIndexPath& p : table()->indexPathsForSelectedItems()) items.push_back(p.item());
        return items;
    }

    EnginePage page;
    FieldBrowser browser;
    std::shared_ptr<InMemoryBackendTransport> service;
    std::unique_ptr<VMXParse> parse;
    // Declared after parse because it is built from parse.get().
    VMXParse::SharedInstanceOverride installed;
    std::shared_ptr<UIViewController> controller;
    std::shared_ptr<R5SoundSelector> grid;
};

TEST(SoundSelector, ListsTheSoundsOfTheListedCardForEachBrowserType) {
    struct Case {
        int64_t type;
        int card, count;
    };
    // Each case is browser type, card and the number of sounds expected; type 3 card 10 and type 4
    // card 0 list nothing.
    const Case cases[] = {
        {0, 0, 50},  {0, 20, 50},  {1, 3, 35},  {2, 0, 32},  {2, 3, 516}, {2, 11, 33},
        {2, 12, 80}, {2, 15, 131}, {2, 17, 32}, {2, 20, 32}, {3, 10, 0},  {4, 0, 0},
    };
    GridPage g;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " card " << c.card);
        g.browser.type = c.type;
        g.list(c.card);
        EXPECT_EQ(g.table()->numberOfItemsInSection(0), c.count);
        // An ASSERT, so a wrong count stops this case before the loop indexes past info().
        ASSERT_EQ(g.grid->info().size(), size_t(c.count));
        for (size_t k = 0; k < g.grid->info().size(); ++k) {
            EXPECT_EQ(g.grid->info()[k].CardIndex, c.card);
            // Each entry's SoundIndex equals its position and its CardIndex the listed card, and
            // no entry is in rank mode.
            EXPECT_EQ(g.grid->info()[k].SoundIndex, int(k));
            EXPECT_FALSE(g.grid->info()[k].IsRankMode);
        }
    }
    // Cards outside 0 to 20 have no waves: the static count is 0 for -1 and for 21.
    for (int card : {-1, 21}) EXPECT_EQ(R5SoundSelector::numberOfWavesAt(card), 0);
}

TEST(SoundSelector, WaveCardsListTheirSequencesThenTheirSingleWavesWithTheEnginesNames) {
    GridPage g(DeviceProfile::tablet(), 2);
    g.list(11);
    // Card 11 lists 33 sounds: items 0 to 31 are sequences, whose titles start with '*', and item
    // 32 is the single wave.
    for (int item : {0, 31}) {
        auto cell = g.cell(item);
        ASSERT_TRUE(cell);
        const std::string name = cell->titleLabel()->text();
        EXPECT_EQ(name.size(), 63u);  // padded with spaces
        EXPECT_EQ(name.front(), '*') << name;
        EXPECT_EQ(cell->indexLabel()->text(), std::to_string(item));
        // The hit view's accessibility label joins the index and the padded title with a comma.
        EXPECT_EQ(cell->hitView()->accessibilityLabel(), std::to_string(item) + ", " + name);
    }
    auto single = g.cell(32);
    ASSERT_TRUE(single);
    EXPECT_NE(single->titleLabel()->text().front(), '*');
    EXPECT_NE(single->titleLabel()->text().find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(single->colorEmblem()->backgroundColor().argb(), 0xFFF67091u);  // card 11's colour
    g.list(17);
    EXPECT_EQ(g.table()->numberOfItemsInSection(0), 32);

    // Performance and program names are the engine's, padded the same way.
    g.browser.type = 0;
    g.list(3);
    // The buffer is zeroed and the engine writes at most 63 characters, so the name stays
    // terminated before it is padded for display.
    char expected[64] = {};
    g.page.core()->getBankProgramName(3, 7, expected, 63);
    EXPECT_EQ(g.cell(7)->titleLabel()->text(), CVXCore::MakeDisplayName(expected, 64));
}

TEST(SoundSelector, TenRowsOnATabletSixOnAPhoneWaveItemsNarrowOthersAFifth) {
    struct Case {
        DeviceProfile profile;
        int64_t type;
        int rows;
    };
    const Case cases[] = {
        {DeviceProfile::tablet(), 0, 10},
        {DeviceProfile::tablet(), 2, 10},
        {DeviceProfile::phone(), 1, 6},
        {DeviceProfile::phone(), 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.name + " type " + std::to_string(c.type));
        GridPage g(c.profile, c.type);
        g.list(3);
        const CGSize grid = g.table()->bounds().size;
        // Rows share the grid height after 5 pt gaps between them: a 576 pt grid with 10 rows
        // gives (576 - 45) / 10 = 53.1, kept as is for wave items and floored to 53 otherwise.
        const double height = (grid.height - 5 * (c.rows - 1)) / c.rows;
        const CGRect first =
            g.table()->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0))->frame();
        // Wave items are a fixed 130 pt wide; others take a fifth of the width less 20 pt, so 1024
        // pt gives 200.8.
        EXPECT_EQ(first.size.width, c.type == 2 ? 130 : (grid.width - 20) * 0.2);
        EXPECT_EQ(first.size.height, c.type == 2 ? height : std::floor(height));
        // The item after a full column starts the next column.
        const CGRect next =
            g.table()->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(c.rows, 0))->frame();
        EXPECT_GT(next.origin.x, first.origin.x);
        EXPECT_EQ(next.origin.y, first.origin.y);
    }
}

TEST(SoundSelector, ThePopularTabShowsItsNoticeUntilTheListIsFetchedAndListsNothing) {
    GridPage g;
    // Tab 1 is the popular tab; until its list is fetched the table is hidden and the info view
    // shows the not-downloaded notice.
    g.browser.tab = 1;
    g.grid->updateUI();
    EXPECT_TRUE(g.table()->isHidden());
    EXPECT_FALSE(g.grid->infoView()->isHidden());
    auto notice = std::dynamic_pointer_cast<UILabel>(g.grid->infoView()->subviews().front());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), VMXLocalizedMessage::getText(LocalizedMessageId::PopularListNotDownloaded));
    EXPECT_EQ(g.table()->numberOfItemsInSection(0), 0);

    // Once programs are set the notice hides and the table shows, yet the test expects it to list
    // no items in this tab.
    g.parse->setPrograms({{3, 4}});
    g.grid->updateUI();
    EXPECT_FALSE(g.table()->isHidden());
    EXPECT_TRUE(g.grid->infoView()->isHidden());
    EXPECT_EQ(g.table()->numberOfItemsInSection(0), 0);

    // Back on tab 0 the grid lists card 0's 50 sounds again.
    g.browser.tab = 0;
    g.grid->updateUI();
    EXPECT_EQ(g.table()->numberOfItemsInSection(0), 50);
}

TEST(SoundSelector, MarksOnlyTheSoundInUseAndScrollsItToTheLeftEdge) {
    GridPage g(DeviceProfile::tablet(), 1);
    g.browser.part = 1;
    CVxHost* engine = g.page.engine();
    // Part 1 plays bank 4 program 27, and the browser is on card 4, so item 27 is the sound in
    // use.
    engine->SetPartParam(1, PartParamId::Bank, 4);
    engine->SetPartParam(1, PartParamId::Program, 27);
    g.browser.card = 4;
    g.list(4);
    // updateSelection marks the item without scrolling; only resetScrollPosition moves it, to its
    // left edge clamped to the furthest offset.
    g.grid->updateSelection();
    EXPECT_EQ(g.selectedItems(), std::vector<int>{27});
    EXPECT_EQ(g.table()->contentOffset().x, 0);  // not scrolled
    g.grid->resetScrollPosition();
    const CGRect item =
        g.table()->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(27, 0))->frame();
    EXPECT_EQ(g.table()->contentOffset().x, std::min(item.origin.x, g.table()->maximumContentOffset().x));
    auto cell = std::dynamic_pointer_cast<R5SoundCell>(
        g.table()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(27, 0)));
    ASSERT_TRUE(cell);
    // The lit cell's emblem shows at 0.7 alpha.
    EXPECT_NEAR(cell->colorEmblem()->alpha(), 0.7, 1e-6);
    // Card 4's emblem is light: its lit cell reads in dark text; a dark card's in light text.
    EXPECT_EQ(cell->titleLabel()->textColor().argb(), UIColor::colorWithWhite(0.08, 1).argb());
    // The cell is given other info and redrawn; both its labels turn to the light 0.9 white.
    cell->setInfo({false, 17, 27, 0});
    cell->updateUI();
    EXPECT_EQ(cell->titleLabel()->textColor().argb(), UIColor::colorWithWhite(0.9, 1).argb());
    EXPECT_EQ(cell->indexLabel()->textColor().argb(), UIColor::colorWithWhite(0.9, 1).argb());

    // The sound in use moves elsewhere: nothing on this card stays marked.
    engine->SetPartParam(1, PartParamId::Program, 3);
    g.browser.card = 5;
    g.grid->updateUI();
    g.grid->updateSelection();
    EXPECT_TRUE(g.selectedItems().empty());
    // A part without a program is on no card: nothing is marked.
    g.browser.card = -1;
    g.list(0);
    g.grid->resetScrollPosition();
    EXPECT_TRUE(g.selectedItems().empty());
}

TEST(SoundSelector, ATappedProgramOrWaveIsWrittenCardFirstEvenWhenItIsInUse) {
    struct Case {
        int64_t type;
        int card, item;
        int (*bank)(CVxHost*), (*number)(CVxHost*);
    };
    // Type 1 writes part 2's bank and program; type 2 writes oscillator 1's wave bank and number.
    // The function pointers read the written pair back from the engine.
    const Case cases[] = {
        {1, 4, 9, [](CVxHost* h) { return h->GetPartParam(2, PartParamId::Bank); },
         [](CVxHost* h) { return h->GetPartParam(2, PartParamId::Program); }},
        {2, 12, 40, [](CVxHost* h) { return h->GetOscParam(2, 1, OscParamId::WaveBank); },
         [](CVxHost* h) { return h->GetOscParam(2, 1, OscParamId::WaveNumber); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GridPage g(DeviceProfile::tablet(), c.type);
        CVxHost* engine = g.page.engine();
        engine->SetPartParam(2, PartParamId::Program, 0);  // a program of two oscillators or more
        // Structure 2 gives part 2's program the oscillator 1 that the wave case writes to.
        engine->SetProgramParam(2, ProgramParamId::Structure, 2);
        g.browser.part = 2;
        g.browser.osc = 1;
        g.list(c.card);
        g.tap(c.item);
        // The card is written as the bank and the tapped item as the number: card 12 item 40 reads
        // back 12 and 40.
        EXPECT_EQ(c.bank(engine), c.card);
        EXPECT_EQ(c.number(engine), c.item);
        // A first pick is new, so `same` stays 0; the second tap of the same item raises it to 1
        // and leaves the values alone.
        EXPECT_EQ(g.browser.same, 0);
        EXPECT_EQ(g.selectedItems(), std::vector<int>{c.item});
        // Again: the browser hears that it is the sound in use; the values stay.
        g.tap(c.item);
        EXPECT_EQ(g.browser.same, 1);
        EXPECT_EQ(c.bank(engine), c.card);
        EXPECT_EQ(c.number(engine), c.item);
    }
}

TEST(SoundSelector, APickedPerformanceIsSelectedAndCountedAndPickedAgainKeepsItsEdits) {
    GridPage g;
    CVXCore* core = g.page.core();
    g.list(3);
    g.tap(5);
    // One render lets the engine take the pick before bank and program are read.
    g.page.render(1);
    EXPECT_EQ(core->getBank(), 3);
    EXPECT_EQ(core->getProgram(), 5);
    EXPECT_EQ(g.browser.same, 0);
    // Exactly one report, with the card, the index and the name the cell shows for card 3 item 5.
    const auto reports = g.service->records("Combination");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].integer("card"), 3);
    EXPECT_EQ(reports[0].integer("index"), 5);
    EXPECT_EQ(reports[0].string("name"), R5SoundCell::retrievePerformanceName(3, 5));

    // An edit, then the same performance again: the browser hears it, nothing is reloaded or counted.
    const int level = g.page.engine()->GetPartParam(0, PartParamId::Level);
    // The level is set to 50 or 51, whichever differs from the current value, so the edit is a
    // real change.
    g.page.engine()->SetPartParam(0, PartParamId::Level, level == 50 ? 51 : 50);
    const int edited = g.page.engine()->GetPartParam(0, PartParamId::Level);
    g.tap(5);
    g.page.render(1);
    EXPECT_EQ(g.browser.same, 1);
    EXPECT_EQ(g.page.engine()->GetPartParam(0, PartParamId::Level), edited);
    // The repeat pick adds no report: the count stays at 1.
    EXPECT_EQ(g.service->records("Combination").size(), 1u);
    EXPECT_EQ(core->getBank(), 3);
    EXPECT_EQ(core->getProgram(), 5);
}

}  // namespace
}  // namespace vx
