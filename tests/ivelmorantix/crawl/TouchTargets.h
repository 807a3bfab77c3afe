// What a user can touch on the screen shown now, found by walking the window's views: each control, each
// table or collection row, each view whose gesture recognizers act on a touch, and each view of a class of
// its own that may take touches, with the window point at which a touch reaches it (the centre of its
// visible part, or the points of its parts: a segmented control's segments, an editor's points).
// While a presentation shows, only what it shows (and its pass-through views) can be touched.
//
//   for (const TouchTarget& t : findTouchTargets(window))
//       stage.tap(t.point);                       // t.name: "VMXToggleButton 'MIX' (12,40 84x32)"
#pragma once

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/foundation/TypeName.h"
#include "platform/graphics/Geometry.h"

class UIView;
class UIViewController;
class UIWindow;

namespace vx::test {

enum class TargetKind {
    Control,    // a UIControl
    Row,        // a table or collection cell
    Gesture,    // a view whose tap, press, pan or pinch recognizer sees the touch
    TouchView,  // a view of a class of its own; whether it takes the touch shows when it is touched
};

struct TouchTarget {
    UIView* owner = nullptr;                 // the view the touch acts on
    UIViewController* controller = nullptr;  // the nearest controller whose view holds it
    CGPoint point{};                         // window points
    TargetKind kind = TargetKind::Control;
    bool longPress = false;  // a long-press recognizer sees the touch
    bool drags = false;      // a value moved by dragging: sliders, knobs, pads, editor points
    std::string name;        // class, title and window frame, for people
    std::string identity;    // the same target after the screen was made again: controller, class, place
};

// `passive`: classes (short names) known to pass every touch on, which are no targets.
std::vector<TouchTarget> findTouchTargets(UIWindow* window, const std::set<std::string>& passive = {});

// The class of an object without namespaces ("VMXToggleButton").
template <typename T>
std::string classNameOf(const T* object) {
    return object ? shortTypeName(typeid(*object)) : std::string("null");
}

// The window frame of a view (the bounding box of its bounds).
CGRect windowFrameOf(const UIView* view);
// The part of a view a user sees: inside the window and every clipping superview; empty when hidden.
CGRect visibleFrameOf(const UIView* view);
// The controller whose view holds `view` (its own or a superview's).
UIViewController* controllerOf(const UIView* view);
// The title a person reads on a view: a button's, a label's, a cell's first label, a segment's.
std::string titleOf(const UIView* view);

}  // namespace vx::test
