#include "tests/ivelmorantix/crawl/TouchTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UICollectionViewCell.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIWindow.h"
#include "ui/extras/game/paddleControl.h"
#include "ui/keyboard/VortaControlView.h"
#include "ui/kit/TIControl.h"
#include "ui/kit/VMXMultiDragView.h"
#include "ui/kit/VMXSwipeSliderMediator.h"
#include "ui/kit/VMXValueControl.h"
#include "ui/main/browser/CardBoxView.h"
#include "ui/shared/VMXJoyStick.h"
#include "ui/waveseq/editor/controlHandle.h"
#include "ui/waveseq/step/stepRangeSlider.h"

namespace vx::test {

CGRect windowFrameOf(const UIView* view) { return view->convertRectToView(view->bounds(), nullptr); }

CGRect visibleFrameOf(const UIView* view) {
    CGRect visible = windowFrameOf(view);
    for (const UIView* v = view; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() < 0.01) return CGRectZero;
        if (v->clipsToBounds() || !v->superview()) visible = CGRectIntersection(visible, windowFrameOf(v));
    }
    return CGRectIsNull(visible) || CGRectIsEmpty(visible) ? CGRectZero : visible;
}

UIViewController* controllerOf(const UIView* view) {
    for (const UIView* v = view; v; v = v->superview())
        if (v->viewController()) return v->viewController();
    return nullptr;
}

std::string titleOf(const UIView* view) {
    if (auto* button = dynamic_cast<const UIButton*>(view)) return button->currentTitle();
    if (auto* label = dynamic_cast<const UILabel*>(view)) return label->text();
    if (auto* cell = dynamic_cast<const UITableViewCell*>(view))
        return cell->textLabel() ? cell->textLabel()->text() : std::string();
    // A view of our own: the first text among its subviews.
    for (const auto& sub : view->subviews()) {
        if (sub->isHidden()) continue;
        if (auto* label = dynamic_cast<const UILabel*>(sub.get()))
            if (!label->text().empty()) return label->text();
    }
    return {};
}

