// VMXEnvelopeEditView: the graphical editor of an envelope of up to five points (0 start, 1 attack,
// 2 decay, 3 sustain, 4 release), each with a time (the length of the segment ending there) and a level.
// It draws the envelope as a filled line, puts a small lettered button on each point, lets one finger
// drag a point sideways (time) and up and down (level) with the VMXMultiDragView drag, shows the point's
// values in a value bubble while dragging, and tells its delegate.
//
//   auto env = std::make_shared<vx::VMXEnvelopeEditView>(CGRectMake(0, 0, 216, 116));
//   env->setMode(3);                                   // amplifier: five points, release ends at 0
//   env->setMinLevel(0); env->setMaxLevel(99);         // the drawn range...
//   for (int p = 0; p < 5; ++p) { env->setEnvelopeMinLevel(p, 0); env->setEnvelopeMaxLevel(p, 99); }
//   env->setEnvelopeTime(1, attack, false); env->setEnvelopeLevel(1, 99, false); ...
//   env->updateUI(true);                               // the view never lays itself out
//   env->setPoint(1);                                  // the first selection
//   env->setDelegate(this);                            // timeChanged -> getEnvelopeTime(p) -> engine
//
// Modes: 0 and 1 four points around a fixed sustain plateau of 99 time units, 2 a ramp of a start level
// and a time, 3 five points with the release ending at level 0, 4 five free points. Time T lies at
// x = 8 + (W - 16) T / E (E = getWholeTime()) and level L at y = (H - 8) + (16 - H)(L - min) / (max - min),
// each truncated to a whole point; a range of zero puts every level on the bottom line. Owners' values
// are stored as given; only drags are clamped to the per-point limits. A mode outside 0..4 is refused.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/uikit/CAShapeLayer.h"
#include "ui/kit/VMXMultiDragView.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXTooltipView.h"

namespace vx {

class VMXEnvelopeEditView;

class VMXEnvelopeEditViewDelegate {
  public:
    virtual ~VMXEnvelopeEditViewDelegate() = default;
    virtual void pointChanged(VMXEnvelopeEditView* view) = 0;
    virtual void timeChanged(VMXEnvelopeEditView* view, int point) = 0;
    virtual void levelChanged(VMXEnvelopeEditView* view, int point) = 0;
};

class VMXEnvelopeEditView : public VMXMultiDragView {
  public:
    static constexpr int kPointCount = 5;
    static constexpr int kModeCount = 5;
    static constexpr int kSustainPlateau = 99;  // time units of the drawn sustain in modes 0 and 1
    static constexpr double kMargin = 8;        // between the graph and the view's edges
    static constexpr double kButtonSize = 16;
    static constexpr double kPathAnimationDuration = static_cast<double>(0.3f);
    using Values = std::array<int, kPointCount>;

    explicit VMXEnvelopeEditView(const CGRect& frame);  // initWithFrame: (initWithCoder: alike)
    ~VMXEnvelopeEditView() override;

    int mode() const { return mode_; }
    void setMode(int mode);
    int point() const { return point_; }
    void setPoint(int point);  // selects a point: lit button on top, first in the priority order
    void updateUI(bool force);

    void setEnvelopeTime(int point, int time, bool animated);
    void setEnvelopeLevel(int point, int level, bool animated);
    int getEnvelopeTime(int point) const;  // 0 for a point outside 0..4
    int getEnvelopeLevel(int point) const;
    void setEnvelopeMinLevel(int point, int level);
    void setEnvelopeMaxLevel(int point, int level);
    Values minTimes() const { return minTimes_; }
    void setMinTimes(const Values& v) { minTimes_ = v; }
    Values maxTimes() const { return maxTimes_; }
    void setMaxTimes(const Values& v) { maxTimes_ = v; }
    Values minLevels() const { return minLevels_; }
    void setMinLevels(const Values& v) { minLevels_ = v; }
    Values maxLevels() const { return maxLevels_; }
    void setMaxLevels(const Values& v) { maxLevels_ = v; }
    Values times() const { return times_; }
    void setTimes(const Values& v) { times_ = v; }
    Values levels() const { return levels_; }
    void setLevels(const Values& v) { levels_ = v; }
    int minLevel() const { return minLevel_; }
    void setMinLevel(int level) { minLevel_ = level; }  // the drawn range only
    int maxLevel() const { return maxLevel_; }
    void setMaxLevel(int level) { maxLevel_ = level; }
    bool isDrawZeroLine() const { return isDrawZeroLine_; }
    void setIsDrawZeroLine(bool draw);
    bool renderRequest() const { return renderRequest_; }

