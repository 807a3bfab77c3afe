/*
 * Keeps a layer's model values, its sublayer tree and its running animations, and marks what must
 * be drawn or laid out again. Each setter stores through storeChanged and calls changed() only on
 * a real change. changed() flags the layer, sets descendantsDamaged on every ancestor and asks
 * DisplayState for a frame. Sublayers are owned by shared_ptr, and each points back to its parent
 * with a raw pointer. addAnimation flattens an animation into tracks, and presentationAt overlays
 * those tracks on a copy of the model in the order they were added.
 */
#include "platform/uikit/CALayer.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/CAAnimationGroup.h"
#include "platform/uikit/DisplayState.h"
#include "platform/uikit/LayerRegistry.h"
#include "platform/uikit/StoreChanged.h"
#include "platform/uikit/UIClock.h"

// One added animation. Its serial tells it apart from a later animation added under the same key,
// so the first one's end timer does nothing to the second.
struct CALayer::Running {
    struct Track {
        CAPropertyTrack property;
        // from is resolved when the animation is added. A `to` left empty means the model value at
        // each moment it is read.
        AnimatableValue from, to;
    };
    std::shared_ptr<CAAnimation> animation;
    std::vector<Track> tracks;  // one for a basic animation, one per member of a group
    double start = 0;
    uint64_t serial = 0;
    bool done = false;  // reached its end but kept (not removed on completion)
    // Calls finishAnimation at the end; empty when the active duration is infinite.
    vx::TimerRef timer;

    // Whether it changes what drawShown paints (not only where the layer is or how it is blended).
    bool changesContent() const {
        // Shape values feed what drawShown paints. Animating them needs the content redrawn, not
        // only composited again.
        for (const auto& track : tracks) {
            const std::string& k = track.property.animation->keyPath();
            if (k == "path" || k == "strokeStart" || k == "strokeEnd" || k == "fillColor" ||
                k == "strokeColor" || k == "lineWidth")
                return true;
        }
        return false;
    }
};

CALayer::CALayer() = default;

CALayer::~CALayer() {
    // Timers are invalidated so no callback reaches a dead layer. Entries not yet done still count
    // as running with DisplayState, so they are ended here.
    for (auto& [key, r] : animations_) {
        if (r->timer) r->timer->invalidate();
        if (!r->done) DisplayState::animationEnded();
    }
    // Children may outlive this layer through other owners, so their back-pointers are cleared.
    for (auto& s : sublayers_) s->superlayer_ = nullptr;
    LayerRegistry::forget(this);
}

namespace {
// The whole content of a layer, as a rectangle of its bounds coordinates.
const CGRect kWholeContent = CGRectMake(-1e9, -1e9, 2e9, 2e9);
}  // namespace

void CALayer::layoutNeededAbove() {
    // Marks each ancestor so a layoutIfNeeded walk from the root finds this branch.
    for (CALayer* l = superlayer_; l; l = l->superlayer_) l->layoutBelow_ = true;
}

void CALayer::damageAncestors() {
    // Lets a frame find the damaged layer by descending only into flagged branches.
    for (CALayer* l = superlayer_; l; l = l->superlayer_) l->backing_.descendantsDamaged = true;
}

void CALayer::changed() {
    backing_.damaged = true;
    damageAncestors();
    DisplayState::markChanged();
}

void CALayer::contentChanged() {
    // The whole content is stale, not only the layer's placement.
    backing_.contentStale = kWholeContent;
    changed();
}

void CALayer::setBounds(const CGRect& b) {
    if (b == model_.bounds) return;
    // Only a change of size needs layout. For example, (0,0,100,50) changing to (10,0,100,50) only
    // shifts the coordinates.
    const bool resized = !(b.size == model_.bounds.size);
    model_.bounds = b;
    if (resized) {
        needsLayout_ = true;
        layoutNeededAbove();
    }
    changed();
}

void CALayer::setPosition(CGPoint p) {
    if (storeChanged(model_.position, p)) changed();
}

void CALayer::setAnchorPoint(CGPoint p) {
    if (storeChanged(model_.anchorPoint, p)) changed();
}

void CALayer::setAffineTransform(const CGAffineTransform& t) {
    if (storeChanged(model_.transform, t)) changed();
}

