/*
 * Accepts only http, https and file URLs from text and turns them into an OpenableURL.
 * parseOpenableURL checks length and characters first, lowercases the scheme, and hands the rest
 * to webURL or fileURL, which check the authority or resolve the file path. File results carry
 * their normalised path and a URL rebuilt by fileURLForPath, so their text is the escaped form of
 * that path rather than the text given.
 */
#include "platform/uikit/OpenableURL.h"

#include <algorithm>
#include <cstring>

namespace fs = std::filesystem;

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// OR-ing 0x20 lowercases an ASCII letter; this is called only on characters already checked by
// isHex.
int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// The URL character set (unreserved, reserved and '%'), less the quote and '$' that some openers
// still treat specially; every '%' starts an escape of two hex digits.
bool charactersAllowed(const std::string& s) {
    static const char* const kOthers = ":/?#[]@!&()*+,;=";
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '%') {
            // "%4" at the end or "%G1" fails; "%41" passes and its two digits are skipped.
            if (i + 2 >= s.size() || !isHex(s[i + 1]) || !isHex(s[i + 2])) return false;
            i += 2;
            continue;
        }
        // The '\0' test is needed because strchr finds the terminating null of kOthers, which
        // would otherwise let an embedded null byte through.
        if (!isUnreserved(c) && (c == '\0' || !std::strchr(kOthers, c))) return false;
    }
    return true;
}

// Only ASCII letters change; other bytes pass unchanged.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// host[:port], the host a name, an IPv4 address or a bracketed IPv6 address; no user information.
bool validAuthority(const std::string& a) {
    if (a.empty()) return false;
    size_t hostEnd = a.size();
    if (a.front() == '[') {
        hostEnd = a.find(']');
        // A hostEnd of 1 is the empty "[]".
        if (hostEnd == std::string::npos || hostEnd == 1) return false;
        for (size_t i = 1; i < hostEnd; ++i)
            if (!isHex(a[i]) && a[i] != ':' && a[i] != '.') return false;
        // This moves past ']' so the port check below starts at the character after the bracket.
        ++hostEnd;
    } else {
        hostEnd = a.find(':');
        if (hostEnd == std::string::npos) hostEnd = a.size();
        if (hostEnd == 0) return false;
        for (size_t i = 0; i < hostEnd; ++i)
            if (!isAlpha(a[i]) && !isDigit(a[i]) && a[i] != '-' && a[i] != '.') return false;
    }
    if (hostEnd == a.size()) return true;
    if (a[hostEnd] != ':' || hostEnd + 1 == a.size()) return false;
    for (size_t i = hostEnd + 1; i < a.size(); ++i)
        if (!isDigit(a[i])) return false;
    // A port is one to five digits.
    return a.size() - hostEnd - 1 <= 5;
}

std::optional<std::string> percentDecoded(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Relies on charactersAllowed having checked that each '%' is followed by two hex digits.
        // Decoding happens once, so "%2541" yields "%41".
        const int byte = hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]);
        // Control bytes and DEL are refused; bytes from 0x80 up pass, as UTF-8 sequences need
        // them.
        if (byte < 0x20 || byte == 0x7f) return std::nullopt;
        out += static_cast<char>(byte);
        i += 2;
    }
    return out;
}

std::optional<OpenableURL> webURL(const std::string& scheme, const std::string& rest) {
    if (rest.rfind("//", 0) != 0) return std::nullopt;
    const size_t end = rest.find_first_of("/?#", 2);
    if (!validAuthority(rest.substr(2, end == std::string::npos ? std::string::npos : end - 2)))
        return std::nullopt;
    // The URL keeps the given text after the lowercased scheme.
    return OpenableURL{OpenableURL::Kind::Web, scheme + ":" + rest, {}};
}

// A section of a page: "#" and letters, digits and "-._~" only (nothing a shell or opener reads).
bool validFragment(const std::string& fragment) {
    return !fragment.empty() && std::all_of(fragment.begin(), fragment.end(), isUnreserved);
}

std::optional<OpenableURL> fileURL(const std::string& rest, const fs::path& programFolder) {
    // A file URL with a query is refused outright.
    if (rest.find('?') != std::string::npos) return std::nullopt;
    std::string path = rest, fragment;
    if (const size_t hash = rest.find('#'); hash != std::string::npos) {
        fragment = rest.substr(hash + 1);
        if (!validFragment(fragment)) return std::nullopt;
        path = rest.substr(0, hash);
    }
    if (path.rfind("//", 0) == 0) {
        const size_t slash = path.find('/', 2);
        if (slash == std::string::npos) return std::nullopt;
        const std::string host = lower(path.substr(2, slash - 2));
        if (!host.empty() && host != "localhost") return std::nullopt;
        path = path.substr(slash);
    }
    auto decoded = percentDecoded(path);
    if (!decoded || decoded->empty()) return std::nullopt;
    fs::path file(*decoded);
    if (!file.is_absolute()) {
        for (const auto& part : file)
            if (part == "..") return std::nullopt;
        if (programFolder.empty()) return std::nullopt;
        file = programFolder / file;
    }
    // The path is normalised lexically, without touching the file system.
    file = file.lexically_normal();
    return OpenableURL{OpenableURL::Kind::File,
                       fileURLForPath(file) + (fragment.empty() ? "" : "#" + fragment), file};
}

}  // namespace

std::optional<OpenableURL> parseOpenableURL(const std::string& text, const fs::path& programFolder) {
    // Empty or overlong text is refused before any other check.
    if (text.empty() || text.size() > kMaxURLLength || !charactersAllowed(text)) return std::nullopt;
    const size_t colon = text.find(':');
    // A text with no ':' has no scheme and is refused.
    if (colon == std::string::npos) return std::nullopt;
    const std::string scheme = lower(text.substr(0, colon));
    const std::string rest = text.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return webURL(scheme, rest);
    if (scheme == "file") return fileURL(rest, programFolder);
    return std::nullopt;
}

std::string fileURLForPath(const fs::path& absolutePath) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out = "file://";
    for (const char c : absolutePath.string()) {
        // Every byte other than unreserved characters and '/' becomes %XX in upper-case hex. A
        // multibyte UTF-8 character gives one escape per byte, as é becomes %C3%A9.
        if (isUnreserved(c) || c == '/') {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}
