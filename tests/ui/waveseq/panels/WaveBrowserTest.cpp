// The step wave browser and its two selectors on the real engine: the card strip (cards 10..16, square
// cells, scrolled to the listed card), the wave grid (a card's waves from 32, item sizes, a tap writing
// bank then number, a held wave auditioned alone and the edit performance restored byte for byte), and
// the browser itself (opening on the step, toggling, its frames, its reaction to part and session
// changes). The card tables are checked against their names and colours.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host/HostNotifications.h"
#include "tests/ui/shared/select/SelectFixture.h"
#include "tests/ui/waveseq/editor/EditorFixture.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/shared/select/CardTables.h"
#include "ui/shared/select/VMXWaveCardCell.h"
#include "ui/shared/select/VMXWaveCardTables.h"

namespace vx {
namespace {

using test::EditorFixture;
using test::StepSpec;

CGPoint centreInWindow(UIView* v) {
    return v->convertPointToView({v->bounds().size.width / 2, v->bounds().size.height / 2}, nullptr);
}

std::vector<uint8_t> editBytes(CVxHost& h) {
    const uint8_t* p = h.editPerformance().data();
    return {p, p + PerformanceData::kSize};
}

// The editor with the browser open on step `step` of a sequence on card 14 (wave 40), the ROM list
// (wave 100) and card 12 (wave 50).
class WaveBrowser : public ::testing::Test {
  protected:
    explicit WaveBrowser(const DeviceProfile& profile = DeviceProfile::tablet()) : f(profile) {}
    void SetUp() override {
        f.lay({{48, 0, 99, 40, 14}, {48, 8, 99, 100, 10}, {48, 0, 99, 50, 12}, {48, 0, 99, 33, 11}});
        f.open();
    }
    void browse(int step) {
        f.tapStep(step);
        browser = f.editor->wavSeqBrowser();
        ASSERT_NE(browser, nullptr);
        grid = browser->soundView();
        strip = browser->cardView();
    }
    UICollectionViewCell* gridCell(int item) {
        return grid->programTable()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)).get();
    }

    EditorFixture f;
    R5WavSeqProgramBrowserViewController* browser = nullptr;
    WaveSeqSoundSelector* grid = nullptr;
    VMXWaveCardSelector* strip = nullptr;
};

// ---- card strip ----

TEST_F(WaveBrowser, TheStripShowsTheSevenWaveCardsInBankOrder) {
    browse(0);
    EXPECT_EQ(strip->banks(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
    const char* names[] = {"ROM 11", "CARD 1", "CARD 2", "CARD 3", "CARD 4", "CARD 5", "CARD 6"};
    UICollectionView* table = strip->cardTable();
    for (int i = 0; i < 7; ++i) {
        table->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(i, 0),
                                       UICollectionViewScrollPositionLeft, false);
        table->layoutIfNeeded();
        auto* cell = dynamic_cast<VMXWaveCardCell*>(
            table->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(i, 0)).get());
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->titleLabel()->text(), names[i]);
        EXPECT_EQ(cell->cardIndex(), 10 + i);
        EXPECT_NE(cell->cardImage()->image(), nullptr) << "drawn card picture";
        // Only the listed card (14) is lit.
        EXPECT_EQ(cell->titleLabel()->textColor() == cell->highlightedTextColor(), 10 + i == 14) << i;
    }
}

