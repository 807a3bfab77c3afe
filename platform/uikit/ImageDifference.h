// Where two pictures of the same size differ: the pixels whose colour or alpha differs by more than a
// tolerance in some channel (premultiplied ARGB, as cairo keeps them), the largest step of any channel, and
// a few rectangles that hold those pixels (merged as a frame's damage is, DamageRegion.h), so that a report
// can name each place. Serves every comparison of pictures: a kept frame against a fresh drawing
// (HeadlessHost::checkRetainedFrame), the tests that look for changed pixels and the tool that compares
// two folders of page pictures.
//
//   const ImageDifference d = compareImages(kept->surface(), fresh->surface(), 1);
//   if (!d.same()) std::cout << d.describe();   // "3 pixels (up to 40 steps) in 435,107 1x1; 445,107 1x1"
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/UIImage.h"
#include "platform/uikit/PixelRect.h"

typedef struct _cairo_surface cairo_surface_t;

struct ImageDifference {
    bool sizesDiffer = false;      // nothing else is compared then
    int64_t pixels = 0;            // differing by more than the tolerance
    int largestStep = 0;           // of any channel of any pixel, within the tolerance or not
    std::vector<PixelRect> rects;  // at most DamageRegion::kMaxRects, holding every differing pixel

    bool same() const { return !sizesDiffer && pixels == 0; }
    PixelRect bounds() const;
    // "N pixels (up to S steps) in X,Y WxH; ..." or "the sizes differ" ("" when the same).
    std::string describe() const;
    // "N pixels (up to S steps)": how much differs.
    std::string pixelsAndSteps() const;
};

// Two ARGB32 image surfaces; `tolerance`: the largest step of a channel that still counts as equal, and
// `edgeTolerance` the same where the pixel lies on an edge in both pictures (a neighbour differs from it by
// more than `tolerance`): antialiased edges may be allowed more (by default the same).
ImageDifference compareImages(cairo_surface_t* a, cairo_surface_t* b, int tolerance, int edgeTolerance = 0);
ImageDifference compareImages(const UIImage& a, const UIImage& b, int tolerance, int edgeTolerance = 0);

// "X,Y WxH".
std::string describePixels(const PixelRect& r);
// "X,Y WxH; X,Y WxH; ...".
std::string describePixels(const std::vector<PixelRect>& rects);