CGAffineTransform CALayer::transformToSuperlayer(const LayerProps& p) {
    // Example: bounds (0,0,100,50), anchor (0.5,0.5), identity transform and position (200,100).
    // The anchor (50,25) is moved to the origin, transformed, then moved to (200,100), so the
    // bounds origin lands at (150,75).
    const CGFloat ax = p.bounds.origin.x + p.anchorPoint.x * p.bounds.size.width;
    const CGFloat ay = p.bounds.origin.y + p.anchorPoint.y * p.bounds.size.height;
    CGAffineTransform t = CGAffineTransformMakeTranslation(-ax, -ay);
    t = CGAffineTransformConcat(t, p.transform);
    return CGAffineTransformConcat(t, CGAffineTransformMakeTranslation(p.position.x, p.position.y));
}

CGRect CALayer::frame() const {
    return CGRectApplyAffineTransform(model_.bounds, transformToSuperlayer(model_));
}

void CALayer::setFrame(const CGRect& f) {
    const CGAffineTransform& t = model_.transform;
    // Only scale is undone below; a shear, a rotation or a zero scale leaves the layer as it is.
    if (t.b != 0 || t.c != 0 || t.a == 0 || t.d == 0) return;  // frame is undefined under rotation
    const CGRect r = CGRectStandardize(f);
    // The bounds size is the frame size divided by the scale. For example, a scale of 2 and a
    // frame width of 100 give a bounds width of 50; fabs lets flipped axes work too.
    setBounds(CGRectMake(model_.bounds.origin.x, model_.bounds.origin.y, r.size.width / std::fabs(t.a),
                         r.size.height / std::fabs(t.d)));
    // The position is the anchor's place in the frame. For example, frame (10,20,100,40) with
    // anchor (0.5,0.5) gives position (60,40).
    setPosition({r.origin.x + model_.anchorPoint.x * r.size.width,
                 r.origin.y + model_.anchorPoint.y * r.size.height});
}

void CALayer::setOpacity(float o) {
    // Opacity is clamped to 0..1 before the comparison, so an out-of-range value equal to the
    // stored bound counts as no change.
    if (storeChanged(model_.opacity, std::clamp(static_cast<double>(o), 0.0, 1.0))) changed();
}
void CALayer::setHidden(bool h) {
    if (!storeChanged(hidden_, h)) return;
    changed();
    if (h) LayerRegistry::releaseLater(this);
}
void CALayer::setMasksToBounds(bool m) {
    if (storeChanged(masksToBounds_, m)) changed();
}
void CALayer::setBackgroundColor(const UIColor& c) {
    if (storeChanged(model_.backgroundColor, c)) changed();
}
void CALayer::setCornerRadius(double r) {
    if (storeChanged(model_.cornerRadius, std::max(0.0, r))) changed();
}
void CALayer::setBorderWidth(double w) {
    if (storeChanged(model_.borderWidth, std::max(0.0, w))) changed();
}
void CALayer::setBorderColor(const UIColor& c) {
    if (storeChanged(model_.borderColor, c)) changed();
}
void CALayer::setShadowColor(const UIColor& c) {
    if (storeChanged(model_.shadowColor, c)) changed();
}
void CALayer::setShadowOpacity(float o) {
    if (storeChanged(model_.shadowOpacity, std::clamp(static_cast<double>(o), 0.0, 1.0))) changed();
}
void CALayer::setShadowOffset(CGSize o) {
    if (storeChanged(model_.shadowOffset, o)) changed();
}
void CALayer::setShadowRadius(double r) {
    if (storeChanged(model_.shadowRadius, std::max(0.0, r))) changed();
}
void CALayer::setZPosition(double z) {
    if (storeChanged(zPosition_, z)) changed();
}

std::vector<std::shared_ptr<CALayer>> CALayer::sublayersInDrawingOrder() const {
    std::vector<std::shared_ptr<CALayer>> order = sublayers_;
    // Sorts only when some zPosition is nonzero. The sort is stable, so equal values keep sublayer
    // order: A(0), B(1), C(0) draws as A, C, B.
    if (std::any_of(order.begin(), order.end(), [](const auto& l) { return l->zPosition_ != 0; }))
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a->zPosition_ < b->zPosition_; });
    return order;
}

void CALayer::setContents(UIImageRef image) {
    if (storeChanged(contents_, image)) contentChanged();  // the same image draws the same pixels
}

void CALayer::setDelegate(CALayerDelegate* d) {
    if (storeChanged(delegate_, d)) contentChanged();  // another delegate draws the content
}

