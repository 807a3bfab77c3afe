/*
 * compareImages checks that both are image surfaces of one size, then walks the rows, skipping
 * rows whose bytes match. It counts each pixel whose largest channel step passes the tolerance,
 * letting edge pixels off up to edgeTolerance. Each run of counted pixels in a row goes into a
 * DamageRegion, whose merging keeps the rectangles few, and the describe helpers turn the result
 * into text.
 */
#include "platform/uikit/ImageDifference.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>

#include "platform/uikit/DamageRegion.h"

PixelRect ImageDifference::bounds() const {
    PixelRect b;
    for (const PixelRect& r : rects) b = b.united(r);
    return b;
}

std::string describePixels(const PixelRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

std::string describePixels(const std::vector<PixelRect>& rects) {
    std::string text;
    for (size_t i = 0; i < rects.size(); ++i) text += (i ? "; " : "") + describePixels(rects[i]);
    return text;
}

std::string ImageDifference::pixelsAndSteps() const {
    return std::to_string(pixels) + (pixels == 1 ? " pixel" : " pixels") + " (up to " +
           std::to_string(largestStep) + " steps)";
}

std::string ImageDifference::describe() const {
    if (sizesDiffer) return "the sizes differ";
    if (pixels == 0) return "";
    return pixelsAndSteps() + " in " + describePixels(rects);
}

namespace {

// The largest difference of a channel between two ARGB32 pixels.
int stepBetween(const unsigned char* p, const unsigned char* q) {
    int step = 0;
    for (int c = 0; c < 4; ++c) step = std::max(step, std::abs(int(p[c]) - int(q[c])));
    return step;
}

}  // namespace

ImageDifference compareImages(cairo_surface_t* a, cairo_surface_t* b, int tolerance, int edgeTolerance) {
    ImageDifference d;
    if (!a || !b || cairo_surface_get_type(a) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_get_type(b) != CAIRO_SURFACE_TYPE_IMAGE) {
        // They count as the same only when both are one pointer, two nulls included.
        d.sizesDiffer = a != b;
        return d;
    }
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) {
        d.sizesDiffer = true;
        return d;
    }
    const int strideA = cairo_image_surface_get_stride(a), strideB = cairo_image_surface_get_stride(b);
    const unsigned char* dataA = cairo_image_surface_get_data(a);
    const unsigned char* dataB = cairo_image_surface_get_data(b);
    // Without pixel data the answer is no difference.
    if (!dataA || !dataB) return d;
    // Raised to at least tolerance, so the default 0 means one bound everywhere and the edge test
    // below is skipped.
    edgeTolerance = std::max(edgeTolerance, tolerance);
    // Whether a pixel lies on an edge in a picture: a neighbour beside, above or below differs by more
    // than the tolerance.
    auto edgeIn = [&](const unsigned char* data, int stride, int x, int y) {
        const unsigned char* p = data + size_t(y) * stride + 4 * size_t(x);
        return (x > 0 && stepBetween(p, p - 4) > tolerance) ||
               (x + 1 < w && stepBetween(p, p + 4) > tolerance) ||
               (y > 0 && stepBetween(p, p - stride) > tolerance) ||
               (y + 1 < h && stepBetween(p, p + stride) > tolerance);
    };
    auto onEdge = [&](int x, int y) { return edgeIn(dataA, strideA, x, y) && edgeIn(dataB, strideB, x, y); };
    DamageRegion where;
    for (int y = 0; y < h; ++y) {
        const unsigned char* rowA = dataA + size_t(y) * strideA;
        const unsigned char* rowB = dataB + size_t(y) * strideB;
        // Only the 4 bytes of each of the w pixels are compared, not the padding up to the stride.
        if (std::equal(rowA, rowA + 4 * size_t(w), rowB)) continue;
        int runStart = -1;  // a run of differing pixels in this row goes in as one rectangle
        // x reaches w with a step of 0, so a run touching the right border is closed: pixels 3 to
        // 5 differing in row 7 give {3, 7, 3, 1}.
        for (int x = 0; x <= w; ++x) {
            const int step = x < w ? stepBetween(rowA + 4 * x, rowB + 4 * x) : 0;
            d.largestStep = std::max(d.largestStep, step);
            const bool differs =
                step > tolerance && (step > edgeTolerance || edgeTolerance == tolerance || !onEdge(x, y));
            if (differs) {
                ++d.pixels;
                if (runStart < 0) runStart = x;
            } else if (runStart >= 0) {
                where.add({runStart, y, x - runStart, 1});
                runStart = -1;
            }
        }
    }
    // Merged rectangles may hold pixels that matched as well.
    d.rects = where.rects();
    return d;
}

ImageDifference compareImages(const UIImage& a, const UIImage& b, int tolerance, int edgeTolerance) {
    return compareImages(a.surface(), b.surface(), tolerance, edgeTolerance);
}
