// The factories of toggle buttons: switches with a square image beside their text, tabs and the small
// text toggles of the envelope editors.
#include "ui/kit/FactoryText.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {
// The pair of square drawn images, or the theme's (empty) default pair for the one height that uses it.
void setSquareImages(VMXToggleButton* toggle, double side, double defaultSide) {
    // This is an exact comparison. Only a side equal to defaultSide takes the theme's pair; any
    // other side draws a new pair. For example, a height of 16 in generateToggleButtonAt uses the
    // defaults, while 18 draws 18 x 18 images.
    if (side == defaultSide) {
        toggle->setOnImage(VMXUIFactory::toggleButtonDefaultOnImage());
        toggle->setOffImage(VMXUIFactory::toggleButtonDefaultOffImage());
        return;
    }
    // The last argument chooses between the on and the off image. Both are square, side x side.
    toggle->setOnImage(VMXUIFactory::createToggleButtonImage(CGSizeMake(side, side), true));
    toggle->setOffImage(VMXUIFactory::createToggleButtonImage(CGSizeMake(side, side), false));
}

// Centred text takes the dark colour when on; other alignments put the text to the right of the image.
void styleSwitchText(VMXToggleButton* toggle, NSTextAlignment alignment, const UIEdgeInsets& imageInsets,
                     const UIEdgeInsets& textInsets) {
    UILabel* label = toggle->label();
    // The centred case leaves the image and text insets as they already are. Its highlighted
    // colour is black, and its normal colour is the highlighted toggle colour, not the plain text
    // colour.
    if (alignment == NSTextAlignmentCenter) {
        label->setHighlightedTextColor(UIColor::blackColor());
        label->setTextAlignment(NSTextAlignmentCenter);
        label->setTextColor(VMXUIFactory::toggleButtonHighlightedTextColor());
        return;
    }
    label->setHighlightedTextColor(VMXUIFactory::toggleButtonHighlightedTextColor());
    label->setTextAlignment(NSTextAlignmentLeft);
    label->setTextColor(VMXUIFactory::toggleButtonTextColor());
    // Only the non-centred case sets the insets. The caller builds them so the image stays at the
    // left and the text starts after it.
    toggle->setImageEdgeInsets(imageInsets);
    toggle->setTextEdgeInsets(textInsets);
}

// The label's accessibility without its text (set with the text).
void labelAccessibleLanguage(UILabel* label) {
    label->setIsAccessibilityElement(true);
    label->setAccessibilityLanguage("en-US");
}

// This helper is shared by generateTinyEnvelopeSelectButtonAt and
// decorateTinyEnvelopeSelectButton, and through the first by generateTinySwitchButtonAt. It makes
// a text-only toggle: both images are null, the button starts off, and the accessibility settings
// go on the toggle itself rather than on its label.
void tinyTextToggle(VMXToggleButton* toggle, const std::string& text) {
    toggle->setOnImage(nullptr);
    toggle->setOffImage(nullptr);
    UILabel* label = toggle->label();
    // Spacing 0.6 is passed to setKernedText, the same value the tab buttons use.
    setKernedText(label, text, 0.6);
    label->setFont(UIFont::fontWithName("Roboto-Regular", 10));
    label->setHighlightedTextColor(VMXUIFactory::toggleButtonHighlightedTextColor());
    toggle->setIsAccessibilityElement(true);
    toggle->setAccessibilityLanguage("en-US");
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(VMXUIFactory::toggleButtonTextColor());
    toggle->setIsOn(false);
    toggle->setAccessibilityLabel(text);
}
}  // namespace

