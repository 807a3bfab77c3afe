/*
 * Reports the machine model, kernel release and preferred languages from environment variables,
 * kernel files and uname, reading them again on each call.
 */
#include "platform/foundation/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "platform/foundation/AtomicFile.h"

namespace vx {

namespace {

std::string trimmedFile(const char* path) {
    auto text = readFileLimited(path, 4096);
    if (!text) return {};
    std::string s;
    for (char c : *text) {
        // Only the first line is kept, and device-tree strings end in NUL, so everything from the
        // first NUL or newline on is dropped.
        if (c == '\0' || c == '\n') break;
        s += c;
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

std::string DeviceInfo::machineModel() {
    // Each source is used only when non-empty; otherwise the next one is tried.
    if (std::string m = env("VX_DEVICE_MODEL"); !m.empty()) return m;
    if (std::string m = trimmedFile("/proc/device-tree/model"); !m.empty()) return m;
    if (std::string m = trimmedFile("/sys/class/dmi/id/product_name"); !m.empty()) return m;
    struct utsname u {};
    if (uname(&u) == 0) return u.machine;
    return "unknown";
}

std::string DeviceInfo::systemName() { return "Linux"; }

std::string DeviceInfo::systemVersion() {
    struct utsname u {};
    return uname(&u) == 0 ? std::string(u.release) : std::string();
}

std::string DeviceInfo::languageTagFromLocale(const std::string& locale) {
    // Cuts at the first '.' or '@': "ja_JP.UTF-8@x" gives "ja_JP", then "ja-JP". A name starting
    // with '.' gives "".
    std::string s = locale.substr(0, locale.find_first_of(".@"));
    if (s.empty()) return {};
    if (s == "C" || s == "POSIX") return "en";
    for (char& c : s)
        if (c == '_') c = '-';
    return s;
}

std::vector<std::string> DeviceInfo::preferredLanguages() {
    std::vector<std::string> out;
    std::string list = env("LANGUAGE");
    size_t start = 0;
    // The empty check keeps an unset LANGUAGE from yielding one empty item. Items are split on
    // ':', and empty ones, as in "fr::de", give no tag and are skipped.
    while (start <= list.size() && !list.empty()) {
        size_t end = list.find(':', start);
        std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (std::string tag = languageTagFromLocale(item); !tag.empty()) out.push_back(tag);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (out.empty()) {
        // Only the first variable that yields a tag is used, and any tag from LANGUAGE wins over
        // all three.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (std::string tag = languageTagFromLocale(env(name)); !tag.empty()) {
                out.push_back(tag);
                break;
            }
        }
    }
    if (out.empty()) out.push_back("en");
    return out;
}

}  // namespace vx
