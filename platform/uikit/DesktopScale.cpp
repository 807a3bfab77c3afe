#include "platform/uikit/DesktopScale.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// GDK_SCALE: a whole number of at least 1 (anything else is no setting).
std::optional<double> gdkScaleOf(const char* value) {
    if (!value) return std::nullopt;
    const std::string_view s = trimmed(value);
    long n = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || error != std::errc() || end != s.data() + s.size() || n < 1) return std::nullopt;
    return std::min(double(n), kMaxDesktopScale);
}

// The value of the resource `name` (the first line that sets it exactly), trimmed.
std::optional<std::string_view> resourceValue(std::string_view database, std::string_view name) {
    while (!database.empty()) {
        const size_t end = std::min(database.find('\n'), database.size());
        const std::string_view line = database.substr(0, end);
        database.remove_prefix(std::min(end + 1, database.size()));
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && trimmed(line.substr(0, colon)) == name)
            return trimmed(line.substr(colon + 1));
    }
    return std::nullopt;
}

// Xft.dpi over 96, to the nearest half (a plain number of dots per inch; anything else is no setting).
std::optional<double> xftDpiScaleOf(std::string_view database) {
    const auto value = resourceValue(database, "Xft.dpi");
    if (!value || value->empty()) return std::nullopt;
    double dpi = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), dpi);
    if (error != std::errc() || end != value->data() + value->size() || !std::isfinite(dpi) || dpi <= 0)
        return std::nullopt;
    return std::clamp(std::round(dpi / 96 * 2) / 2, 1.0, kMaxDesktopScale);
}

}  // namespace

double desktopScaleFrom(const char* gdkScale, std::string_view xResources) {
    if (const auto gdk = gdkScaleOf(gdkScale)) return *gdk;
    return xftDpiScaleOf(xResources).value_or(1);
}

double desktopScale() {
    // The X server is asked only when GDK_SCALE says nothing.
    if (const auto gdk = gdkScaleOf(std::getenv("GDK_SCALE"))) return *gdk;
    return xftDpiScaleOf(readXResources()).value_or(1);
}

std::string readXResources() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    std::string text;
    if (const char* database = XResourceManagerString(display))
        text.assign(database, strnlen(database, kMaxXResourceBytes));
    XCloseDisplay(display);
    return text;
}
