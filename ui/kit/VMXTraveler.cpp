/*
 * Draws a range control with two ends, `lowerValue_` and `upperValue_`, across cells from
 * `minValue_` upward; `resolution_` sets the cell width. A track sits at the back, then a lit bar
 * between the ends, an indicator over the whole range that draws from this control as its data
 * source, and two round handles on the bar's edges. `placeRange` recomputes the frames from
 * `valueFrame` after any change to the values, floor, resolution or insets. The touch helpers
 * choose the end at touch-down, then store the tracked value into that end within limits that keep
 * the ends from crossing.
 */
#include "ui/kit/VMXTraveler.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ui/kit/HandleTrack.h"

namespace vx {

VMXTraveler::VMXTraveler(const CGRect& frame) : VMXValueControl(frame) {
    backgroundView = std::make_shared<UIView>(backgroundFrame());
    // The lit bar spans the current range; the indicator below spans the whole range from
    // `minValue_` to `maxValue()`.
    lightView = std::make_shared<UIView>(valueFrame(lowerValue_, upperValue_));
    for (const auto& v : {backgroundView, lightView}) {
        v->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        v->setUserInteractionEnabled(false);
        addSubview(v);
    }
    indicatorView = std::make_shared<VMXTravelerIndicatorView>(valueFrame(minValue_, maxValue()));
    // One more input than cells, matching `setResolution`.
    indicatorView->setNumMaxInputs(resolution_ + 1);
    indicatorView->setDataSource(this);
    indicatorView->setBackgroundColor(UIColor::clearColor());
    indicatorView->setOpaque(false);
    indicatorView->setUserInteractionEnabled(false);
    addSubview(indicatorView);
    // The handles are added last so they sit above the bar; `placeRange` positions them.
    upperHandle = std::make_shared<UIView>(CGRectMake(0, 0, handleSize_.width, handleSize_.height));
    lowerHandle = std::make_shared<UIView>(CGRectMake(0, 0, handleSize_.width, handleSize_.height));
    for (const auto& h : {upperHandle, lowerHandle}) {
        h->layer()->setCornerRadius(handleSize_.width / 2);
        h->setUserInteractionEnabled(false);
        addSubview(h);
    }
    placeRange();
}

// The indicator holds this control as a plain data-source pointer, so it is cleared before this
// control goes away.
VMXTraveler::~VMXTraveler() { indicatorView->setDataSource(nullptr); }

void VMXTraveler::setLowerValue(int v, bool animated) { storeEnd(lowerValue_, v, animated); }
void VMXTraveler::setUpperValue(int v, bool animated) { storeEnd(upperValue_, v, animated); }

// The value is stored without clamping. With animation, the text changes at once while the bar and
// handles slide.
void VMXTraveler::storeEnd(int& end, int v, bool animated) {
    end = v;
    if (!animated) {
        placeRange();
        refreshText();
        return;
    }
    refreshText();
    UIView::animateWithDurationAnimations(kValueAnimationDuration, [this] { placeRange(); });
}

void VMXTraveler::setMinValue(int v) {
    if (v == minValue_) return;
    minValue_ = v;
    placeRange();
    indicatorView->setNeedsDisplay();  // the cells moved
}

// A change in cell count changes both the cell width and the indicator's input count.
void VMXTraveler::setResolution(int r) {
    if (r == resolution_) return;
    resolution_ = r;
    indicatorView->setNumMaxInputs(r + 1);
    placeRange();
    indicatorView->setNeedsDisplay();
}

void VMXTraveler::setSliderInsets(const UIEdgeInsets& insets) {
    // The handle width is added before comparing, so insets that end up equal cause no relayout.
    const UIEdgeInsets withHandle = sliderInsetsWithHandle(insets, handleSize_.width);
    if (withHandle == sliderInsets_) return;
    sliderInsets_ = withHandle;
    placeTrack();
    placeRange();
    indicatorView->setNeedsDisplay();
}

void VMXTraveler::setSliderColor(const UIColor& c) {
    lightView->setBackgroundColor(c);
    upperHandle->setBackgroundColor(c);
    lowerHandle->setBackgroundColor(c);
}

// The label is made once and keeps its right margin when the control resizes. Every call refreshes
// its text.
UILabel* VMXTraveler::valueLabel() {
    if (!upperLabel)
        upperLabel =
            addValueLabel(valueInsets_, NSTextAlignmentRight, "127", UIViewAutoresizingFlexibleLeftMargin);
    refreshText();
    return upperLabel.get();
}

void VMXTraveler::setFormatter(VMXKnobValueFormatterRef f) {
    formatter_ = std::move(f);
    refreshText();
}

std::string VMXTraveler::valueText() const {
    if (formatter_)
        return formatter_->getValueDisplay(lowerValue_) + " - " + formatter_->getValueDisplay(upperValue_);
    // Example: 10 and 40 give "10 - 40"; two ints and the separator always fit in 32 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%d - %d", lowerValue_, upperValue_);
    return text;
}

void VMXTraveler::refreshText() {
    if (upperLabel) upperLabel->setText(valueText());
}

// One value's cell in the indicator's coordinates.
CGRect VMXTraveler::rectForValue(int value) {
    return convertRectToView(valueFrame(value, value), indicatorView.get());
}

CGRect VMXTraveler::valueRect() const { return UIEdgeInsetsInsetRect(bounds(), sliderInsets_); }

CGRect VMXTraveler::backgroundFrame() const { return trackAroundValueRange(valueRect(), handleSize_.width); }

// Offsets are computed in 64 bits so subtracting `minValue_` cannot overflow. The `+1` makes the
// span cover b's whole cell. Example: origin 10, width 254, resolution 127, floor 0, a = b = 10
// gives 30 to 32.
std::pair<float, float> VMXTraveler::valuePoints(int a, int b) const {
    const CGRect r = valueRect();
    // A resolution of 0 or less counts as 1, which avoids a division by zero.
    const float res = static_cast<float>(resolution_ > 0 ? resolution_ : 1);
    const float w = static_cast<float>(r.size.width);
    const float from = static_cast<float>(static_cast<int64_t>(a) - minValue_) / res * w;
    const float to = static_cast<float>(static_cast<int64_t>(b) - minValue_ + 1) / res * w;
    const float left = static_cast<float>(r.origin.x) + from;
    return {left, left + (to - from)};
}

CGRect VMXTraveler::valueFrame(int a, int b) const {
    const CGRect r = valueRect();
    const auto [left, right] = valuePoints(a, b);
    double x = left, width = static_cast<double>(right) - left;
    // Example: a one-point cell at 20 to 21 becomes x = 19.5, width 2.
    if (!(width >= 2)) {  // too narrow (or reversed): 2 points on the same middle
        x = x + width / 2 - 1;
        width = 2;
    }
    return CGRectMake(x, r.origin.y, width, r.size.height);
}

// Gives the centre of cell m inside the value area, with a 2 pt margin on each side: left + 2 + (m
// + 0.5) * span / resolution.
float VMXTraveler::valuePoint(int m) const {
    const CGRect b = bounds();
    const float res = static_cast<float>(resolution_ > 0 ? resolution_ : 1);
    const float span = static_cast<float>(b.size.width - 4 - sliderInsets_.left - sliderInsets_.right);
    return static_cast<float>(b.origin.x + 2 + sliderInsets_.left) +
           (static_cast<float>(m) + 0.5f) * span / res;
}

// Centres a handle on `centreX` and on the bar's vertical middle.
CGRect VMXTraveler::handleFrame(double centreX, const CGRect& bar) const {
    const double centreY = bar.origin.y + bar.size.height / 2;
    return CGRectMake(centreX - handleSize_.width / 2, centreY - handleSize_.height / 2, handleSize_.width,
                      handleSize_.height);
}

void VMXTraveler::placeTrack() { backgroundView->setFrame(backgroundFrame()); }

void VMXTraveler::placeRange() {
    const CGRect bar = valueFrame(lowerValue_, upperValue_);
    lightView->setFrame(bar);
    indicatorView->setFrame(valueFrame(minValue_, maxValue()));
    // The lower handle sits on the bar's left edge and the upper one on its right edge.
    lowerHandle->setFrame(handleFrame(bar.origin.x, bar));
    upperHandle->setFrame(handleFrame(bar.origin.x + bar.size.width, bar));
}

void VMXTraveler::touchDownAt(CGPoint p) {
    // Floor, not truncation, so (-3 + 0) / 2 gives -2.
    const int m = static_cast<int>(std::floor((static_cast<double>(lowerValue_) + upperValue_) / 2));
    // A touch left of the middle cell's centre edits the lower end; anything else edits the upper
    // end.
    isLowerEdit_ = p.x < valuePoint(m);
    fValue = static_cast<float>(currentValue());
}

void VMXTraveler::storeTrackedValue(int value) {
    if (isLowerEdit_)
        setLowerValue(value);
    else
        setUpperValue(value);
}

// The lower end may move between the floor and the upper end, and the upper end between the lower
// end and `maxValue()`, so the ends never cross.
void VMXTraveler::trackedValueLimits(int& lo, int& hi) const {
    if (isLowerEdit_) {
        lo = minValue_;
        hi = upperValue_;
    } else {
        lo = lowerValue_;
        hi = maxValue();
    }
}

}  // namespace vx
