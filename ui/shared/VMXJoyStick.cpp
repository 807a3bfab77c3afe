/*
 * Keeps two clamped axis values and maps each to one of the picture cells, loading the matching
 * picture only when the cell index changes. The setters redraw without sending an event. Touches
 * turn the point into the value range, redraw, and send UIControlEventValueChanged only when an
 * axis actually changed.
 */
#include "ui/shared/VMXJoyStick.h"

#include <algorithm>

#include "ui/shared/JoystickImages.h"

namespace vx {

VMXJoyStick::VMXJoyStick(const CGRect& frame) : UIControl(frame) {
    registerJoystickImages();
    loader_ = [](const std::string& name) { return UIImage::imageNamed(name); };
    joystickView_ = std::make_shared<UIImageView>(bounds());
    joystickView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    joystickView_->setUserInteractionEnabled(false);
    addSubview(joystickView_);
    updateBall();
}

// Clamps into minimumValue_..maximumValue_ and reports whether the stored value changed, so
// callers redraw or send events only on a real change. With the default range, 200 stores 127.
bool VMXJoyStick::changeXValue(int v) {
    const int clamped = v < minimumValue_ ? minimumValue_ : std::min(v, maximumValue_);
    const bool changed = clamped != xValue_;
    xValue_ = clamped;
    return changed;
}

bool VMXJoyStick::changeYValue(int v) {
    const int clamped = v < minimumValue_ ? minimumValue_ : std::min(v, maximumValue_);
    const bool changed = clamped != yValue_;
    yValue_ = clamped;
    return changed;
}

void VMXJoyStick::setXValue(int value) {
    if (changeXValue(value)) updateBall();
}

void VMXJoyStick::setYValue(int value) {
    if (changeYValue(value)) updateBall();
}

int VMXJoyStick::imageIndexForValue(int value) const {
    // Single precision, as the pictures were first counted: 64 gives 10, 127 gives 20.
    const float share =
        float(value) * (1.0f / 127.0f) * float(imageBoundMax_ - imageBoundMin_) + float(imageBoundMin_);
    const int index = static_cast<int>(share);
    // std::max keeps the clamp's upper bound no lower than its lower bound even if the picture
    // bounds are set inverted, which std::clamp requires.
    return std::clamp(index, imageBoundMin_, std::max(imageBoundMin_, imageBoundMax_));
}

void VMXJoyStick::updateBall() {
    const int column = imageIndexForValue(xValue_);
    const int row = imageIndexForValue(yValue_);
    // Example: x 64 and y 127 give column 10 and row 20, so index 430; an unchanged cell returns
    // before any load.
    const int index = column + row * kPicturesPerRow;
    if (index == imageIndex_) return;
    UIImageRef picture = loader_ ? loader_(joystickImageName(row, column)) : nullptr;
    if (!picture) return;  // the next update tries again
    imageIndex_ = index;
    joystickView_->setImage(std::move(picture));
}

void VMXJoyStick::trackTouch(const UITouchSet& touches) {
    UITouch* touch = touches.anyObject();
    if (touch == nullptr) return;
    const CGPoint p = touch->locationInView(this);
    const CGRect b = bounds();
    if (b.size.width <= 0 || b.size.height <= 0) return;
    const double range = double(maximumValue_ - minimumValue_);
    // With bounds 200 wide and the default range, a touch at x 100 gives 100 * 127 / 200 = 63.5,
    // cast to 63. A touch at x -10 gives -6, which the clamp raises to 0.
    const int x = static_cast<int>((p.x - CGRectGetMinX(b)) * range / b.size.width + minimumValue_);
    const int y = static_cast<int>((p.y - CGRectGetMinY(b)) * range / b.size.height + minimumValue_);
    const bool xChanged = changeXValue(x);
    const bool yChanged = changeYValue(y);
    if (!xChanged && !yChanged) return;
    updateBall();
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void VMXJoyStick::touchesBegan(const UITouchSet& touches, UIEvent*) { trackTouch(touches); }
void VMXJoyStick::touchesMoved(const UITouchSet& touches, UIEvent*) { trackTouch(touches); }
void VMXJoyStick::touchesEnded(const UITouchSet&, UIEvent*) {}
void VMXJoyStick::touchesCancelled(const UITouchSet&, UIEvent*) {}

}  // namespace vx
