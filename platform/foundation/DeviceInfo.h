// DeviceInfo: what this machine is, and the user's preferred languages.
//
//   std::string model = vx::DeviceInfo::machineModel();     // e.g. "x86_64" or "Raspberry Pi 4 Model B"
//   std::vector<std::string> langs = vx::DeviceInfo::preferredLanguages();   // e.g. {"ja-JP", "en"}
//
// machineModel(): $VX_DEVICE_MODEL when set (tests, and users who want another default), else the
// board's model (/proc/device-tree/model, then /sys/class/dmi/id/product_name), else the CPU
// architecture (uname). Never a phone or tablet model code.
// preferredLanguages(): from $LANGUAGE (a colon-separated list), else the first set of $LC_ALL,
// $LC_MESSAGES, $LANG; "ja_JP.UTF-8" becomes "ja-JP"; "C" and "POSIX" mean "en". Never empty
// ({"en"} when nothing is set). Read anew on every call.
#pragma once

#include <string>
#include <vector>

namespace vx {

class DeviceInfo {
  public:
    static std::string machineModel();
    static std::string systemName();     // "Linux"
    static std::string systemVersion();  // the kernel release
    static std::vector<std::string> preferredLanguages();
    // A POSIX locale name ("ja_JP.UTF-8@x") as a language tag ("ja-JP"); "" for an empty name.
    static std::string languageTagFromLocale(const std::string& locale);
};

}  // namespace vx
