/*
 * Checks UILabel text layout, an image view's highlighted image and UIButton's per-state content
 * and title placement. Labels are measured with sizeThatFits and measureText, and shrinking and
 * kerning show up in textStyle(). Images are registered by name in the shared ImageRegistry with a
 * size and a draw callback, and UIImage::imageNamed loads them. A HeadlessHost renders its window
 * to an image, whose pixels are sampled. Button checks set per-state titles and colours, insets or
 * line counts, then call layoutIfNeeded before reading the title label's frame.
 */
#include <gtest/gtest.h>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/ImageRegistry.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

namespace {

// "FILTER CUTOFF" has 13 characters and so 12 gaps. Kern 0.5 should widen it by 6 points and kern
// 0.6 by 7.2, within one point. The attributed text is set before the font, so the kerning must
// survive setFont.
TEST(Label, KerningWidensByKernTimesGaps) {
    for (double kern : {0.5, 0.6}) {
        UILabel plain, kerned;
        plain.setFont(UIFont::fontWithName("Roboto-Regular", 10));
        plain.setText("FILTER CUTOFF");  // 13 characters
        kerned.setAttributedText(NSAttributedString("FILTER CUTOFF", kern));
        kerned.setFont(UIFont::fontWithName("Roboto-Regular", 10));  // the kerning survives a later font
        kerned.setTextColor(UIColor::whiteColor());
        kerned.setTextAlignment(NSTextAlignmentCenter);
        EXPECT_DOUBLE_EQ(kerned.kern(), kern);
        const double widened = kerned.sizeThatFits({0, 0}).width - plain.sizeThatFits({0, 0}).width;
        EXPECT_NEAR(widened, kern * 12, 1.0) << kern;
    }
    // Setting plain text after attributed text resets kern to 0.
    UILabel label;
    label.setAttributedText(NSAttributedString("A", 2));
    label.setText("plain");  // plain text drops the attributes
    EXPECT_EQ(label.kern(), 0);
}

// A 40-point label with a 16-point font and a minimum scale of 0.25 may shrink to as small as 4
// points. The measured width must then fit 40 points, with half a point allowed for rounding.
TEST(Label, ShrinksToFitAndCountsLines) {
    UILabel label(CGRectMake(0, 0, 40, 20));
    label.setFont(UIFont::fontWithName("Roboto-Light", 16));
    label.setText("12345.67");
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumScaleFactor(0.25);
    EXPECT_LT(label.textStyle().font.pointSize(), 16);
    EXPECT_LE(measureText(label.text(), label.textStyle()).width, 40.5);
    // numberOfLines 0 allows any number of lines. A height above twice the point size shows the
    // text wrapped at the 60-point width.
    UILabel wrapped(CGRectMake(0, 0, 60, 200));
    wrapped.setFont(UIFont::fontWithName("Roboto-Regular", 10));
    wrapped.setNumberOfLines(0);
    wrapped.setLineBreakMode(NSLineBreakByWordWrapping);
    wrapped.setText("a label of several words that wraps");
    EXPECT_GT(wrapped.sizeThatFits({60, 0}).height,
              2 * UIFont::fontWithName("Roboto-Regular", 10).pointSize());
}

TEST(ImageView, ShowsTheHighlightedImageWhenItHasOne) {
    // Each image fills its whole 10 x 10 area with one colour, so any pixel sampled from the view
    // shows which image was drawn.
    ImageRegistry::sharedInstance().registerImage("t-off", {10, 10}, [](CGContextRef c, CGSize s) {
        CGContextSetFillColorWithColor(c, UIColor::redColor());
        CGContextFillRect(c, CGRectMake(0, 0, s.width, s.height));
    });
    ImageRegistry::sharedInstance().registerImage("t-on", {10, 10}, [](CGContextRef c, CGSize s) {
        CGContextSetFillColorWithColor(c, UIColor::greenColor());
        CGContextFillRect(c, CGRectMake(0, 0, s.width, s.height));
    });
    HeadlessHost host;
    auto iv = std::make_shared<UIImageView>(UIImage::imageNamed("t-off"), UIImage::imageNamed("t-on"));
    iv->setFrame(CGRectMake(10, 10, 40, 20));  // scaled to fill
    host.window()->addSubview(iv);
    // Point (45, 25) lies inside the frame spanning 10 to 50 and 10 to 30. Because the image is
    // stretched to fill, the point takes the image's fill colour, read as opaque ARGB.
    EXPECT_EQ(host.render()->pixelAt(45, 25), 0xFFFF0000u);
    iv->setHighlighted(true);
    EXPECT_EQ(host.render()->pixelAt(45, 25), 0xFF00FF00u);
    // The view is still highlighted, but with no highlighted image it draws the normal image
    // again.
    iv->setHighlightedImage(nullptr);  // no highlighted image: the normal one stays
    EXPECT_EQ(host.render()->pixelAt(45, 25), 0xFFFF0000u);
    EXPECT_FALSE(iv->isUserInteractionEnabled());
}

// Values are looked up per state, and a state without its own value uses Normal's. Disabled has no
// title, so it reports "OFF".
TEST(Button, PerStateContentFallsBackToNormal) {
    auto b = UIButton::buttonWithType(UIButtonTypeSystem);
    b->setFrame(CGRectMake(0, 0, 120, 40));
    b->setTitle("OFF", UIControlStateNormal);
    b->setTitle("ON", UIControlStateSelected);
    b->setTitleColor(UIColor::redColor(), UIControlStateHighlighted);
    EXPECT_EQ(b->currentTitle(), "OFF");
    b->setSelected(true);
    EXPECT_EQ(b->currentTitle(), "ON");
    EXPECT_EQ(b->titleLabel()->text(), "ON");
    // Selected and highlighted together take the colour from Highlighted and the title from
    // Selected.
    b->setHighlighted(true);  // selected + highlighted: the highlighted colour, the selected title
    EXPECT_EQ(b->currentTitleColor(), UIColor::redColor());
    EXPECT_EQ(b->currentTitle(), "ON");
    b->setHighlighted(false);
    // With only Selected left, which has no colour, the lookup falls back to Normal. For a system
    // button that is tintColor().
    EXPECT_EQ(b->currentTitleColor(), b->tintColor());  // a system button's default title colour
    b->setEnabled(false);
    EXPECT_EQ(b->titleForState(UIControlStateDisabled), "OFF");
}

// The frame is 200 x 40, so the title centres at (100, 20). A top inset of 3 shrinks the content
// rect from the top, which moves its centre down by 1.5 to 21.5. Left alignment with a left
// content inset of 10 puts the title's x at 10.
TEST(Button, TitleSitsInTheContentRectMovedByItsInsets) {
    auto b = UIButton::buttonWithType(UIButtonTypeCustom);
    b->setFrame(CGRectMake(0, 0, 200, 40));
    b->setTitle("CENTRED", UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::fontWithName("Roboto-Regular", 14));
    b->layoutIfNeeded();
    const CGRect t = b->titleLabel()->frame();
    EXPECT_NEAR(CGRectGetMidX(t), 100, 0.5);
    EXPECT_NEAR(CGRectGetMidY(t), 20, 0.5);
    b->setTitleEdgeInsets(UIEdgeInsetsMake(3, 0, 0, 0));
    b->layoutIfNeeded();
    EXPECT_NEAR(CGRectGetMidY(b->titleLabel()->frame()), 21.5, 0.5);
    b->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
    b->setContentEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 0));
    b->layoutIfNeeded();
    EXPECT_NEAR(b->titleLabel()->frame().origin.x, 10, 1e-9);
}

