// The card tables and pictures, and the sound browser's card strip on the real engine: what it lists, where
// the list starts beside the card box, where it scrolls, and what a tapped card tells the browser.
#include <gtest/gtest.h>

#include <algorithm>

#include "SelectFixture.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/select/CardPictures.h"
#include "ui/shared/select/CardTables.h"
#include "ui/shared/select/R5CardCell.h"
#include "ui/shared/select/R5CardSelector.h"
#include "ui/shared/select/VMXWaveCardTables.h"

namespace vx {
namespace {

using test::EnginePage;
using test::FieldBrowser;
using test::RecordingBox;

// Cards run from 0 to 20. The cases sample each range, and -1, 21 and 0xFFFF check that an index
// outside them gives empty names and a colour with alpha 0.
TEST(CardTables, NameEveryCardAndNothingOutsideTheTwentyOne) {
    struct Case {
        int bank;
        const char* shortName;
        const char* picture;
        unsigned colour;  // 0xAARRGGBB
    };
    const Case cases[] = {
        {0, "RAM 1", "C-Bank1", 0xFFFFFFFF},    {2, "RAM 3", "C-Bank3", 0xFFE0AFC7},
        {3, "ROM 4", "C-Bank4", 0xFFA8DEB9},    {10, "ROM 11", "C-Bank11", 0xFFF39DAF},
        {11, "CARD 1", "C-Card1", 0xFFF67091},  {16, "CARD 6", "C-Card6", 0xFFFFA300},
        {17, "ZAR", "C-ZAR-1", 0xFF4818A6},     {18, "USER 1", "C-USER-1", 0xFF545454},
        {20, "USER 3", "C-USER-3", 0xFF545454},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        EXPECT_EQ(cardShortName(c.bank), c.shortName);
        EXPECT_EQ(cardPictureName(c.bank), c.picture);
        EXPECT_EQ(cardColor(c.bank).argb(), c.colour);
    }
    for (int bank : {-1, 21, 0xFFFF}) {
        EXPECT_EQ(cardShortName(bank), "");
        EXPECT_EQ(cardPictureName(bank), "");
        EXPECT_EQ(cardColor(bank).alpha(), 0);
    }
}

// registerCardPictures has to run before imageNamed can find any card, and the HeadlessHost is
// created before both.
TEST(CardPictures, EveryCardHasADrawnPictureInTheProportionsOfACard) {
    HeadlessHost host;
    registerCardPictures();
    std::vector<uint64_t> motifs;
    for (int bank = 0; bank < kCardCount; ++bank) {
        SCOPED_TRACE(bank);
        const UIImageRef picture = UIImage::imageNamed(cardPictureName(bank));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size().width, kCardPictureSize.width);
        EXPECT_EQ(picture->size().height, kCardPictureSize.height);
        // The top byte of the ARGB pixel is alpha, so the centre of every picture must be fully
        // opaque.
        EXPECT_EQ(picture->pixelAt(picture->pixelWidth() / 2, picture->pixelHeight() / 2) >> 24, 0xFFu);
        // Each card's motif differs from every other's.
        uint64_t motif = 1469598103934665603ull;
        for (int y = int(picture->pixelHeight() * 0.38); y < int(picture->pixelHeight() * 0.7); y += 3)
            for (int x = 0; x < picture->pixelWidth(); x += 2)
                motif = (motif ^ picture->pixelAt(x, y)) * 1099511628211ull;
        // A count of zero means no earlier bank produced the same hash, so a repeat fails at the
        // later bank.
        EXPECT_EQ(std::count(motifs.begin(), motifs.end(), motif), 0);
        motifs.push_back(motif);
    }
}

// Both browsers' pictures in one registry: the step browser draws its wave cards under names of its own and
// leaves the names it shares with the sound browser to the sound browser's pictures.
TEST(CardPictures, TheStepBrowsersPicturesNeverDrawOverTheSoundBrowsersCards) {
    HeadlessHost host;
    registerCardPictures();
    // The wave card pictures are registered after the sound browser's, so this checks that the
    // later registration leaves the shared names at the sound browser's card size.
    registerWaveCardImages();
    for (int bank : {0, 10, 17, 20}) {
        SCOPED_TRACE(bank);
        ASSERT_EQ(stepCardPictureName(bank), cardPictureName(bank));
        const UIImageRef picture = UIImage::imageNamed(cardPictureName(bank));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size().width, kCardPictureSize.width);
        EXPECT_EQ(picture->size().height, kCardPictureSize.height);
    }
    // For the six cards 11 to 16, the step browser uses names of its own with sizes of their own.
    for (int bank = 11; bank <= 16; ++bank) {
        SCOPED_TRACE(bank);
        EXPECT_NE(stepCardPictureName(bank), cardPictureName(bank));
        const UIImageRef own = UIImage::imageNamed(stepCardPictureName(bank));
        ASSERT_TRUE(own);
        EXPECT_EQ(own->size().width, kCardPictureWidth);
        EXPECT_EQ(own->size().height, kCardPictureHeight);
    }
}

