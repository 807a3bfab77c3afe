/*
 * Lays out a table cell with a fixed-size system button pinned to its right edge and an optional
 * extra control placed from that edge. layoutSubviews recomputes both frames and shortens the text
 * labels so they stop before a visible button. The highlight and selection overrides save the
 * button's own state, call the base, then put that state back.
 */
#include "ui/extras/information/TavoiAppTableViewCell.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
// Space in points left between a label's end and the button.
constexpr double kLabelGap = 8;
}

TavoiAppTableViewCell::TavoiAppTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), button_(UIButton::buttonWithType(UIButtonTypeSystem)) {
    const CGRect b = bounds();
    // Initial frame from the starting bounds; the autoresizing mask keeps it at the right and
    // centred until layoutSubviews sets it again.
    button_->setFrame(CGRectMake(b.size.width - kButtonRightMargin - kButtonSize.width,
                                 (b.size.height - kButtonSize.height) / 2, kButtonSize.width,
                                 kButtonSize.height));
    button_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin |
                                 UIViewAutoresizingFlexibleBottomMargin);
    addSubview(button_);
}

void TavoiAppTableViewCell::setTrailingControl(const std::shared_ptr<UIControl>& control, double fromRight,
                                               double y, CGSize size) {
    // Passing the control already held does nothing, so it is not removed, re-added or laid out
    // again.
    if (trailing_ == control) return;
    if (trailing_) trailing_->removeFromSuperview();
    trailing_ = control;
    trailingFromRight_ = fromRight;
    trailingY_ = y;
    trailingSize_ = size;
    if (trailing_) addSubview(trailing_);
    setNeedsLayout();
}

void TavoiAppTableViewCell::setHighlightedAnimated(bool highlighted, bool animated) {
    // The state is read before the base call and reapplied after it, so the button ends as it was
    // whatever the row's change did to it.
    const bool lit = button_->isHighlighted(), chosen = button_->isSelected();
    UITableViewCell::setHighlightedAnimated(highlighted, animated);
    button_->setHighlighted(lit);
    button_->setSelected(chosen);
}

void TavoiAppTableViewCell::setSelectedAnimated(bool selected, bool animated) {
    const bool lit = button_->isHighlighted(), chosen = button_->isSelected();
    UITableViewCell::setSelectedAnimated(selected, animated);
    button_->setHighlighted(lit);
    button_->setSelected(chosen);
}

void TavoiAppTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = bounds();
    // Rounded to whole points: a height of 44 gives (44-28)/2 = 8, and a height of 45 gives 8.5,
    // which rounds to 9.
    button_->setFrame(CGRectMake(b.size.width - kButtonRightMargin - kButtonSize.width,
                                 std::round((b.size.height - kButtonSize.height) / 2), kButtonSize.width,
                                 kButtonSize.height));
    if (trailing_)
        trailing_->setFrame(CGRectMake(b.size.width - trailingFromRight_, trailingY_, trailingSize_.width,
                                       trailingSize_.height));
    // The texts end before a shown button instead of running under it.
    if (button_->isHidden()) return;
    // For width 320 the button sits at 320-15-70 = 235, so the labels end at 227.
    const double end = button_->frame().origin.x - kLabelGap;
    for (UILabel* label : {textLabel(), detailTextLabel()}) {
        if (!label) continue;
        CGRect f = label->frame();
        // A label only ever shrinks, never grows, and its width is clamped at 0 when it starts
        // past the end.
        f.size.width = std::max(0.0, std::min(f.size.width, end - f.origin.x));
        label->setFrame(f);
    }
}

}  // namespace vx
