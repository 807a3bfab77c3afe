/*
 * Implements the view tree on top of CALayer: each view owns one layer, is its delegate, stores
 * geometry and appearance on it, and keeps the layer's sublayer order in step with its subview
 * order. Setters that may animate go through setLayerValue, which either writes the model value at
 * once or, inside an animation block, writes it and adds a basic animation from the value now on
 * screen; an AnimationGroup counts those animations so the block's completion runs once, on the
 * main queue. Hierarchy changes send will/did superview and window callbacks around the move,
 * resign a first responder leaving its window, and cancel touches in views removed or hidden. Hit
 * testing and point conversion walk the superview chain using each layer's model transform to its
 * superlayer.
 */
#include "platform/uikit/UIView.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/MainQueue.h"
#include "platform/graphics/ImageContext.h"
#include "platform/uikit/UIClock.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {
// Completion bookkeeping of one animation block: the completion runs once every animation it started
// has stopped, told whether all of them finished.
struct AnimationGroup {
    // Animations started by the block that have not yet stopped; raised in setLayerValue, lowered
    // in stopped.
    int pending = 0;
    bool allFinished = true;
    // Set once the animations closure has returned, so an animation stopping while the block is
    // still adding others cannot see pending reach 0 and fire the completion early.
    bool sealed = false;
    UIView::CompletionBlock completion;

    // Called from each animation's completion; self is the shared pointer that the completion
    // lambda holds, which keeps the group alive until this call.
    void stopped(bool finished, const std::shared_ptr<AnimationGroup>& self) {
        --pending;
        allFinished = allFinished && finished;
        if (sealed && pending == 0) self->complete();
    }
    void complete() {
        if (!completion) return;
        // Always on a later main-queue turn, never inside the block that interrupted us.
        auto c = std::move(completion);
        // Cleared so any later complete call returns early, keeping the completion to one run.
        completion = nullptr;
        const bool finished = allFinished;
        vx::MainQueue::main().async([c, finished] { c(finished); });
    }
};

// Settings of one open animation block, on the stack only while its closure runs; setLayerValue
// reads the innermost one.
struct AnimationBlock {
    double duration = 0;
    double delay = 0;
    CAMediaTimingFunction timing;
    std::shared_ptr<AnimationGroup> group;
    unsigned options = 0;
};

// Stack of open animation blocks; nested animate calls push on top and only the top one configures
// new animations.
std::vector<AnimationBlock>& blocks() {
    static std::vector<AnimationBlock> b;
    return b;
}
// Set by setAnimationsEnabled; when false every setter applies its value directly.
bool animationsEnabled = true;
// Nesting depth of performWithoutAnimation; any value above zero turns animating off.
int withoutAnimation = 0;

// Writes a model value by key path; the variant must hold the type that belongs to the key
// (std::get throws std::bad_variant_access otherwise), and unknown keys are ignored.
void applyModel(CALayer* layer, const std::string& key, const AnimatableValue& v) {
    if (key == "position")
        layer->setPosition(std::get<CGPoint>(v));
    else if (key == "bounds")
        layer->setBounds(std::get<CGRect>(v));
    else if (key == "opacity")
        layer->setOpacity(static_cast<float>(std::get<double>(v)));
    else if (key == "backgroundColor")
        layer->setBackgroundColor(std::get<UIColor>(v));
    else if (key == "transform")
        layer->setAffineTransform(std::get<CGAffineTransform>(v));
}

void runBlock(double duration, double delay, const CAMediaTimingFunction& timing, unsigned options,
              const UIView::AnimationsBlock& animations, UIView::CompletionBlock completion) {
    auto group = std::make_shared<AnimationGroup>();
    group->completion = std::move(completion);
    // Negative duration and delay are clamped to 0. The block is popped as soon as the closure
    // returns, so only setters called synchronously inside it animate.
    blocks().push_back({std::max(0.0, duration), std::max(0.0, delay), timing, group, options});
    if (animations) animations();
    blocks().pop_back();
    // If the closure started no animation, e.g. every value already matched, the completion is
    // queued at once with finished true.
    group->sealed = true;
    if (group->pending == 0) group->complete();
}