// A strip in a page on the real engine, at the browser's card frame for the device.
struct StripPage {
    // With no height given, the strip is 80 points tall on a phone and 160 on a tablet. It sits 32
    // points down and ends 10 points short of the view's right edge.
    explicit StripPage(const DeviceProfile& profile, double height = 0) : page(profile), browser(page) {
        const bool phone = profile.idiom == UIUserInterfaceIdiomPhone;
        stripHeight = height > 0 ? height : (phone ? 80 : 160);
        controller = std::make_shared<UIViewController>();
        page.show(controller);
        const CGRect b = controller->view()->bounds();
        strip = std::make_shared<R5CardSelector>(CGRectMake(0, 32, b.size.width - 10, stripHeight));
        strip->setProtocol(&browser);
        box = std::make_shared<RecordingBox>();
        strip->setCardvc(box);
        controller->view()->addSubview(strip);
        strip->updateUI();
        page.host.window()->layoutIfNeeded();
    }
    // The strip is a shared pointer that is also handed to addSubview, so it need not end with
    // this object; clearing the protocol stops it from keeping a pointer to the browser member.
    ~StripPage() { strip->setProtocol(nullptr); }
    UICollectionView* table() const { return strip->cardTable(); }
    // Layout attributes give a frame for any item, which lets the scroll tests measure items
    // without fetching their cells.
    CGRect itemFrame(int item) const {
        return table()->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0))->frame();
    }
    // The cast yields null for a missing cell or one of another type, and callers assert on that.
    std::shared_ptr<R5CardCell> cell(int item) const {
        return std::dynamic_pointer_cast<R5CardCell>(
            table()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    // updateUI reads the new current card before resetScrollPosition moves the list to it, and
    // then a layout pass settles the frames.
    void list(int card) {
        browser.currentCard = card;
        strip->updateUI();
        strip->resetScrollPosition();
        page.host.window()->layoutIfNeeded();
    }

    EnginePage page;
    FieldBrowser browser;
    double stripHeight = 0;
    std::shared_ptr<UIViewController> controller;
    std::shared_ptr<R5CardSelector> strip;
    std::shared_ptr<RecordingBox> box;
};

TEST(CardSelector, ListsTheTwentyOneCardsForEveryTypeOfTheSoundBrowserAndNoneForStepWaves) {
    StripPage s(DeviceProfile::tablet());
    for (int64_t type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        s.browser.type = type;
        s.strip->updateUI();
        ASSERT_EQ(s.table()->numberOfItemsInSection(0), 21);
        s.page.host.window()->layoutIfNeeded();
        // Each item is scrolled to the left edge before its cell is fetched, so that cards far
        // along the strip, such as 17 and 20, are laid out.
        for (int item : {0, 1, 10, 11, 17, 20}) {
            s.table()->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0),
                                               UICollectionViewScrollPositionLeft, false);
            s.page.host.window()->layoutIfNeeded();
            auto cell = s.cell(item);
            ASSERT_TRUE(cell) << item;
            EXPECT_EQ(cell->cardIndex(), item);
            EXPECT_EQ(cell->titleLabel()->text(), cardShortName(item));
            EXPECT_EQ(cell->titleLabel()->accessibilityLabel(), cardShortName(item));
            EXPECT_TRUE(cell->cardImage()->image());
        }
    }
    // Type 3 is the step browser's waves, for which the strip lists no cards at all.
    s.browser.type = 3;
    s.strip->updateUI();
    EXPECT_EQ(s.table()->numberOfItemsInSection(0), 0);
    EXPECT_TRUE(s.strip->banks().empty());
}