// The image side comes from the frame height alone; the width only feeds the insets. When text is
// nullopt, the toggle is returned with its images but no label styling.
std::shared_ptr<VMXToggleButton> VMXUIFactory::generateToggleButtonAt(const CGRect& frame,
                                                                      const std::optional<std::string>& text,
                                                                      NSTextAlignment alignment) {
    auto toggle = std::make_shared<VMXToggleButton>(frame);
    const double w = frame.size.width, h = frame.size.height;
    setSquareImages(toggle.get(), h, 16);
    if (!text) return toggle;
    UILabel* label = toggle->label();
    label->setFont(UIFont::fontWithName("Roboto-Light", 10));
    labelAccessibleLanguage(label);
    // A right image inset of w - h keeps the image in the left h x h square, and a left text inset
    // of h + 6 starts the text 6 points past it. For a 100 x 16 frame, the image's right inset is
    // 84 and the text's left inset is 22.
    styleSwitchText(toggle.get(), alignment, UIEdgeInsetsMake(0, 0, 0, w - h),
                    UIEdgeInsetsMake(0, h + 6, 0, 0));
    label->setText(*text);
    label->setAccessibilityLabel(*text);
    return toggle;
}

// size is the image's square, not the button's bounds. Its height is checked against 20 to choose
// the theme's default pair.
void VMXUIFactory::decorateToggleButton(VMXToggleButton* toggle, CGSize size,
                                        const std::optional<std::string>& text, NSTextAlignment alignment) {
    toggle->setBackgroundColor(UIColor::clearColor());
    setSquareImages(toggle, size.height, 20);
    if (!text) return;
    UILabel* label = toggle->label();
    label->setFont(UIFont::fontWithName("Roboto-Light", 10));
    label->setText(*text);
    makeAccessible(label, *text);
    const CGRect b = toggle->bounds();
    // dy centres the image vertically inside the bounds. For bounds 30 high and a size of 20 x 20,
    // dy is 5 at the top and 5 at the bottom, and the right inset is the bounds width minus 20.
    const double dy = (b.size.height - size.height) / 2;
    styleSwitchText(toggle, alignment, UIEdgeInsetsMake(dy, 0, dy, b.size.width - size.width),
                    UIEdgeInsetsMake(0, size.width + 6, 0, 0));
}

// The bounds height is the image side here. Only a height of exactly 20 sets images; at any other
// height the toggle keeps whatever images it already had.
void VMXUIFactory::decorateToggleButtonOnLightBackground(VMXToggleButton* toggle,
                                                         const std::optional<std::string>& text,
                                                         NSTextAlignment alignment) {
    toggle->setBackgroundColor(UIColor::clearColor());
    const CGRect b = toggle->bounds();
    if (b.size.height == 20) {
        toggle->setOnImage(toggleButtonDefaultOnImage());
        toggle->setOffImage(toggleButtonDefaultOffImage());
    }
    if (!text) return;
    UILabel* label = toggle->label();
    label->setFont(UIFont::fontWithName("Roboto-Light", 10));
    label->setText(*text);
    makeAccessible(label, *text);
    // The insets work as in generateToggleButtonAt, with the bounds height as the square side.
    styleSwitchText(toggle, alignment, UIEdgeInsetsMake(0, 0, 0, b.size.width - b.size.height),
                    UIEdgeInsetsMake(0, b.size.height + 6, 0, 0));
}

// The on state shows a strip the full width and 2 points high, pinned to the bottom edge by a top
// inset of height - 2. The off state has no image, so an off tab shows only its text.
std::shared_ptr<VMXToggleButton> VMXUIFactory::generateTabButtonAt(const CGRect& frame,
                                                                   const std::string& text, double fontSize) {
    auto toggle = std::make_shared<VMXToggleButton>(frame);
    toggle->setOffImage(nullptr);
    toggle->setOnImage(createToggleButtonImage(CGSizeMake(frame.size.width, 2), true));
    toggle->setImageEdgeInsets(UIEdgeInsetsMake(frame.size.height - 2, 0, 0, 0));
    UILabel* label = toggle->label();
    setKernedText(label, text, 0.6);
    label->setFont(UIFont::fontWithName("Roboto-Regular", fontSize));
    label->setHighlightedTextColor(toggleButtonHighlightedTextColor());
    makeAccessible(toggle.get(), text);
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(toggleButtonTextColor());
    toggle->setIsOn(false);
    return toggle;
}