TEST(WaveCardStrip, SquareCardsOnePointApartWithTheTitleInTheBottom17Points) {
    EditorFixture f;
    f.lay({{24}});
    f.open();
    // A strip 70 pt high on its own, with a browser of step waves that lists one card.
    test::FieldBrowser stub(f.page);
    stub.type = BrowserTypeWaveSeqStep;
    stub.currentCard = 10;
    auto strip = std::make_shared<VMXWaveCardSelector>(CGRectMake(0, 100, 250, 70));
    strip->setProtocol(&stub);
    f.editor->view()->addSubview(strip);
    strip->updateUI();
    strip->cardTable()->layoutIfNeeded();
    auto cellAt = [&](int i) {
        return dynamic_cast<VMXWaveCardCell*>(
            strip->cardTable()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(i, 0)).get());
    };
    VMXWaveCardCell *a = cellAt(0), *b = cellAt(1);
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(a->frame().size.width, 69);
    EXPECT_DOUBLE_EQ(a->frame().size.height, 69);
    EXPECT_DOUBLE_EQ(b->frame().origin.x - CGRectGetMaxX(a->frame()), 1);
    EXPECT_DOUBLE_EQ(a->titleLabel()->frame().origin.y, 69 - 17);
    EXPECT_DOUBLE_EQ(a->titleLabel()->frame().size.height, 17);
    // The picture stands above the title in a card's proportions.
    const CGRect pic = a->cardImage()->frame();
    EXPECT_DOUBLE_EQ(pic.origin.y, 5);
    EXPECT_NEAR(CGRectGetMaxY(pic), 69 - 17 - 5 + 5, 1e-9);
    EXPECT_NEAR(pic.size.width / pic.size.height, 46.0 / 70, 1e-6);
    EXPECT_NEAR(CGRectGetMidX(pic), 69 / 2.0, 1e-6);

    // The listed card stands third from the left, the first two at item 0.
    const struct {
        int card;
        int leftItem;
    } cases[] = {{10, 0}, {11, 0}, {13, 1}, {14, 2}};
    for (const auto& c : cases) {
        stub.currentCard = c.card;
        strip->updateUI();
        strip->resetScrollPosition();
        EXPECT_DOUBLE_EQ(strip->cardTable()->contentOffset().x, c.leftItem * 70.0) << c.card;
    }
    // A tap names the card; the listed card again changes nothing.
    stub.currentCard = 10;
    strip->updateUI();
    strip->resetScrollPosition();
    strip->cardTable()->layoutIfNeeded();
    f.tapAt(centreInWindow(cellAt(2)));
    EXPECT_EQ(stub.currentCard, 12);
    strip->removeFromSuperview();
}

// ---- wave grid ----

TEST_F(WaveBrowser, EachCardListsItsWavesFrom32) {
    browse(0);
    const struct {
        int card, count, last;
    } cases[] = {{11, 1, 32}, {15, 99, 130}, {10, 484, 515}, {14, 16, 47}, {17, 0, 0}};
    for (const auto& c : cases) {
        browser->setCurrentCardIndex(c.card);
        const auto& info = grid->info();
        ASSERT_EQ(int(info.size()), c.count) << c.card;
        EXPECT_EQ(grid->programTable()->numberOfItemsInSection(0), c.count) << c.card;
        if (c.count == 0) continue;
        EXPECT_EQ(info.front().SoundIndex, 32);
        EXPECT_EQ(info.back().SoundIndex, c.last);
        EXPECT_TRUE(std::all_of(info.begin(), info.end(), [&](const waveSeq_SoundInfo& i) {
            return i.CardIndex == c.card && !i.IsRankMode;
        }));
    }
    EXPECT_EQ(numberOfWaveSeqWaves(-1), 0);
    EXPECT_EQ(numberOfWaveSeqWaves(12), 48);
    EXPECT_EQ(numberOfWaveSeqWaves(13), 66);
    EXPECT_EQ(numberOfWaveSeqWaves(16), 66);
}

TEST_F(WaveBrowser, ACellShowsItsNumberNameAndTheCardsColour) {
    browse(0);
    auto* cell = dynamic_cast<WaveSeqSoundCell*>(gridCell(40 - 32));
    ASSERT_NE(cell, nullptr);
    char name[11] = {};
    ASSERT_TRUE(f.engine().GetWaveName(14, 40, name));
    EXPECT_EQ(cell->indexLabel()->text(), "40");
    EXPECT_EQ(cell->titleLabel()->text(), std::string(name));
    EXPECT_EQ(cell->hitView()->accessibilityLabel(), "40, " + std::string(name));
    EXPECT_TRUE(cell->colorEmblem()->backgroundColor() == stepCardColour(14));
    EXPECT_TRUE(cell->isSelected()) << "the step's wave is marked";
    EXPECT_NEAR(cell->colorEmblem()->alpha(), 0.7, 1e-6);
    EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().origin.x, 40);
}

