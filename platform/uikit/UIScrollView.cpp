/*
 * Scrolls its content by moving its bounds origin. A pan recognizer drags it, a main-queue timer
 * runs decelerating or animated motions, and the wheel moves it directly. Every offset change goes
 * through applyOffset, which lays out again, calls the contentOffsetChanged hook and tells the
 * delegate. motion_, dragging_ and tracking_ are shared with the recognizer and the timer
 * callbacks; stopMotion runs before any new source sets the offset, so a pending tick cannot
 * overwrite it. Two indicator views are placed on each layout and fade out half a second after
 * scrolling stops.
 */
#include "platform/uikit/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/ScrollAxisMotion.h"
#include "platform/uikit/UIClock.h"
#include "platform/uikit/UIGestureRecognizer.h"

namespace {
// Period of the motion timer; each step reads the clock itself, so a late tick still lands where
// the motion should be.
constexpr double kStep = 1.0 / 60;
constexpr double kAnimatedScrollDuration = 0.3;
constexpr double kIndicatorThickness = 2.5;
constexpr double kIndicatorInset = 2.5;
constexpr double kMinimumIndicatorLength = 36;
constexpr double kIndicatorZ = 1e9;  // above every cell, whatever its z index
// Releases slower than this (points per second) do not run on.
constexpr double kFlickSpeed = 40;
}  // namespace

// The drag recognizer: stops a motion under a new touch (that touch then reaches no content view) and
// tells the scroll view when the finger is down.
class ScrollPanRecognizer : public UIPanGestureRecognizer {
  public:
    // One finger only, so translation and velocity come from a single touch.
    explicit ScrollPanRecognizer(UIScrollView* owner) : owner_(owner) { setMaximumNumberOfTouches(1); }
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override {
        // Stopping here, before the pan is recognized, halts a glide the moment a finger lands
        // rather than when it starts to move.
        if (owner_ && owner_->motion_ != UIScrollView::Motion::None) {
            owner_->stopMotion();
            for (const auto& t : touches)
                t->setDeliversToView(false);  // a touch that stops scrolling taps nothing
        }
        // tracking_ marks a finger down from touch start until the recognizer resets, whether or
        // not a drag ever begins.
        if (owner_) owner_->tracking_ = true;
        UIPanGestureRecognizer::touchesBegan(touches, event);
    }
    void reset() override {
        UIPanGestureRecognizer::reset();
        if (owner_) owner_->tracking_ = false;
    }
    // Cleared by the scroll view's destructor, so a recognizer still held elsewhere does not reach
    // a destroyed view.
    UIScrollView* owner_;
};

UIScrollView::UIScrollView() : UIScrollView(CGRectZero) {}

UIScrollView::UIScrollView(const CGRect& frame) : UIView(frame) {
    // Content scrolled outside the bounds is clipped away.
    setClipsToBounds(true);
    auto pan = std::make_shared<ScrollPanRecognizer>(this);
    pan->addTarget(this, [this](UIGestureRecognizer*) { panned(); });
    pan_ = pan;
    addGestureRecognizer(pan_);
    // Both indicators start invisible and ignore touches; the high z position keeps them above
    // content subviews added later.
    for (auto* indicator : {&horizontalIndicator_, &verticalIndicator_}) {
        *indicator = std::make_shared<UIView>();
        (*indicator)->setUserInteractionEnabled(false);
        (*indicator)->setAlpha(0);
        (*indicator)->layer()->setCornerRadius(kIndicatorThickness / 2);
        (*indicator)->layer()->setZPosition(kIndicatorZ);
        addSubview(*indicator);
    }
    // Gives both indicators their default colour.
    setIndicatorStyle(UIScrollViewIndicatorStyleDefault);
}

UIScrollView::~UIScrollView() {
    // Dropping the handles cancels a pending motion tick and indicator fade.
    ticker_.reset();
    indicatorFade_.reset();
    if (auto* p = dynamic_cast<ScrollPanRecognizer*>(pan_.get())) p->owner_ = nullptr;
}

void UIScrollView::setIndicatorStyle(UIScrollViewIndicatorStyle s) {
    indicatorStyle_ = s;
    // The white style gives half-opaque white bars; any other style gives 35% black.
    const UIColor c = s == UIScrollViewIndicatorStyleWhite ? UIColor::colorWithWhite(1, 0.5)
                                                           : UIColor::colorWithWhite(0, 0.35);
    horizontalIndicator_->setBackgroundColor(c);
    verticalIndicator_->setBackgroundColor(c);
}

void UIScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
    // Disabling also halts a running glide or animation where it is.
    if (!enabled) stopMotion();
}

void UIScrollView::setCanCancelContentTouches(bool c) {
    canCancelContentTouches_ = c;
    pan_->setCancelsTouchesInView(c);
}

// Clamped so the deceleration rate stays below 1; for example, 1.2 becomes 0.9999 and 0.1 becomes
// 0.5.
void UIScrollView::setDecelerationRate(double rate) { decelerationRate_ = std::clamp(rate, 0.5, 0.9999); }

// ---- geometry ----

CGPoint UIScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// The far edge is content size plus trailing inset minus view size, never below the minimum. With
// content 1000 tall, bottom inset 20 and view 600 it is 420; content 300 tall gives the minimum.
CGPoint UIScrollView::maximumContentOffset() const {
    const CGSize b = bounds().size;
    const CGPoint lo = minimumContentOffset();
    return {std::max(lo.x, contentSize_.width + contentInset_.right - b.width),
            std::max(lo.y, contentSize_.height + contentInset_.bottom - b.height)};
}

bool UIScrollView::canScrollHorizontally() const {
    // The 0.5 pt slack keeps rounding from making content that just fits scrollable.
    return alwaysBounceHorizontal_ ||
           contentSize_.width + contentInset_.left + contentInset_.right > bounds().size.width + 0.5;
}

bool UIScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ ||
           contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().size.height + 0.5;
}

void UIScrollView::setContentSize(CGSize size) {
    // An unchanged size skips the extra layout.
    if (size == contentSize_) return;
    contentSize_ = size;
    setNeedsLayout();
}

void UIScrollView::setContentInset(const UIEdgeInsets& insets) {
    contentInset_ = insets;
    setNeedsLayout();
}