// Bits 16 and 17 of options pick the curve: 1 ease-in, 2 ease-out, 3 linear, 0 ease-in-ease-out.
// For example 0x20000 gives (0x20000 >> 16) & 3 = 2, ease-out.
CAMediaTimingFunction curveForOptions(unsigned options) {
    switch ((options >> 16) & 3) {
        case 1:
            return CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseIn);
        case 2:
            return CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseOut);
        case 3:
            return CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear);
        default:
            return CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut);
    }
}
}  // namespace

UIView::UIView() : UIView(CGRectZero) {}

UIView::UIView(const CGRect& frame) : layer_(std::make_shared<CALayer>()) {
    // As the layer's delegate the view receives the layer's drawing and layout callbacks below.
    layer_->setDelegate(this);
    layer_->setFrame(frame);
}

UIView::~UIView() {
    // Leaves the layer no pointer back to this view should the layer outlive it; subviews lose
    // their raw superview pointer and recognizers are detached.
    layer_->setDelegate(nullptr);
    for (auto& s : subviews_) s->superview_ = nullptr;
    for (auto& r : recognizers_) r->attachToView(nullptr);
}

// ---- geometry ----

CGRect UIView::frame() const { return layer_->frame(); }

void UIView::setFrame(const CGRect& f) {
    const CGAffineTransform t = layer_->affineTransform();
    // The frame is settable only under a pure scale (no rotation or shear, both scales nonzero);
    // otherwise the call does nothing.
    if (t.b != 0 || t.c != 0 || t.a == 0 || t.d == 0) return;
    const CGRect r = CGRectStandardize(f);
    const CGRect b = layer_->bounds();
    // Bounds size is frame size over the scale, the bounds origin is kept, and the center follows
    // from the anchor point. Example: frame (10,20,100,50), scale 2, anchor (0.5,0.5) gives bounds
    // size 50x25 and center (60,45).
    setBounds(
        CGRectMake(b.origin.x, b.origin.y, r.size.width / std::fabs(t.a), r.size.height / std::fabs(t.d)));
    const CGPoint a = layer_->anchorPoint();
    setCenter({r.origin.x + a.x * r.size.width, r.origin.y + a.y * r.size.height});
}

CGRect UIView::bounds() const { return layer_->bounds(); }

void UIView::setBounds(const CGRect& b) {
    const CGSize old = layer_->bounds().size;
    setLayerValue("bounds", b);
    // Only a change of size autoresizes subviews (given the old size) and asks for layout; a
    // change of origin alone does neither.
    if (!(old == b.size)) {
        resizeSubviews(old);
        setNeedsLayout();
    }
}

CGPoint UIView::center() const { return layer_->position(); }
void UIView::setCenter(CGPoint c) { setLayerValue("position", c); }
CGAffineTransform UIView::transform() const { return layer_->affineTransform(); }
void UIView::setTransform(const CGAffineTransform& t) { setLayerValue("transform", t); }

void UIView::setContentMode(UIViewContentMode m) {
    contentMode_ = m;
    setNeedsDisplay();
}

void UIView::resizeSubviews(CGSize oldSize) {
    if (!autoresizesSubviews_) return;
    const CGSize newSize = bounds().size;
    // Iterates a copy so the walk is unaffected if the list changes during autoresizing.
    const auto children = subviews_;
    for (auto& s : children) s->applyAutoresizing(oldSize, newSize);
}