namespace {

// Classes that only show things: a touch on one of them is a touch on what lies under or around it.
bool showsOnly(const UIView* view) {
    const std::type_info& t = typeid(*view);
    return t == typeid(UIView) || t == typeid(UILabel) || t == typeid(UIImageView) ||
           dynamic_cast<const UIScrollView*>(view) != nullptr ||
           dynamic_cast<const UIWindow*>(view) != nullptr;
}

bool dragsValue(const UIView* view, TargetKind kind) {
    return kind == TargetKind::TouchView || dynamic_cast<const VMXValueControl*>(view) ||
           dynamic_cast<const VMXJoyStick*>(view) || dynamic_cast<const TIControl*>(view) ||
           dynamic_cast<const VMXMultiDragView*>(view) || dynamic_cast<const VortaControlView*>(view) ||
           dynamic_cast<const VMXSwipeSliderMediator*>(view) || dynamic_cast<const controlHandle*>(view) ||
           dynamic_cast<const paddleControl*>(view) || dynamic_cast<const CardBoxView*>(view);
}

// A scroll view's pans scroll it (or swipe a row open): they move what is shown, they act on nothing.
bool scrolls(const UIGestureRecognizer* g) {
    return dynamic_cast<const UIPanGestureRecognizer*>(g) && dynamic_cast<const UIScrollView*>(g->view());
}

// Whether the list a cell lies in lets a touch select it.
bool selectable(const UIView* cell) {
    for (const UIView* v = cell->superview(); v; v = v->superview()) {
        if (auto* table = dynamic_cast<const UITableView*>(v)) return table->allowsSelection();
        if (auto* grid = dynamic_cast<const UICollectionView*>(v)) return grid->allowsSelection();
    }
    return true;
}

// A control that only holds controls (no action of its own, controls inside): a touch beside those
// touches nothing.
bool holdsControlsOnly(const UIControl* control) {
    if (control->allControlEvents() != 0) return false;
    std::vector<const UIView*> stack{control};
    while (!stack.empty()) {
        const UIView* v = stack.back();
        stack.pop_back();
        for (const auto& sub : v->subviews()) {
            if (dynamic_cast<const UIControl*>(sub.get())) return true;
            stack.push_back(sub.get());
        }
    }
    return false;
}

bool acts(const UIGestureRecognizer* g) {
    return g->isEnabled() && !scrolls(g) &&
           (dynamic_cast<const UITapGestureRecognizer*>(g) ||
            dynamic_cast<const UILongPressGestureRecognizer*>(g) ||
            dynamic_cast<const UIPanGestureRecognizer*>(g) ||
            dynamic_cast<const UIPinchGestureRecognizer*>(g));
}

// What a touch that lands on `hit` acts on; nullptr for nothing but the views that only show.
UIView* ownerOf(UIView* hit, TargetKind* kind, bool* longPress) {
    UIView* gestureOwner = nullptr;
    *longPress = false;
    for (UIView* v = hit; v; v = v->superview()) {
        for (const auto& g : v->gestureRecognizers()) {
            if (!acts(g.get())) continue;
            if (!gestureOwner) gestureOwner = v;
            if (dynamic_cast<const UILongPressGestureRecognizer*>(g.get())) *longPress = true;
        }
        if (auto* control = dynamic_cast<UIControl*>(v)) {
            *kind = TargetKind::Control;
            return control->isEnabled() && !holdsControlsOnly(control) ? control : nullptr;
        }
        if (auto* cell = dynamic_cast<UITableViewCell*>(v)) {
            // A row that carries a control (a switch, a slider, a field) is that control's label.
            if (dynamic_cast<UIControl*>(cell->accessoryView().get())) return nullptr;
            // A row that does not light up under a finger shows a value; it is no button.
            if (!selectable(cell) || cell->selectionStyle() == UITableViewCellSelectionStyleNone) continue;
            *kind = TargetKind::Row;
            return v;
        }
        if (dynamic_cast<UICollectionViewCell*>(v) && selectable(v)) {
            *kind = TargetKind::Row;
            return v;
        }
    }
    if (gestureOwner) {
        *kind = TargetKind::Gesture;
        return gestureOwner;
    }
    if (showsOnly(hit)) return nullptr;
    *kind = TargetKind::TouchView;
    return hit;
}

bool mayAct(const UIView* view) {
    if (dynamic_cast<const UIControl*>(view) || dynamic_cast<const UITableViewCell*>(view) ||
        dynamic_cast<const UICollectionViewCell*>(view))
        return true;
    for (const auto& g : view->gestureRecognizers())
        if (acts(g.get())) return true;
    return !showsOnly(view);
}

// The points a touch may use on a view: the centre of what shows of it, or the centres of its parts.
std::vector<CGPoint> touchPointsOf(UIView* view, const CGRect& visible) {
    if (auto* segments = dynamic_cast<UISegmentedControl*>(view)) {
        // Its enabled segments; none when the one enabled segment is the one chosen (there is no choice).
        std::vector<CGPoint> points;
        const CGRect b = segments->bounds();
        double x = b.origin.x;
        int enabled = 0;
        for (int i = 0; i < segments->numberOfSegments(); ++i) {
            double w = segments->widthForSegmentAtIndex(i);
            if (w <= 0) w = b.size.width / std::max(1, segments->numberOfSegments());
            if (segments->isEnabledForSegmentAtIndex(i)) {
                ++enabled;
                points.push_back(segments->convertPointToView({x + w / 2, CGRectGetMidY(b)}, nullptr));
            } else {
                points.push_back({-1, -1});  // keeps the others' numbers
            }
            x += w;
        }
        if (enabled == 1 && segments->selectedSegmentIndex() >= 0 &&
            segments->isEnabledForSegmentAtIndex(segments->selectedSegmentIndex()))
            return {};
        return points;
    }
    if (auto* editor = dynamic_cast<VMXMultiDragView*>(view)) {
        std::vector<CGPoint> points;
        for (int i = 0; i < editor->targetCount(); ++i)
            points.push_back(editor->convertPointToView(editor->getLocation(i), nullptr));
        return points;
    }
    if (auto* range = dynamic_cast<stepRangeSlider*>(view)) {
        // It takes a touch on its knob only.
        const CGRect knob = range->sliderView()->frame();
        return {range->convertPointToView({CGRectGetMidX(knob), CGRectGetMidY(knob)}, nullptr)};
    }
    return {CGPointMake(CGRectGetMidX(visible), CGRectGetMidY(visible))};
}

std::optional<NSIndexPath> rowOf(const UIView* cell) {
    for (const UIView* v = cell->superview(); v; v = v->superview()) {
        if (auto* table = dynamic_cast<const UITableView*>(v))
            if (auto* c = dynamic_cast<const UITableViewCell*>(cell)) return table->indexPathForCell(c);
        if (auto* grid = dynamic_cast<const UICollectionView*>(v))
            if (auto* c = dynamic_cast<const UICollectionViewCell*>(cell)) return grid->indexPathForCell(c);
    }
    return std::nullopt;
}

struct Shown {
    UIView* view;
    CGRect visible;  // window points
};

// The views that may take a touch, with the part of each that shows: inside every clipping superview.
void collect(UIView* view, CGRect clip, std::vector<Shown>& out) {
    if (view->isHidden() || view->alpha() < 0.01 || !view->isUserInteractionEnabled()) return;
    const CGRect frame = windowFrameOf(view);
    CGRect visible = CGRectIntersection(frame, clip);
    if (CGRectIsNull(visible)) visible = CGRectZero;
    out.push_back({view, visible});
    const CGRect inner = view->clipsToBounds() ? visible : clip;
    if (CGRectIsEmpty(inner)) return;
    for (const auto& sub : view->subviews()) collect(sub.get(), inner, out);
}

std::string frameText(const CGRect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.origin.x, r.origin.y, r.size.width,
                  r.size.height);
    return text;
}

}  // namespace

