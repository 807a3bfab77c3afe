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
}

void VMXWaveSeqScrollBarCell::setName(const std::string& name) {
    name_ = name;
    nameLabel_->setText(name);
}

void VMXWaveSeqScrollBarCell::setFrame(const CGRect& frame) {
    UICollectionViewCell::setFrame(frame);
    if (nameLabel_) nameLabel_->setFrame(bounds());
}

void VMXWaveSeqScrollBarCell::layoutSubviews() { nameLabel_->setFrame(bounds()); }

}  // namespace vx