// "FSW\nTOG" is first laid out at the label's default line count and then with numberOfLines 0.
// Its height should double within 2 points and stay centred at 30 in the 60-point-high button.
TEST(Button, TitleWrapsOnlyWhenItsLabelMay) {
    auto b = UIButton::buttonWithType(UIButtonTypeCustom);
    b->setFrame(CGRectMake(0, 0, 60, 60));
    b->titleLabel()->setFont(UIFont::fontWithName("Roboto-Regular", 12));
    b->setTitle("FSW\nTOG", UIControlStateNormal);
    b->layoutIfNeeded();
    const double oneLine = b->titleLabel()->frame().size.height;
    b->titleLabel()->setNumberOfLines(0);
    // setNeedsLayout makes the following layoutIfNeeded recompute the title frame after the
    // label's line count changed.
    b->setNeedsLayout();
    b->layoutIfNeeded();
    const CGRect twoLines = b->titleLabel()->frame();
    EXPECT_NEAR(twoLines.size.height, 2 * oneLine, 2);
    EXPECT_NEAR(CGRectGetMidY(twoLines), 30, 0.5);
    EXPECT_EQ(b->titleLabel()->textStyle().numberOfLines, 0);
    // A long title wraps at the button's width instead of running past it.
    b->setTitle("STEREO WIDTH AND MORE", UIControlStateNormal);
    b->layoutIfNeeded();
    EXPECT_LE(b->titleLabel()->frame().size.width, 60);
    EXPECT_GT(b->titleLabel()->frame().size.height, 2 * oneLine - 2);
}