// style is compared with the VMXTabButtonStyle constants; any other value gets the text-only
// branch. Unlike generateTabButtonAt, this does not reset isOn or set accessibility.
void VMXUIFactory::decorateTabButton(VMXToggleButton* toggle, int style, const std::string& text,
                                     double fontSize) {
    const CGRect b = toggle->bounds();
    UILabel* label = toggle->label();
    switch (style) {
        case VMXTabButtonStyleUnderline:
            toggle->setOnImage(createLineImage(b.size.width, activeColor()));
            toggle->setOffImage(createLineImage(b.size.width, titleLabelColor()));
            // A top inset of height - 1 places the line at the bottom of the button. Both states
            // draw a line, in the active colour when on and the title colour when off.
            toggle->setImageEdgeInsets(UIEdgeInsetsMake(b.size.height - 1, 0, 0, 0));
            label->setHighlightedTextColor(toggleButtonHighlightedTextColor());
            break;
        case VMXTabButtonStyleFilled:
            toggle->setOnImage(createToggleButtonImage(CGSizeMake(b.size.width, 2), true));
            toggle->setOffImage(nullptr);
            toggle->setImageEdgeInsets(UIEdgeInsets{});
            // The filled style highlights with the plain text colour, so its text keeps the same
            // colour when on.
            label->setHighlightedTextColor(toggleButtonTextColor());
            break;
        default:  // text only
            toggle->setOnImage(nullptr);
            toggle->setOffImage(nullptr);
            toggle->setImageEdgeInsets(UIEdgeInsets{});
            label->setHighlightedTextColor(toggleButtonHighlightedTextColor());
            break;
    }
    // Text, font, alignment and colour are set after the switch, so every style shares them.
    setKernedText(label, text, 0.6);
    label->setFont(UIFont::fontWithName("Roboto-Regular", fontSize));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(toggleButtonTextColor());
}

std::shared_ptr<VMXToggleButton> VMXUIFactory::generateTinyEnvelopeSelectButtonAt(const CGRect& frame,
                                                                                  const std::string& text) {
    auto toggle = std::make_shared<VMXToggleButton>(frame);
    tinyTextToggle(toggle.get(), text);
    return toggle;
}

void VMXUIFactory::decorateTinyEnvelopeSelectButton(VMXToggleButton* toggle, const std::string& text) {
    tinyTextToggle(toggle, text);
}

// This builds exactly the same toggle as generateTinyEnvelopeSelectButtonAt.
std::shared_ptr<VMXToggleButton> VMXUIFactory::generateTinySwitchButtonAt(const CGRect& frame,
                                                                          const std::string& text) {
    return generateTinyEnvelopeSelectButtonAt(frame, text);
}

// This differs from tinyTextToggle: it uses Roboto-Light, clears the background, and sets no
// accessibility.
void VMXUIFactory::decorateTinySwitchButton(VMXToggleButton* toggle, const std::string& text) {
    toggle->setOnImage(nullptr);
    toggle->setOffImage(nullptr);
    UILabel* label = toggle->label();
    setKernedText(label, text, 0.6);
    label->setFont(UIFont::fontWithName("Roboto-Light", 10));
    label->setHighlightedTextColor(toggleButtonHighlightedTextColor());
    toggle->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(toggleButtonTextColor());
    toggle->setIsOn(false);
}

std::shared_ptr<VMXToggleButton> VMXUIFactory::generateTinyEnvelopeButtonAt(const CGRect& frame,
                                                                            const std::string& text) {
    auto toggle = std::make_shared<VMXToggleButton>(frame);
    const UIColor lit = toggleButtonHighlightedTextColor();
    // The on and off images swap the highlighted colour into the other colour argument. The text
    // is drawn in that colour when off and in black when highlighted.
    toggle->setOnImage(createEnvelopeButtonImage(frame.size, UIColor::clearColor(), lit));
    toggle->setOffImage(createEnvelopeButtonImage(frame.size, lit, UIColor::colorWithWhite(0.1, 1)));
    UILabel* label = toggle->label();
    label->setFont(UIFont::fontWithName("Roboto-Regular", 10));
    label->setHighlightedTextColor(UIColor::blackColor());
    toggle->setIsAccessibilityElement(true);
    toggle->setAccessibilityLanguage("en-US");
    label->setText(text);
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(lit);
    toggle->setIsOn(false);
    toggle->setAccessibilityLabel(text);
    return toggle;
}

}  // namespace vx
