/*
 * Computes the main screen's frames from the window bounds, a device class's page scale and
 * letter-box inset, and whether the device is a tablet. The frames form a chain: the band under
 * the header sets the selector's top, the keyboard sets its bottom, and the selector gives the
 * editor its left edge and height. The browser frame is the union of the editor and the selector.
 */
#include "ui/shared/MainScreenFrames.h"

#include "platform/uikit/DeviceProfile.h"

namespace vx {

// The scales are float constants widened to double, so 1.33 carries float precision.
double MainScreenFrames::editorViewFrameScale(DeviceType type) {
    switch (type) {
        case DeviceTypePadLarge:
            return static_cast<double>(1.33f);
        case DeviceTypePhoneLarge:
            return 1.0;
        case DeviceTypePhoneMedium:
            return static_cast<double>(0.9f);
        case DeviceTypePhoneSmall:
            return static_cast<double>(0.8f);
        case DeviceTypePhoneSmallest:
            return static_cast<double>(48.0f / 71.0f);
        default:
            return 1.0;
    }
}

double MainScreenFrames::verticalInset(DeviceType type) {
    return type == DeviceTypePhoneSmallest ? static_cast<double>(1760.0f / 71.0f) : 0.0;
}

MainScreenFrames MainScreenFrames::forCurrentDevice(const CGRect& bounds) {
    const UIUserInterfaceIdiom idiom = UIDevice::currentDevice().userInterfaceIdiom();
    // The device class comes from the main screen's width, not from the bounds passed in.
    return MainScreenFrames(bounds, deviceTypeFor(idiom, UIScreen::mainScreen().bounds().size.width),
                            idiom == UIUserInterfaceIdiomPad);
}

MainScreenFrames::MainScreenFrames(const CGRect& bounds, DeviceType type, bool tablet)
    : bounds_(bounds), scale_(editorViewFrameScale(type)), inset_(verticalInset(type)), tablet_(tablet) {}

// The tablet's bar is drawn 50 high in its own coordinates, so its frame is 50 x scale high and nothing
// shows through under it on the larger tablets; the phones' bar keeps its 44-pt frame.
CGRect MainScreenFrames::mainmenuViewFrame() const {
    return CGRectMake(CGRectGetMinX(bounds_), CGRectGetMinY(bounds_) + inset_, bounds_.size.width,
                      tablet_ ? 50 * scale_ : 44);
}

// Directly under the header bar's scaled 50 pt.
CGRect MainScreenFrames::submenuViewFrame() const {
    return CGRectMake(CGRectGetMinX(bounds_), (CGRectGetMinY(bounds_) + inset_ + 50) * scale_,
                      bounds_.size.width, 45 * scale_);
}

CGRect MainScreenFrames::calcLcdFrame() const {
    // The band is 200 wide, unscaled; only its height scales.
    return CGRectMake(CGRectGetMinX(bounds_), CGRectGetMinY(bounds_) + inset_, 200,
                      (tablet_ ? 95 : 44) * scale_);
}

CGRect MainScreenFrames::miniKeyboardViewFrame() const {
    // On a medium phone (scale 0.9) this is 72 x 0.9 = 64.8 high, placed inset_ above the bottom
    // of the bounds.
    const double h = (tablet_ ? 103 : 72) * scale_;
    return CGRectMake(CGRectGetMinX(bounds_), CGRectGetMaxY(bounds_) - (h + inset_), bounds_.size.width, h);
}

CGRect MainScreenFrames::partSelectViewFrame() const {
    const double top = CGRectGetMaxY(calcLcdFrame());
    // The column is 64 or 40 wide, unscaled, and runs from the band's bottom to the keyboard's
    // top.
    return CGRectMake(CGRectGetMinX(bounds_), top, tablet_ ? 64 : 40,
                      CGRectGetMinY(miniKeyboardViewFrame()) - top);
}

CGRect MainScreenFrames::calcEditorFrame() const {
    const CGRect selector = partSelectViewFrame();
    return CGRectMake(CGRectGetMaxX(selector), CGRectGetMinY(selector),
                      CGRectGetMaxX(bounds_) - CGRectGetMaxX(selector), selector.size.height);
}

CGRect MainScreenFrames::calcBrowserViewFrame() const {
    return CGRectUnion(calcEditorFrame(), partSelectViewFrame());
}

}  // namespace vx