void CALayer::setBackdropBlurRadius(double radius) {
    radius = std::max(0.0, radius);
    if (!storeChanged(backdropBlurRadius_, radius)) return;
    // The registry is told whether the layer blurs what lies behind it at all, so it only hears of
    // changes between 0 and nonzero.
    LayerRegistry::setBlursBackdrop(this, radius > 0);
    backing_.backdropStale = true;
    changed();
}

void CALayer::setRetainsDrawing(bool retains) {
    if (!storeChanged(retainsDrawing_, retains)) return;
    // The kept surface is freed, because its kind of storage changes, and the whole content is
    // drawn again.
    backing_.content.release();
    contentChanged();
}

void CALayer::addSublayer(const std::shared_ptr<CALayer>& layer) {
    insertSublayerAtIndex(layer, static_cast<unsigned>(sublayers_.size()));
}

void CALayer::insertSublayerAtIndex(const std::shared_ptr<CALayer>& layer, unsigned index) {
    // A null layer, or the layer itself, is ignored.
    if (!layer || layer.get() == this) return;
    const std::shared_ptr<CALayer> keep = layer;  // survives its removal from the old parent
    if (layer->superlayer_) {
        if (layer->superlayer_ == this) {
            auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
            // Moving within the same parent: index counts positions before the removal. Example:
            // moving A in [A,B,C] to index 2 erases it to give [B,C], index becomes 1, and the
            // result is [B,A,C].
            const auto old = static_cast<unsigned>(it - sublayers_.begin());
            sublayers_.erase(it);
            if (old < index) --index;
        } else {
            layer->removeFromSuperlayer();
        }
    }
    // An index past the end appends.
    index = std::min<unsigned>(index, static_cast<unsigned>(sublayers_.size()));
    sublayers_.insert(sublayers_.begin() + index, keep);
    keep->superlayer_ = this;
    // Layout marks made before attaching never reached the new ancestors, so they are passed up
    // now.
    if (keep->needsLayout_ || keep->layoutBelow_) keep->layoutNeededAbove();
    // Damages the child in its new place and flags its new ancestors.
    keep->changed();
}

void CALayer::insertSublayerBelow(const std::shared_ptr<CALayer>& layer, CALayer* sibling) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& s) { return s.get() == sibling; });
    // An unknown sibling means the layer is appended on top.
    if (it == sublayers_.end()) return addSublayer(layer);
    insertSublayerAtIndex(layer, static_cast<unsigned>(it - sublayers_.begin()));
}

void CALayer::insertSublayerAbove(const std::shared_ptr<CALayer>& layer, CALayer* sibling) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& s) { return s.get() == sibling; });
    if (it == sublayers_.end()) return addSublayer(layer);
    insertSublayerAtIndex(layer, static_cast<unsigned>(it - sublayers_.begin() + 1));
}

void CALayer::removeFromSuperlayer() {
    CALayer* parent = superlayer_;
    if (!parent) return;
    // Holds the layer while it is erased from the parent's list, which may own the last reference.
    // The parent holds a shared_ptr to it, so shared_from_this has an owner.
    auto self = shared_from_this();
    auto& list = parent->sublayers_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    superlayer_ = nullptr;
    // The parent's window draws again where this subtree was; drawn anew wherever it goes next.
    parent->backing_.pendingDamage = parent->backing_.pendingDamage.united(backing_.drawnExtent);
    parent->damageAncestors();
    // The subtree counts as never drawn, so its next placement draws it whole.
    backing_.drawnExtent = {};
    backing_.damaged = true;
    // LayerRegistry::releaseLater is called for the detached layer, as setHidden does when hiding.
    LayerRegistry::releaseLater(this);
    DisplayState::markChanged();
}

void CALayer::setNeedsDisplay() { setNeedsDisplayInRect(kWholeContent); }

void CALayer::setNeedsDisplayInRect(const CGRect& rect) {
    const CGRect r = CGRectStandardize(rect);
    // A null or empty rect marks nothing.
    if (CGRectIsNull(r) || CGRectIsEmpty(r)) return;
    // Stale areas accumulate until a frame draws them.
    backing_.contentStale = CGRectUnion(backing_.contentStale, r);
    // Whole points around it: what the frame draws again may be a little more, never less.
    backing_.contentDamage.add(PixelRect::enclosing(r));
    damageAncestors();
    DisplayState::markChanged();
}

void CALayer::setNeedsLayout() {
    needsLayout_ = true;
    layoutNeededAbove();
    DisplayState::markChanged();  // a frame lays the tree out; what moves then is damaged
}

