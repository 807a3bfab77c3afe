// The sound browser as the main screen opens it, on the real engine: opening and closing, its panel and
// dimmed area by type, the card box by device and place, following the engine, choices read back from the
// engine, and its pictures.
#include <gtest/gtest.h>

#include "BrowserFixture.h"
#include "app/host/HostNotifications.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "tests/support/Screens.h"
#include "ui/kit/ComplementShadowView.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/main/browser/R5GLCardViewController.h"
#include "ui/shared/select/CardTables.h"
#include "ui/shared/select/R5CardCell.h"
#include "ui/shared/select/R5CardSelector.h"
#include "ui/shared/select/R5SoundCell.h"
#include "ui/shared/select/R5SoundSelector.h"

namespace vx {
namespace {

using test::BrowserPage;

// Answers the item numbers of the grid's selected cells; the section is not read.
std::vector<int> selectedItems(R5SoundSelector* grid) {
    std::vector<int> items;
    for (const NSIndexPath& p : grid->programTable()->indexPathsForSelectedItems()) items.push_back(p.item());
    return items;
}

// Brings an item of a collection into view and answers its cell.
std::shared_ptr<UICollectionViewCell> shownCell(BrowserPage& b, UICollectionView* table, int item) {
    // Scrolls without animation and lays out, so the cell exists when asked for. Items that are
    // not laid out give no cell, which the callers assert against.
    table->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0), UICollectionViewScrollPositionLeft,
                                   false);
    b.page.host.window()->layoutIfNeeded();
    return table->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
}

void pickCard(BrowserPage& b, int card) {
    auto cell = shownCell(b, b.stage->browser()->cardView()->cardTable(), card);
    ASSERT_TRUE(cell) << card;
    b.tap(cell.get());
}

void pickSound(BrowserPage& b, int item) {
    auto cell = shownCell(b, b.stage->browser()->soundView()->programTable(), item);
    ASSERT_TRUE(cell) << item;
    b.tap(cell.get());
    // One rendered block lets the engine apply the chosen sound before the checks.
    b.page.render(1);
}

TEST(SoundBrowser, ARequestWhileOpenClosesItOnceAfterTheFadeAndOpensNone) {
    BrowserPage b;
    R5ProgramBrowserViewController* browser = b.request(BrowserTypePerformance);
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->isActive());
    EXPECT_FALSE(browser->view()->isHidden());
    EXPECT_EQ(browser->view()->alpha(), 1);

    // A request of another type while one is open only closes it: the browser count below stays at
    // one.
    requestBrowser(BrowserTypePatch, 2);
    EXPECT_FALSE(browser->isActive());
    b.page.host.advance(0.2);
    b.page.host.runPending();
    EXPECT_EQ(b.closed, 0);  // still fading
    // The stage keeps the closing browser until its fade ends.
    EXPECT_EQ(b.stage->browser(), browser);
    b.settle();
    EXPECT_EQ(b.closed, 1);
    EXPECT_EQ(b.stage->browser(), nullptr);
    EXPECT_EQ(b.stage->browsersMade(), 1);

    // The next request opens a new one; its close button and then the main screen both close it: one report.
    browser = b.request(BrowserTypePerformance);
    ASSERT_TRUE(browser);
    // Close button, then stopBrowse: the second close adds no report, so the count goes from one
    // to two only.
    b.tap(browser->closeButton());
    browser->stopBrowse();
    b.settle();
    EXPECT_EQ(b.closed, 2);
    EXPECT_EQ(b.stage->browsersMade(), 2);
}

TEST(SoundBrowser, StartingItTwiceClosesIt) {
    BrowserPage b;
    // Shown directly rather than through the stage; a second startBrowse on the active browser
    // closes it.
    auto browser = std::make_shared<R5ProgramBrowserViewController>();
    browser->setBrowserType(BrowserTypePerformance);
    b.page.show(browser);
    browser->startBrowse();
    EXPECT_TRUE(browser->isActive());
    browser->startBrowse();
    EXPECT_FALSE(browser->isActive());
    b.settle();
    // After the fade the view is hidden and the close is reported once.
    EXPECT_TRUE(browser->view()->isHidden());
    EXPECT_EQ(b.closed, 1);
}

