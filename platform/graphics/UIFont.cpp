/*
 * Implements the font value type: fontWithName checks the name with the FontRegistry and returns a
 * nil font when it is unknown, while the system fonts take fixed names without that check.
 * Ascender and descender come from pango metrics at 72 dpi, kept in a cache by name and size
 * behind a mutex, so after the first measurement a font's metrics are read from the cache.
 */
#include "platform/graphics/UIFont.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/PangoText.h"

UIFont UIFont::fontWithName(const std::string& fontName, double size) {
    if (!FontRegistry::sharedInstance().faceForName(fontName, nullptr)) return {};
    return UIFont(fontName, size);
}

UIFont UIFont::systemFontOfSize(double size) { return UIFont("System", size); }
UIFont UIFont::boldSystemFontOfSize(double size) { return UIFont("System-Bold", size); }

UIFont UIFont::fontWithSize(double size) const {
    // A nil font stays nil at any size.
    if (!*this) return {};
    return UIFont(name_, size);
}

namespace {
void measureMetrics(const UIFont& font, double* ascent, double* descent) {
    *ascent = *descent = 0;
    PangoFontDescription* desc = createFontDescription(font);
    // With no description both metrics stay 0.
    if (!desc) return;
    PangoContext* pc = pango_cairo_create_context(measuringContext());
    // At 72 dpi pango's units map to points; dividing by PANGO_SCALE (1024) gives points.
    pango_cairo_context_set_resolution(pc, 72.0);
    PangoFontMetrics* m = pango_context_get_metrics(pc, desc, nullptr);
    *ascent = static_cast<double>(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
    *descent = static_cast<double>(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
    pango_font_metrics_unref(m);
    g_object_unref(pc);
    pango_font_description_free(desc);
}

// Metrics are asked for every frame (text placement): measured once per face and size.
void metrics(const UIFont& font, double* ascent, double* descent) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, double>, std::pair<double, double>> cache;
    const auto key = std::make_pair(font.fontName(), font.pointSize());
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The lock is released before measuring so the pango calls run without holding it; emplace
        // afterwards leaves any entry another call added meanwhile.
        if (auto it = cache.find(key); it != cache.end()) {
            *ascent = it->second.first;
            *descent = it->second.second;
            return;
        }
    }
    measureMetrics(font, ascent, descent);
    std::lock_guard<std::mutex> lock(mutex);
    cache.emplace(key, std::make_pair(*ascent, *descent));
}
}  // namespace

double UIFont::ascender() const {
    double a, d;
    metrics(*this, &a, &d);
    return a;
}

double UIFont::descender() const {
    double a, d;
    metrics(*this, &a, &d);
    // pango's descent is positive; it is negated so that ascent 10 and descent 3 give descender -3
    // and lineHeight 13.
    return -d;
}

double UIFont::lineHeight() const { return ascender() - descender(); }
