/*
 * Builds a navigation-bar title label and refits its width to the text, keeping its height and
 * origin.
 */
#include "ui/kit/MenuTitleLabel.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr double kMinimumWidth = 100;
constexpr double kMaximumWidth = 280;
constexpr double kHeight = 44;

}  // namespace

std::shared_ptr<UILabel> makeMenuTitleLabel(const std::string& text) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, kMinimumWidth, kHeight));
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(VMXUIFactory::menuHeaderFont());
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(UIColor::blackColor());
    setMenuTitleText(label.get(), text);
    return label;
}

void setMenuTitleText(UILabel* label, const std::string& text) {
    if (label == nullptr) return;
    label->setText(text);
    // Rounding up keeps the frame from being narrower than the measured text. A fit of 143.2
    // becomes 144, 60 becomes 100 and 400 becomes 280.
    const double fitted = std::ceil(label->sizeThatFits({kMaximumWidth, kHeight}).width);
    CGRect frame = label->frame();
    frame.size.width = std::clamp(fitted, kMinimumWidth, kMaximumWidth);
    label->setFrame(frame);
}

}  // namespace vx
