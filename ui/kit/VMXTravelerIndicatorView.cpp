/*
 * Keeps one on/off flag per value and paints a filled cell for each flag that is on, asking the
 * data source where each cell lies. setNumMaxInputs and setFlag, which is behind addInput and
 * removeInput, ask for a redraw only when a flag actually changes.
 */
#include "ui/kit/VMXTravelerIndicatorView.h"

#include "platform/graphics/ImageContext.h"
#include "ui/kit/ChangeMarksView.h"

namespace vx {

VMXTravelerIndicatorView::VMXTravelerIndicatorView(const CGRect& frame) : UIView(frame) {}

UIColor VMXTravelerIndicatorView::cellColor() {
    return UIColor::colorWithRed(10 / 255.0, 179 / 255.0, 199 / 255.0, 1);
}

void VMXTravelerIndicatorView::setNumMaxInputs(int n) {
    // A negative count becomes 0, so every later index is rejected by setFlag.
    if (n < 0) n = 0;
    // An equal count keeps the current marks; for example, going from 128 to 129 clears every lit
    // cell.
    if (n == numMaxInputs()) return;
    inputs_.assign(static_cast<size_t>(n), false);
    setNeedsDisplay();
}

void VMXTravelerIndicatorView::setInputs(std::vector<bool> inputs) {
    changeAndRedraw(*this, inputs_, std::move(inputs));
}

void VMXTravelerIndicatorView::setFlag(int value, bool on) {
    // A value equal to numMaxInputs is already out of range, and setting a flag to the state it
    // has returns without a redraw.
    if (value < 0 || value >= numMaxInputs() || inputs_[static_cast<size_t>(value)] == on) return;
    inputs_[static_cast<size_t>(value)] = on;
    setNeedsDisplay();
}

void VMXTravelerIndicatorView::addInput(int value) { setFlag(value, true); }
void VMXTravelerIndicatorView::removeInput(int value) { setFlag(value, false); }

void VMXTravelerIndicatorView::drawRect(const CGRect& rect) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    CGContextClearRect(c, rect);
    // Without a data source the cell positions are unknown, so the view stays cleared.
    if (!dataSource_) return;
    CGContextSetFillColorWithColor(c, cellColor());
    // Every lit cell is filled, whatever part of the view `rect` covers.
    for (int v = 0; v < numMaxInputs(); ++v)
        if (inputs_[static_cast<size_t>(v)]) CGContextFillRect(c, dataSource_->rectForValue(v));
}

}  // namespace vx
