/*
 * Builds and lays out a grid cell that shows a sound's number and name over an emblem in its
 * card's colour, under a transparent hit view that speaks for the cell. initialize makes the four
 * parts once. updateUI then writes the texts, frames, emblem colour and accessibility label from
 * the stored SoundInfo, and ends in updateSelection, which recolours the texts and the emblem for
 * the selection state. setSelected reaches updateSelection directly, and both updates do nothing
 * before initialize.
 */
#include "ui/shared/select/SoundGridCell.h"

#include <cstdio>

#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

namespace vx {

namespace {

constexpr double kEmblemAlphaSelected = 0.7;
constexpr double kEmblemAlphaNormal = 0.2;

std::shared_ptr<UILabel> makeTextLabel(const CGRect& frame) {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::fontWithName("Roboto-Light", 14));
    label->setTextColor(UIColor::colorWithWhite(0.7, 1));
    // Only hitView_ is an accessibility element; the texts reach it through the label updateUI
    // builds.
    label->setIsAccessibilityElement(false);
    // Names may come padded with spaces: the padding runs past the cell and is cut, not ellipsised.
    label->setLineBreakMode(NSLineBreakByClipping);
    return label;
}

}  // namespace

void SoundGridCell::initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    isLastSelected_ = false;
    isIndexLabelVisible_ = true;
    deviceIdiom_ = UIDevice::currentDevice().userInterfaceIdiom();
    highlightedTextColor_ = UIColor::colorWithWhite(0.9, 1);
    textColor_ = UIColor::colorWithWhite(0.7, 1);

    colorEmblem_ = std::make_shared<UIButton>(colorEmblemFrame());
    colorEmblem_->setBackgroundColor(UIColor::clearColor());
    colorEmblem_->setUserInteractionEnabled(false);
    colorEmblem_->setAlpha(kEmblemAlphaNormal);
    colorEmblem_->layer()->setCornerRadius(2);

    hitView_ = std::make_shared<UILabel>(bounds());
    hitView_->setAlpha(1);
    hitView_->setBackgroundColor(UIColor::clearColor());
    hitView_->setIsAccessibilityElement(true);
    hitView_->setAccessibilityLanguage("en-US");
    hitView_->setUserInteractionEnabled(true);

    indexLabel_ = makeTextLabel(indexLabelFrame());
    titleLabel_ = makeTextLabel(titleLabelFrame());

    // Added back to front: the emblem lies under everything, and the labels lie above the hit
    // view, which spans the whole cell.
    addSubview(colorEmblem_);
    addSubview(hitView_);
    addSubview(indexLabel_);
    addSubview(titleLabel_);
}

CGRect SoundGridCell::indexLabelFrame() const {
    const CGRect b = bounds();
    return CGRectMake(b.origin.x + 8, b.origin.y, b.size.width - 16, b.size.height);
}

CGRect SoundGridCell::titleLabelFrame() const {
    // With the number hidden, the title takes the number's place, 8 pt in from each side. With it
    // shown, a 140 pt wide cell and the default indent of 40 give the title x + 40 and a width of
    // 140 - 8 - 40 = 92.
    if (!isIndexLabelVisible_) return indexLabelFrame();
    const CGRect b = bounds();
    const double d = titleIndent();
    return CGRectMake(b.origin.x + d, b.origin.y, b.size.width - 8 - d, b.size.height);
}

void SoundGridCell::updateUI() {
    if (!isInitialized_) return;
    char number[16];
    // Rank mode shows the rank, otherwise the sound number; any int fits in the 16-byte buffer.
    std::snprintf(number, sizeof number, "%d", info_.IsRankMode ? info_.Rank : info_.SoundIndex);
    const std::string indexText = number;
    const std::string name = soundName();

    titleLabel_->setText(name);
    indexLabel_->setText(indexText);
    indexLabel_->setHidden(!isIndexLabelVisible_);
    // A reused cell may have been resized: every part follows its bounds.
    indexLabel_->setFrame(indexLabelFrame());
    titleLabel_->setFrame(titleLabelFrame());
    colorEmblem_->setFrame(colorEmblemFrame());
    hitView_->setFrame(bounds());
    colorEmblem_->setBackgroundColor(emblemColor(info_.CardIndex));
    // Spoken as number then name, e.g. "33, Piano", or only the name when the number is hidden.
    hitView_->setAccessibilityLabel(isIndexLabelVisible_ ? indexText + ", " + name : name);
    updateSelection();
}

void SoundGridCell::updateSelection() {
    if (!isInitialized_) return;
    const bool selected = isSelected();
    const UIColor colour = selected ? selectedTextColor() : textColor_;
    indexLabel_->setTextColor(colour);
    titleLabel_->setTextColor(colour);
    colorEmblem_->setAlpha(selected ? kEmblemAlphaSelected : kEmblemAlphaNormal);
}

void SoundGridCell::setSelected(bool selected) {
    UICollectionViewCell::setSelected(selected);
    updateSelection();
}

}  // namespace vx
