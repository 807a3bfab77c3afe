// Comparing two pictures: which pixels differ beyond the tolerance, the largest step, and a few rectangles
// that hold every differing pixel and keep places apart that lie apart.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/uikit/DamageRegion.h"
#include "platform/uikit/ImageDifference.h"

namespace image_difference_test {
namespace {

struct Spot {
    int x, y;
    int step;  // added to the blue channel (an opaque grey picture)
};

// An opaque grey picture of 200 x 100 pixels, with the spots changed.
cairo_surface_t* picture(const std::vector<Spot>& spots, int width = 200, int height = 100) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (const Spot& p : spots) data[p.y * stride + 4 * p.x] = uint8_t(data[p.y * stride + 4 * p.x] + p.step);
    cairo_surface_mark_dirty(s);
    return s;
}

// Every pixel of a block.
std::vector<Spot> block(int x, int y, int w, int h, int step) {
    std::vector<Spot> spots;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) spots.push_back({i, j, step});
    return spots;
}

TEST(ImageDifference, CountsThePixelsBeyondTheToleranceAndHoldsThemInFewRectangles) {
    struct Case {
        const char* what;
        std::vector<Spot> spots;
        int tolerance;
        int64_t pixels;
        int largestStep;
        std::vector<PixelRect> rects;
    };
    const Case cases[] = {
        {"the same", {}, 1, 0, 0, {}},
        {"one step within the tolerance", {{10, 10, 1}}, 1, 0, 1, {}},
        {"one step, nothing tolerated", {{10, 10, 1}}, 0, 1, 1, {{10, 10, 1, 1}}},
        {"two spots apart stay apart", {{35, 7, 40}, {45, 7, 2}}, 1, 2, 40, {{35, 7, 1, 1}, {45, 7, 1, 1}}},
        {"a block is one rectangle", block(20, 30, 26, 40, 9), 1, 26 * 40, 9, {{20, 30, 26, 40}}},
        {"a column of spots is one rectangle", block(150, 10, 1, 60, 3), 1, 60, 3, {{150, 10, 1, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cairo_surface_t* before = picture({});
        cairo_surface_t* after = picture(c.spots);
        const ImageDifference d = compareImages(before, after, c.tolerance);
        EXPECT_FALSE(d.sizesDiffer);
        EXPECT_EQ(d.pixels, c.pixels);
        EXPECT_EQ(d.largestStep, c.largestStep);
        EXPECT_EQ(d.same(), c.pixels == 0);
        EXPECT_EQ(d.rects, c.rects);
        cairo_surface_destroy(before);
        cairo_surface_destroy(after);
    }
}

TEST(ImageDifference, ScatteredPixelsFitAFewRectanglesThatHoldThemAll) {
    std::vector<Spot> spots;
    for (int i = 0; i < 300; ++i) spots.push_back({(i * 37) % 200, (i * 53) % 100, 5});
    cairo_surface_t* before = picture({});
    cairo_surface_t* after = picture(spots);
    const ImageDifference d = compareImages(before, after, 1);
    EXPECT_LE(d.rects.size(), DamageRegion::kMaxRects);
    for (const Spot& p : spots) {
        bool held = false;
        for (const PixelRect& r : d.rects) held = held || r.contains({p.x, p.y, 1, 1});
        EXPECT_TRUE(held) << p.x << "," << p.y;
    }
    cairo_surface_destroy(before);
    cairo_surface_destroy(after);
}

// The antialiased edge of a shape may be allowed more than a flat area: the edge is where the second
// picture's pixel differs from a neighbour.
TEST(ImageDifference, AnEdgeMayBeAllowedMoreThanAFlatArea) {
    // Columns 100 and up a darker grey in both: column 99 and 100 are the edge.
    auto halves = [](const std::vector<Spot>& spots) {
        std::vector<Spot> all = spots;
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x) all.push_back({x, y, -60});
        return picture(all);
    };
    struct Case {
        const char* what;
        Spot spot;
        int64_t pixels;
    };
    const Case cases[] = {
        {"a few steps on the edge", {100, 50, 5}, 0},
        {"a few steps in the flat area", {50, 50, 5}, 1},
        {"more than allowed on the edge", {100, 50, 9}, 1},
    };
    cairo_surface_t* before = halves({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cairo_surface_t* after = halves({c.spot});
        EXPECT_EQ(compareImages(before, after, 1, 8).pixels, c.pixels);
        EXPECT_EQ(compareImages(before, after, 1).pixels, 1) << "without an edge tolerance every step counts";
        cairo_surface_destroy(after);
    }
    cairo_surface_destroy(before);
}

TEST(ImageDifference, PicturesOfOtherSizesAreNotCompared) {
    cairo_surface_t* a = picture({});
    cairo_surface_t* b = picture({}, 200, 101);
    const ImageDifference d = compareImages(a, b, 1);
    EXPECT_TRUE(d.sizesDiffer);
    EXPECT_FALSE(d.same());
    EXPECT_EQ(d.describe(), "the sizes differ");
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
}

}  // namespace
}  // namespace image_difference_test
