#include "files/R5FileName.h"

#include <cctype>
#include <string_view>
#include <system_error>

namespace vx {

std::string R5FileName::stringByReplacingIllegalPathCharactersWithString(const std::string& text,
                                                                         const std::string& replacement) {
    static constexpr std::string_view kIllegal = "\"\\/<>?:*|";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (kIllegal.find(c) != std::string_view::npos)
            out += replacement;
        else
            out += c;
    }
    return out;
}

std::string R5FileName::coreName(const std::string& name, long long* number) {
    // The first " - " that is followed by digits only, up to the end of the name.
    for (size_t p = name.find(" - "); p != std::string::npos; p = name.find(" - ", p + 1)) {
        const size_t digits = p + 3;
        if (digits >= name.size()) continue;
        bool allDigits = true;
        for (size_t i = digits; i < name.size() && allDigits; ++i)
            allDigits = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if (!allDigits) continue;
        // A counter too long to hold is capped rather than overflowing.
        long long value = 0;
        for (size_t i = digits; i < name.size(); ++i) {
            value = value > 100000000000000LL ? value : value * 10 + (name[i] - '0');
        }
        if (number != nullptr) *number = value + 1;
        return name.substr(0, p);
    }
    if (number != nullptr) *number = 1;
    return name;
}

std::filesystem::path R5FileName::getGoodPath(const std::filesystem::path& path) {
    std::filesystem::path candidate = path;
    // Counting up in a loop rather than by recursion: a folder full of numbered names stays cheap.
    for (;;) {
        std::error_code ec;
        const bool taken = std::filesystem::exists(std::filesystem::symlink_status(candidate, ec));
        if (!taken) return candidate;
        const std::string base = candidate.stem().string();
        const std::string extension = candidate.extension().string();
        long long n = 1;
        const std::string core = coreName(base, &n);
        candidate = candidate.parent_path() / (core + " - " + std::to_string(n) + extension);
    }
}

}  // namespace vx
