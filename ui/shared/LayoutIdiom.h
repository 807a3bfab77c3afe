// Whether the part pages lay themselves out as on a tablet: the device's idiom is the pad idiom. Every
// other idiom counts as a phone. Read when a page builds itself.
#pragma once

#include "platform/uikit/DeviceProfile.h"

namespace vx {

inline bool isTabletIdiom() {
    return UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

}  // namespace vx
