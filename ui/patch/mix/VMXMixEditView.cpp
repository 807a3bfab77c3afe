/*
 * Shows five draggable point markers joined by a stroked line, on top of VMXMultiDragView. Points
 * are stored as integers in xs_ and ys_ and mapped to view coordinates by screenX and screenY;
 * setX and setY redraw the line, while updateUI also moves the markers and their drag locations.
 * Dragging runs through the base class hooks: getPointValue reads a point, clipPointValue bounds a
 * proposed value, setPointValue stores it and tells the delegate, and setTargetIndex selects a
 * point. Mode 1 draws every point on the vertical middle and keeps its Y; mode 2 uses both axes;
 * other modes draw nothing. A second set of dots shows live positions through refreshPoints.
 */
#include "ui/patch/mix/VMXMixEditView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/uikit/CAAnimation.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {
// The markers brought to the front before the selected one: 0 ends above the other unselected ones.
constexpr int kStackOrder[VMXMixEditView::kPointCount] = {4, 3, 2, 1, 0};

UIColor dotColor() { return UIColor::colorWithRed(63 / 255.0, 215 / 255.0, 170 / 255.0, 0.7); }

// Value is measured from zero and truncated to whole points: with length 200, value 50 and span
// 100 it lands at kMargin + 100.
double scaled(double length, int value, int span) {
    // A range of nothing puts everything on the near edge.
    return span == 0 ? VMXMixEditView::kMargin : std::trunc(VMXMixEditView::kMargin + length * value / span);
}
}  // namespace

VMXMixEditView::VMXMixEditView() : VMXMultiDragView() { initialize(); }

VMXMixEditView::VMXMixEditView(const CGRect& frame) : VMXMultiDragView(frame) { initialize(); }

VMXMixEditView::~VMXMixEditView() = default;

void VMXMixEditView::initialize() {
    // Five drag targets exist from the start, even though mode_ starts at 0.
    setTargetCount(kPointCount);
    mode_ = 0;
    // -1 means no point is selected.
    point_ = -1;
    xs_.fill(0);
    ys_.fill(0);
    minX_ = minY_ = 0;
    maxX_ = maxY_ = 100;
    loopMode_ = 0;
    isDrawZeroLine_ = false;
    setBackgroundColor(VMXUIFactory::buttonBackgroundColor());
    for (int p = 0; p < kPointCount; ++p) {
        markers_[size_t(p)] = VMXUIFactory::generateTinyEnvelopeButtonAt(
            CGRectMake(0, 0, kMarkerSize, kMarkerSize), std::to_string(p));
        markers_[size_t(p)]->setUserInteractionEnabled(false);  // the editor takes the touches
        addSubview(markers_[size_t(p)]);
    }
    pathLayer_ = CAShapeLayer::layer();
    layer()->addSublayer(pathLayer_);
}

// ---- values ----

void VMXMixEditView::setMode(int mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // Only modes 0, 1 and 2 change the target count; other values leave it as it is.
    if (mode == 0) setTargetCount(0);
    if (mode == 1 || mode == 2) setTargetCount(kPointCount);
}

void VMXMixEditView::setX(int point, int value, bool animated) {
    // An invalid point or an unchanged value skips the redraw and the animation; markers move only
    // in updateUI.
    if (!valid(point) || xs_[size_t(point)] == value) return;
    xs_[size_t(point)] = value;
    updatePath();
    if (animated) animatePath();
}

void VMXMixEditView::setY(int point, int value, bool animated) {
    if (!valid(point) || ys_[size_t(point)] == value) return;
    ys_[size_t(point)] = value;
    updatePath();
    if (animated) animatePath();
}

int VMXMixEditView::getX(int point) const { return valid(point) ? xs_[size_t(point)] : 0; }

int VMXMixEditView::getY(int point) const { return valid(point) ? ys_[size_t(point)] : 0; }

void VMXMixEditView::setIsDrawZeroLine(bool draw) {
    if (draw == isDrawZeroLine_) return;
    isDrawZeroLine_ = draw;
    updatePath();
}

VMXToggleButton* VMXMixEditView::marker(int point) const {
    return valid(point) ? markers_[size_t(point)].get() : nullptr;
}

void VMXMixEditView::setPoint(int point) {
    point_ = point;
    // Lights only the chosen marker; -1 or an out-of-range index lights none.
    for (int p = 0; p < kPointCount; ++p) markers_[size_t(p)]->setIsOn(p == point, false);
    // The unselected markers are raised in the order 4 to 0, so lower indexes end above higher
    // ones, and then the selected marker goes above all of them.
    for (int p : kStackOrder)
        if (p != point) bringSubviewToFront(markers_[size_t(p)].get());
    if (valid(point)) bringSubviewToFront(markers_[size_t(point)].get());
    // setPriorityFirst receives the raw index, including -1.
    setPriorityFirst(point);
}

// ---- geometry and drawing ----

double VMXMixEditView::screenX(int x) const {
    // For example, width 108 with a margin of 4 gives length 100, so x 25 in the range 0 to 100
    // lands at 29.
    return scaled(bounds().size.width - 2 * kMargin, x, maxX_ - minX_);
}

double VMXMixEditView::screenY(int y) const {
    const int span = maxY_ - minY_;
    // Mode 1 pins every point to the middle of the span: span 100 gives 50. Screen Y grows
    // downward, so a stored y of 0 is at the top.
    return scaled(bounds().size.height - 2 * kMargin, mode_ == 1 ? span / 2 : y, span);
}

