/*
 * Turns vertical drags into whole-number values and draws the matching frame of the code-drawn
 * wheel strip. touchesBegan records where the touch started and the value at that moment.
 * touchesMoved maps the distance dragged onto the range and passes it to changeValue, which stores
 * and announces only changed whole numbers. finishTracking ends the drag and can snap back to 0.
 * drawRect chooses the frame with calcImageValue and scales the strip so that frame fills
 * imageRect.
 */
#include "ui/kit/ModWheelControl.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/UIImage.h"
#include "ui/kit/ChangeMarksView.h"
#include "ui/kit/KitDrawnImages.h"

namespace vx {

ModWheelControl::ModWheelControl(const CGRect& frame) : TIControl(frame) {
    imageEdgeInsets_ = UIEdgeInsets{};
    setBackgroundColor(UIColor::clearColor());
    tracking_ = false;
    setValue(0);
    imageResolution_ = kDefaultImageResolution;
    revertValueWhenTouchEnded_ = false;
}

void ModWheelControl::setImageResolution(int n) { changeAndRedraw(*this, imageResolution_, n); }

void ModWheelControl::setImageEdgeInsets(const UIEdgeInsets& insets) {
    changeAndRedraw(*this, imageEdgeInsets_, insets);
}

CGRect ModWheelControl::imageRect() const { return UIEdgeInsetsInsetRect(bounds(), imageEdgeInsets_); }

void ModWheelControl::changeValue(int v) {
    const float f = static_cast<float>(v);
    const float clamped = f < minimum() ? minimum() : std::min(f, maximum());
    const int whole = static_cast<int>(std::trunc(clamped));
    // Only whole numbers are compared, so a change in the fraction alone sends nothing.
    if (whole == static_cast<int>(std::trunc(value()))) return;
    setValue(static_cast<float>(whole));
    sendActionsForControlEvents(UIControlEventValueChanged);
}

int ModWheelControl::calcImageValue() const {
    const int n = imageResolution_;
    if (n < 1) return 0;
    const int range = static_cast<int>(std::trunc(maximum() - minimum()));
    if (range == 0) return 0;
    // With min -63, max 63 and 128 frames: 63 gives k = 127 and frame 0, -63 gives frame 127, and
    // 0 gives k = 63.5, truncated to 63, so frame 64.
    const float k = (value() - minimum()) * static_cast<float>(n - 1) / static_cast<float>(range);
    const int frame = (n - 1) - static_cast<int>(std::trunc(k));
    return std::clamp(frame, 0, n - 1);
}

void ModWheelControl::drawRect(const CGRect& rect) {
    CGContextClearRect(UIGraphicsGetCurrentContext(), rect);
    drawWheel();
}

void ModWheelControl::drawWheel() {
    if (imageResolution_ < 1) return;
    registerKitDrawnImages();
    const UIImageRef strip = UIImage::imageNamed(kImageName);
    if (!strip) return;
    // At scale 2, the 9216-pt strip is 18432 px, divided by 128 = 144 px per band, which is 72 pt.
    const int bandPixels = strip->pixelHeight() / imageResolution_;
    if (bandPixels < 1) return;
    // The whole strip is drawn scaled so that the chosen band fills the image rectangle, clipped to it.
    const CGRect r = imageRect();
    const double bandPoints = bandPixels / strip->scale();
    const double scaleY = r.size.height / bandPoints;
    // The strip is shifted up by the frame index times one scaled band, so that band's top lands
    // on the image's top edge.
    const double top = r.origin.y - calcImageValue() * bandPoints * scaleY;
    CGContextRef c = UIGraphicsGetCurrentContext();
    CGContextSaveGState(c);
    CGContextClipToRect(c, r);
    strip->draw(c, CGRectMake(r.origin.x, top, r.size.width, strip->size().height * scaleY));
    CGContextRestoreGState(c);
}

// ---- touches ----

void ModWheelControl::touchesBegan(const UITouchSet& touches, UIEvent*) {
    UITouch* touch = touches.anyObject();
    if (!touch || !isEnabled()) return;
    const CGPoint p = touch->locationInView(this);
    // A touch that begins outside the bounds is never tracked, so its moves and end are ignored.
    if (!CGRectContainsPoint(bounds(), p)) return;
    tracking_ = true;
    initialPosition_ = p;
    initialValue_ = static_cast<int>(std::trunc(value()));
    sendActionsForControlEvents(UIControlEventTouchDown);
}

void ModWheelControl::touchesMoved(const UITouchSet& touches, UIEvent*) {
    UITouch* touch = touches.anyObject();
    if (!touch || !tracking_) return;
    const CGRect r = imageRect();
    const CGPoint p = touch->locationInView(this);
    const CGRect counted = CGRectMake(r.origin.x - kSideSlop, r.origin.y - r.size.height,
                                      r.size.width + 2 * kSideSlop, 3 * r.size.height);
    if (!CGRectContainsPoint(counted, p) || !(r.size.height > 0)) return;
    // Example: range 126 with a 150-pt image. Dragging up 75 pt sweeps 63, so from a start value
    // of 0 the target is 63.
    const float swept = (maximum() - minimum()) * static_cast<float>(initialPosition_.y - p.y) /
                        static_cast<float>(r.size.height);
    const float target = static_cast<float>(initialValue_) + swept;
    // The float is bounded before the int conversion so that a huge sweep cannot overflow.
    // changeValue then clamps it to the range.
    changeValue(static_cast<int>(std::trunc(std::clamp(target, -2.0e9f, 2.0e9f))));
}

void ModWheelControl::finishTracking(unsigned event) {
    if (!tracking_) return;
    tracking_ = false;
    // The snap back to 0, still clamped into the range, is sent as ValueChanged before the end
    // event.
    if (revertValueWhenTouchEnded_) changeValue(0);
    sendActionsForControlEvents(event);
}

void ModWheelControl::touchesEnded(const UITouchSet&, UIEvent*) {
    finishTracking(UIControlEventTouchUpInside);
}

void ModWheelControl::touchesCancelled(const UITouchSet&, UIEvent*) {
    finishTracking(UIControlEventTouchCancel);
}

}  // namespace vx
