/*
 * A collection cell that shows a centred white name label over its whole bounds and a dark
 * one-point line at its left edge. setName stores the text and passes it to the label, and
 * setFrame and layoutSubviews both refit the label to the bounds when the size changes.
 */
#include "ui/waveseq/editor/VMXWaveSeqScrollBarCell.h"

#include "ui/kit/VMXUIFactory.h"

namespace vx {

VMXWaveSeqScrollBarCell::VMXWaveSeqScrollBarCell(const CGRect& frame) : UICollectionViewCell(frame) {
    nameLabel_ = std::make_shared<UILabel>(bounds());
    nameLabel_->setTextAlignment(NSTextAlignmentCenter);
    nameLabel_->setFont(VMXUIFactory::functionLabelFont());
    nameLabel_->setTextColor(UIColor::whiteColor());
    nameLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(nameLabel_);
    // A thin line where the bar begins, so bars of one colour read apart.
    divider_ = std::make_shared<UIView>(CGRectMake(0, 0, 1, frame.size.height));
    divider_->setBackgroundColor(UIColor::colorWithWhite(0, 0.35));
    divider_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    addSubview(divider_);
}

void VMXWaveSeqScrollBarCell::setName(const std::string& name) {
    name_ = name;
    nameLabel_->setText(name);
}

void VMXWaveSeqScrollBarCell::setFrame(const CGRect& frame) {
    UICollectionViewCell::setFrame(frame);
    // The label is null until the constructor has made it, so the check skips the refit before
    // then.
    if (nameLabel_) nameLabel_->setFrame(bounds());
}

void VMXWaveSeqScrollBarCell::layoutSubviews() {
    nameLabel_->setFrame(bounds());
    // The divider keeps its one-point width; only its height follows the cell.
    divider_->setFrame(CGRectMake(0, 0, 1, bounds().size.height));
}

}  // namespace vx