void CALayer::layoutIfNeeded() {
    // The layer lays out its own sublayers before they lay out theirs.
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSublayers();
    }
    // Nothing below waits for layout: the walk stops here (a frame lays out only the changed branches).
    if (!layoutBelow_) return;
    layoutBelow_ = false;
    const auto children = sublayers_;  // layout may change the tree
    for (const auto& s : children)
        if (s->superlayer_ == this) s->layoutIfNeeded();
}

void CALayer::layoutSublayers() {
    if (delegate_) delegate_->layoutSublayersOfLayer(this);
}

void CALayer::drawShown(CGContextRef context, const LayerProps&) {
    if (delegate_) delegate_->drawLayerInContext(this, context);
}

bool CALayer::drawsContent() const { return delegate_ && delegate_->drawsLayerContent(this); }

// The contents image fills the bounds shown; a delegate (a view's drawRect) draws in the layer's own
// bounds. The two differ while a bounds animation runs.
CGRect CALayer::contentExtent(const LayerProps& shown) const {
    // Example: a bounds animation shows (0,0,50,50) while the model has (0,0,100,100), so the
    // union is (0,0,100,100).
    return CGRectUnion(shown.bounds, model_.bounds);
}

namespace {
// The transform from a layer's bounds coordinates to its root layer's bounds coordinates.
CGAffineTransform transformToRoot(const CALayer* layer) {
    CGAffineTransform t = CGAffineTransformIdentity;
    // The loop stops at the root, leaving out the root's own placement, so the result is in the
    // root's bounds coordinates.
    for (const CALayer* l = layer; l && l->superlayer(); l = l->superlayer())
        t = CGAffineTransformConcat(t, CALayer::transformToSuperlayer(l->model()));
    return t;
}
}  // namespace

CGPoint CALayer::convertPointToLayer(CGPoint p, const CALayer* layer) const {
    const CGPoint root = CGPointApplyAffineTransform(p, transformToRoot(this));
    // A null layer means the root layer's coordinates.
    if (!layer) return root;
    return CGPointApplyAffineTransform(root, CGAffineTransformInvert(transformToRoot(layer)));
}

CGPoint CALayer::convertPointFromLayer(CGPoint p, const CALayer* layer) const {
    // A null layer means p is in the root layer's coordinates.
    if (!layer) return CGPointApplyAffineTransform(p, CGAffineTransformInvert(transformToRoot(this)));
    return layer->convertPointToLayer(p, this);
}

// ---- animations ----

void CALayer::addAnimation(const std::shared_ptr<CAAnimation>& animation, const std::string& keyIn) {
    std::vector<CAPropertyTrack> properties = propertyTracksOf(animation);
    // An animation with no basic animation in it, such as an empty group, is not added at all.
    if (properties.empty()) return;
    // A generated key uses the serial this animation is about to get; serials only grow, so the
    // key is new.
    const std::string key = keyIn.empty() ? "animation#" + std::to_string(animationSerial_ + 1) : keyIn;
    auto r = std::make_shared<Running>();
    r->animation = animation;
    const LayerProps shown = presentation();
    for (auto& property : properties) {
        const CABasicAnimation& basic = *property.animation;
        // Without a fromValue the track starts from what is shown now, so an interrupted animation
        // continues from the screen.
        AnimatableValue from = std::holds_alternative<std::monostate>(basic.fromValue())
                                   ? layerPropsValue(shown, basic.keyPath())
                                   : basic.fromValue();
        r->tracks.push_back({std::move(property), std::move(from), basic.toValue()});
    }
    const double now = CACurrentMediaTime();
    // A positive beginTime is taken as an absolute media time; otherwise the animation starts now.
    r->start = animation->beginTime() > 0 ? animation->beginTime() : now;
    r->serial = ++animationSerial_;
    // An animation already under this key is stopped as unfinished, with its callbacks, before the
    // new one is stored.
    if (auto it = animations_.find(key); it != animations_.end()) stopAnimation(it, false);
    const double end = r->start + animation->activeDuration();
    // An infinite active duration, such as endless repeats, never gets an end timer.
    if (std::isfinite(end)) {
        std::weak_ptr<CALayer> weak = weak_from_this();
        const uint64_t serial = r->serial;
        // The timer holds the layer weakly, so it never keeps the layer alive. An end already past
        // fires at once.
        r->timer = vx::MainQueue::main().afterCancellable(std::max(0.0, end - now), [weak, key, serial] {
            if (auto self = weak.lock()) self->finishAnimation(key, serial, true);
        });
    }
    animations_[key] = r;
    // The key goes to the back: presentationAt applies animations in this order, so a later
    // animation wins on a shared key path.
    animationOrder_.push_back(key);
    runningAnimationsChanged(+1);
    DisplayState::animationStarted();
    // The delegate hears of the start only after the animation is registered, so it sees it in
    // animationKeys.
    if (animation->delegate()) animation->delegate()->animationDidStart(animation.get());
}

