/*
 * Implements the XY pad's touch surface. Touches become 0..127 pad coordinates, which are reported
 * to the delegate. The landed fingers are kept in trackingTouches_, and the last one drives track.
 * finishTracking reports the end once per tracking, guarded by isTracking_. Separately, a grid of
 * image tiles glows around the touch, and each tile's remaining glow time in tileIntervals_ drops
 * as render is called, which picks fainter images.
 */
#include "ui/keyboard/VortaControlView.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UITouch.h"
#include "ui/keyboard/KeyboardPageImages.h"

namespace vx {

namespace {

UIImageRef tileImage(const char* name) {
    registerKeyboardPageImages();
    return UIImage::imageNamed(name);
}

// Truncates toward zero, then clamps: 127.9 gives 127, -0.5 gives 0, 300 gives 127.
int clampAxis(double v) { return std::clamp(static_cast<int>(std::trunc(v)), 0, 127); }

}  // namespace

VortaControlView::VortaControlView(const CGRect& frame) : UIView(frame) {
    setMultipleTouchEnabled(true);
    setClipsToBounds(true);
    setBackgroundColor(UIColor::clearColor());
    const UIImageRef dark = tileImage("VP00");
    tiledVortaLed_.reserve(kTileCount);
    for (int i = 0; i < kTileCount; ++i) {
        // Tile i sits at column i % 10 and row i / 10, so tile 23 is column 3, row 2.
        auto tile = std::make_shared<UIImageView>(CGRectMake(kVortaTileWidth * (i % kColumns),
                                                             kVortaTileHeight * (i / kColumns),
                                                             kVortaTileWidth, kVortaTileHeight));
        tile->setImage(dark);
        tile->setUserInteractionEnabled(false);
        addSubview(tile);
        tiledVortaLed_.push_back(tile);
    }
}

VortaControlView::~VortaControlView() { finishTracking(); }

int VortaControlView::tileAt(CGPoint p) {
    // Clamping maps points on or past the edges to the edge tiles.
    const int column = std::clamp(static_cast<int>(std::trunc(p.x / kVortaTileWidth)), 0, kColumns - 1);
    const int row = std::clamp(static_cast<int>(std::trunc(p.y / kVortaTileHeight)), 0, kRows - 1);
    return column + kColumns * row;
}

void VortaControlView::light(int tile) {
    // Restarts the glow at full brightness for kGlowSeconds.
    tileIntervals_[size_t(tile)] = kGlowSeconds;
    tiledVortaLed_[size_t(tile)]->setImage(tileImage("VP80"));
}

void VortaControlView::lightTilesAround(CGPoint p) {
    const int t = tileAt(p);
    const int column = t % kColumns, row = t / kColumns;
    // Only the four neighbours light, not the touched tile. Neighbours past an edge are skipped.
    if (row > 0) light(t - kColumns);
    if (row < kRows - 1) light(t + kColumns);
    if (column < kColumns - 1) light(t + 1);
    if (column > 0) light(t - 1);
}

void VortaControlView::render(double elapsed) {
    for (int i = 0; i < kTileCount; ++i) {
        double& remaining = tileIntervals_[size_t(i)];
        const char* name = nullptr;
        // With 0.1 s ticks, a freshly lit tile shows VP80, then VP40, then VP00. When 0 <
        // remaining <= 0.04, no branch matches and the tile keeps its current image.
        if (remaining > 0.16)
            name = "VP80";
        else if (remaining > 0.12)
            name = "VP60";
        else if (remaining > 0.08)
            name = "VP40";
        else if (remaining > 0.04)
            name = "VP20";
        else if (remaining <= 0)
            name = "VP00";
        if (name) {
            UIImageRef image = tileImage(name);
            UIImageView* tile = tiledVortaLed_[size_t(i)].get();
            if (tile->image() != image) tile->setImage(image);
        }
        // remaining keeps falling below zero, which keeps selecting VP00.
        remaining -= elapsed;
    }
}

void VortaControlView::track(CGPoint p, bool isFirstTouch) {
    const CGRect r = CGRectInset(bounds(), kInset, kInset);
    const int x = clampAxis((p.x - r.origin.x) * 127 / r.size.width);
    // y is flipped so the bottom of the inset rect is 0. For a 280 pt tall view, r is 272 high;
    // p.y = 140 gives 136 * 127 / 272 = 63.5, which truncates to 63.
    const int y = clampAxis((CGRectGetMaxY(r) - p.y) * 127 / r.size.height);
    // A first touch is always reported, even at the last position. A move that stays on the same
    // values is dropped, along with its tile lighting.
    if (!isFirstTouch && x == xValue_ && y == yValue_) return;
    xValue_ = x;
    yValue_ = y;
    if (delegate_) {
        if (isFirstTouch)
            delegate_->vortaControlViewStartTracking(this, x, y);
        else
            delegate_->vortaControlViewMoveTracking(this, x, y);
    }
    // Tiles light whether or not a delegate is set.
    lightTilesAround(p);
}

void VortaControlView::finishTracking() {
    if (!isTracking_) return;
    isTracking_ = false;
    if (delegate_) delegate_->vortaControlViewEndTracking(this, xValue_, yValue_);
}

void VortaControlView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    for (const auto& touch : touches) {
        const CGPoint p = touch->locationInView(this);
        // Fingers that land outside the bounds are never tracked.
        if (!CGRectContainsPoint(bounds(), p)) continue;
        const bool first = trackingTouches_.empty();
        if (first) isTracking_ = true;
        trackingTouches_.push_back(touch);
        track(p, first);
    }
}

void VortaControlView::touchesMoved(const UITouchSet& touches, UIEvent*) {
    // Only moves of the newest tracked finger drive the pad.
    if (trackingTouches_.empty() || !touches.containsObject(trackingTouches_.back().get())) return;
    track(trackingTouches_.back()->locationInView(this), false);
}

void VortaControlView::touchesEnded(const UITouchSet& touches, UIEvent*) {
    const size_t before = trackingTouches_.size();
    std::erase_if(trackingTouches_, [&touches](const auto& t) { return touches.containsObject(t.get()); });
    // None of the ended touches were tracked fingers, so nothing changes.
    if (trackingTouches_.size() == before) return;
    if (trackingTouches_.empty())
        finishTracking();
    else  // the newest remaining finger leads again
        track(trackingTouches_.back()->locationInView(this), false);
}

void VortaControlView::touchesCancelled(const UITouchSet&, UIEvent*) {
    finishTracking();
    // A cancel ends the tracking with the last reported values, then forgets every finger.
    trackingTouches_.clear();
}

}  // namespace vx
