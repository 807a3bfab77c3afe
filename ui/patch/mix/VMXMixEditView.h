// VMXMixEditView: the editor of a program's mix envelope. It draws the five points 0..4 as a polyline
// over the field, puts a small numbered marker on each point, lets one finger drag a point with the
// VMXMultiDragView drag, and shows the sounding voices' present mix positions as small dots. It knows
// nothing of the engine: its owner feeds the values and the positions and writes what the delegate hears.
//
//   auto mix = std::make_shared<vx::VMXMixEditView>(CGRectMake(0, 0, 300, 300));
//   mix->setDelegate(page);                      // positionChanged(view, p) -> getX(p), getY(p) -> engine
//   mix->setMaxX(255); mix->setMaxY(255);        // the value ranges (minimum 0)
//   mix->setMode(2);                             // 0 nothing, 1 X only (middle line), 2 X and Y
//   mix->setX(0, 128, false); mix->setY(0, 128, false); ...
//   mix->updateUI();                             // markers and drag locations follow the values
//   mix->setNumberOfAnimationPoints(voices);     // then refreshPoints({{x, y}, ...}) as often as wanted
//
// A value pair (x, y) lies at (trunc(8 + (W - 16) x / (maxX - minX)), trunc(8 + (H - 16) y / (maxY -
// minY))): an 8-point margin on every side, Y = minY at the top. In mode 1 every point and dot lies on the
// middle line and a drag moves X only: the Y values, which are not drawn, are never changed. A touch
// that reaches no point drags the point picked last.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/uikit/CAShapeLayer.h"
#include "ui/kit/VMXMultiDragView.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/WeakDelegate.h"

namespace vx {

class VMXMixEditView;

class VMXMixEditViewDelegate : public DelegateLifetime {
  public:
    // A touch has picked a point (on every pick, in every mode).
    virtual void pointChanged(VMXMixEditView* view) = 0;
    // A drag has changed the point's values; read them with getX and getY.
    virtual void positionChanged(VMXMixEditView* view, int point) = 0;
};

class VMXMixEditView : public VMXMultiDragView {
  public:
    static constexpr int kPointCount = 5;
    static constexpr double kMargin = 8;
    static constexpr double kMarkerSize = 16;
    static constexpr double kDotSize = 10;
    static constexpr double kPathAnimationDuration = 0.3;
    using Position = std::pair<int, int>;  // a voice's mix position (x, y)

    VMXMixEditView();                              // init
    explicit VMXMixEditView(const CGRect& frame);  // initWithFrame: (initWithCoder: alike)
    ~VMXMixEditView() override;

    int mode() const { return mode_; }
    void setMode(int mode);
    int point() const { return point_; }
    void setPoint(int point);
    void setX(int point, int value, bool animated);
    void setY(int point, int value, bool animated);
    int getX(int point) const;  // 0 for a point outside 0..4
    int getY(int point) const;
    int minX() const { return minX_; }
    void setMinX(int v) { minX_ = v; }
    int maxX() const { return maxX_; }
    void setMaxX(int v) { maxX_ = v; }
    int minY() const { return minY_; }
    void setMinY(int v) { minY_ = v; }
    int maxY() const { return maxY_; }
    void setMaxY(int v) { maxY_ = v; }
    int loopMode() const { return loopMode_; }
    void setLoopMode(int mode) { loopMode_ = mode; }
    bool isDrawZeroLine() const { return isDrawZeroLine_; }
    void setIsDrawZeroLine(bool draw);
    VMXMixEditViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(VMXMixEditViewDelegate* d) { delegate_.set(d); }

    // The live-position dots.
    int numberOfAnimationPoints() const { return int(points_.size()); }
    void setNumberOfAnimationPoints(int n);
    const std::vector<std::shared_ptr<UIView>>& points() const { return points_; }
    void refreshPoints(const std::vector<Position>& positions);

    void updateUI();     // markers and drag locations, then the path
    void updatePath();   // the polyline (none in mode 0)
    void animatePath();  // draws the path on from its start over 0.3 s

    VMXToggleButton* marker(int point) const;  // p0Button .. p4Button; nullptr outside 0..4
    CAShapeLayer* pathLayer() const { return pathLayer_.get(); }
    // Where a value pair is drawn (whole points; the middle line for y in mode 1).
    CGPoint screenPoint(int x, int y) const;

    // Drag hooks and hit test.
    UIView* hitTest(CGPoint point, UIEvent* event) override;
    void setTargetIndex(int point) override;
    IntPair getPointValue(int point) override;
    FloatPair clipPointValue(int point, FloatPair proposed) override;
    void setPointValue(int point, IntPair value) override;
    void layoutSubviews() override;

  private:
    void initialize();
    static bool valid(int point) { return point >= 0 && point < kPointCount; }
    double screenX(int x) const;
    double screenY(int y) const;

    int mode_ = 0;
    int point_ = -1;
    std::array<int, kPointCount> xs_{}, ys_{};
    int minX_ = 0, maxX_ = 100, minY_ = 0, maxY_ = 100;
    int loopMode_ = 0;
    bool isDrawZeroLine_ = false;
    CGSize laidOutSize_{};
    WeakDelegate<VMXMixEditViewDelegate> delegate_;
    std::array<std::shared_ptr<VMXToggleButton>, kPointCount> markers_;
    std::vector<std::shared_ptr<UIView>> points_;
    std::shared_ptr<CAShapeLayer> pathLayer_;
};

}  // namespace vx