void UIView::applyAutoresizing(CGSize oldSuper, CGSize newSuper) {
    if (autoresizingMask_ == UIViewAutoresizingNone) return;
    CGRect f = frame();
    // Shares the change of one axis among its flexible parts in proportion to their present sizes.
    auto axis = [](double& pos, double& len, double oldTotal, double newTotal, bool flexLead, bool flexLen,
                   bool flexTrail) {
        const double delta = newTotal - oldTotal;
        if (delta == 0 || !(flexLead || flexLen || flexTrail)) return;
        // The leading part is the distance from the superview's start, the trailing part the rest.
        // Example: x 50, width 100 in a 300-wide superview, flexible width and right margin,
        // superview grows to 400: parts = 100 + 150 = 250, the width gains 100 * 100 / 250 = 40
        // and the right margin implicitly takes the other 60.
        const double lead = pos, trail = oldTotal - pos - len;
        double parts = (flexLead ? std::max(0.0, lead) : 0) + (flexLen ? std::max(0.0, len) : 0) +
                       (flexTrail ? std::max(0.0, trail) : 0);
        const int count = int(flexLead) + int(flexLen) + int(flexTrail);
        auto share = [&](bool flex, double size) {
            if (!flex) return 0.0;
            // When every flexible part has size 0 the change is split evenly, e.g. 30 over two
            // flexible parts gives 15 each.
            return parts > 0 ? delta * std::max(0.0, size) / parts : delta / count;
        };
        const double dLead = share(flexLead, lead), dLen = share(flexLen, len);
        pos += dLead;
        // Length never goes negative; the trailing margin is not stored and simply takes what
        // remains.
        len = std::max(0.0, len + dLen);
    };
    const unsigned m = autoresizingMask_;
    axis(f.origin.x, f.size.width, oldSuper.width, newSuper.width, m & UIViewAutoresizingFlexibleLeftMargin,
         m & UIViewAutoresizingFlexibleWidth, m & UIViewAutoresizingFlexibleRightMargin);
    axis(f.origin.y, f.size.height, oldSuper.height, newSuper.height, m & UIViewAutoresizingFlexibleTopMargin,
         m & UIViewAutoresizingFlexibleHeight, m & UIViewAutoresizingFlexibleBottomMargin);
    // Goes through setFrame, so under a non-scale transform the view keeps its frame.
    setFrame(f);
}

// ---- appearance ----

double UIView::alpha() const { return layer_->opacity(); }
void UIView::setAlpha(double a) { setLayerValue("opacity", std::clamp(a, 0.0, 1.0)); }
bool UIView::isHidden() const { return layer_->isHidden(); }

void UIView::setHidden(bool hidden) {
    if (hidden == layer_->isHidden()) return;
    layer_->setHidden(hidden);
    // Hiding cancels touches in this view in every window; hidden does not go through
    // setLayerValue, so it never animates.
    if (hidden)
        for (UIWindow* w : UIWindow::allWindows()) w->cancelTouchesInView(this);
}

UIColor UIView::backgroundColor() const { return layer_->backgroundColor(); }
void UIView::setBackgroundColor(const UIColor& c) { setLayerValue("backgroundColor", c); }
bool UIView::clipsToBounds() const { return layer_->masksToBounds(); }
void UIView::setClipsToBounds(bool c) { layer_->setMasksToBounds(c); }

UIColor UIView::tintColor() const {
    // Walks from this view up to the first one with a tint set; with none in the chain a fixed
    // default color is returned.
    for (const UIView* v = this; v; v = v->superview_)
        if (v->tintColor_) return v->tintColor_;
    return UIColor(0, 0.478, 1, 1);
}

void UIView::setTintColor(const UIColor& c) {
    tintColor_ = c;
    // Tell this view and the subviews that inherit it; each may draw with it.
    std::vector<UIView*> stack{this};
    while (!stack.empty()) {
        UIView* v = stack.back();
        stack.pop_back();
        v->tintColorDidChange();
        v->setNeedsDisplay();
        // Subviews that set their own tint, and everything below them, are skipped since they do
        // not inherit this one.
        for (auto& s : v->subviews_)
            if (!s->tintColor_) stack.push_back(s.get());
    }
}

// ---- hierarchy ----

UIWindow* UIView::window() const {
    const UIView* v = this;
    while (v->superview_) v = v->superview_;
    // The root of the superview chain counts only if it is a UIWindow; a tree not under a window
    // yields nullptr.
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(v));
}

void UIView::notifyWindowChange(UIWindow* newWindow, bool will) {
    // Runs twice per move, with will true before the change and false after, and recurses into
    // every subview over a copy of the list so callbacks that edit it do not disturb the walk.
    if (will) {
        // A first responder taken off its window stops being one (an edit in progress ends).
        UIWindow* oldWindow = window();
        if (oldWindow && oldWindow != newWindow && oldWindow->firstResponder() == this) {
            // leavingWindow_ is true only for the duration of this resign; if the view is still
            // first responder afterwards, the window clears it directly.
            leavingWindow_ = true;
            resignFirstResponder();
            leavingWindow_ = false;
            if (oldWindow->firstResponder() == this) oldWindow->setFirstResponder(nullptr);
        }
    }
    if (will)
        willMoveToWindow(newWindow);
    else
        didMoveToWindow();
    if (viewController_) {
        if (will)
            viewController_->viewWindowWillChange(newWindow != nullptr);
        else
            viewController_->viewWindowDidChange(newWindow != nullptr);
    }
    const auto children = subviews_;
    for (auto& s : children) s->notifyWindowChange(newWindow, will);
}

