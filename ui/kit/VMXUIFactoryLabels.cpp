// The factories of frames, labels and buttons.
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/FactoryText.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {
constexpr UIEdgeInsets kTitleInsets{1.5, 0, 0, 0};

// Shared by generateFunctionLabelAt and generateGlobalLabelAt, which differ only in font name and
// size. The plain text and alignment are set first, and then the kerned text at 0.5 pt is applied.
std::shared_ptr<UILabel> functionLabel(const CGRect& frame, const std::string& text,
                                       NSTextAlignment alignment, const char* fontName, double fontSize) {
    auto label = std::make_shared<UILabel>(frame);
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(UIFont::fontWithName(fontName, fontSize));
    // Zero lines means no line limit in UIKit, so long texts wrap within the frame.
    label->setNumberOfLines(0);
    label->setText(text);
    label->setTextAlignment(alignment);
    label->setTextColor(VMXUIFactory::titleLabelColor());
    setKernedText(label.get(), text, 0.5);
    makeAccessible(label.get(), text);
    return label;
}

}  // namespace

std::shared_ptr<UIView> VMXUIFactory::generateSubgroupFrameAt(const CGRect& frame) {
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(paneBackgroundColor());
    return view;
}

std::shared_ptr<UIView> VMXUIFactory::generateGroupFrameAt(const CGRect& frame) {
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(transparentBackgroundColor());
    view->layer()->setCornerRadius(6);
    return view;
}

std::shared_ptr<UILabel> VMXUIFactory::generateSubgroupTitleAt(const CGRect& frame, const std::string& text) {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::fontWithName("Roboto-Bold", 12));
    label->setText(text);
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(titleLabelColor());
    setKernedText(label.get(), text, 0.6);
    // The spoken label gets " section" added: "FILTER" is read as "FILTER section".
    makeAccessible(label.get(), text + " section");
    return label;
}

std::shared_ptr<UILabel> VMXUIFactory::generateFunctionLabelAt(const CGRect& frame, const std::string& text,
                                                               NSTextAlignment alignment) {
    return functionLabel(frame, text, alignment, "Roboto-Regular", 10);
}

std::shared_ptr<UILabel> VMXUIFactory::generateGrayFunctionLabelAt(const CGRect& frame,
                                                                   const std::string& text,
                                                                   NSTextAlignment alignment) {
    // Starts from the regular function label, then changes only the text colour to 60 % white.
    // Kerning and the accessibility label are then applied again over it.
    auto label = generateFunctionLabelAt(frame, text, alignment);
    label->setTextColor(UIColor::colorWithWhite(1, 0.6));
    setKernedText(label.get(), text, 0.5);
    makeAccessible(label.get(), text);
    return label;
}

std::shared_ptr<UILabel> VMXUIFactory::generateGlobalLabelAt(const CGRect& frame, const std::string& text,
                                                             NSTextAlignment alignment) {
    // The same builder as the function label, but with Roboto-Light at 12 instead of
    // Roboto-Regular at 10.
    return functionLabel(frame, text, alignment, "Roboto-Light", 12);
}

void VMXUIFactory::decorateFunctionLabel(UILabel* label, const std::string& text, NSTextAlignment alignment) {
    label->setBackgroundColor(UIColor::clearColor());
    // Unlike generateFunctionLabelAt, which uses Roboto-Regular, this decorates an existing label
    // in Roboto-Light at size 10.
    label->setFont(UIFont::fontWithName("Roboto-Light", 10));
    label->setNumberOfLines(0);
    label->setText(text);
    label->setTextAlignment(alignment);
    label->setTextColor(titleLabelColor());
    setKernedText(label, text, 0.5);
    makeAccessible(label, text);
}

std::shared_ptr<UIButton> VMXUIFactory::generateTitledButtonAt(const CGRect& frame, const std::string& text,
                                                               double fontSize) {
    // A system button titled in the active colour on the toggle background. Unlike decorateButton,
    // it sets no disabled title colour and no shadow.
    auto button = UIButton::buttonWithType(UIButtonTypeSystem);
    button->setBackgroundColor(toggleButtonBackgroundColor());
    button->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
    button->setFrame(frame);
    button->setUserInteractionEnabled(true);
    button->titleLabel()->setFont(UIFont::fontWithName("Roboto-Light", fontSize));
    button->setTitle(text, UIControlStateNormal);
    button->setTitleColor(activeColor(), UIControlStateNormal);
    button->setTitleEdgeInsets(kTitleInsets);
    makeAccessible(button.get(), text);
    return button;
}

std::shared_ptr<UIButton> VMXUIFactory::generateButtonAt(const CGRect& frame, double fontSize) {
    auto button = std::make_shared<UIButton>(UIButtonTypeCustom);
    button->setFrame(frame);
    // The frame is set before styling, and decorateButton itself never changes it.
    decorateButton(button.get(), fontSize);
    return button;
}

std::shared_ptr<UIButton> VMXUIFactory::generateTabButtonAt(const CGRect& frame, double fontSize) {
    // The tab button without text is only a decorated plain button; the overload with text returns
    // a VMXToggleButton instead.
    return generateButtonAt(frame, fontSize);
}

void VMXUIFactory::decorateButton(UIButton* button, double fontSize) {
    button->setBackgroundColor(buttonBackgroundColor());
    button->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
    // The shadow uses the button's own background colour, 4 pt down, with radius 4 and opacity
    // 0.8.
    button->layer()->setShadowColor(buttonBackgroundColor());
    button->layer()->setShadowOffset(CGSizeMake(0, 4));
    button->layer()->setShadowOpacity(0.8f);
    button->layer()->setShadowRadius(4);
    button->titleLabel()->setFont(UIFont::fontWithName("Roboto-Regular", fontSize));
    button->setTitleColor(titleLabelColor(), UIControlStateNormal);
    button->setTitleColor(disabledColor(), UIControlStateDisabled);
    button->setTitleEdgeInsets(kTitleInsets);
}

void VMXUIFactory::decorateTextButton(UIButton* button, double fontSize, bool withBottomLine) {
    button->setBackgroundColor(UIColor::clearColor());
    button->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
    button->titleLabel()->setFont(UIFont::fontWithName("Roboto-Regular", fontSize));
    button->setTitleColor(titleLabelColor(), UIControlStateNormal);
    button->setTitleColor(disabledColor(), UIControlStateDisabled);
    // Without the line, the button only gets a clear background and title colours.
    if (!withBottomLine) return;
    // The line is placed from the bounds at call time, so a 100 × 30 button gets a 1-pt line at y
    // 29, 100 wide. Flexible width and top margin keep it along the bottom when the button
    // resizes. Each call with withBottomLine set adds another line view.
    const CGRect b = button->bounds();
    auto line = std::make_shared<UIView>(CGRectMake(0, CGRectGetMaxY(b) - 1, b.size.width, 1));
    line->setBackgroundColor(titleLabelColor());
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    button->addSubview(line);
}

}  // namespace vx
