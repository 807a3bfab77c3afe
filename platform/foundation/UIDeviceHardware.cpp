/*
 * Turns a model code into a generation number and a display name. The code is the one given to the
 * constructor, else the machine's own from vx::DeviceInfo. generation() and platformString() both
 * read it through platform(), so an injected code reaches every answer.
 */
#include "platform/foundation/UIDeviceHardware.h"

#include <map>

#include "platform/foundation/DeviceInfo.h"

namespace {

// rfind anchored at position 0 can only match at the start, which makes this a prefix test.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::string UIDeviceHardware::platform() const {
    return modelCode_ ? *modelCode_ : vx::DeviceInfo::machineModel();
}

int UIDeviceHardware::generation() const { return generationForModel(platform()); }

int UIDeviceHardware::generationForModel(const std::string& m) {
    if (startsWith(m, "iPad1")) return 1;
    if (startsWith(m, "iPad2")) return 2;
    // The third series is split by exact codes into generations 3 and 4. Other suffixes under that
    // prefix fall through to 0, as do empty or unlisted codes.
    if (m == "iPad3,1" || m == "iPad3,2" || m == "iPad3,3") return 3;
    if (m == "iPad3,4" || m == "iPad3,5" || m == "iPad3,6") return 4;
    if (startsWith(m, "iPad4")) return 5;
    if (startsWith(m, "iPad5")) return 6;
    return 0;
}

bool UIDeviceHardware::isPhoneModel(const std::string& m) {
    return startsWith(m, "iPhone") || startsWith(m, "iPod");
}

std::string UIDeviceHardware::platformString() const {
    static const std::map<std::string, std::string> names = {
        {"iPhone8,1", "iPhone 6s"},
        {"iPhone8,2", "iPhone 6s Plus"},
        {"iPhone8,4", "iPhone SE"},
        {"iPhone9,1", "iPhone 7"},
        {"iPhone9,3", "iPhone 7"},
        {"iPhone9,2", "iPhone 7 Plus"},
        {"iPhone9,4", "iPhone 7 Plus"},
        {"iPod7,1", "iPod touch 6G"},
        {"iPad1,1", "iPad"},
        {"iPad2,1", "iPad 2"},
        {"iPad2,2", "iPad 2"},
        {"iPad2,3", "iPad 2"},
        {"iPad2,4", "iPad 2"},
        {"iPad2,5", "iPad mini"},
        {"iPad2,6", "iPad mini"},
        {"iPad2,7", "iPad mini"},
        {"iPad3,1", "iPad 3"},
        {"iPad3,2", "iPad 3"},
        {"iPad3,3", "iPad 3"},
        {"iPad3,4", "iPad 4"},
        {"iPad3,5", "iPad 4"},
        {"iPad3,6", "iPad 4"},
        {"iPad4,1", "iPad Air"},
        {"iPad4,2", "iPad Air"},
        {"iPad4,3", "iPad Air"},
        {"iPad4,4", "iPad mini 2"},
        {"iPad4,5", "iPad mini 2"},
        {"iPad4,7", "iPad mini 3"},
        {"iPad5,1", "iPad mini 4"},
        {"iPad5,2", "iPad mini 4"},
        {"iPad5,3", "iPad Air 2"},
        {"iPad5,4", "iPad Air 2"},
        {"iPad6,3", "iPad Pro (9.7 inch)"},
        {"iPad6,7", "iPad Pro (12.9 inch)"},
    };
    // Read once so the table lookup and the simulator check see the same code.
    const std::string code = platform();
    auto it = names.find(code);
    if (it != names.end()) return it->second;
    // The simulator's codes stand for the machine itself.
    if (code == "i386" || code == "x86_64") return vx::DeviceInfo::systemName() + " (" + code + ")";
    // Any other code, such as a Linux model string, comes back as it is.
    return code;
}
