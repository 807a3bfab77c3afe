// The layouts of texts drawn lately, kept to draw them again: a label drawn in every frame is laid out and
// shaped once, not every time (shaping is most of what drawing a short text costs). Keyed by all a layout
// depends on (the text, font, kerning, line breaking, line count, width and alignment); past kCapacity the
// least recently drawn goes. A kept layout drawn under another scale or rotation is brought to it
// (pango_cairo_update_layout, which lays it out again as a fresh one would be); moved or not, under the
// same scale it is drawn as it is (pango lays a layout out again on every update, changed or not).
// Main thread only (drawing).
#pragma once

#include <pango/pangocairo.h>

#include <list>
#include <string>
#include <unordered_map>

#include "platform/graphics/TextLayout.h"

class TextLayoutCache {
  public:
    static constexpr size_t kCapacity = 256;

    TextLayoutCache() = default;
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    static TextLayoutCache& sharedInstance();

    // The layout of the text in the style, no wider than maxWidth (<= 0: no limit), aligned so, for `cr`.
    // The cache keeps it: valid until the next call.
    PangoLayout* layout(cairo_t* cr, const std::string& text, const TextStyle& style, double maxWidth,
                        PangoAlignment alignment);
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::string key;
        PangoLayout* layout;
        cairo_matrix_t matrix;  // the transform it was laid out for (its scale and rotation count)
    };
    std::list<Entry> entries_;  // most recently drawn first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};
