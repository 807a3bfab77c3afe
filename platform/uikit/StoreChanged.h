// Stores a new value of a property that views and layers draw; true when it differs from the value held.
// Setting the value a view already has (a timer that sets its colours every tick) asks for no drawing:
//
//   void UIThing::setTint(const UIColor& c) { if (storeChanged(tint_, c)) setNeedsDisplay(); }
#pragma once

template <class T>
bool storeChanged(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
