/*
 * Checks the controls, labels, buttons and images that the factory's generate, decorate, create
 * and draw methods build, by reading back their images, insets, colours, fonts, accessibility text
 * and sampled pixels. Generate methods return new shared controls, while decorate methods restyle
 * a control the test made itself, so several tests build the same kind of control both ways and
 * compare the results. Each test gets a HeadlessHost from the fixture, and isSquareImage checks
 * toggle images by their point size. The drawing test opens and closes its own image context to
 * see whether the draw calls leave the fill colour as it was.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PixelCheck.h"
#include "platform/graphics/ImageContext.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIButton.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXSlideValueButton.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"

namespace vx {
namespace {

using F = VMXUIFactory;

// Factories run on the main thread with a device profile; a host provides both.
struct FactoryTest : ::testing::Test {
    // Constructed before each test body and destroyed after it, so every factory call in a test
    // runs while a host exists; no test here reads it directly.
    HeadlessHost host;
};

// True only for a non-null image whose point width and height both equal side exactly, so for a
// 30-high request an image of 29.9 fails.
bool isSquareImage(const UIImageRef& image, double side) {
    return image && image->size().width == side && image->size().height == side;
}

// Height 16 is the only value in the table that is expected to give no images, while 15 and 17 on
// either side give square images of the button's height, so the exclusion is one exact height and
// not a range.
TEST_F(FactoryTest, ToggleImagesDependOnTheHeight) {
    struct Case {
        double height;
        bool images;
    } cases[] = {{16, false}, {15, true}, {17, true}, {30, true}};
    for (const auto& c : cases) {
        // The width stays 80 so only the height varies, and the height streamed after each check
        // names the failing case.
        auto t = F::generateToggleButtonAt(CGRectMake(0, 0, 80, c.height), "SYNC");
        if (c.images) {
            EXPECT_TRUE(isSquareImage(t->onImage(), c.height)) << c.height;
            EXPECT_TRUE(isSquareImage(t->offImage(), c.height)) << c.height;
        } else {
            EXPECT_EQ(t->onImage(), nullptr);
            EXPECT_EQ(t->offImage(), nullptr);
        }
    }
    // decorate: the empty default images only for a size 20 high.
    auto t = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 100, 30));
    // With a 20 x 20 size on a 100 x 30 button the images stay null but the insets are still set:
    // 5 above and below centre a 20-high area in 30 (30 - 20 = 10, split in two), 80 on the right
    // leaves a 20-wide area on the left (100 - 20), and the text starts 26 in, 6 past that area.
    F::decorateToggleButton(t.get(), CGSizeMake(20, 20), "ON", NSTextAlignmentLeft);
    EXPECT_EQ(t->onImage(), nullptr);
    EXPECT_EQ(t->offImage(), nullptr);
    EXPECT_EQ(t->imageEdgeInsets(), UIEdgeInsetsMake(5, 0, 5, 80));
    EXPECT_EQ(t->textEdgeInsets(), UIEdgeInsetsMake(0, 26, 0, 0));
    // An 18 x 18 size on the same, already decorated button does produce images, so decorate can
    // be applied again and only the 20-high size skips them.
    F::decorateToggleButton(t.get(), CGSizeMake(18, 18), "ON", NSTextAlignmentLeft);
    EXPECT_TRUE(isSquareImage(t->onImage(), 18));
}

// A null text must leave every label property and both inset sets at a new toggle's values,
// whichever of the three entry points is used, while the images are still made.
TEST_F(FactoryTest, TogglesWithoutTextLeaveTheLabelAlone) {
    const VMXToggleButton fresh(CGRectMake(0, 0, 80, 30));
    // Compares against literal default values, and the what string tells which entry point failed.
    auto expectUntouched = [&](VMXToggleButton& t, const char* what) {
        UILabel* label = t.label();
        EXPECT_EQ(label->font().fontName(), "Verdana-Bold") << what;
        EXPECT_EQ(label->textColor(), UIColor::whiteColor()) << what;
        EXPECT_EQ(label->highlightedTextColor(), UIColor::colorWithWhite(0.6, 1)) << what;
        EXPECT_EQ(label->textAlignment(), NSTextAlignmentCenter) << what;
        EXPECT_EQ(label->text(), "") << what;
        EXPECT_EQ(t.imageEdgeInsets(), UIEdgeInsets{}) << what;
        EXPECT_EQ(t.textEdgeInsets(), UIEdgeInsets{}) << what;
    };
    // Even with a left alignment requested, having no text keeps the alignment centred and both
    // insets at zero.
    auto generated = F::generateToggleButtonAt(CGRectMake(0, 0, 80, 30), std::nullopt, NSTextAlignmentLeft);
    EXPECT_TRUE(isSquareImage(generated->onImage(), 30));  // images all the same
    expectUntouched(*generated, "generate");
    auto decorated = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 80, 30));
    F::decorateToggleButton(decorated.get(), CGSizeMake(24, 24), std::nullopt, NSTextAlignmentLeft);
    EXPECT_TRUE(isSquareImage(decorated->offImage(), 24));
    expectUntouched(*decorated, "decorate");
    // The light-background variant takes no size argument and is checked only for leaving the
    // label alone, not for its images.
    auto light = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 80, 20));
    F::decorateToggleButtonOnLightBackground(light.get(), std::nullopt, NSTextAlignmentLeft);
    expectUntouched(*light, "light");
}

// With text, the alignment decides the layout: centred text keeps zero image insets and uses the
// highlighted text colour as its normal colour with black when highlighted, while left text uses
// the plain text colour and puts the image on the left.
TEST_F(FactoryTest, ToggleTextPlacesAndColoursTheLabel) {
    auto centred = F::generateToggleButtonAt(CGRectMake(0, 0, 80, 30), "SYNC");
    EXPECT_EQ(centred->label()->textAlignment(), NSTextAlignmentCenter);
    EXPECT_EQ(centred->label()->highlightedTextColor(), UIColor::blackColor());
    EXPECT_EQ(centred->label()->textColor(), F::toggleButtonHighlightedTextColor());
    EXPECT_EQ(centred->imageEdgeInsets(), UIEdgeInsets{});
    EXPECT_EQ(centred->label()->accessibilityLabel(), "SYNC");
    EXPECT_EQ(centred->label()->accessibilityLanguage(), "en-US");
    auto left = F::generateToggleButtonAt(CGRectMake(0, 0, 80, 20), "KEY SYNC", NSTextAlignmentLeft);
    EXPECT_EQ(left->label()->textAlignment(), NSTextAlignmentLeft);
    EXPECT_EQ(left->label()->textColor(), F::toggleButtonTextColor());
    // On an 80 x 20 button the image area is the 20 points left of the 60-point right inset, and
    // the text starts 26 in, the same 26 as on the 100-wide decorated button above.
    EXPECT_EQ(left->imageEdgeInsets(), UIEdgeInsetsMake(0, 0, 0, 60));
    EXPECT_EQ(left->textEdgeInsets(), UIEdgeInsetsMake(0, 26, 0, 0));
    EXPECT_EQ(left->label()->font().fontName(), "Roboto-Light");
    EXPECT_EQ(left->label()->text(), "KEY SYNC");
}

// The style decides which images decorateTabButton sets: 0 sets both images and a top image inset
// of 29, 1 sets only the on image and uses the plain text colour when highlighted, and 2, 5 and -1
// set none, so an unknown or negative style gets text only.
TEST_F(FactoryTest, TabStylesChooseTheirImages) {
    struct Case {
        int style;
        bool onImage, offImage;
        UIEdgeInsets insets;
        UIColor highlighted;
    } cases[] = {
        {0, true, true, UIEdgeInsetsMake(29, 0, 0, 0), F::toggleButtonHighlightedTextColor()},
        {1, true, false, UIEdgeInsets{}, F::toggleButtonTextColor()},
        {2, false, false, UIEdgeInsets{}, F::toggleButtonHighlightedTextColor()},
        {5, false, false, UIEdgeInsets{}, F::toggleButtonHighlightedTextColor()},  // text only
        {-1, false, false, UIEdgeInsets{}, F::toggleButtonHighlightedTextColor()},
    };
    for (const auto& c : cases) {
        auto t = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 90, 30));
        // The on image and 1-point insets set beforehand make each case show that the call
        // replaces or clears them instead of keeping what was there.
        t->setOnImage(F::createLineImage(5, UIColor::redColor()));  // replaced or removed
        t->setImageEdgeInsets(UIEdgeInsetsMake(1, 1, 1, 1));
        F::decorateTabButton(t.get(), c.style, "OSC A", 12);
        EXPECT_EQ(t->onImage() != nullptr, c.onImage) << c.style;
        EXPECT_EQ(t->offImage() != nullptr, c.offImage) << c.style;
        EXPECT_EQ(t->imageEdgeInsets(), c.insets) << c.style;
        EXPECT_EQ(t->label()->highlightedTextColor(), c.highlighted) << c.style;
        EXPECT_EQ(t->label()->textAlignment(), NSTextAlignmentCenter);
        EXPECT_EQ(t->label()->text(), "OSC A");
        EXPECT_DOUBLE_EQ(t->label()->kern(), 0.6);
        // On a 90-wide button, both styles that set an on image are expected to give one that is
        // the full width and 2 high.
        if (c.onImage) {
            EXPECT_EQ(t->onImage()->size(), CGSizeMake(90, 2));  // a line along the bottom, or a filled bar
        }
    }
    // The generated 24-high tab gets a top image inset of 22, has no off image and starts off, and
    // its accessibility label is set on the button itself, not only on its label.
    auto tab = F::generateTabButtonAt(CGRectMake(0, 0, 70, 24), "LFO", 11);
    EXPECT_EQ(tab->offImage(), nullptr);
    EXPECT_EQ(tab->imageEdgeInsets(), UIEdgeInsetsMake(22, 0, 0, 0));
    EXPECT_FALSE(tab->isOn());
    EXPECT_EQ(tab->accessibilityLabel(), "LFO");
}

// Envelope select buttons have no images and are accessibility elements, while point buttons draw
// their own images, which the test samples pixel by pixel.
TEST_F(FactoryTest, SmallTogglesOfTheEnvelopeEditors) {
    auto select = F::generateTinyEnvelopeSelectButtonAt(CGRectMake(0, 0, 40, 20), "AMP");
    EXPECT_EQ(select->onImage(), nullptr);
    EXPECT_EQ(select->label()->font().fontName(), "Roboto-Regular");
    EXPECT_EQ(select->accessibilityLabel(), "AMP");
    EXPECT_TRUE(select->isAccessibilityElement());
    auto point = F::generateTinyEnvelopeButtonAt(CGRectMake(0, 0, 20, 20), "1");
    ASSERT_NE(point->onImage(), nullptr);
    // Pixel coordinates are in device pixels, so each point position is multiplied by the image
    // scale; at scale 2 the centre (10, 10) is pixel (20, 20).
    const double s = point->onImage()->scale();
    // On: filled with the highlighted text colour; off: dark fill inside a lit edge.
    EXPECT_TRUE(near(point->onImage()->pixelAt(int(10 * s), int(10 * s)),
                     over(F::toggleButtonHighlightedTextColor(), UIColor::blackColor())));
    // Column 0 lies on the edge, so sampling there and not near the centre tells the edge colour
    // apart from the fill.
    EXPECT_TRUE(near(point->offImage()->pixelAt(int(10 * s), int(10 * s)), 0x1A1A1A));
    EXPECT_TRUE(near(point->offImage()->pixelAt(0, int(10 * s)),
                     over(F::toggleButtonHighlightedTextColor(), UIColor::blackColor())));
    EXPECT_EQ(point->label()->highlightedTextColor(), UIColor::blackColor());
    EXPECT_DOUBLE_EQ(point->label()->kern(), 0);
    // The switch is turned on before decorating, so the check after it shows that
    // decorateTinySwitchButton sets the state back to off; unlike the select button, it is not an
    // accessibility element.
    auto sw = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 40, 20));
    sw->setIsOn(true);
    F::decorateTinySwitchButton(sw.get(), "HOLD");
    EXPECT_FALSE(sw->isOn());
    EXPECT_FALSE(sw->isAccessibilityElement());
    EXPECT_EQ(sw->label()->font().fontName(), "Roboto-Light");
}

TEST_F(FactoryTest, ValueControlInsetsAndStartingValues) {
    // The expected numbers depend on the 101 x 46 frame: the top slider inset of 30 and the bottom
    // value inset of 16 add up to the 46 height.
    auto slider = F::generateSliderAt(CGRectMake(0, 0, 101, 46));
    EXPECT_DOUBLE_EQ(slider->valueInsets().left, 50);
    EXPECT_DOUBLE_EQ(slider->valueInsets().bottom, 16);
    EXPECT_DOUBLE_EQ(slider->sliderInsets().top, 30);
    EXPECT_EQ(slider->sliderColor(), F::activeColor());
    auto traveler = F::generateTravelerAt(CGRectMake(0, 0, 101, 46));
    // On the same frame, the traveler's left value inset is 60, ten more than the slider's 50.
    EXPECT_DOUBLE_EQ(traveler->valueInsets().left, 60);
    EXPECT_DOUBLE_EQ(traveler->sliderInsets().top, 30);
    EXPECT_DOUBLE_EQ(traveler->sliderInsets().left, 6);  // half a handle added
    EXPECT_EQ(traveler->valueLabel()->font().fontName(), "Roboto-Light");
    EXPECT_EQ(traveler->sliderBackgroundColor(), F::knobBackgroundColor());

    // Decorating a 200 x 50 slider leaves the value label the top 20 points (bottom inset 30), and
    // the slider runs from 34 below the top to 14 above the bottom, which leaves it 2 points.
    auto decoratedSlider = std::make_shared<VMXValueSlider>(CGRectMake(0, 0, 200, 50));
    F::decorateSlider(decoratedSlider.get());
    EXPECT_EQ(decoratedSlider->valueInsets(), UIEdgeInsetsMake(0, 0, 30, 0));
    EXPECT_DOUBLE_EQ(decoratedSlider->sliderInsets().top, 34);
    EXPECT_DOUBLE_EQ(decoratedSlider->sliderInsets().bottom, 14);
    EXPECT_EQ(decoratedSlider->valueLabel()->font(), F::parameterLabelFontNormal());
    auto decoratedTraveler = std::make_shared<VMXTraveler>(CGRectMake(0, 0, 200, 50));
    F::decorateTraveler(decoratedTraveler.get());
    // The decorated traveler's value label also starts 120 from the left, so it gets 80 of the 200
    // width.
    EXPECT_EQ(decoratedTraveler->valueInsets(), UIEdgeInsetsMake(0, 120, 30, 0));
    EXPECT_DOUBLE_EQ(decoratedTraveler->sliderInsets().bottom, 14);

    // A generated 60 x 60 knob starts at 96 with a hole radius of 23, and its value label spans
    // the width less 2 on each side (2 + 56 + 2 = 60).
    auto knob = F::generateVMXRotaryKnobAt(CGRectMake(0, 0, 60, 60));
    EXPECT_EQ(knob->value(), 96);
    EXPECT_DOUBLE_EQ(knob->holeRadius(), 23);
    EXPECT_TRUE(knob->valueLabel()->adjustsFontSizeToFitWidth());
    EXPECT_EQ(knob->knobDisabledBackgroundColor(), F::disabledColor());
    EXPECT_EQ(knob->knobColor(), F::activeColor());
    EXPECT_EQ(knob->valueLabel()->frame(), CGRectMake(2, 0, 56, 60));
    auto decoratedKnob = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, 60, 60));
    // Setting 50 first means the 0 after decorating shows that decorate resets the value, while a
    // generated knob starts at 96.
    decoratedKnob->setValue(50);
    F::decorateVMXRotaryKnob(decoratedKnob.get());
    EXPECT_EQ(decoratedKnob->value(), 0);
    EXPECT_DOUBLE_EQ(decoratedKnob->holeRadius(), 23);

    // The slide value button starts at the same 96 as the generated knob.
    auto button = F::generateSlideValueButtonAt(CGRectMake(0, 0, 100, 30));
    EXPECT_EQ(button->value(), 96);
    EXPECT_EQ(button->valueLabel()->textColor(), F::activeColor());
    EXPECT_EQ(button->buttonBackgroundColor(), F::toggleButtonBackgroundColor());
}

// The label generators differ in alignment, kern, font and colour, and the subgroup title adds "
// section" to its spoken label, while function labels use their text as it is.
TEST_F(FactoryTest, LabelsAreKernedAccessibleAndAligned) {
    auto function = F::generateFunctionLabelAt(CGRectMake(0, 0, 80, 20), "CUTOFF");
    EXPECT_EQ(function->textAlignment(), NSTextAlignmentLeft);
    EXPECT_DOUBLE_EQ(function->kern(), 0.5);
    EXPECT_EQ(function->numberOfLines(), 0);
    EXPECT_EQ(function->font().fontName(), "Roboto-Regular");
    EXPECT_EQ(function->text(), "CUTOFF");
    EXPECT_EQ(function->accessibilityLabel(), "CUTOFF");
    EXPECT_EQ(function->accessibilityLanguage(), "en-US");
    auto title = F::generateSubgroupTitleAt(CGRectMake(0, 0, 80, 20), "FILTER");
    EXPECT_EQ(title->textAlignment(), NSTextAlignmentCenter);
    EXPECT_DOUBLE_EQ(title->kern(), 0.6);
    EXPECT_EQ(title->accessibilityLabel(), "FILTER section");
    // The gray label keeps the function label's 0.5 kern but uses white at 0.6 alpha.
    auto gray = F::generateGrayFunctionLabelAt(CGRectMake(0, 0, 80, 20), "RATE", NSTextAlignmentCenter);
    EXPECT_EQ(gray->textColor(), UIColor::colorWithWhite(1, 0.6));
    EXPECT_DOUBLE_EQ(gray->kern(), 0.5);
    EXPECT_EQ(gray->textAlignment(), NSTextAlignmentCenter);
    auto global = F::generateGlobalLabelAt(CGRectMake(0, 0, 80, 20), "GLOBAL", NSTextAlignmentCenter);
    EXPECT_EQ(global->font(), UIFont::fontWithName("Roboto-Light", 12));
    // decorateFunctionLabel also works on a plain label made on the stack and sets a 10-point
    // font, smaller than the global label's 12.
    UILabel loaded(CGRectMake(0, 0, 80, 20));
    F::decorateFunctionLabel(&loaded, "DEPTH", NSTextAlignmentCenter);
    EXPECT_EQ(loaded.font(), UIFont::fontWithName("Roboto-Light", 10));
    EXPECT_EQ(loaded.text(), "DEPTH");
    EXPECT_DOUBLE_EQ(loaded.kern(), 0.5);
    // Group frames are checked only for their 6-point corner radius, and subgroup frames only for
    // their background colour, even at 5 x 5.
    auto frame = F::generateGroupFrameAt(CGRectMake(0, 0, 50, 50));
    EXPECT_DOUBLE_EQ(frame->layer()->cornerRadius(), 6);
    EXPECT_EQ(F::generateSubgroupFrameAt(CGRectMake(0, 0, 5, 5))->backgroundColor(),
              F::paneBackgroundColor());
}

// Titled buttons are system type and keep the given frame, plain buttons get a background and a
// drop shadow, and decorateTextButton adds an underline subview only when its flag is true.
TEST_F(FactoryTest, ButtonsTakeTheThemesColours) {
    auto titled = F::generateTitledButtonAt(CGRectMake(0, 0, 100, 30), "WRITE", 14);
    EXPECT_EQ(titled->buttonType(), UIButtonTypeSystem);
    EXPECT_EQ(titled->frame(), CGRectMake(0, 0, 100, 30));
    EXPECT_EQ(titled->titleForState(UIControlStateNormal), "WRITE");
    EXPECT_EQ(titled->titleColorForState(UIControlStateNormal), F::activeColor());
    // The title is moved 1.5 points down through its top edge inset.
    EXPECT_EQ(titled->titleEdgeInsets(), UIEdgeInsetsMake(1.5, 0, 0, 0));
    EXPECT_EQ(titled->accessibilityLabel(), "WRITE");
    auto plain = F::generateButtonAt(CGRectMake(0, 0, 100, 30), 13);
    EXPECT_EQ(plain->backgroundColor(), F::buttonBackgroundColor());
    EXPECT_EQ(plain->titleColorForState(UIControlStateDisabled), F::disabledColor());
    EXPECT_FLOAT_EQ(plain->layer()->shadowOpacity(), 0.8f);
    EXPECT_EQ(plain->layer()->shadowOffset(), CGSizeMake(0, 4));
    auto text = std::make_shared<UIButton>(CGRectMake(0, 0, 120, 30));
    F::decorateTextButton(text.get(), 12, true);
    ASSERT_FALSE(text->subviews().empty());
    // The underline is taken as the last subview, so it has to be added after any subviews the
    // button already had.
    UIView* line = text->subviews().back().get();
    EXPECT_EQ(line->frame(), CGRectMake(0, 29, 120, 1));
    EXPECT_EQ(line->backgroundColor(), F::titleLabelColor());
    // Resizing to 160 x 40 widens the line and moves it to y 39, so it tracks the button's bounds
    // after decoration; a line that kept (0, 29, 120, 1) would not pass.
    text->setFrame(CGRectMake(0, 0, 160, 40));
    EXPECT_EQ(line->frame(), CGRectMake(0, 39, 160, 1));  // follows the width, stays at the bottom
    auto noLine = std::make_shared<UIButton>(CGRectMake(0, 0, 120, 30));
    // Counting the subviews beforehand, instead of expecting zero, allows for a button that
    // already has subviews of its own.
    const size_t before = noLine->subviews().size();
    F::decorateTextButton(noLine.get(), 12, false);
    EXPECT_EQ(noLine->subviews().size(), before);
    auto content = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    content->setBackgroundColor(UIColor::redColor());
    // Popover content gets a clear background, replacing the red set just before.
    F::decorateViewInsideOfPopover(content.get());
    EXPECT_EQ(content->backgroundColor(), UIColor::clearColor());
}

TEST_F(FactoryTest, DrawnImagesHaveTheirSizesAndColours) {
    // Blending a colour over black gives the pixel expected where the image's fill is drawn.
    const UIColor page = UIColor::blackColor();
    auto line = F::createLineImage(30, UIColor::redColor());
    EXPECT_EQ(line->size(), CGSizeMake(30, 2));
    EXPECT_TRUE(near(line->pixelAt(5, 1), 0xFF0000));
    const double s = line->scale();
    // The image scale must equal the main screen's, so that multiplying point positions by s lands
    // on the intended pixels.
    EXPECT_EQ(s, mainScreenScale());

    auto on = F::createToggleButtonImage(CGSizeMake(20, 20), true);
    auto off = F::createToggleButtonImage(CGSizeMake(20, 20), false);
    EXPECT_TRUE(near(on->pixelAt(int(10 * s), int(10 * s)), over(F::activeColor(), page)));
    // The top byte of a sampled pixel is its alpha, so shifting by 24 reads alpha alone, and 1
    // point below the top edge falls within the 2-point outline while the centre stays
    // transparent.
    EXPECT_EQ(off->pixelAt(int(10 * s), int(10 * s)) >> 24, 0u);  // hollow
    EXPECT_GT(off->pixelAt(int(10 * s), int(1 * s)) >> 24, 0u);   // the 2-point outline
    // The colour overload draws only the outline, in the given colour, leaving the centre as empty
    // as the off image's.
    auto stroke = F::createToggleButtonImage(CGSizeMake(20, 20), UIColor::blueColor());
    EXPECT_TRUE(near(stroke->pixelAt(int(10 * s), int(1 * s)), 0x0000FF));
    EXPECT_EQ(stroke->pixelAt(int(10 * s), int(10 * s)) >> 24, 0u);

    // The draw methods leave the context's state as they found it.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(20, 20), false, 0);
    // A green fill and a 5-point line width are set first, so a draw call that changed the fill
    // without restoring it would leave a different colour behind; only the fill is checked.
    CGContextRef c = UIGraphicsGetCurrentContext();
    CGContextSetFillColorWithColor(c, UIColor::greenColor());
    CGContextSetLineWidth(c, 5);
    F::drawToggleButton(c, CGSizeMake(20, 20), true);
    F::drawToggleButtonStroke(c, CGSizeMake(20, 20), UIColor::redColor());
    F::drawTinyButton(c, CGSizeMake(20, 20), UIColor::redColor(), UIColor::blueColor());
    EXPECT_EQ(c->state().fill, UIColor::greenColor());
    // Pairs with the Begin call above and is made after the check, so the state is read while the
    // context is still current.
    UIGraphicsEndImageContext();
}

}  // namespace
}  // namespace vx