void UIView::attachSubview(const std::shared_ptr<UIView>& view, size_t index) {
    // Refuses null, this view and any of its ancestors (adding one would make a cycle); keep holds
    // the view while it leaves an old parent that may be its last owner.
    if (!view || view.get() == this || isDescendantOfView(view.get())) return;
    const std::shared_ptr<UIView> keep = view;
    // Touches are cancelled only when the old superview is another view.
    if (view->superview_) view->detachFromSuperview(view->superview_ != this);
    // The index is taken after the detach and clamped, so any index past the end appends.
    index = std::min(index, subviews_.size());
    UIWindow* oldWindow = view->window();
    UIWindow* newWindow = window();
    view->willMoveToSuperview(this);
    // Window callbacks go out only when oldWindow and newWindow differ; the will ones run before
    // the view joins the list, the did ones after superview_ is set.
    if (oldWindow != newWindow) view->notifyWindowChange(newWindow, true);
    // The layer goes just below the layer of the subview that will follow it.
    if (index < subviews_.size())
        layer_->insertSublayerBelow(view->layer_, subviews_[index]->layer_.get());
    else
        layer_->addSublayer(view->layer_);
    subviews_.insert(subviews_.begin() + static_cast<long>(index), view);
    view->superview_ = this;
    if (oldWindow != newWindow) view->notifyWindowChange(newWindow, false);
    view->didMoveToSuperview();
    didAddSubview(view.get());
    setNeedsLayout();
}

void UIView::detachFromSuperview(bool cancelTouches) {
    // Unlinks without superview or window callbacks, which the callers send; self keeps the view
    // alive after it is erased from the parent's list.
    UIView* parent = superview_;
    if (!parent) return;
    const auto self = shared_from_this();
    if (cancelTouches)
        for (UIWindow* w : UIWindow::allWindows()) w->cancelTouchesInView(this);
    parent->willRemoveSubview(this);
    auto& list = parent->subviews_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    layer_->removeFromSuperlayer();
    superview_ = nullptr;
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    // Adding a view that is already a subview here just brings it to the front.
    if (view->superview_ == this) return bringSubviewToFront(view.get());
    attachSubview(view, subviews_.size());
}

void UIView::insertSubviewAtIndex(const std::shared_ptr<UIView>& view, int index) {
    if (!view) return;
    // Reordering within this parent erases first, so the index counts positions without the view,
    // and sends no move callbacks.
    if (view->superview_ == this) {
        auto keep = view;
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        subviews_.erase(it);
        // Negative indices become 0, large ones append.
        const size_t i = std::min<size_t>(static_cast<size_t>(std::max(0, index)), subviews_.size());
        if (i < subviews_.size())
            layer_->insertSublayerBelow(view->layer_, subviews_[i]->layer_.get());
        else
            layer_->addSublayer(view->layer_);
        subviews_.insert(subviews_.begin() + static_cast<long>(i), keep);
        return;
    }
    attachSubview(view, static_cast<size_t>(std::max(0, index)));
}

void UIView::insertSubviewBelowSubview(const std::shared_ptr<UIView>& view, UIView* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
    if (it == subviews_.end()) return addSubview(view);
    int index = static_cast<int>(it - subviews_.begin());
    if (view && view->superview_ == this) {
        auto cur = std::find(subviews_.begin(), subviews_.end(), view);
        // A view already before the sibling shifts it down one once removed, hence the decrement:
        // in [v, a, b], v below b gives index 2, then 1, and the result [a, v, b].
        if (cur - subviews_.begin() < index) --index;
    }
    insertSubviewAtIndex(view, index);
}

void UIView::insertSubviewAboveSubview(const std::shared_ptr<UIView>& view, UIView* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
    if (it == subviews_.end()) return addSubview(view);
    // One past the sibling, with the same decrement: in [v, a, b], v above a gives 2, then 1, and
    // [a, v, b].
    int index = static_cast<int>(it - subviews_.begin()) + 1;
    if (view && view->superview_ == this) {
        auto cur = std::find(subviews_.begin(), subviews_.end(), view);
        if (cur - subviews_.begin() < index) --index;
    }
    insertSubviewAtIndex(view, index);
}