void UIScrollView::applyOffset(CGPoint offset) {
    const CGRect b = bounds();
    // An unchanged offset returns early, so the delegate hears only real moves.
    if (offset == b.origin) return;
    // Moving the bounds origin is what scrolls: subviews keep their frames and appear shifted.
    setBounds(CGRectMake(offset.x, offset.y, b.size.width, b.size.height));
    setNeedsLayout();
    // Hook for subclasses, called before the delegate is told.
    contentOffsetChanged();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void UIScrollView::contentOffsetChanged() {}

void UIScrollView::setContentOffset(CGPoint offset) {
    // A direct set cancels any glide so the next tick cannot move away from it.
    stopMotion();
    applyOffset(offset);
}

void UIScrollView::setContentOffsetAnimated(CGPoint offset, bool animated) {
    if (!animated) return setContentOffset(offset);
    stopMotion();
    // Zero velocity marks a plain animation, so step later reports the end of a scrolling
    // animation rather than of deceleration.
    velocity_ = {0, 0};
    from_ = contentOffset();
    to_ = offset;
    // No distance to cover: report the end at once instead of starting a timer.
    if (from_ == to_) {
        if (delegate_) delegate_->scrollViewDidEndScrollingAnimation(this);
        return;
    }
    startMotion(Motion::Animating);
}

void UIScrollView::scrollRectToVisible(const CGRect& rect, bool animated) {
    // The visible area in content coordinates, less the insets.
    const CGRect visible = UIEdgeInsetsInsetRect(bounds(), contentInset_);
    CGPoint o = contentOffset();
    // The least move that shows the rectangle; one larger than the view shows its start.
    auto fit = [](double pos, double len, double vis, double visLen) {
        // If the rectangle is above the visible area, move back by the gap.
        if (pos < vis) return pos - vis;
        // For visible 0 to 600, a rect at 700 of length 100 moves by min(700, 200) = 200 and shows
        // at the bottom; a rect at 100 of length 800 moves by 100 and shows its start.
        if (pos + len > vis + visLen) return std::min(pos - vis, pos + len - (vis + visLen));
        return 0.0;
    };
    o.x += fit(rect.origin.x, rect.size.width, visible.origin.x, visible.size.width);
    o.y += fit(rect.origin.y, rect.size.height, visible.origin.y, visible.size.height);
    const CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
    // Clamped so the requested rectangle can never pull the view past its edges.
    o = {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
    setContentOffsetAnimated(o, animated);
}

// ---- dragging ----

bool UIScrollView::gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) {
    // Other recognizers keep the view's default answer.
    if (recognizer != pan_.get()) return UIView::gestureRecognizerShouldBegin(recognizer);
    if (!scrollEnabled_) return false;
    // The translation so far gives the drag's direction; for example, (30, 5) is horizontal and
    // begins only if the view can scroll sideways.
    const CGPoint t = pan_->translationInView(this);
    // A drag across the only direction this view scrolls is left to the views around it.
    if (std::fabs(t.x) > std::fabs(t.y)) return canScrollHorizontally();
    return canScrollVertically();
}

void UIScrollView::panned() {
    // Delegate callbacks may release the view; this strong reference keeps it alive until the
    // handler returns.
    const auto keep = weak_from_this().lock();
    const CGSize size = bounds().size;
    const CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
    const bool h = canScrollHorizontally(), v = canScrollVertically();
    switch (pan_->state()) {
        case UIGestureRecognizerStateBegan: {
            stopMotion();
            dragging_ = true;
            dragStartOffset_ = contentOffset();
            // Reset so the changed state measures from the offset held when the drag began.
            pan_->setTranslationInView({0, 0}, this);
            showIndicators(true);
            if (delegate_) delegate_->scrollViewWillBeginDragging(this);
            break;
        }
        case UIGestureRecognizerStateChanged: {
            const CGPoint t = pan_->translationInView(this);
            // Offsets move opposite the finger; past an edge the overshoot is damped by rubberBand
            // when bouncing and stopped at the edge otherwise; an axis that cannot scroll keeps
            // its start.
            auto axis = [&](double start, double d, double low, double high, double dim, bool on) {
                if (!on) return start;
                const double raw = start - d;
                if (raw < low) return bounces_ ? low + ScrollAxisMotion::rubberBand(raw - low, dim) : low;
                if (raw > high) return bounces_ ? high + ScrollAxisMotion::rubberBand(raw - high, dim) : high;
                return raw;
            };
            applyOffset({axis(dragStartOffset_.x, t.x, lo.x, hi.x, size.width, h),
                         axis(dragStartOffset_.y, t.y, lo.y, hi.y, size.height, v)});
            updateIndicators();
            break;
        }
        case UIGestureRecognizerStateEnded:
        case UIGestureRecognizerStateCancelled: {
            dragging_ = false;
            const CGPoint finger =
                pan_->state() == UIGestureRecognizerStateEnded ? pan_->velocityInView(this) : CGPoint{0, 0};
            // Content velocity is the finger's, negated, and zero on an axis that cannot scroll.
            CGPoint vel{h ? -finger.x : 0, v ? -finger.y : 0};
            // Slow releases count as a stop; for example, (30, 20) has a speed of about 36 and is
            // zeroed.
            if (std::hypot(vel.x, vel.y) < kFlickSpeed) vel = {0, 0};
            const CGPoint o = contentOffset();
            // Where deceleration alone would come to rest, held inside the edges.
            const CGPoint natural{
                std::clamp(o.x + ScrollAxisMotion::decelerationDistance(vel.x, decelerationRate_), lo.x,
                           hi.x),
                std::clamp(o.y + ScrollAxisMotion::decelerationDistance(vel.y, decelerationRate_), lo.y,
                           hi.y)};
            CGPoint target = targetOffsetForRelease(natural, vel);
            // The delegate sees velocity in points per millisecond and may change the target.
            if (delegate_) delegate_->scrollViewWillEndDragging(this, {vel.x / 1000, vel.y / 1000}, &target);
            const bool outside = o.x < lo.x || o.x > hi.x || o.y < lo.y || o.y > hi.y;
            // A motion runs if there is speed, if the view is past an edge and must settle back,
            // or if the target differs from the natural rest.
            const bool runs = vel.x != 0 || vel.y != 0 || outside || !(target == natural);
            if (delegate_) delegate_->scrollViewDidEndDragging(this, runs);
            if (!runs) {
                showIndicators(false);
                break;
            }
            velocity_ = vel;
            from_ = o;
            to_ = target;
            if (!(target == natural)) {
                startMotion(Motion::Animating);  // a chosen resting place: glide there
            } else {
                // A free glide to the natural rest: the delegate hears that deceleration begins.
                if (delegate_) delegate_->scrollViewWillBeginDecelerating(this);
                startMotion(Motion::Decelerating);
            }
            break;
        }
        default:
            break;
    }
}

// With paging on, the current offset snaps to a page boundary in the direction of the velocity.
// With 320 pt pages and offset 400, no speed rounds to 320, a positive speed goes up to 640 and a
// negative one goes down to 320; the 1e-9 keeps an offset already on a boundary where it is.
CGPoint UIScrollView::targetOffsetForRelease(CGPoint naturalTarget, CGPoint velocity) {
    if (!pagingEnabled_) return naturalTarget;
    const CGSize page = bounds().size;
    const CGPoint o = contentOffset(), lo = minimumContentOffset(), hi = maximumContentOffset();
    auto snap = [](double pos, double vel, double pageLen, double low, double high) {
        if (pageLen <= 0) return pos;
        double n = std::round(pos / pageLen);
        if (vel > 0) n = std::ceil(pos / pageLen - 1e-9);
        if (vel < 0) n = std::floor(pos / pageLen + 1e-9);
        return std::clamp(n * pageLen, low, high);
    };
    return {snap(o.x, velocity.x, page.width, lo.x, hi.x), snap(o.y, velocity.y, page.height, lo.y, hi.y)};
}

// ---- motion ----

void UIScrollView::startMotion(Motion motion) {
    motion_ = motion;
    // The timeline's origin; each tick evaluates the position at the elapsed time instead of
    // stepping by increments.
    motionStart_ = CACurrentMediaTime();
    showIndicators(true);
    std::weak_ptr<UIView> weak = weak_from_this();
    // The timer holds only a weak reference, so its ticks do nothing once the view is gone.
    ticker_ = vx::MainQueue::main().scheduleTimer(kStep, true, [weak](vx::Timer&) {
        if (auto self = weak.lock()) static_cast<UIScrollView*>(self.get())->step();
    });
}

void UIScrollView::stopMotion() {
    // Nothing running: leaves the ticker untouched.
    if (motion_ == Motion::None) return;
    motion_ = Motion::None;
    ticker_.reset();
}

void UIScrollView::step() {
    const auto keep = weak_from_this().lock();
    const CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
    ScrollAxisMotion mx, my;
    if (motion_ == Motion::Animating) {
        mx = ScrollAxisMotion::animate(from_.x, to_.x, kAnimatedScrollDuration);
        my = ScrollAxisMotion::animate(from_.y, to_.y, kAnimatedScrollDuration);
    } else if (motion_ == Motion::Decelerating) {
        mx = ScrollAxisMotion::decelerate(from_.x, velocity_.x, decelerationRate_, lo.x, hi.x, bounces_);
        my = ScrollAxisMotion::decelerate(from_.y, velocity_.y, decelerationRate_, lo.y, hi.y, bounces_);
    } else {
        return;
    }
    const double t = CACurrentMediaTime() - motionStart_;
    // Both axes must be finished; the final tick snaps to the exact end positions.
    const bool done = mx.isFinishedAt(t) && my.isFinishedAt(t);
    // Recorded before applyOffset because scrollViewDidScroll may start or stop another motion; if
    // it did, this tick leaves the new motion alone.
    const Motion finished = motion_;
    applyOffset(done ? CGPoint{mx.endPosition(), my.endPosition()}
                     : CGPoint{mx.positionAt(t), my.positionAt(t)});
    updateIndicators();
    if (!done || motion_ != finished) return;
    stopMotion();
    showIndicators(false);
    if (!delegate_) return;
    // Animating with zero velocity is a programmatic or zero-speed glide and reports the end of a
    // scrolling animation; any other ending reports deceleration.
    if (finished == Motion::Animating && velocity_ == CGPoint{0, 0})
        delegate_->scrollViewDidEndScrollingAnimation(this);
    else
        delegate_->scrollViewDidEndDecelerating(this);
}

bool UIScrollView::scrollWheel(CGPoint delta) {
    // A disabled or hidden view lets the wheel pass to the views around it.
    if (!scrollEnabled_ || isHidden()) return false;
    const bool h = canScrollHorizontally(), v = canScrollVertically();
    if (!h && !v) return false;
    // A plain wheel scrolls a view that only scrolls sideways sideways.
    if (!v && delta.x == 0) delta = {delta.y, 0};
    const CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
    const CGPoint o = contentOffset();
    // Each axis moves only if it can scroll and is clamped to the edges, so the wheel never
    // overshoots; with a far edge of 420 and offset 415, a delta of 12 lands on 420.
    const CGPoint next{h ? std::clamp(o.x + delta.x, lo.x, hi.x) : o.x,
                       v ? std::clamp(o.y + delta.y, lo.y, hi.y) : o.y};
    if (next == o) return false;  // at the edge: the views around may scroll
    stopMotion();
    velocity_ = {0, 0};
    applyOffset(next);
    // Show the indicators at the new position, then schedule their fade, so a run of wheel steps
    // keeps them visible until half a second after the last one.
    showIndicators(true);
    updateIndicators();
    showIndicators(false);
    return true;
}

// ---- indicators ----

void UIScrollView::layoutSubviews() { updateIndicators(); }

// The bar length is the track scaled by the visible fraction, at least 36 pt. With a vertical
// track of 595, view 600 and content 2000 it is 178.5; offset 700 then places it at 700/1400 of
// the 416.5 pt free track, which is 208.25.
void UIScrollView::updateIndicators() {
    const CGRect b = bounds();
    const double total = kIndicatorInset * 2;
    auto place = [&](bool vertical) {
        UIView* bar = vertical ? verticalIndicator_.get() : horizontalIndicator_.get();
        // A bar shows only when the content exceeds the view; insets are not counted.
        const bool on = vertical ? showsVertical_ && contentSize_.height > b.size.height
                                 : showsHorizontal_ && contentSize_.width > b.size.width;
        bar->setHidden(!on);
        if (!on) return;
        const double view = vertical ? b.size.height : b.size.width;
        const double content = std::max(1.0, vertical ? contentSize_.height : contentSize_.width);
        const double offset = vertical ? b.origin.y : b.origin.x;
        // The horizontal track stops short of the corner the vertical bar uses.
        const double track = view - total - (vertical ? 0 : kIndicatorThickness + kIndicatorInset);
        double len = std::max(kMinimumIndicatorLength, track * view / content);
        // A bar that fills its whole track stays at the start.
        double pos = track > len ? (offset / std::max(1.0, content - view)) * (track - len) : 0;
        // Past an edge the bar shortens instead of leaving its track.
        if (pos < 0) {
            // For example, pos -20 shrinks a 178.5 pt bar to 158.5 pinned at the start, and never
            // below 5 pt.
            len = std::max(kIndicatorThickness * 2, len + pos);
            pos = 0;
        } else if (pos > track - len) {
            len = std::max(kIndicatorThickness * 2, track - pos);
            pos = track - len;
        }
        // Frames are set without animation so the bars follow the offset exactly, even inside an
        // animation block.
        UIView::performWithoutAnimation([&] {
            // Frames are in content coordinates, offset by the bounds origin, so the bars stay
            // fixed on screen while the content moves.
            if (vertical)
                bar->setFrame(CGRectMake(b.origin.x + b.size.width - kIndicatorThickness - kIndicatorInset,
                                         b.origin.y + kIndicatorInset + pos, kIndicatorThickness, len));
            else
                bar->setFrame(CGRectMake(b.origin.x + kIndicatorInset + pos,
                                         b.origin.y + b.size.height - kIndicatorThickness - kIndicatorInset,
                                         len, kIndicatorThickness));
        });
    };
    place(true);
    place(false);
}

void UIScrollView::showIndicators(bool visible) {
    if (visible) {
        // Showing cancels any pending fade.
        indicatorFade_.reset();
        UIView::performWithoutAnimation([&] {
            horizontalIndicator_->setAlpha(1);
            verticalIndicator_->setAlpha(1);
        });
        updateIndicators();
        return;
    }
    std::weak_ptr<UIView> weak = weak_from_this();
    // The fade waits half a second and is skipped if a drag or motion has started since; a later
    // hide call replaces it.
    indicatorFade_ = vx::MainQueue::main().afterCancellable(0.5, [weak] {
        auto self = weak.lock();
        if (!self) return;
        auto* s = static_cast<UIScrollView*>(self.get());
        if (s->dragging_ || s->motion_ != Motion::None) return;
        UIView::animateWithDurationAnimations(0.25, [s] {
            s->horizontalIndicator_->setAlpha(0);
            s->verticalIndicator_->setAlpha(0);
        });
    });
}

// Shows the bars now and schedules the usual fade.
void UIScrollView::flashScrollIndicators() {
    showIndicators(true);
    showIndicators(false);
}
