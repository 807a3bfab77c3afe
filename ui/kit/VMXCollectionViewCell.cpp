/*
 * Builds the grid picker's tile: a light cell with a centred, two-line grey title. Selection
 * drives the label's highlighted state, which swaps the title to the accent colour.
 */
#include "ui/kit/VMXCollectionViewCell.h"

#include "ui/kit/VMXUIFactory.h"

namespace vx {

VMXCollectionViewCell::VMXCollectionViewCell(const CGRect& frame) : UICollectionViewCell(frame) {
    setBackgroundColor(UIColor::colorWithWhite(0.95, 1));
    titleLabel_ = std::make_shared<UILabel>(bounds());
    titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    titleLabel_->setFont(UIFont::fontWithName("Roboto-Regular", 13));
    titleLabel_->setTextColor(UIColor::lightGrayColor());
    titleLabel_->setHighlightedTextColor(VMXUIFactory::activeColor());
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setTextAlignment(NSTextAlignmentCenter);
    contentView()->addSubview(titleLabel_);
}

void VMXCollectionViewCell::setSelected(bool selected) {
    UICollectionViewCell::setSelected(selected);
    // Highlighting the label switches it to the highlighted text colour set in the constructor,
    // and clearing it restores the grey.
    titleLabel_->setHighlighted(selected);
}

}  // namespace vx