    VMXToggleButton* getEnvelopeLabel(int point) const;  // nullptr outside 0..4
    int getWholeTime() const;                            // E of the mode
    VMXEnvelopeEditViewDelegate* delegate() const { return delegate_; }
    void setDelegate(VMXEnvelopeEditViewDelegate* d) { delegate_ = d; }
    VMXTooltipView* tooltipView() const { return tooltipView_.get(); }
    CAShapeLayer* valueCircle() const { return valueCircle_.get(); }
    VMXToggleButton* startLabel() const { return labels_[0].get(); }
    VMXToggleButton* attackLabel() const { return labels_[1].get(); }
    VMXToggleButton* decayLabel() const { return labels_[2].get(); }
    VMXToggleButton* sustainLabel() const { return labels_[3].get(); }
    VMXToggleButton* releaseLabel() const { return labels_[4].get(); }

    // The envelope point behind a drag slot in the current mode (-1 for none), and the reverse.
    int pointOfSlot(int slot) const;
    int slotOfPoint(int point) const;
    // Screen positions, as whole points.
    double timeX(double time) const;
    double levelY(int level) const;

    // Redraws the path now; animatePath blends the shown path into it over 0.3 s.
    void updatePath();
    void animatePath(const UIBezierPath& from);
    // Shows point p's pair in the bubble over its button.
    void presentTooltip(int point, IntPair value);
    std::string makeTooltipText(IntPair value, int point) const;

    // Drag hooks.
    void setTargetIndex(int slot) override;
    IntPair getPointValue(int slot) override;
    FloatPair clipPointValue(int slot, FloatPair proposed) override;
    void setPointValue(int slot, IntPair value) override;
    void endPointDrag(int slot) override;
    // A new size moves the points' buttons and redraws the path: both are placed from the bounds.
    void layoutSubviews() override;

  private:
    struct Vertex {
        double time;
        int level;
        bool atEnd = false;  // the graph's right edge, exactly
    };
    void initializeParameters();
    void setupOutlets();
    void setupTooltip();
    // Stores an owner's value; a change redraws the path (blended from what is shown when animated).
    void storeValue(Values& values, int point, int value, bool animated);
    CGPoint vertexPoint(const Vertex& v) const;
    // The mode's drawn vertices after the start, its buttons with their vertices, its second marker.
    int shapeVertices(std::array<Vertex, 7>& out) const;
    bool buttonVertex(int point, Vertex& out) const;
    Vertex secondMarker() const;
    UIBezierPath buildPath() const;
    static bool valid(int point) { return point >= 0 && point < kPointCount; }

    bool isDrawZeroLine_ = false;
    bool renderRequest_ = true;
    CGSize pathSize_{-1, -1};  // the bounds the path was built in
    int mode_ = 0;
    int point_ = -1;
    int minLevel_ = -64, maxLevel_ = 63;
    VMXEnvelopeEditViewDelegate* delegate_ = nullptr;
    std::unique_ptr<VMXTooltipView> tooltipView_;
    std::array<std::shared_ptr<VMXToggleButton>, kPointCount> labels_;
    std::shared_ptr<CAShapeLayer> valueCircle_;
    Values times_{}, levels_{};
    Values minTimes_{}, maxTimes_{};
    Values minLevels_{}, maxLevels_{};
};

}  // namespace vx
