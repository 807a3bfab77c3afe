// VortaControlView: the touch surface of the XY pad. A finger's position becomes x and y of 0..127 (x to
// the right, y upwards, over the bounds inset by 4 pt); start, moves and the end go to the delegate. The
// newest finger leads: a second finger takes over at once, lifting it hands back to the one before, and
// the end is reported once, when the last finger lifts. Under the finger a 10 x 10 grid of tiles
// (33 x 28 pt each, "VP00" .. "VP80") lights the four neighbours of the touched tile, which fade out
// over 0.2 s as the owner calls render() (every 0.1 s while the pad is shown).
//
//   auto pad = std::make_shared<vx::VortaControlView>(CGRectMake(519, 43, 330, 280));
//   pad->setDelegate(page);
//   timer = MainQueue::main().scheduleTimer(0.1, true, [pad](Timer& t) { pad->render(t.timeInterval()); });
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIView.h"

namespace vx {

class VortaControlView;

class VortaControlViewDelegate {
  public:
    virtual ~VortaControlViewDelegate() = default;
    virtual void vortaControlViewStartTracking(VortaControlView* sender, int x, int y) = 0;
    virtual void vortaControlViewMoveTracking(VortaControlView* sender, int x, int y) = 0;
    virtual void vortaControlViewEndTracking(VortaControlView* sender, int x, int y) = 0;
};

class VortaControlView : public UIView {
  public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;
    static constexpr int kTileCount = kColumns * kRows;
    static constexpr double kGlowSeconds = 0.2;
    static constexpr double kInset = 4;

    explicit VortaControlView(const CGRect& frame);  // initWithFrame:
    ~VortaControlView() override;                    // ends a tracking in progress

    // One fade step of every tile, `elapsed` seconds after the last.
    void render(double elapsed);
    // Reports the end with the last position when a tracking is in progress.
    void finishTracking();
    // A point of the view as a pad position; a first touch starts the tracking, others move it.
    void track(CGPoint p, bool isFirstTouch);
    // Lights the neighbours of the tile under p.
    void lightTilesAround(CGPoint p);
    static int tileAt(CGPoint p);

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

    bool isTracking() const { return isTracking_; }
    int xValue() const { return xValue_; }
    int yValue() const { return yValue_; }
    VortaControlViewDelegate* delegate() const { return delegate_; }
    void setDelegate(VortaControlViewDelegate* d) { delegate_ = d; }
    const std::vector<std::shared_ptr<UIImageView>>& tiledVortaLed() const { return tiledVortaLed_; }
    double tileInterval(int tile) const { return tileIntervals_[size_t(tile)]; }
    const std::array<double, kTileCount>& tileIntervals() const { return tileIntervals_; }
    const std::vector<std::shared_ptr<UITouch>>& trackingTouches() const { return trackingTouches_; }
    size_t trackingTouchCount() const { return trackingTouches_.size(); }

  private:
    void light(int tile);

    bool isTracking_ = false;
    int xValue_ = -1, yValue_ = -1;
    VortaControlViewDelegate* delegate_ = nullptr;
    std::vector<std::shared_ptr<UIImageView>> tiledVortaLed_;
    std::array<double, kTileCount> tileIntervals_{};
    // The fingers inside the pad, in the order they landed (held until they end or are cancelled).
    std::vector<std::shared_ptr<UITouch>> trackingTouches_;
};

}  // namespace vx
