/*
 * Keeps one process-wide profile, the tablet until setCurrent replaces it. setCurrent also hands
 * the scale to the graphics main screen and empties the shared image cache when the scale changed.
 * UIScreen and UIDevice hold no state: each answer is read from the current profile at the time of
 * the call, so a later setCurrent changes what they report.
 */
#include "platform/uikit/DeviceProfile.h"

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/ImageRegistry.h"

DeviceProfile DeviceProfile::tablet() { return {"tablet", UIUserInterfaceIdiomPad, {1024, 768}, 1}; }
DeviceProfile DeviceProfile::phone() { return {"phone", UIUserInterfaceIdiomPhone, {667, 375}, 2}; }

DeviceProfile DeviceProfile::fromSetting(const std::string& setting) {
    return setting == "phone" ? phone() : tablet();
}

namespace {
DeviceProfile& currentProfile() {
    static DeviceProfile p = DeviceProfile::tablet();
    return p;
}
}  // namespace

const DeviceProfile& DeviceProfile::current() { return currentProfile(); }

void DeviceProfile::setCurrent(const DeviceProfile& profile) {
    // Compared before the assignment below, after which the two scales would always match.
    const bool scaleChanged = profile.scale != currentProfile().scale;
    currentProfile() = profile;
    setMainScreenScale(profile.scale);
    if (scaleChanged) ImageRegistry::sharedInstance().clearCache();
}

UIScreen& UIScreen::mainScreen() {
    static UIScreen screen;
    return screen;
}

CGRect UIScreen::bounds() const {
    const CGSize s = DeviceProfile::current().size;
    return CGRectMake(0, 0, s.width, s.height);
}

double UIScreen::scale() const { return DeviceProfile::current().scale; }

UIDevice& UIDevice::currentDevice() {
    static UIDevice device;
    return device;
}

UIUserInterfaceIdiom UIDevice::userInterfaceIdiom() const { return DeviceProfile::current().idiom; }

std::string UIDevice::model() const {
    return userInterfaceIdiom() == UIUserInterfaceIdiomPhone ? "iPhone" : "iPad";
}