TEST_F(WaveBrowser, ATapWritesBankThenNumberIntoTheStep) {
    browse(1);
    browser->setCurrentCardIndex(15);
    grid->programTable()->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0),
                                                  UICollectionViewScrollPositionLeft, false);
    f.settle(0.2);
    std::vector<int> written;
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        VMXPartWaveSeqStepParameterDidChange, nullptr,
        [&](const Notification& n) { written.push_back(n.userInfo.getInt(VMXModifiedIndex)); });
    f.tapAt(centreInWindow(gridCell(5)));
    EXPECT_EQ(f.step(1, StepParamId::WaveBank), 15);
    EXPECT_EQ(f.step(1, StepParamId::WaveNumber), 37);
    EXPECT_EQ(written, (std::vector<int>{int(StepParamId::WaveBank), int(StepParamId::WaveNumber)}));
    EXPECT_EQ(f.step(0, StepParamId::WaveBank), 14) << "other steps keep theirs";
    EXPECT_EQ(grid->currentCell(), gridCell(5));
}

TEST(WaveGridSizes, ItemsFillFiveOrFourColumnsAndStayAt140PointsAtLeast) {
    const struct {
        const char* profile;
        double width, height, f, g;
    } cases[] = {{"tablet", 900, 600, 0.2, 0.125},
                 {"tablet", 300, 400, 0.2, 0.125},
                 {"phone", 900, 500, 0.25, 0.2},
                 {"phone", 400, 300, 0.25, 0.2}};
    for (const auto& c : cases) {
        EditorFixture f(DeviceProfile::fromSetting(c.profile));
        auto grid = std::make_shared<WaveSeqSoundSelector>(CGRectMake(0, 0, c.width + 20, c.height + 20));
        UICollectionView* table = grid->programTable();
        const CGSize size = grid->collectionViewLayoutSizeForItemAtIndexPath(
            table, table->collectionViewLayout(), NSIndexPath::indexPathForItem(0, 0));
        EXPECT_DOUBLE_EQ(size.width, std::max(c.width * c.f - 5, 140.0)) << c.profile << " " << c.width;
        EXPECT_DOUBLE_EQ(size.height, c.height * c.g - 5) << c.profile << " " << c.height;
    }
}

// A press of 0.25 s plays the wave alone from its begin; the cell blinks in steps of 0.035 per 1/30 s;
// taps meanwhile write nothing; the lift restores the edit performance byte for byte and selects nothing.
TEST_F(WaveBrowser, AHeldWaveIsAuditionedAloneUntilTheLift) {
    browse(0);
    f.page.render(2);  // the audio thread has run since the edits (their pending voice reset is done)
    f.page.resetPeak();
    const std::vector<uint8_t> edit = editBytes(f.engine());
    UICollectionViewCell* held = gridCell(3);
    const CGPoint p = centreInWindow(held);
    auto& host = f.page.host;
    host.inject({host.now(), UITouchPhaseBegan, 1, p.x, p.y});
    host.advance(0.2);
    EXPECT_EQ(editBytes(f.engine()), edit) << "not yet";
    host.advance(0.06);
    ASSERT_TRUE(grid->isAuditioning());
    EXPECT_NE(editBytes(f.engine()), edit);
    EXPECT_EQ(grid->longPressCell(), held);
    f.page.render(8);
    EXPECT_GT(f.page.peak(), 0.01f) << "the held wave sounds";
    // Blink: the first tick holds 1, then down by 0.035 a tick.
    host.advance(1.0 / 30 + 0.001);
    const double a0 = held->alpha();
    host.advance(1.0 / 30);
    EXPECT_NEAR(a0 - held->alpha(), 0.035, 1e-6);
    // A second finger's tap on another wave writes nothing now (the write would land in the audition's
    // performance and be lost).
    int writes = 0;
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        VMXPartWaveSeqStepParameterDidChange, nullptr, [&](const Notification&) { ++writes; });
    host.tap(centreInWindow(gridCell(6)), 2);
    f.page.host.runPending();
    EXPECT_TRUE(grid->isAuditioning()) << "the press goes on";
    EXPECT_EQ(writes, 0);
    host.inject({host.now(), UITouchPhaseEnded, 1, p.x, p.y});
    f.settle(0.2);
    EXPECT_FALSE(grid->isAuditioning());
    EXPECT_EQ(editBytes(f.engine()), edit);
    EXPECT_DOUBLE_EQ(held->alpha(), 1);
    EXPECT_EQ(grid->timer(), nullptr);
    EXPECT_EQ(f.step(0, StepParamId::WaveNumber), 40) << "the lift selects nothing";
    EXPECT_EQ(f.step(0, StepParamId::WaveBank), 14);
    EXPECT_EQ(writes, 0);
}