TEST(SoundBrowser, APatchRequestWithoutAPartBrowsesTheCurrentPartAndForgetsItOnClosing) {
    BrowserPage b;
    CVxHost* engine = b.page.engine();
    // Part 3 is on bank 6, program 12 and is made current. A request with part -1 takes that part,
    // its card and its sound.
    engine->SetPartParam(3, PartParamId::Bank, 6);
    engine->SetPartParam(3, PartParamId::Program, 12);
    engine->SetCurrentPart(3);
    b.page.host.runPending();
    R5ProgramBrowserViewController* browser = b.request(BrowserTypePatch, -1);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->partIndex(), 3);
    EXPECT_EQ(browser->cardIndex(), 6);
    EXPECT_EQ(browser->currentCardIndex(), 6);
    EXPECT_EQ(browser->soundIndex(), 12);
    EXPECT_EQ(selectedItems(browser->soundView()), std::vector<int>{12});
    browser->stopBrowse();
    // The part is cleared at once on stopBrowse, before the fade ends.
    EXPECT_EQ(browser->partIndex(), -1);
}

TEST(SoundBrowser, WavesOpenAsAPanelAtTheRightWhoseDimmedSurroundCloses) {
    struct Case {
        int type;
        bool panel;
        const char* title;
    };
    // Both wave types open as a 469-point panel against the right edge. Performance and patch fill
    // the whole width. The step type has an empty title.
    const Case cases[] = {
        {BrowserTypePerformance, false, "PERFORMANCE"},
        {BrowserTypePatch, false, "PATCH"},
        {BrowserTypeWave, true, "WAVESEQUENCE"},
        {BrowserTypeWaveSeqStep, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        BrowserPage b;
        R5ProgramBrowserViewController* browser = b.request(c.type, 1, 0);
        ASSERT_TRUE(browser);
        const CGRect view = browser->view()->bounds(), panel = browser->baseView()->frame();
        EXPECT_EQ(browser->browserPosition(), c.panel ? 1 : 0);
        EXPECT_EQ(panel.size.width, c.panel ? 469 : view.size.width);
        EXPECT_EQ(CGRectGetMaxX(panel), view.size.width);
        EXPECT_EQ(panel.size.height, view.size.height);
        EXPECT_EQ(browser->backView()->isHidden(), !c.panel);
        EXPECT_EQ(browser->titleLabel()->text(), c.title);
        if (!c.panel) continue;
        // The dimmed view's clear area matches the panel exactly.
        EXPECT_EQ(browser->backView()->contentFrame(), panel);
        EXPECT_EQ(browser->cardView()->cardTable()->frame().origin.x, 10);  // no box in a panel
        // A touch in the dimmed area closes it.
        b.page.host.tap(browser->view()->convertPointToView(CGPointMake(100, view.size.height / 2), nullptr));
        b.page.host.runPending();
        EXPECT_FALSE(browser->isActive());
        b.settle();
        EXPECT_EQ(b.closed, 1);
    }
}

TEST(SoundBrowser, TheCardBoxTurnsBesideTheStripOnlyOnATabletAtFullSize) {
    struct Case {
        DeviceProfile profile;
        int type;
        bool box;
    };
    // Only the tablet's performance and patch browsers show the box; the wave panel and every
    // phone browser do not.
    const Case cases[] = {
        {DeviceProfile::tablet(), BrowserTypePerformance, true},
        {DeviceProfile::tablet(), BrowserTypePatch, true},
        {DeviceProfile::tablet(), BrowserTypeWave, false},
        {DeviceProfile::phone(), BrowserTypePerformance, false},
        {DeviceProfile::phone(), BrowserTypeWave, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.name + " type " + std::to_string(c.type));
        BrowserPage b(c.profile);
        R5ProgramBrowserViewController* browser = b.request(c.type, 0, 0);
        ASSERT_TRUE(browser);
        R5CardSelector* strip = browser->cardView();
        EXPECT_EQ(strip->isDisplay3D(), c.box);
        EXPECT_EQ(strip->glBaseView()->isHidden(), !c.box);
        EXPECT_EQ(browser->glCardViewController()->isTurning(), c.box);
        // The strip starts at 140 beside the box, or at 10 without it.
        EXPECT_EQ(strip->cardTable()->frame().origin.x, c.box ? 140 : 10);
        // On a tablet the strip is 160 high at y 32, so the grid starts at 192 and runs to the
        // bottom of the base view; on a phone it is 80 high and the grid starts at 112.
        const double stripHeight = c.profile.idiom == UIUserInterfaceIdiomPhone ? 80 : 160;
        EXPECT_EQ(strip->frame(),
                  CGRectMake(0, 32, browser->baseView()->bounds().size.width - 10, stripHeight));
        EXPECT_EQ(browser->soundView()->frame().origin.y, 32 + stripHeight);
        EXPECT_EQ(CGRectGetMaxY(browser->soundView()->frame()), browser->baseView()->bounds().size.height);
    }
}

TEST(SoundBrowser, AChangeOfTheCurrentPartClosesIt) {
    BrowserPage b;
    R5ProgramBrowserViewController* browser = b.request(BrowserTypePatch, 0);
    ASSERT_TRUE(browser);
    // Changing the current part while the patch browser is open closes it.
    b.page.engine()->SetCurrentPart(5);
    b.page.host.runPending();
    EXPECT_FALSE(browser->isActive());
    b.settle();
    EXPECT_EQ(b.closed, 1);
    EXPECT_EQ(b.stage->browser(), nullptr);
}

TEST(SoundBrowser, APerformanceChosenElsewhereMovesStripAndGridToIt) {
    BrowserPage b;
    R5ProgramBrowserViewController* browser = b.request(BrowserTypePerformance);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->currentCardIndex(), b.page.core()->getBank());
    // A controller's bank select and program change.
    b.page.send({0xB0, 32, 14});
    b.page.send({0xC0, 33});
    b.page.render(2);
    ASSERT_EQ(b.page.core()->getBank(), 14);
    EXPECT_EQ(browser->cardIndex(), 14);
    EXPECT_EQ(browser->currentCardIndex(), 14);
    EXPECT_EQ(selectedItems(browser->soundView()), std::vector<int>{33});
    UICollectionView* strip = browser->cardView()->cardTable();
    b.page.host.window()->layoutIfNeeded();
    // The new card is in view and highlighted; so is the new performance.
    auto card = std::dynamic_pointer_cast<R5CardCell>(
        strip->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(14, 0)));
    ASSERT_TRUE(card);
    // The highlighted card's cell takes the factory's transparent background.
    EXPECT_EQ(card->backgroundColor().argb(), VMXUIFactory::transparentBackgroundColor().argb());
    EXPECT_TRUE(
        browser->soundView()->programTable()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(33, 0)));
    EXPECT_EQ(browser->glCardViewController()->cardName(), "C-Card4");
}