std::shared_ptr<CAAnimation> CALayer::animationForKey(const std::string& key) const {
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : it->second->animation;
}

std::vector<std::string> CALayer::animationKeys() const { return animationOrder_; }

void CALayer::removeAnimationForKey(const std::string& key) {
    if (auto it = animations_.find(key); it != animations_.end()) stopAnimation(it, false);
}

void CALayer::removeAllAnimations() {
    // A copy, because each removal edits animationOrder_.
    const auto keys = animationOrder_;
    for (const auto& k : keys) removeAnimationForKey(k);
}

void CALayer::finishAnimation(const std::string& key, uint64_t serial, bool finished) {
    auto it = animations_.find(key);
    // Ignores an end timer for an entry since replaced under the same key, or one already
    // reported.
    if (it == animations_.end() || it->second->serial != serial || it->second->done) return;
    if (it->second->animation->isRemovedOnCompletion()) return stopAnimation(it, finished);
    // Kept on the layer (filled forwards): tell the delegate once.
    auto r = it->second;
    r->done = true;
    // From now on the end value is shown without a running animation, so it is drawn once more as
    // content.
    if (r->changesContent()) contentChanged();  // the end value, shown from now on
    runningAnimationsChanged(-1);
    DisplayState::animationEnded();
    if (r->animation->delegate()) r->animation->delegate()->animationDidStop(r->animation.get(), finished);
    if (r->animation->completion()) r->animation->completion()(finished);
}

void CALayer::stopAnimation(std::map<std::string, std::shared_ptr<Running>>::iterator it, bool finished) {
    auto r = it->second;
    // The entry leaves both containers before any callback, so callbacks see the layer without it.
    animationOrder_.erase(std::remove(animationOrder_.begin(), animationOrder_.end(), it->first),
                          animationOrder_.end());
    animations_.erase(it);
    if (r->timer) r->timer->invalidate();
    // Shown as the model (or the next animation) says from now on.
    if (r->changesContent())
        contentChanged();
    else
        changed();
    if (r->done) return;  // already reported
    runningAnimationsChanged(-1);
    DisplayState::animationEnded();
    // Callbacks last: they may add new animations to this layer.
    if (r->animation->delegate()) r->animation->delegate()->animationDidStop(r->animation.get(), finished);
    if (r->animation->completion()) r->animation->completion()(finished);
}

void CALayer::runningAnimationsChanged(int delta) {
    // LayerRegistry::setAnimating hears whether the layer now has any running animations.
    runningAnimations_ += delta;
    LayerRegistry::setAnimating(this, runningAnimations_ > 0);
    changed();
}

LayerProps CALayer::presentation() const { return presentationAt(CACurrentMediaTime()); }

const LayerProps& CALayer::shownAt(double time, LayerProps& scratch) const {
    // Kept (done) animations still count here, because their filled end values differ from the
    // model.
    if (animations_.empty()) return model_;
    scratch = presentationAt(time);
    return scratch;
}

bool CALayer::animatesContent() const {
    for (const auto& [key, r] : animations_)
        if (!r->done && r->changesContent()) return true;
    return false;
}

LayerProps CALayer::presentationAt(double time) const {
    LayerProps p = model_;
    for (const auto& key : animationOrder_) {
        const auto& r = *animations_.at(key);
        const CAAnimation& a = *r.animation;
        const double elapsed = time - r.start;
        const std::string& fill = a.fillMode();
        // Only a future beginTime makes elapsed negative. A backwards fill shows the from values;
        // otherwise the model shows.
        if (elapsed < 0) {
            if (fill == kCAFillModeBackwards || fill == kCAFillModeBoth)
                for (const auto& track : r.tracks)
                    setLayerPropsValue(p, track.property.animation->keyPath(), track.from);
            continue;
        }
        // Past its active duration without a forwards fill, the animation adds nothing.
        if (elapsed >= a.activeDuration() && !(fill == kCAFillModeForwards || fill == kCAFillModeBoth))
            continue;
        for (const auto& track : r.tracks) {
            const std::string& keyPath = track.property.animation->keyPath();
            double progress = 0;
            // A group member outside its own time, and not filled, leaves this key path to earlier
            // animations or the model.
            if (!track.property.progressAt(elapsed, progress)) continue;
            // An empty `to` follows the model at each read, so setting the model during the
            // animation moves its end.
            const AnimatableValue to = std::holds_alternative<std::monostate>(track.to)
                                           ? layerPropsValue(model_, keyPath)
                                           : track.to;
            setLayerPropsValue(p, keyPath, interpolateValue(track.from, to, progress));
        }
    }
    return p;
}

