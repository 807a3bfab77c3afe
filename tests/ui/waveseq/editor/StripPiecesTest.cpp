// The strip's smaller pieces: the "+" footer and its drawn picture, the bar cell, and the three pieces
// no page creates (the white add footer, the mode buttons, attributes carrying an animation).
#include <gtest/gtest.h>

#include <memory>

#include "platform/uikit/HeadlessHost.h"
#include "tests/ui/kit/PixelCheck.h"
#include "ui/waveseq/editor/VMXWaveSeqReusableView.h"
#include "ui/waveseq/editor/VMXWaveSeqScrollBarCell.h"
#include "ui/waveseq/editor/waveseqCollectionFooterView.h"

namespace vx {
namespace {

// One object serves all three footer delegate interfaces and logs each call in order. The button
// overload writes "plus(nil) " when it is given no sender.
struct Pushes : waveseqFooterViewDelegate, waveSeqFooterDelegate, wavSeqFooterViewDelegate {
    void addButtonPushed(UIButton* sender) override { log += sender ? "plus " : "plus(nil) "; }
    void addButtonPushed() override { log += "add "; }
    void levelButtonPushed() override { log += "level "; }
    void coarseButtonPushed() override { log += "coarse "; }
    void fineButtonPushed() override { log += "fine "; }
    std::string log;
};

TEST(StripPieces, ThePlusFooterCentresItsButtonAndTellsItsDelegate) {
    HeadlessHost host;
    auto footer = std::make_shared<waveseqCollectionFooterView>(CGRectMake(200, 0, 60, 300));
    host.window()->addSubview(footer);
    Pushes pushes;
    footer->setDelegate(&pushes);
    // The 36-pt button is centred in the 60 x 300 footer: (60 - 36) / 2 = 12 and (300 - 36) / 2 =
    // 132.
    EXPECT_EQ(footer->footerButton()->frame(), CGRectMake(12, 132, 36, 36));
    // Window point (230, 150) is (30, 150) inside the footer, which falls within the button's
    // 12..48 by 132..168.
    host.tap({230, 150});
    EXPECT_EQ(pushes.log, "plus ");
    // `pushes` lives on the stack, so it is unhooked before it goes out of scope.
    footer->setDelegate(nullptr);
}

TEST(StripPieces, ThePlusPictureIsLightBlueDarkerWhenOnFaintWhenDisabled) {
    // On the plus's vertical line (x 18), halfway between the centre and the circle.
    auto sample = [](bool on, bool enabled) {
        UIImageRef image = waveseqCollectionFooterView::createAddButtonImage({36, 36}, on, enabled);
        // Pixels per point, so samples are taken at the same drawn spot whatever the image's
        // scale.
        const double scale = image->pixelWidth() / 36.0;
        // The top byte is alpha; a point 2 pt in from the corner lies outside the circle.
        EXPECT_EQ(image->pixelAt(int(2 * scale), int(2 * scale)) >> 24, 0u);  // clear outside the circle
        return image->pixelAt(int(18 * scale), int(14 * scale));
    };
    // Pixels are ARGB: shift 24 gives alpha, 16 red, 8 green and 0 blue.
    auto channel = [](unsigned argb, int shift) { return double((argb >> shift) & 0xFF); };
    const unsigned off = sample(false, true), on = sample(true, true), faint = sample(false, false);
    // The stroke's hue: 143 : 216 : 234.
    EXPECT_NEAR(channel(off, 16) / channel(off, 0), 143 / 234.0, 0.04) << hex(off);
    EXPECT_NEAR(channel(off, 8) / channel(off, 0), 216 / 234.0, 0.04) << hex(off);
    EXPECT_NEAR(channel(on, 0) / channel(off, 0), 0.6, 0.05) << hex(on);          // 0.6 as bright when on
    EXPECT_NEAR(channel(faint, 24) / channel(off, 24), 0.2, 0.05) << hex(faint);  // 0.2 as opaque disabled
}

TEST(StripPieces, BarCellsShowTheirNameAcrossTheirWidth) {
    auto cell = std::make_shared<VMXWaveSeqScrollBarCell>(CGRectMake(0, 0, 480, 36));
    cell->setName("Bar 3");
    EXPECT_EQ(cell->nameLabel()->text(), "Bar 3");
    // After the frame changes, the label fills the new bounds from (0, 0), whatever the cell's
    // origin.
    cell->setFrame(CGRectMake(480, 0, 240, 28));
    EXPECT_EQ(cell->nameLabel()->frame(), CGRectMake(0, 0, 240, 28));
}

TEST(StripPieces, TheUnusedFootersTellTheirDelegates) {
    HeadlessHost host;
    auto pushes = std::make_shared<Pushes>();
    auto add = std::make_shared<VMXWaveSeqReusableView>(CGRectMake(0, 0, 200, 200));
    // The aliasing constructor of std::shared_ptr shares ownership with `pushes` while pointing at
    // its waveSeqFooterDelegate base.
    add->setDelegate(std::shared_ptr<waveSeqFooterDelegate>(pushes, pushes.get()));
    // The 76-pt button is centred in 200 x 200: (200 - 76) / 2 = 62.
    EXPECT_EQ(add->plusButton()->frame(), CGRectMake(62, 62, 76, 76));
    add->plusButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);

    auto modes = std::make_shared<WavSeqFooterView>(CGRectMake(0, 0, 500, 60));
    modes->setDelegate(std::shared_ptr<wavSeqFooterViewDelegate>(pushes, pushes.get()));
    EXPECT_EQ(modes->coarseLabel()->text(), "COARSE");
    EXPECT_EQ(modes->fineButton()->frame(), CGRectMake(300, -10, 50, 50));
    for (UIButton* b : {modes->levelButton(), modes->coarseButton(), modes->fineButton()})
        b->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The add footer's call comes first, then the three mode buttons in the order they were sent.
    EXPECT_EQ(pushes->log, "add level coarse fine ");
}

TEST(StripPieces, AnimationAttributesAreEqualWhenTheyCarryTheSameAnimation) {
    auto animation = CABasicAnimation::animationWithKeyPath("transform");
    VMXWaveSeqAnimationLayoutAttributes a;
    a.setTransformAnimation(animation);
    // The copy carries the same animation object, which the pointer comparison below confirms.
    auto copy = a.copyWithZone();
    auto* same = dynamic_cast<VMXWaveSeqAnimationLayoutAttributes*>(copy.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->transformAnimation(), animation);
    EXPECT_TRUE(a.isEqual(*copy));
    VMXWaveSeqAnimationLayoutAttributes other;
    // A separate animation with the same key path still makes the attributes unequal.
    other.setTransformAnimation(CABasicAnimation::animationWithKeyPath("transform"));
    EXPECT_FALSE(a.isEqual(other));
    // Plain attributes without an animation never equal these.
    EXPECT_FALSE(a.isEqual(UICollectionViewLayoutAttributes()));
    EXPECT_TRUE(a.isEqual(a));
}

}  // namespace
}  // namespace vx