TEST(SoundBrowser, ChoicesReachTheEngineAndTheBrowserStaysOpen) {
    struct Case {
        int type, card, item;
    };
    for (const Case& c : {Case{BrowserTypePerformance, 4, 21}, Case{BrowserTypePatch, 7, 30},
                          Case{BrowserTypeWave, 13, 50}}) {
        SCOPED_TRACE(c.type);
        BrowserPage b;
        // Part 1 gets program 4 before opening, so it has a program.
        b.page.engine()->SetPartParam(1, PartParamId::Program, 4);  // a part with a program
        b.page.host.runPending();
        R5ProgramBrowserViewController* browser = b.request(c.type, 1, 0);
        ASSERT_TRUE(browser);
        pickCard(b, c.card);
        EXPECT_EQ(browser->currentCardIndex(), c.card);
        // Picking a card reloads the grid at once: its first entry already belongs to the picked
        // card, before any sound is chosen.
        EXPECT_EQ(browser->soundView()->info().front().CardIndex, c.card);
        pickSound(b, c.item);
        CVxHost* engine = b.page.engine();
        // Where a choice lands depends on the type. A performance sets the core's bank and
        // program, a patch sets part 1's bank and program, and a wave sets oscillator 0 of part 1.
        switch (c.type) {
            case BrowserTypePerformance:
                EXPECT_EQ(b.page.core()->getBank(), c.card);
                EXPECT_EQ(b.page.core()->getProgram(), c.item);
                break;
            case BrowserTypePatch:
                EXPECT_EQ(engine->GetPartParam(1, PartParamId::Bank), c.card);
                EXPECT_EQ(engine->GetPartParam(1, PartParamId::Program), c.item);
                break;
            default:
                EXPECT_EQ(engine->GetOscParam(1, 0, OscParamId::WaveBank), c.card);
                EXPECT_EQ(engine->GetOscParam(1, 0, OscParamId::WaveNumber), c.item);
                break;
        }
        // A choice other than the one in use leaves the browser open and selects only the new
        // item.
        EXPECT_TRUE(browser->isActive());
        EXPECT_EQ(browser->cardIndex(), c.card);
        EXPECT_EQ(browser->soundIndex(), c.item);
        EXPECT_EQ(selectedItems(browser->soundView()), std::vector<int>{c.item});
    }
}