void UIView::bringSubviewToFront(UIView* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
    // Re-adding the layer puts it last among the sublayers, matching its new place at the end of
    // subviews_.
    layer_->addSublayer(keep->layer_);
}

void UIView::sendSubviewToBack(UIView* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
    // Below every other subview's layer, above the view's own free layers that lie below them all.
    if (subviews_.size() > 1) layer_->insertSublayerBelow(keep->layer_, subviews_[1]->layer_.get());
}

void UIView::exchangeSubviewAtIndexWithSubviewAtIndex(int i1, int i2) {
    const int n = static_cast<int>(subviews_.size());
    if (i1 < 0 || i2 < 0 || i1 >= n || i2 >= n || i1 == i2) return;
    auto a = subviews_[static_cast<size_t>(i1)], b = subviews_[static_cast<size_t>(i2)];
    // The sublayer list may hold layers of no subview, so the two layers' positions la and lb are
    // looked up rather than taken from i1 and i2.
    const auto& layers = layer_->sublayers();
    const auto la =
        static_cast<unsigned>(std::find(layers.begin(), layers.end(), a->layer_) - layers.begin());
    const auto lb =
        static_cast<unsigned>(std::find(layers.begin(), layers.end(), b->layer_) - layers.begin());
    std::swap(subviews_[static_cast<size_t>(i1)], subviews_[static_cast<size_t>(i2)]);
    const unsigned lo = std::min(la, lb), hi = std::max(la, lb);
    // low and high are copied out because layers refers to the live list that the inserts reorder.
    // On [A,B,C,D] with lo 0 and hi 3, moving D to 0 gives [D,A,B,C], then moving A to 3 gives
    // [D,B,C,A].
    auto low = layers[lo], high = layers[hi];
    layer_->insertSublayerAtIndex(high, lo);
    layer_->insertSublayerAtIndex(low, hi);
}

void UIView::removeFromSuperview() {
    // Sends the full will/did superview and window sequence around the unlink, cancels touches and
    // asks the former parent for layout; self keeps the view alive across the callbacks.
    if (!superview_) return;
    const auto self = shared_from_this();
    UIView* parent = superview_;
    UIWindow* oldWindow = window();
    willMoveToSuperview(nullptr);
    if (oldWindow) notifyWindowChange(nullptr, true);
    detachFromSuperview(true);
    if (oldWindow) notifyWindowChange(nullptr, false);
    didMoveToSuperview();
    parent->setNeedsLayout();
}

bool UIView::isDescendantOfView(const UIView* view) const {
    for (const UIView* v = this; v; v = v->superview_)
        if (v == view) return true;
    return false;
}

UIView* UIView::viewWithTag(int tag) {
    // Depth first, this view before its subviews in order; the first match wins.
    if (tag_ == tag) return this;
    for (auto& s : subviews_)
        if (UIView* v = s->viewWithTag(tag)) return v;
    return nullptr;
}

// ---- layout and drawing ----

void UIView::setNeedsLayout() { layer_->setNeedsLayout(); }
void UIView::layoutIfNeeded() { layer_->layoutIfNeeded(); }
CGSize UIView::sizeThatFits(CGSize) const { return bounds().size; }

void UIView::sizeToFit() {
    const CGSize s = sizeThatFits(bounds().size);
    const CGRect f = frame();
    const CGAffineTransform t = transform();
    // The fitted size is in bounds units, so it is multiplied by the transform's x and y scales to
    // give the frame size; the origin is kept.
    setFrame(CGRectMake(f.origin.x, f.origin.y, s.width * std::fabs(t.a), s.height * std::fabs(t.d)));
}

void UIView::setNeedsDisplay() {
    drawsNothing_ = false;  // a drawRect that drew nothing before may draw now
    layer_->setNeedsDisplay();
}
void UIView::setNeedsDisplayInRect(const CGRect& rect) {
    drawsNothing_ = false;
    layer_->setNeedsDisplayInRect(rect);
}

// The default only records that it ran; drawLayerInContext uses this to learn that the view draws
// nothing.
void UIView::drawRect(const CGRect&) { baseDrawRectRan_ = true; }