AnimatableValue CALayer::valueForKeyPath(const std::string& keyPath) const {
    return layerPropsValue(model_, keyPath);
}

AnimatableValue CALayer::presentationValueForKeyPath(const std::string& keyPath) const {
    return layerPropsValue(presentation(), keyPath);
}

AnimatableValue layerPropsValue(const LayerProps& p, const std::string& k) {
    if (k == "position") return p.position;
    if (k == "bounds") return p.bounds;
    if (k == "bounds.size") return p.bounds.size;
    if (k == "opacity") return p.opacity;
    if (k == "backgroundColor") return p.backgroundColor;
    if (k == "transform") return p.transform;
    if (k == "transform.scale") return p.transform.a;
    if (k == "cornerRadius") return p.cornerRadius;
    if (k == "borderWidth") return p.borderWidth;
    if (k == "shadowOpacity") return p.shadowOpacity;
    if (k == "strokeStart") return p.strokeStart;
    if (k == "strokeEnd") return p.strokeEnd;
    if (k == "lineWidth") return p.lineWidth;
    if (k == "path") return p.path;
    if (k == "fillColor") return p.fillColor;
    if (k == "strokeColor") return p.strokeColor;
    // An unknown key path answers a default-constructed value.
    return {};
}

bool setLayerPropsValue(LayerProps& p, const std::string& k, const AnimatableValue& v) {
    // Shared by the numeric keys below; it is null when v holds no double.
    auto num = std::get_if<double>(&v);
    if (k == "position") {
        if (auto* x = std::get_if<CGPoint>(&v)) {
            p.position = *x;
            return true;
        }
        return false;
    }
    if (k == "bounds") {
        if (auto* x = std::get_if<CGRect>(&v)) {
            p.bounds = *x;
            return true;
        }
        return false;
    }
    if (k == "bounds.size") {
        if (auto* x = std::get_if<CGSize>(&v)) {
            p.bounds.size = *x;
            return true;
        }
        return false;
    }
    if (k == "backgroundColor") {
        if (auto* x = std::get_if<UIColor>(&v)) {
            p.backgroundColor = *x;
            return true;
        }
        return false;
    }
    if (k == "fillColor") {
        if (auto* x = std::get_if<UIColor>(&v)) {
            p.fillColor = *x;
            return true;
        }
        return false;
    }
    if (k == "strokeColor") {
        if (auto* x = std::get_if<UIColor>(&v)) {
            p.strokeColor = *x;
            return true;
        }
        return false;
    }
    if (k == "transform") {
        if (auto* x = std::get_if<CGAffineTransform>(&v)) {
            p.transform = *x;
            return true;
        }
        return false;
    }
    if (k == "path") {
        if (auto* x = std::get_if<UIBezierPath>(&v)) {
            p.path = *x;
            return true;
        }
        return false;
    }
    // Every remaining key is numeric, so a value of another kind is rejected.
    if (!num) return false;
    if (k == "opacity")
        p.opacity = std::clamp(*num, 0.0, 1.0);
    else if (k == "transform.scale") {
        // Sets a uniform scale and drops any rotation or shear; tx and ty are kept.
        p.transform.a = *num;
        p.transform.d = *num;
        p.transform.b = p.transform.c = 0;
    } else if (k == "cornerRadius")
        p.cornerRadius = std::max(0.0, *num);
    else if (k == "borderWidth")
        p.borderWidth = std::max(0.0, *num);
    else if (k == "shadowOpacity")
        p.shadowOpacity = std::clamp(*num, 0.0, 1.0);
    else if (k == "strokeStart")
        p.strokeStart = *num;
    else if (k == "strokeEnd")
        p.strokeEnd = *num;
    else if (k == "lineWidth")
        p.lineWidth = std::max(0.0, *num);
    else
        return false;
    return true;
}