CGPoint VMXMixEditView::screenPoint(int x, int y) const { return CGPointMake(screenX(x), screenY(y)); }

void VMXMixEditView::updatePath() {
    pathLayer_->setLineWidth(2);
    pathLayer_->setStrokeColor(VMXUIFactory::activeColor());
    pathLayer_->setFillColor(UIColor::clearColor());
    UIBezierPath path;
    // Other modes set an empty path, which clears the drawn line.
    if (mode_ == 1 || mode_ == 2) {
        path.moveToPoint(screenPoint(xs_[0], ys_[0]));
        for (int p = 1; p < kPointCount; ++p)
            path.addLineToPoint(screenPoint(xs_[size_t(p)], ys_[size_t(p)]));
    }
    pathLayer_->setPath(path);
}

void VMXMixEditView::animatePath() {
    // Running strokeEnd from 0 to 1 redraws the line from the first point to the last.
    auto animation = CABasicAnimation::animationWithKeyPath("strokeEnd");
    animation->setDuration(kPathAnimationDuration);
    animation->setFromValue(0.0);
    animation->setToValue(1.0);
    pathLayer_->addAnimation(animation, "strokeEnd");
}

void VMXMixEditView::updateUI() {
    const bool drawn = mode_ == 1 || mode_ == 2;
    for (int p = 0; p < kPointCount; ++p) {
        VMXToggleButton* m = markers_[size_t(p)].get();
        m->setHidden(!drawn);
        if (!drawn) continue;
        const CGPoint c = screenPoint(xs_[size_t(p)], ys_[size_t(p)]);
        m->setFrame(CGRectMake(c.x - kMarkerSize / 2, c.y - kMarkerSize / 2, kMarkerSize, kMarkerSize));
        // The drag base class gets the same centre as the marker.
        setLocation(p, c);
    }
    updatePath();
}

void VMXMixEditView::layoutSubviews() {
    // A new size moves every point: the markers, the drag locations and the path follow.
    if (CGSizeEqualToSize(bounds().size, laidOutSize_)) return;
    laidOutSize_ = bounds().size;
    updateUI();
}

// ---- live positions ----

void VMXMixEditView::setNumberOfAnimationPoints(int n) {
    // Old dots are removed on every call; n of zero or less leaves none.
    for (const auto& dot : points_) dot->removeFromSuperview();
    points_.clear();
    for (int i = 0; i < std::max(n, 0); ++i) {
        auto dot = std::make_shared<UIView>(CGRectMake(0, 0, kDotSize, kDotSize));
        dot->setBackgroundColor(dotColor());
        dot->setHidden(true);
        dot->setUserInteractionEnabled(false);
        addSubview(dot);
        points_.push_back(dot);
    }
}

void VMXMixEditView::refreshPoints(const std::vector<Position>& positions) {
    const bool drawn = mode_ == 1 || mode_ == 2;
    for (size_t i = 0; i < points_.size(); ++i) {
        UIView* dot = points_[i].get();
        // Dots beyond the given positions, or all dots in a mode that draws nothing, are hidden;
        // positions beyond the dot count are ignored.
        if (!drawn || i >= positions.size()) {
            dot->setHidden(true);
            continue;
        }
        const CGPoint c = screenPoint(positions[i].first, positions[i].second);
        dot->setFrame(CGRectMake(c.x - kDotSize / 2, c.y - kDotSize / 2, kDotSize, kDotSize));
        dot->setHidden(false);
    }
}

// ---- dragging ----

UIView* VMXMixEditView::hitTest(CGPoint point, UIEvent* event) {
    UIView* hit = VMXMultiDragView::hitTest(point, event);
    if (hit) return hit;
    // Once a point has been picked, a touch anywhere on the field drags it.
    const bool armed = targetCount() > 0 && targetIndex() >= 0 && targetIndex() < targetCount();
    return armed && UIView::hitTest(point, event) == this ? this : nullptr;
}

void VMXMixEditView::setTargetIndex(int point) {
    VMXMultiDragView::setTargetIndex(point);
    // Only modes 1 and 2 show a selection; other modes pass -1 to setPoint while the base class
    // keeps the index.
    setPoint(mode_ == 1 || mode_ == 2 ? point : -1);
    if (auto* d = delegate_.get()) d->pointChanged(this);
}

IntPair VMXMixEditView::getPointValue(int point) {
    // With maxY_ 100, a stored y of 30 reads as 70.
    return {getX(point), maxY_ - getY(point)};  // a finger moving up raises the second value
}

FloatPair VMXMixEditView::clipPointValue(int point, FloatPair proposed) {
    // Taking max(minX_, maxX_) keeps the upper bound at or above the lower one, as std::clamp
    // requires.
    const float x = std::clamp(proposed.first, float(minX_), float(std::max(minX_, maxX_)));
    // Mode 1 draws no Y: the point keeps it.
    const float second = mode_ == 1
                             ? float(maxY_ - getY(point))
                             : std::clamp(proposed.second, float(minY_), float(std::max(minY_, maxY_)));
    return {x, second};
}

void VMXMixEditView::setPointValue(int point, IntPair value) {
    // Ignored while there are no drag targets.
    if (!valid(point) || targetCount() == 0) return;
    xs_[size_t(point)] = value.first;
    // The stored value is flipped back, so 70 becomes y 30 when maxY_ is 100; mode 1 keeps the
    // point's Y.
    if (mode_ != 1) ys_[size_t(point)] = maxY_ - value.second;
    updatePath();
    if (auto* d = delegate_.get()) d->positionChanged(this, point);
}

}  // namespace vx