void UIView::drawLayerInContext(CALayer*, CGContextRef context) {
    if (drawsNothing_) return;
    // Each view draws into a backing of its own (a cairo group clipped to its bounds, painted through them),
    // so the clear and copy blend modes act on this view's drawing only, as on the system's layers: its
    // layer's own surface serves when the drawing is retained. Views that only paint over what lies
    // beneath (text, fills) need none.
    cairo_t* cr = context->cairo();
    const CGRect b = bounds();
    const bool ownLayer = context->drawsIntoOwnLayer();
    // Drawing straight into the layer's own surface is already kept apart, so no group is pushed
    // and the context is told the content shows through the bounds.
    const bool backed = drawsInOwnBacking() && !ownLayer;
    if (drawsInOwnBacking() && ownLayer) context->noteShownThroughBounds();
    cairo_save(cr);
    cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_clip(cr);
    if (backed) cairo_push_group(cr);
    CGContext own(cr);
    // Reset before each pass; an override that draws and also calls the base drawRect still counts
    // as drawing because drawCount is then nonzero.
    baseDrawRectRan_ = false;
    UIGraphicsPushContext(&own);
    drawRect(b);
    UIGraphicsPopContext();
    if (own.drewText()) context->noteTextDraw();
    if (!drawsInOwnBacking()) context->noteStraightDrawing();
    if (backed) cairo_pop_group_to_source(cr);
    // A view that only ran the empty default drawRect never draws: skip it from now on.
    if (baseDrawRectRan_ && own.drawCount() == 0)
        drawsNothing_ = true;
    else if (backed)
        cairo_paint(cr);
    cairo_restore(cr);
}

// Tells the layer whether there is content to draw: false once the view is known to draw nothing,
// until setNeedsDisplay resets the flag.
bool UIView::drawsLayerContent(const CALayer*) const { return !drawsNothing_; }

void UIView::layoutSublayersOfLayer(CALayer*) {
    // Layout asked of the layer lands here; the view controller, when there is one, brackets
    // layoutSubviews.
    UIViewController* c = viewController_;
    if (c) c->viewWillLayout();
    layoutSubviews();
    if (c) c->viewDidLayout();
}

// ---- hit testing and coordinates ----

bool UIView::pointInside(CGPoint point, UIEvent*) { return CGRectContainsPoint(bounds(), point); }

UIView* UIView::hitTest(CGPoint point, UIEvent* event) {
    // Hidden, non-interactive or nearly transparent views (alpha below 0.01) are never hit, nor
    // are their subviews; a point outside the bounds ends the search too, so parts of subviews
    // sticking out are not hit there.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
    if (!pointInside(point, event)) return nullptr;
    // Front to back as drawn: the subview order, a higher layer zPosition above a lower one.
    auto children = subviews_;
    // A copy is sorted only when some zPosition is nonzero; stable_sort keeps subview order among
    // equal z, and the loop below walks from the end, the frontmost.
    if (std::any_of(children.begin(), children.end(),
                    [](const auto& v) { return v->layer_->zPosition() != 0; }))
        std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return a->layer_->zPosition() < b->layer_->zPosition();
        });
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Into the child's bounds by its own transform alone (not by way of the window).
        const CGPoint q = CGPointApplyAffineTransform(
            point, CGAffineTransformInvert(CALayer::transformToSuperlayer((*it)->layer_->model())));
        if (UIView* hit = (*it)->hitTest(q, event)) return hit;
    }
    return this;
}

CGPoint UIView::pointToWindow(CGPoint p) const {
    // Applies each layer's model transform to its superlayer up the chain, stopping at the root,
    // whose own transform is not applied; the result is in the root's coordinates.
    for (const UIView* v = this; v->superview_; v = v->superview_)
        p = CGPointApplyAffineTransform(p, CALayer::transformToSuperlayer(v->layer_->model()));
    return p;
}

