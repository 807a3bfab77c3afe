#include "ui/effects/EffectPageFrame.h"

#include "ui/kit/DeviceType.h"

namespace vx {

namespace {

// The scales are single-precision numbers widened to double, as the main screen keeps them.
double scaleOf(DeviceType type) {
    switch (type) {
        case DeviceTypePadLarge:
            return static_cast<double>(1.33f);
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

DeviceType typeOf(const DeviceProfile& profile) { return deviceTypeFor(profile.idiom, profile.size.width); }

}  // namespace

double effectPageScale(const DeviceProfile& profile) { return scaleOf(typeOf(profile)); }

CGRect effectPageFrame(const DeviceProfile& profile) {
    const bool pad = profile.idiom == UIUserInterfaceIdiomPad;
    const double s = effectPageScale(profile);
    // The smallest phones are letter-boxed by an inset above and below.
    const double inset =
        typeOf(profile) == DeviceTypePhoneSmallest ? static_cast<double>(1760.0f / 71.0f) : 0;
    const double top = inset + (pad ? 95 : 44) * s;  // below the header's display band
    const double keyboardTop = profile.size.height - inset - (pad ? 103 : 72) * s;  // above the mini keyboard
    return CGRectMake(0, top, profile.size.width, keyboardTop - top);
}

CGSize effectPageSize(const DeviceProfile& profile) {
    const CGRect frame = effectPageFrame(profile);
    const double s = effectPageScale(profile);
    return CGSizeMake(frame.size.width / s, frame.size.height / s);
}

}  // namespace vx