TEST_F(WaveBrowser, APressOnNoCellPlaysNothingAndClosingMidPressRestores) {
    browse(3);  // card 11: one wave, the rest of the grid is empty
    const std::vector<uint8_t> edit = editBytes(f.engine());
    UICollectionView* table = grid->programTable();
    const CGPoint empty = table->convertPointToView(
        {table->bounds().size.width - 20, table->bounds().size.height - 20}, nullptr);
    auto& host = f.page.host;
    host.inject({host.now(), UITouchPhaseBegan, 1, empty.x, empty.y});
    f.settle(0.5);
    EXPECT_FALSE(grid->isAuditioning());
    EXPECT_EQ(grid->timer(), nullptr);
    host.inject({host.now(), UITouchPhaseEnded, 1, empty.x, empty.y});
    f.settle(0.2);
    EXPECT_EQ(editBytes(f.engine()), edit);

    // Held on the one wave, then the panel closes under the finger.
    const CGPoint p = centreInWindow(gridCell(0));
    host.inject({host.now(), UITouchPhaseBegan, 1, p.x, p.y});
    f.settle(0.3);
    ASSERT_TRUE(grid->isAuditioning());
    browser->closeButtonPushed();
    f.settle(0.5);
    EXPECT_EQ(f.editor->wavSeqBrowser(), nullptr);
    EXPECT_EQ(editBytes(f.engine()), edit);
    host.inject({host.now(), UITouchPhaseEnded, 1, p.x, p.y});
    f.settle(0.2);
    EXPECT_EQ(editBytes(f.engine()), edit);
}

// ---- browser ----

struct TrackDelegate : R5WavSeqProgramBrowserDelegate {
    void requestTrackChange(R5WavSeqProgramBrowserViewController*) override { ++requests; }
    void dismissBrowser() override {}
    int requests = 0;
};

TEST_F(WaveBrowser, AStartWhileBrowsingStopsAndTheSessionOrAnUnwatchedPartChangeToo) {
    int closings = 0;
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        VMXHostBrowserDidClosed, nullptr, [&](const Notification&) { ++closings; });
    // A browser of its own, on a plain page.
    auto own = std::make_shared<R5WavSeqProgramBrowserViewController>();
    f.page.show(own);
    own->setBrowserType(BrowserTypeWaveSeqStep);
    own->setWaveIndex(0);
    own->setStepNum(2);
    TrackDelegate watcher;
    own->setDelegate(&watcher);
    own->startBrowse();
    EXPECT_TRUE(own->isActive());
    EXPECT_EQ(own->partIndex(), 0);
    EXPECT_EQ(own->cardIndex(), 12);
    EXPECT_EQ(own->soundIndex(), 50);
    own->startBrowse();
    EXPECT_FALSE(own->isActive());
    EXPECT_EQ(own->partIndex(), -1);
    EXPECT_EQ(own->delegate(), nullptr);
    EXPECT_EQ(closings, 1);

    // A part change goes to a delegate, which may leave the panel open.
    own->setDelegate(&watcher);
    own->startBrowse();
    f.engine().SetCurrentPart(1);
    f.page.host.runPending();
    EXPECT_EQ(watcher.requests, 1);
    EXPECT_TRUE(own->isActive());
    EXPECT_EQ(closings, 1);
    // Without a delegate it stops.
    own->setDelegate(nullptr);
    f.engine().SetCurrentPart(0);
    f.page.host.runPending();
    EXPECT_FALSE(own->isActive());
    EXPECT_EQ(closings, 2);
    // So does a session change.
    own->startBrowse();
    NotificationCenter::defaultCenter().post("VMXHostEventSessionDidChange");
    f.page.host.runPending();
    EXPECT_FALSE(own->isActive());
    EXPECT_EQ(closings, 3);
}

