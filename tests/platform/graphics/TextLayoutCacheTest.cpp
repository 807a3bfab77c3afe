// Kept text layouts: a layout drawn again under another transform gives the pixels a new layout gives
// there, one drawn again under the same transform the pixels it gave, and the cache holds no more than its
// capacity, the least recently drawn going first.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/graphics/PangoText.h"
#include "platform/graphics/TextLayoutCache.h"

namespace {

// A surface to draw one text into under a transform.
class Canvas {
  public:
    // Every canvas has the same 240 × 80 ARGB32 size and therefore the same stride, which
    // `samePixels` relies on. The matrix is set before any drawing, so the text origin and glyphs
    // both go through it.
    explicit Canvas(const cairo_matrix_t& m)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 80)), cr_(cairo_create(surface_)) {
        cairo_set_matrix(cr_, &m);
        cairo_set_source_rgb(cr_, 1, 1, 1);
    }
    ~Canvas() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    cairo_t* cr() const { return cr_; }
    // The move to (2, 2) is in user space, so it is transformed too. The flush makes the pixels
    // readable through the surface data before any comparison.
    void show(PangoLayout* layout) {
        cairo_move_to(cr_, 2, 2);
        pango_cairo_show_layout(cr_, layout);
        cairo_surface_flush(surface_);
    }
    // Compares the whole surface byte for byte, stride times 80 rows, so even one changed pixel
    // counts as a difference.
    bool samePixels(const Canvas& o) const {
        return std::memcmp(cairo_image_surface_get_data(surface_), cairo_image_surface_get_data(o.surface_),
                           size_t(cairo_image_surface_get_stride(surface_)) * 80) == 0;
    }

  private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// A kern of 0.5 is part of the style, so kerning takes part in every layout the tests draw and
// compare.
TextStyle style() {
    TextStyle s;
    s.font = UIFont::fontWithName("Roboto-Regular", 14);
    s.kern = 0.5;
    return s;
}

// The cache is seeded under a translation, then reused under a fractional move, a scale and
// finally the seeding transform itself. Each reuse is compared against a layout built fresh on a
// canvas with the same transform.
TEST(TextLayoutCache, AKeptLayoutDrawsAsANewOneUnderAnyTransform) {
    const std::string text = "EQUAL TEMP 1";
    cairo_matrix_t first, moved, scaled;
    cairo_matrix_init_translate(&first, 3, 5);
    cairo_matrix_init(&moved, 1, 0, 0, 1, 10.5, 7.25);
    cairo_matrix_init_scale(&scaled, 2, 2);
    TextLayoutCache cache;
    Canvas seed(first);
    seed.show(cache.layout(seed.cr(), text, style(), 200, PANGO_ALIGN_LEFT));
    for (const cairo_matrix_t* m : {&moved, &scaled, &first}) {
        SCOPED_TRACE(m->xx);
        Canvas kept(*m), fresh(*m);
        kept.show(cache.layout(kept.cr(), text, style(), 200, PANGO_ALIGN_LEFT));
        PangoLayout* made = createTextLayout(fresh.cr(), text, style(), 200);
        fresh.show(made);
        g_object_unref(made);
        EXPECT_TRUE(kept.samePixels(fresh));
        Canvas again(*m);
        again.show(cache.layout(again.cr(), text, style(), 200, PANGO_ALIGN_LEFT));
        EXPECT_TRUE(again.samePixels(fresh)) << "drawn again as it is";
    }
    // Every draw used the same text, style, width and alignment, so the cache holds one entry.
    EXPECT_EQ(cache.size(), 1u);
}

// The loop stores kCapacity + 19 further texts. Every tenth step it asks for "part 0" again, which
// keeps that entry recently drawn while older entries are evicted.
TEST(TextLayoutCache, HoldsItsCapacityTheLeastRecentlyDrawnGoingFirst) {
    cairo_matrix_t m;
    cairo_matrix_init_identity(&m);
    Canvas canvas(m);
    TextLayoutCache cache;
    PangoLayout* first = cache.layout(canvas.cr(), "part 0", style(), 0, PANGO_ALIGN_LEFT);
    for (size_t i = 1; i < TextLayoutCache::kCapacity + 20; ++i) {
        cache.layout(canvas.cr(), "part " + std::to_string(i), style(), 0, PANGO_ALIGN_LEFT);
        // Getting the same pointer back shows the kept layout object was returned rather than a
        // new one.
        if (i % 10 == 0) EXPECT_EQ(cache.layout(canvas.cr(), "part 0", style(), 0, PANGO_ALIGN_LEFT), first);
    }
    EXPECT_EQ(cache.size(), TextLayoutCache::kCapacity);
    EXPECT_EQ(cache.layout(canvas.cr(), "part 0", style(), 0, PANGO_ALIGN_LEFT), first)
        << "drawn lately: kept";
    // Another width, alignment or font is another layout.
    EXPECT_NE(cache.layout(canvas.cr(), "part 0", style(), 50, PANGO_ALIGN_LEFT), first);
    EXPECT_NE(cache.layout(canvas.cr(), "part 0", style(), 0, PANGO_ALIGN_CENTER), first);
    TextStyle bold = style();
    bold.font = UIFont::fontWithName("Roboto-Bold", 14);
    EXPECT_NE(cache.layout(canvas.cr(), "part 0", bold, 0, PANGO_ALIGN_LEFT), first);
    // Each of the three variants was a new entry, yet the size stays at capacity, so each one
    // pushed out an older entry.
    EXPECT_EQ(cache.size(), TextLayoutCache::kCapacity);
}

}  // namespace