TEST(CardSelector, TheListStartsBesideTheBoxOrTenPointsInWithoutIt) {
    struct Case {
        DeviceProfile profile;
        bool box;
        double listX;
        int rows;
    };
    // With the box shown, the list starts at the box's width: 140 on a tablet, 90 on a phone.
    // Without the box, the list starts 10 points in and stops 10 points short of the right edge.
    const Case cases[] = {
        {DeviceProfile::tablet(), true, 140, 2},
        {DeviceProfile::tablet(), false, 10, 2},
        {DeviceProfile::phone(), true, 90, 1},
        {DeviceProfile::phone(), false, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.name + (c.box ? " with the box" : " without"));
        StripPage s(c.profile);
        s.strip->setIsDisplay3D(c.box);
        s.strip->updateUI();
        const CGRect list = s.table()->frame(), bounds = s.strip->bounds();
        EXPECT_EQ(list.origin.x, c.listX);
        EXPECT_EQ(CGRectGetMaxX(list), c.box ? bounds.size.width : bounds.size.width - 10);
        EXPECT_EQ(s.strip->glBaseView()->isHidden(), !c.box);
        EXPECT_EQ(s.box->shown, c.box);
        EXPECT_EQ(s.box->view->frame().size.width, c.profile.idiom == UIUserInterfaceIdiomPhone ? 90 : 140);
        // Square cards, 1 point apart: two rows on a tablet, one on a phone.
        const double side = s.stripHeight / c.rows - 1;
        EXPECT_EQ(s.itemFrame(0).size.width, side);
        EXPECT_EQ(s.itemFrame(0).size.height, side);
        // With two rows, item 1 sits under item 0 in the same column. With one row, it sits to the
        // right, at 79 + 1 = 80.
        if (c.rows == 2) {
            EXPECT_EQ(s.itemFrame(1).origin.x, s.itemFrame(0).origin.x);
            EXPECT_GE(s.itemFrame(1).origin.y, side + 1);
        } else {
            EXPECT_EQ(s.itemFrame(1).origin.x, side + 1);
        }
    }
}

TEST(CardSelector, ScrollsTheListedCardToThirdFromTheLeftAsFarAsTheListReaches) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        StripPage s(profile);
        struct Case {
            int card, leftItem;
        };
        // The item at the left is the card minus 2, floored at 0: card 9 gives item 7 and card 20
        // gives item 18. The offset is capped at the list's maximum. Card 2 comes after 20 to
        // check the way back to the start.
        for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{4, 2}, Case{9, 7}, Case{20, 18}, Case{2, 0}}) {
            SCOPED_TRACE(c.card);
            s.list(c.card);
            const double wanted = s.itemFrame(c.leftItem).origin.x;
            EXPECT_EQ(s.table()->contentOffset().x, std::min(wanted, s.table()->maximumContentOffset().x));
        }
        // Card 4 on a tablet: its column is the second, the column of item 2 stands at the left.
        s.list(4);
        // Item 2 lies at a positive x in both layouts, so listing card 4 must scroll the list at
        // least a little.
        EXPECT_GT(s.table()->contentOffset().x, 0);
    }
    // In a strip no wider than two columns, card 20 brings the column of item 18 exactly to the left.
    StripPage narrow(DeviceProfile::tablet());
    // The 159 points after the 140-point box hold exactly two 79-point columns with a 1-point gap.
    // With two rows, the 21 cards fill 11 columns, and item 18 starts the tenth, so its x equals
    // the maximum offset.
    narrow.strip->setFrame(CGRectMake(0, 32, 140 + 159, 160));
    narrow.list(20);
    EXPECT_EQ(narrow.table()->contentOffset().x, narrow.itemFrame(18).origin.x);
}

