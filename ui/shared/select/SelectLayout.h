// How the sound browser's strip and grid size themselves: by the device's idiom (a phone, or a tablet and
// anything else) and by its layout class, both read from the device the interface runs on now.
#pragma once

#include "platform/uikit/DeviceProfile.h"
#include "ui/kit/DeviceType.h"

namespace vx {

inline bool isPhoneIdiom() {
    return UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiomPhone;
}

inline DeviceType currentDeviceType() {
    return deviceTypeFor(UIDevice::currentDevice().userInterfaceIdiom(),
                         UIScreen::mainScreen().bounds().size.width);
}

inline bool isTabletDeviceType(DeviceType type) { return type < DeviceTypePhoneLarge; }

}  // namespace vx