TEST_F(WaveBrowser, FramesFollowTheViewAndTheDeviceType) {
    browse(0);
    const CGSize size = browser->view()->bounds().size;
    const CGRect card = browser->cardFrame();
    EXPECT_DOUBLE_EQ(card.origin.y, 32);
    EXPECT_DOUBLE_EQ(card.size.width, size.width - 10);
    const CGRect sound = browser->soundFrame();
    EXPECT_DOUBLE_EQ(sound.origin.y, CGRectGetMaxY(card));
    EXPECT_DOUBLE_EQ(CGRectGetMaxY(sound), size.height);
    EXPECT_DOUBLE_EQ(sound.size.width, size.width);
    const CGRect close = browser->closeButton()->frame();
    EXPECT_DOUBLE_EQ(close.origin.x, size.width - 110);
    EXPECT_EQ(browser->closeButton()->currentTitle(), "CLOSE");
    EXPECT_EQ(browser->titleLabel()->text(), "WAVE");
    browser->setBrowserPosition(1);
    EXPECT_TRUE(CGRectEqualToRect(browser->soundFrame(), CGRectMake(0, 207, 469, 335)));
    browser->setBrowserPosition(0);
    const struct {
        DeviceType type;
        double height;
    } cases[] = {{DeviceTypePad, 90},         {DeviceTypePadLarge, 90},   {DeviceTypePhoneLarge, 70},
                 {DeviceTypePhoneMedium, 70}, {DeviceTypePhoneSmall, 50}, {DeviceTypePhoneSmallest, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(R5WavSeqProgramBrowserViewController::cardStripHeight(c.type), c.height) << c.type;
}

// ---- card tables ----

TEST(WaveCardTables, NamesPicturesAndColoursByCard) {
    const struct {
        int bank;
        const char *name, *picture;
    } cases[] = {{0, "RAM 1", "C-Bank1"},
                 {3, "ROM 4", "C-Bank4"},
                 {10, "ROM 11", "C-Bank11"},
                 {11, "CARD 1", "C-CARD-1"},
                 {16, "CARD 6", "C-CARD-6"},
                 {17, "ZAR", "C-ZAR-1"},
                 {18, "USER 1", "C-USER-1"},
                 {20, "USER 3", "C-USER-3"},
                 {21, "", ""},
                 {-1, "", ""}};
    registerWaveCardImages();
    for (const auto& c : cases) {
        EXPECT_EQ(cardShortName(c.bank), c.name) << c.bank;
        EXPECT_EQ(stepCardPictureName(c.bank), c.picture) << c.bank;
        if (*c.picture) {
            auto image = UIImage::imageNamed(c.picture);
            ASSERT_NE(image, nullptr) << c.picture;
            EXPECT_DOUBLE_EQ(image->size().width, 46);
            EXPECT_DOUBLE_EQ(image->size().height, 70);
        }
    }
    EXPECT_TRUE(stepCardColour(34) == UIColor::colorWithRed(1, 66 / 255.0, 51 / 255.0, 1)) << "red clamped";
    EXPECT_TRUE(stepCardColour(3) == UIColor::colorWithRed(1, 196 / 255.0, 74 / 255.0, 1));
    EXPECT_TRUE(stepCardColour(40) == UIColor::clearColor());
    EXPECT_TRUE(stepCardColour(-1) == UIColor::clearColor());
    EXPECT_EQ(VMXWaveCardCell::resizeImage(nullptr, 40, 60), nullptr);
}

// ---- pictures of the selectors alone are part of the editor's screens ----

}  // namespace
}  // namespace vx