TEST(SoundBrowser, ThePerformanceInUsePickedAgainClosesItAndKeepsItsEdits) {
    BrowserPage b;
    R5ProgramBrowserViewController* browser = b.request(BrowserTypePerformance);
    ASSERT_TRUE(browser);
    const int bank = b.page.core()->getBank(), program = b.page.core()->getProgram();
    CVxHost* engine = b.page.engine();
    const int level = engine->GetPartParam(0, PartParamId::Level);
    // The level moves to whichever of 40 and 41 it is not, so the edit can always be seen.
    engine->SetPartParam(0, PartParamId::Level, level == 40 ? 41 : 40);
    const int edited = engine->GetPartParam(0, PartParamId::Level);
    b.page.host.runPending();
    // Picking the program in use closes the browser without reloading it, so the edited level
    // survives.
    pickSound(b, program);
    EXPECT_FALSE(browser->isActive());
    b.settle();
    EXPECT_EQ(b.closed, 1);
    EXPECT_EQ(b.page.core()->getBank(), bank);
    EXPECT_EQ(b.page.core()->getProgram(), program);
    EXPECT_EQ(engine->GetPartParam(0, PartParamId::Level), edited);
}

TEST(SoundBrowser, APartWithoutAProgramOpensOnTheFirstCardWithNothingSelected) {
    BrowserPage b;
    CVxHost* engine = b.page.engine();
    // Program -1 leaves part 4 without a program; the assertion confirms the engine reports no
    // card-and-program pair for it.
    engine->SetPartParam(4, PartParamId::Program, -1);
    b.page.host.runPending();
    ASSERT_FALSE(isCard(engine->GetPartParam(4, PartParamId::Bank)) &&
                 engine->GetPartParam(4, PartParamId::Program) >= 0);
    R5ProgramBrowserViewController* browser = b.request(BrowserTypePatch, 4);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->currentCardIndex(), 0);
    EXPECT_EQ(browser->glCardViewController()->cardName(), "C-Bank1");
    EXPECT_TRUE(selectedItems(browser->soundView()).empty());
    // The grid holds the first card's 35 entries, none selected.
    EXPECT_EQ(browser->soundView()->info().size(), 35u);
    // An oscillator the part does not have: the engine's out-of-range answer is on no card either.
    BrowserPage w;
    // Oscillator 9 is beyond the part's oscillators; the engine's answer for it falls on no card,
    // so the browser opens on card 0.
    R5ProgramBrowserViewController* waves = w.request(BrowserTypeWave, 0, 9);
    ASSERT_TRUE(waves);
    EXPECT_EQ(waves->currentCardIndex(), 0);
    EXPECT_TRUE(selectedItems(waves->soundView()).empty());
}

