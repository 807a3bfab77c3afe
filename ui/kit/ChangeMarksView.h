// Setters of what a view draws or places: store the new value and mark the view, so that a kept drawing
// is made again; a value equal to the one held changes nothing and costs no drawing.
//
//   void FooView::setLineColor(const UIColor& c) { changeAndRedraw(*this, lineColor_, c); }
//   void FooView::setInset(double i) { changeAndRelayout(*this, inset_, i); }   // layoutSubviews places it
//
// Each answers whether the value changed, for a setter with more to do then.
#pragma once

#include "platform/uikit/StoreChanged.h"
#include "platform/uikit/UIView.h"

namespace vx {

template <class T>
bool changeAndRedraw(UIView& view, T& field, const T& value) {
    if (!storeChanged(field, value)) return false;
    view.setNeedsDisplay();
    return true;
}

template <class T>
bool changeAndRelayout(UIView& view, T& field, const T& value) {
    if (!storeChanged(field, value)) return false;
    view.setNeedsLayout();
    return true;
}

}  // namespace vx
