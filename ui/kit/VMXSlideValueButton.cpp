/*
 * Builds the value button's rounded background, which takes no touches, and a centred label that
 * is made on demand, then keeps the label text in step with the stored value. setValue clamps its
 * input to the range, while storeTrackedValue, the VMXValueControl override, stores the value it
 * is given unchanged.
 */
#include "ui/kit/VMXSlideValueButton.h"

#include <algorithm>

#include "ui/kit/ChangeMarksView.h"

namespace vx {

VMXSlideValueButton::VMXSlideValueButton(const CGRect& frame) : VMXValueControl(frame) {
    backgroundView_ = std::make_shared<UIView>(UIEdgeInsetsInsetRect(bounds(), buttonInsets_));
    backgroundView_->setUserInteractionEnabled(false);
    backgroundView_->layer()->setCornerRadius(6);
    addSubview(backgroundView_);
}

void VMXSlideValueButton::setValue(int value) {
    if (trackingKnob) return;
    // The upper bound is never below minValue_, so a resolution of 0 or less pins the value to the
    // minimum: with min 2000 and resolution 0, the max is 1999 and the bound becomes 2000.
    value_ = std::clamp(value, minValue_, std::max(minValue_, maxValue()));
    fValue = static_cast<float>(value_);
    refreshText();
    setNeedsDisplay();
}

void VMXSlideValueButton::storeTrackedValue(int value) {
    value_ = value;
    refreshText();
    setNeedsDisplay();
}

void VMXSlideValueButton::setMinValue(int v) { changeAndRedraw(*this, minValue_, v); }

UILabel* VMXSlideValueButton::valueLabel() {
    // The label is made on the first call only; until then refreshText does nothing.
    if (!label_)
        label_ = addValueLabel(valueInsets_, NSTextAlignmentCenter, "", 0,
                               UIFont::fontWithName("Roboto-Light", 12));
    return label_.get();
}

void VMXSlideValueButton::refreshText() {
    if (label_) label_->setText(valueDisplayText(formatter_.get(), value_, minValue_));
}

}  // namespace vx