TEST(SoundBrowser, ThePopularTabHidesTheStripAndAnImportRefreshesTheLists) {
    BrowserPage b;
    R5ProgramBrowserViewController* browser = b.request(BrowserTypePerformance);
    ASSERT_TRUE(browser);
    // Tab 1 hides the strip and empties the grid; tab 0 brings back the strip and the card's 50
    // items.
    browser->setBrowserTab(1);
    EXPECT_TRUE(browser->cardView()->isHidden());
    EXPECT_EQ(browser->soundView()->programTable()->numberOfItemsInSection(0), 0);
    browser->setBrowserTab(0);
    EXPECT_FALSE(browser->cardView()->isHidden());
    EXPECT_EQ(browser->soundView()->programTable()->numberOfItemsInSection(0), 50);

    // A dump imported into the user banks: the lists are built anew while the browser is on screen.
    pickCard(b, 18);
    ASSERT_EQ(browser->currentCardIndex(), 18);
    auto before =
        std::dynamic_pointer_cast<R5SoundCell>(shownCell(b, browser->soundView()->programTable(), 0));
    ASSERT_TRUE(before);
    before->titleLabel()->setText("stale");
    NotificationCenter::defaultCenter().post("VMXHostEventSyxDidImport");
    b.page.host.window()->layoutIfNeeded();
    auto after =
        std::dynamic_pointer_cast<R5SoundCell>(shownCell(b, browser->soundView()->programTable(), 0));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->titleLabel()->text(), R5SoundCell::retrievePerformanceName(18, 0));
    EXPECT_EQ(browser->currentCardIndex(), 18);  // the card looked at stays
}

TEST(SoundBrowser, NothingReachesItOnceItIsGone) {
    BrowserPage b;
    R5ProgramBrowserViewController* browser = b.request(BrowserTypePerformance);
    ASSERT_TRUE(browser);
    // A weak reference to the box shows whether closing releases the browser and the box it holds.
    std::weak_ptr<UIViewController> box = browser->glCardViewController()->weak_from_this();
    browser->stopBrowse();
    b.settle();
    ASSERT_EQ(b.stage->browser(), nullptr);
    EXPECT_TRUE(box.expired());
    // The engine and the pages go on; the removed browser hears nothing (the sanitizers watch).
    b.page.send({0xC0, 9});
    b.page.engine()->SetCurrentPart(2);
    NotificationCenter::defaultCenter().post("VMXHostEventSyxDidImport");
    b.page.render(2);
    b.page.host.advance(20);
    EXPECT_EQ(b.closed, 1);
}

TEST(SoundBrowser, Pictures) {
    struct Case {
        int type;
        const char* name;
    };
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        for (const Case& c : {Case{BrowserTypePerformance, "sound-browser-performances"},
                              Case{BrowserTypePatch, "sound-browser-patches"},
                              Case{BrowserTypeWave, "sound-browser-waves"}}) {
            SCOPED_TRACE(std::string(c.name) + "-" + profile.name);
            BrowserPage b(profile);
            // Part 0 gets program 2, so the patch pictures show a selected sound.
            b.page.engine()->SetPartParam(0, PartParamId::Program, 2);
            b.page.host.runPending();
            R5ProgramBrowserViewController* browser = b.request(c.type, 0, 0);
            ASSERT_TRUE(browser);
            // Two seconds at one turn in sixteen is an eighth of a turn on the views that show the
            // box.
            b.page.host.advance(2.0);  // the box turns a little
            EXPECT_TRUE(test::writeScreen(b.page.host, c.name));
        }
    }
}

}  // namespace
}  // namespace vx
