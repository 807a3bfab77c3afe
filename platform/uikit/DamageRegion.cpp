#include "platform/uikit/DamageRegion.h"

namespace {
// Pixels a merge of a and b paints that neither of them holds (counted twice where they overlap: merging
// overlapping rectangles is always welcome).
int64_t waste(const PixelRect& a, const PixelRect& b) { return a.united(b).area() - a.area() - b.area(); }
}  // namespace

void DamageRegion::add(const PixelRect& r) {
    if (r.isEmpty()) return;
    PixelRect merged = r;
    // Whatever the new one covers or nearly touches goes into it (possibly several held rectangles).
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            const PixelRect& held = rects_[i];
            if (merged.contains(held) || held.contains(merged) || waste(merged, held) <= merged.area() / 4) {
                merged = merged.united(held);
                rects_.erase(rects_.begin() + long(i));
                grew = true;
                break;
            }
        }
    }
    rects_.push_back(merged);
    while (rects_.size() > kMaxRects) {
        size_t bi = 0, bj = 1;
        int64_t best = waste(rects_[0], rects_[1]);
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j)
                if (const int64_t w = waste(rects_[i], rects_[j]); w < best) {
                    best = w;
                    bi = i;
                    bj = j;
                }
        rects_[bi] = rects_[bi].united(rects_[bj]);
        rects_.erase(rects_.begin() + long(bj));
    }
}

PixelRect DamageRegion::bounds() const {
    PixelRect b;
    for (const PixelRect& r : rects_) b = b.united(r);
    return b;
}

bool DamageRegion::intersects(const PixelRect& r) const {
    for (const PixelRect& held : rects_)
        if (held.intersects(r)) return true;
    return false;
}

void DamageRegion::clip(const PixelRect& limit) {
    std::vector<PixelRect> kept;
    for (const PixelRect& r : rects_)
        if (const PixelRect c = r.intersected(limit); !c.isEmpty()) kept.push_back(c);
    rects_ = std::move(kept);
}
