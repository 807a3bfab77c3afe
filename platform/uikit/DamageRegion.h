// What must be drawn again, as a few rectangles of whole units: the device pixels of a frame, or the points
// of a layer's content. A rectangle that lies close to one already held is merged into it when the merge
// wastes little, and beyond kMaxRects the two that waste least when merged become one, so a frame draws a
// handful of areas whatever number of layers changed, and two small changes far apart stay two.
#pragma once

#include <vector>

#include "platform/uikit/PixelRect.h"

class DamageRegion {
  public:
    static constexpr size_t kMaxRects = 8;

    void add(const PixelRect& r);
    void clear() { rects_.clear(); }
    bool isEmpty() const { return rects_.empty(); }
    const std::vector<PixelRect>& rects() const { return rects_; }
    PixelRect bounds() const;
    bool intersects(const PixelRect& r) const;
    // Keeps only what lies inside `limit` (the frame).
    void clip(const PixelRect& limit);

  private:
    std::vector<PixelRect> rects_;
};
