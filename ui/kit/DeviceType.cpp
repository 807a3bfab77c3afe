/*
 * Maps an idiom and a screen width to a layout class by testing width thresholds from the widest
 * down. A 1366 pt tablet gives PadLarge, and a phone exactly 667 pt wide gives PhoneMedium.
 */
#include "ui/kit/DeviceType.h"

namespace vx {

DeviceType deviceTypeFor(UIUserInterfaceIdiom idiom, double screenWidth) {
    if (idiom == UIUserInterfaceIdiomPad) return screenWidth > 1024 ? DeviceTypePadLarge : DeviceTypePad;
    if (idiom != UIUserInterfaceIdiomPhone && idiom != UIUserInterfaceIdiomUnspecified) return DeviceTypePad;
    if (screenWidth > 667) return DeviceTypePhoneLarge;
    if (screenWidth > 568) return DeviceTypePhoneMedium;
    if (screenWidth > 480) return DeviceTypePhoneSmall;
    return DeviceTypePhoneSmallest;
}

}  // namespace vx
