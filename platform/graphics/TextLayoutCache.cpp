/*
 * Keeps shaped pango layouts in a least-recently-used list, with a hash index from a byte key to
 * each list node, so drawing the same text again returns the same layout. layout() builds the key,
 * moves a hit to the front and lays it out again only when the context's scale or rotation has
 * changed. A miss creates, aligns and updates a new layout, dropping the back entry once the list
 * holds kCapacity. The list owns one reference to each layout, released on eviction or in the
 * destructor.
 */
#include "platform/graphics/TextLayoutCache.h"

#include "platform/graphics/PangoText.h"

namespace {
// The same scale and rotation: where the text is placed does not change how it is laid out.
bool sameLinearPart(const cairo_matrix_t& a, const cairo_matrix_t& b) {
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy;
}

template <class T>
void append(std::string& key, const T& value) {
    // Appends the value's raw bytes, so two keys match only when every field is bit-identical;
    // each value appended here is a fixed-size scalar or enum.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}
}  // namespace

TextLayoutCache::~TextLayoutCache() {
    for (const Entry& e : entries_) g_object_unref(e.layout);
}

TextLayoutCache& TextLayoutCache::sharedInstance() {
    static TextLayoutCache cache;
    return cache;
}

PangoLayout* TextLayoutCache::layout(cairo_t* cr, const std::string& text, const TextStyle& style,
                                     double maxWidth, PangoAlignment alignment) {
    std::string key;
    key.reserve(text.size() + style.font.fontName().size() + 64);
    append(key, style.font.pointSize());
    append(key, style.kern);
    append(key, style.alignment);
    append(key, style.lineBreakMode);
    append(key, style.numberOfLines);
    append(key, maxWidth);
    append(key, alignment);
    // The name's length goes before the name so that name and text cannot run together: name "ab"
    // with text "c" and name "a" with text "bc" give different keys.
    append(key, style.font.fontName().size());
    key += style.font.fontName();
    key += text;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    if (const auto found = index_.find(key); found != index_.end()) {
        // splice moves the node without copying it, so the iterator stored in index_ stays valid.
        entries_.splice(entries_.begin(), entries_, found->second);
        Entry& kept = *found->second;
        if (!sameLinearPart(kept.matrix, matrix)) {
            pango_cairo_update_layout(cr, kept.layout);
            kept.matrix = matrix;
        }
        return kept.layout;
    }
    PangoLayout* made = createTextLayout(cr, text, style, maxWidth);
    pango_layout_set_alignment(made, alignment);
    pango_cairo_update_layout(cr, made);
    if (entries_.size() >= kCapacity) {
        // The index entry is erased while the back entry, whose key it names, still exists.
        index_.erase(entries_.back().key);
        g_object_unref(entries_.back().layout);
        entries_.pop_back();
    }
    entries_.push_front({std::move(key), made, matrix});
    index_.emplace(entries_.front().key, entries_.begin());
    return made;
}