std::vector<TouchTarget> findTouchTargets(UIWindow* window, const std::set<std::string>& passive) {
    window->layoutIfNeeded();
    // While something is presented only its container takes touches (it turns the others into a tap
    // outside); its pass-through views keep theirs.
    UIView* top = window;
    if (UIViewController* shown = window->presentations().topmost())
        if (UIView* container = window->presentations().containerOf(shown)) top = container;
    std::vector<Shown> views;
    collect(top, window->bounds(), views);
    if (top != window)
        if (auto* pop = window->presentations().topmost()->popoverPresentationController())
            for (const auto& pass : pop->passthroughViews())
                collect(pass.get(), visibleFrameOf(pass.get()), views);

    std::vector<TouchTarget> targets;
    std::set<std::pair<UIView*, int>> seen;
    for (const auto& [view, visible] : views) {
        // Only a view that may act is looked for: a view that only shows acts through one that does.
        if (CGRectIsEmpty(visible) || !mayAct(view)) continue;
        const std::vector<CGPoint> points = touchPointsOf(view, visible);
        for (size_t i = 0; i < points.size(); ++i) {
            const CGPoint p = points[i];
            if (!CGRectContainsPoint(window->bounds(), p)) continue;
            UIView* hit = window->hitTest(p, nullptr);
            // The container of a presentation itself: a tap there closes it (or does nothing).
            if (!hit || (top != window && hit == top)) continue;
            TouchTarget t;
            t.owner = ownerOf(hit, &t.kind, &t.longPress);
            if (!t.owner || (t.kind == TargetKind::TouchView && passive.count(classNameOf(t.owner))))
                continue;
            // One target for each part of a view that has parts, else one per owner.
            const int part = points.size() > 1 && hit == view ? int(i) : -1;
            if (!seen.insert({t.owner, part}).second) continue;
            t.point = p;
            t.drags = dragsValue(t.owner, t.kind);
            const std::string title = titleOf(t.owner);
            const CGRect frame = windowFrameOf(t.owner);
            const std::string partText = part >= 0 ? " part " + std::to_string(part) : "";
            t.name = classNameOf(t.owner) + (title.empty() ? "" : " '" + title + "'") + " " +
                     frameText(frame) + partText;
            t.controller = controllerOf(t.owner);
            // A row is known by its index in its list (its cell and frame change as the list scrolls).
            std::string place = frameText(frame);
            if (t.kind == TargetKind::Row) {
                if (std::optional<NSIndexPath> row = rowOf(t.owner))
                    place = "#" + std::to_string(row->section()) + "." + std::to_string(row->row());
                t.name += " " + place;
            }
            t.identity = classNameOf(t.controller) + ":" + classNameOf(t.owner) + place + partText;
            targets.push_back(std::move(t));
        }
    }
    return targets;
}

}  // namespace vx::test