CGPoint UIView::pointFromWindow(CGPoint p) const {
    std::vector<const UIView*> chain;
    // The chain is collected bottom up, then inverted transforms are applied from the root's child
    // down to this view, undoing pointToWindow.
    for (const UIView* v = this; v->superview_; v = v->superview_) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = CGPointApplyAffineTransform(
            p, CGAffineTransformInvert(CALayer::transformToSuperlayer((*it)->layer_->model())));
    return p;
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const {
    const CGPoint w = pointToWindow(point);
    // A null view stands for the root's coordinates.
    return view ? view->pointFromWindow(w) : w;
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const {
    const CGPoint w = view ? view->pointToWindow(point) : point;
    return pointFromWindow(w);
}

namespace {
template <class F>
CGRect mapRect(const CGRect& r, F map) {
    // Maps the four corners and takes their bounding box, so a rotated rect yields the enclosing
    // axis-aligned rect; a null rect passes through, and starting from CGRectNull makes the first
    // union just the first corner.
    if (CGRectIsNull(r)) return r;
    const CGRect s = CGRectStandardize(r);
    const CGPoint c[4] = {s.origin,
                          {CGRectGetMaxX(s), s.origin.y},
                          {s.origin.x, CGRectGetMaxY(s)},
                          {CGRectGetMaxX(s), CGRectGetMaxY(s)}};
    CGRect out = CGRectNull;
    for (const CGPoint& p : c) {
        const CGPoint q = map(p);
        out = CGRectUnion(out, CGRectMake(q.x, q.y, 0, 0));
    }
    return out;
}
}  // namespace

CGRect UIView::convertRectToView(const CGRect& rect, const UIView* view) const {
    return mapRect(rect, [&](CGPoint p) { return convertPointToView(p, view); });
}

CGRect UIView::convertRectFromView(const CGRect& rect, const UIView* view) const {
    return mapRect(rect, [&](CGPoint p) { return convertPointFromView(p, view); });
}

// ---- touches ----

namespace {
// One observer for the whole process, called by the base touchesBegan of each view a touch reaches
// along nextResponder; nullptr turns it off.
UIView::TouchPassObserver touchPassObserver = nullptr;
}  // namespace

void UIView::setTouchPassObserver(TouchPassObserver observer) { touchPassObserver = observer; }

// The base handlers forward to nextResponder, so touches a view does not handle travel up the
// chain.
void UIView::touchesBegan(const UITouchSet& t, UIEvent* e) {
    if (touchPassObserver) touchPassObserver(this);
    if (UIView* n = nextResponder()) n->touchesBegan(t, e);
}
void UIView::touchesMoved(const UITouchSet& t, UIEvent* e) {
    if (UIView* n = nextResponder()) n->touchesMoved(t, e);
}
void UIView::touchesEnded(const UITouchSet& t, UIEvent* e) {
    if (UIView* n = nextResponder()) n->touchesEnded(t, e);
}
void UIView::touchesCancelled(const UITouchSet& t, UIEvent* e) {
    if (UIView* n = nextResponder()) n->touchesCancelled(t, e);
}

// ---- first responder ----

bool UIView::isFirstResponder() const {
    const UIWindow* w = window();
    return w && w->firstResponder() == this;
}

bool UIView::becomeFirstResponder() {
    // Fails without a window or when the view may not become first responder; the current
    // responder must resign first, and a refusal leaves it in place.
    UIWindow* w = window();
    if (!w || !canBecomeFirstResponder()) return false;
    if (w->firstResponder() == this) return true;
    if (UIView* current = w->firstResponder())
        if (!current->resignFirstResponder()) return false;
    w->setFirstResponder(this);
    return true;
}

bool UIView::resignFirstResponder() {
    // Always returns true; clears the window's responder only when it is this view.
    UIWindow* w = window();
    if (w && w->firstResponder() == this) w->setFirstResponder(nullptr);
    return true;
}

bool UIView::endEditing(bool force) {
    // True when no first responder lies within this view or it resigned; the second check catches
    // a resign that returned true yet left it in place. With force, a refusing responder is
    // cleared from the window anyway.
    UIWindow* w = window();
    UIView* responder = w ? w->firstResponder() : nullptr;
    if (!responder || !responder->isDescendantOfView(this)) return true;
    if (responder->resignFirstResponder() && w->firstResponder() != responder) return true;
    if (!force) return false;
    w->setFirstResponder(nullptr);
    return true;
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& r) {
    // Ignores null and duplicates; a recognizer attached to another view is moved here.
    if (!r || std::find(recognizers_.begin(), recognizers_.end(), r) != recognizers_.end()) return;
    if (UIView* old = r->view()) old->removeGestureRecognizer(r.get());
    r->attachToView(this);
    recognizers_.push_back(r);
}

void UIView::removeGestureRecognizer(UIGestureRecognizer* r) {
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(), [&](auto& g) { return g.get() == r; });
    if (it == recognizers_.end()) return;
    // keep holds the recognizer past the erase for the detach call.
    auto keep = *it;
    recognizers_.erase(it);
    keep->attachToView(nullptr);
}

// ---- animation ----

void UIView::setLayerValue(const std::string& keyPath, const AnimatableValue& value) {
    // Animates only inside an open block with animations enabled and no performWithoutAnimation
    // active; otherwise any running animation for the key is removed so the new model value shows
    // at once.
    const bool animate = !blocks().empty() && animationsEnabled && withoutAnimation == 0;
    if (!animate) {
        layer_->removeAnimationForKey(keyPath);
        applyModel(layer_.get(), keyPath, value);
        return;
    }
    // Runs from what is on screen now, possibly mid-animation, to the model value as the layer
    // stores it after the write; nothing is added when these agree and no animation runs for the
    // key.
    const AnimatableValue from = layer_->presentationValueForKeyPath(keyPath);
    applyModel(layer_.get(), keyPath, value);
    const AnimatableValue to = layer_->valueForKeyPath(keyPath);
    if (from == to && !layer_->animationForKey(keyPath)) return;
    const AnimationBlock& block = blocks().back();
    auto anim = CABasicAnimation::animationWithKeyPath(keyPath);
    anim->setFromValue(from);
    anim->setToValue(to);
    anim->setDuration(block.duration);
    anim->setTimingFunction(block.timing);
    // Repeating animations run until replaced or removed (their completion then says not finished).
    if (block.options & UIViewAnimationOptionRepeat) anim->setRepeatCount(HUGE_VAL);
    if (block.options & UIViewAnimationOptionAutoreverse) anim->setAutoreverses(true);
    // With a delay the backwards fill mode holds the from value until the start instead of jumping
    // to the new model value.
    if (block.delay > 0) {
        anim->setBeginTime(CACurrentMediaTime() + block.delay);
        anim->setFillMode(kCAFillModeBackwards);
    }
    auto group = block.group;
    // Counted before the animation is added; the lambda's copy of group keeps the group alive
    // until the animation stops.
    ++group->pending;
    anim->setCompletion([group](bool finished) { group->stopped(finished, group); });
    layer_->addAnimation(anim, keyPath);
}

void UIView::animateWithDurationAnimations(double duration, AnimationsBlock animations) {
    animateWithDurationDelayOptionsAnimationsCompletion(duration, 0, 0, std::move(animations), nullptr);
}

void UIView::animateWithDurationAnimationsCompletion(double duration, AnimationsBlock animations,
                                                     CompletionBlock completion) {
    animateWithDurationDelayOptionsAnimationsCompletion(duration, 0, 0, std::move(animations),
                                                        std::move(completion));
}

void UIView::animateWithDurationDelayOptionsAnimationsCompletion(double duration, double delay,
                                                                 unsigned options, AnimationsBlock animations,
                                                                 CompletionBlock completion) {
    runBlock(duration, delay, curveForOptions(options), options, animations, std::move(completion));
}

void UIView::animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
    double duration, double delay, double dampingRatio, double velocity, unsigned options,
    AnimationsBlock animations, CompletionBlock completion) {
    runBlock(duration, delay, CAMediaTimingFunction::spring(dampingRatio, velocity), options, animations,
             std::move(completion));
}

void UIView::performWithoutAnimation(AnimationsBlock actions) {
    ++withoutAnimation;
    // actions runs synchronously, so only setters called during it skip animation.
    if (actions) actions();
    --withoutAnimation;
}

void UIView::setAnimationsEnabled(bool enabled) { animationsEnabled = enabled; }
bool UIView::areAnimationsEnabled() { return animationsEnabled; }

CGRect UIView::presentationFrame() const {
    // The frame as shown now: the presentation bounds mapped through the presentation transform to
    // the superlayer, whereas frame() reports the model.
    const LayerProps p = layer_->presentation();
    return CGRectApplyAffineTransform(p.bounds, CALayer::transformToSuperlayer(p));
}

double UIView::presentationAlpha() const { return layer_->presentation().opacity; }
