// Setters of what a view draws or places: store the new value and mark the view, so that a kept drawing
// is made again; a value equal to the one held changes nothing and costs no drawing.
//
//   void FooView::setLineColor(const UIColor& c) { changeAndRedraw(*this, lineColor_, c); }
//   void FooView::setInset(double i) { changeAndRelayout(*this, inset_, i); }   // layoutSubviews places it
//
// Each answers whether the value changed, for a setter with more to do then.
#pragma once

#include <utility>

#include "platform/uikit/UIView.h"

namespace vx {

template <class T, class V>
bool storeIfChanged(T& field, V&& value) {
    if (field == value) return false;
    field = std::forward<V>(value);
    return true;
}

template <class T, class V>
bool changeAndRedraw(UIView& view, T& field, V&& value) {
    if (!storeIfChanged(field, std::forward<V>(value))) return false;
    view.setNeedsDisplay();
    return true;
}

template <class T, class V>
bool changeAndRelayout(UIView& view, T& field, V&& value) {
    if (!storeIfChanged(field, std::forward<V>(value))) return false;
    view.setNeedsLayout();
    return true;
}

}  // namespace vx
