/*
 * Keeps the selected-state image in step with accented_. While accented, the selected state shows
 * the accented image; otherwise it shows the plain selected image. Only setAccented writes the
 * title colour.
 */
#include "ui/kit/VMXButton.h"

namespace vx {

void VMXButton::setNormalButtonImage(UIImageRef image) {
    normalButtonImage_ = std::move(image);
    setImage(normalButtonImage_, UIControlStateNormal);
}

void VMXButton::setSelectedButtonImage(UIImageRef image) {
    selectedButtonImage_ = std::move(image);
    // While accented, a new selected image is only stored; it reaches the button when the accent
    // is turned off.
    if (!accented_) setImage(selectedButtonImage_, UIControlStateSelected);
}

void VMXButton::setAccentedButtonImage(UIImageRef image) {
    accentedButtonImage_ = std::move(image);
    // Removing the accented image also drops the accent and puts the plain selected image back,
    // since the button cannot stay accented without one.
    if (!accentedButtonImage_) {
        accented_ = false;
        setImage(selectedButtonImage_, UIControlStateSelected);
    }
    if (accented_) setImage(accentedButtonImage_, UIControlStateSelected);
}

void VMXButton::setAccented(bool accented) {
    // Without an accented image, or when the state would not change, nothing is touched, including
    // the title colour.
    if (!accentedButtonImage_ || accented == accented_) return;
    accented_ = accented;
    if (accented) {
        setImage(accentedButtonImage_, UIControlStateSelected);
        setTitleColor(accentedLabelColor_, UIControlStateNormal);
    } else {
        setImage(selectedButtonImage_, UIControlStateSelected);
        setTitleColor(normalLabelColor_, UIControlStateNormal);
    }
}

}  // namespace vx
