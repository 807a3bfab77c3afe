// Where the main screen shows the master effect page, as it places every wide page: the band between the
// header's display area and the mini keyboard, full width, with the page scaled by the device's page scale.
// The page lays itself out for that size when it is made, so its editor is built at its final size.
//
//   page->view()->setTransform(CGAffineTransformMakeScale(s, s));   // s = effectPageScale()
//   page->view()->setFrame(effectPageFrame());
#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/uikit/DeviceProfile.h"

namespace vx {

// The page scale of the device class (1.33 on large tablets, 1.0, 0.9, 0.8 and 48/71 on the phones).
double effectPageScale(const DeviceProfile& profile = DeviceProfile::current());
// The page's frame on the main screen, in window points.
CGRect effectPageFrame(const DeviceProfile& profile = DeviceProfile::current());
// The page's own size: the frame's size divided by the scale.
CGSize effectPageSize(const DeviceProfile& profile = DeviceProfile::current());

}  // namespace vx