// A 62 x 23 button with a 12-point font and a minimum scale of 0.7 lets a long title drop as low
// as 8.4 points. Two rounds check that a size shrunk for "OSC MORPH" is not kept for the shorter
// titles after it.
TEST(Button, AShrinkingTitleShrinksOnlyWhileItIsTooLong) {
    auto b = UIButton::buttonWithType(UIButtonTypeCustom);
    b->setFrame(CGRectMake(0, 0, 62, 23));
    UILabel* label = b->titleLabel();
    label->setFont(UIFont::fontWithName("Roboto-Regular", 12));
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.7);
    // Titles long and short one after another, as a page button shows them: each is laid out afresh,
    // the long ones in a smaller font within the button, the short ones in the full font again.
    const struct {
        const char* title;
        bool shrunk;
    } titles[] = {
        {"OSC MORPH", true}, {"MORPH", false}, {"FILTER A-D", false}, {"PITCH A-D", false}, {"WAVE", false}};
    for (int round = 0; round < 2; ++round)
        for (const auto& t : titles) {
            b->setTitle(t.title, UIControlStateNormal);
            b->layoutIfNeeded();
            const double size = label->textStyle().font.pointSize();
            EXPECT_EQ(size < 12, t.shrunk) << t.title << " " << size;
            // At whatever size was chosen, the title's measured width must fit the label's bounds
            // within half a point.
            EXPECT_LE(measureText(t.title, label->textStyle()).width, label->bounds().size.width + 0.5)
                << t.title;
        }
}

}  // namespace

namespace {

// The font size is worked out again whenever the text, the frame or the attributed text changes. A
// longer text or a narrower frame shrinks it, shorter text restores 16, and attributed text
// carries its kern into textStyle().
TEST(Label, LayoutFollowsEveryChangeOfTextStyleAndWidth) {
    UILabel label(CGRectMake(0, 0, 200, 20));
    label.setFont(UIFont::fontWithName("Roboto-Regular", 16));
    label.setText("1234");
    label.setAdjustsFontSizeToFitWidth(true);
    EXPECT_EQ(label.textStyle().font.pointSize(), 16);
    label.setText("1234567890 1234567890 1234567890");  // no longer fits 200 points
    EXPECT_LT(label.textStyle().font.pointSize(), 16);
    label.setText("1234");
    EXPECT_EQ(label.textStyle().font.pointSize(), 16);
    label.setFrame(CGRectMake(0, 0, 20, 20));  // a narrower label shrinks the same text
    EXPECT_LT(label.textStyle().font.pointSize(), 16);
    label.setAttributedText(NSAttributedString("1234", 3));
    EXPECT_EQ(label.textStyle().kern, 3);
}

}  // namespace