TEST(CardSelector, ATappedCardIsListedHighlightedAndPicturedOnTheBox) {
    StripPage s(DeviceProfile::tablet());
    s.list(0);
    // Listing card 0 hands the box that card's picture name and the strip's card size.
    EXPECT_EQ(s.box->name, "C-Bank1");
    EXPECT_EQ(s.box->size, kStripCardSize);
    EXPECT_EQ(s.box->size.Width, 2.3f);
    EXPECT_EQ(s.box->size.Depth, 0.1f);

    auto tapped = s.cell(3);
    ASSERT_TRUE(tapped);
    // The tap is at (20, 20) in the cell's own coordinates. The browser records each pick in
    // setCurrentCardIndex.
    test::tapAt(s.page, tapped.get(), CGPointMake(20, 20));
    ASSERT_EQ(s.browser.picked, std::vector<int>{3});
    s.strip->updateUI();  // the browser refreshes after a pick
    s.page.host.window()->layoutIfNeeded();
    EXPECT_EQ(s.box->name, "C-Bank4");
    // Only the listed card gets the highlight background and text colour; the others keep a clear
    // background and 0.9 white text.
    for (int item : {0, 3}) {
        auto cell = s.cell(item);
        const bool listed = item == 3;
        EXPECT_EQ(cell->backgroundColor().argb(),
                  (listed ? VMXUIFactory::transparentBackgroundColor() : UIColor::clearColor()).argb());
        EXPECT_EQ(
            cell->titleLabel()->textColor().argb(),
            (listed ? VMXUIFactory::toggleButtonHighlightedTextColor() : UIColor::colorWithWhite(0.9, 1))
                .argb());
    }
    // The listed card tapped again tells the browser again and changes nothing it shows.
    test::tapAt(s.page, s.cell(3).get(), CGPointMake(20, 20));
    // A second tap on the listed card is recorded again, but the box keeps the same name.
    EXPECT_EQ(s.browser.picked, (std::vector<int>{3, 3}));
    EXPECT_EQ(s.box->name, "C-Bank4");
}

TEST(CardCell, ACardFillsItsCellAboveTheBottomSeventeenPointsAndNoCardHidesIt) {
    // A 70-point strip on a phone: one row of 69-point cards.
    StripPage s(DeviceProfile::phone(), 70);
    auto cell = s.cell(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->bounds().size.width, 69);
    EXPECT_EQ(s.itemFrame(1).origin.x - CGRectGetMaxX(s.itemFrame(0)), 1);
    const CGRect title = cell->titleLabel()->frame(), picture = cell->cardImage()->frame();
    // The title takes the bottom 17 points, from 52 to 69. The picture runs from 5 down to the
    // title's top at 52 and keeps a 46:70 shape. It is centred at 69 / 2 = 34.5.
    EXPECT_EQ(title.origin.y, 69 - 17);
    EXPECT_EQ(CGRectGetMaxY(title), 69);
    EXPECT_EQ(picture.origin.y, 5);
    EXPECT_NEAR(CGRectGetMaxY(picture), title.origin.y - 5 + 5, 1e-9);
    EXPECT_NEAR(picture.size.width / picture.size.height, 46.0 / 70.0, 1e-6);
    EXPECT_NEAR(CGRectGetMidX(picture), 34.5, 1e-9);
    EXPECT_EQ(cell->titleLabel()->superview(), cell->contentView());
    EXPECT_EQ(cell->layer()->cornerRadius(), 6);

    // A cell that was never given a card has index -1 and is fully transparent, both the cell and
    // its content view.
    auto empty = std::make_shared<R5CardCell>(CGRectMake(0, 0, 69, 69));
    empty->initialize();
    empty->updateUI();
    EXPECT_EQ(empty->cardIndex(), -1);
    EXPECT_EQ(empty->alpha(), 0);
    EXPECT_EQ(empty->contentView()->alpha(), 0);
}

}  // namespace
}  // namespace vx
