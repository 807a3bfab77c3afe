/*
 * Runs one tooltip bubble. The view lies over its control and takes no touches. The visible bubble
 * is `backgroundView_`, a bordered label holding a description line above a value line.
 * `setValueDisplay` stores the texts, sizes and places the bubble with `updateLabelFrame`, then
 * fades it in or out through grouped layer animations. The fade-out reports back through
 * `WeakFadeDelegate`, which sets the view's alpha to 0 when the fade completes. `hideForce` skips
 * the animation and empties the bubble rectangle, so the next display places the bubble at once.
 */
#include "ui/kit/VMXTooltipSubView.h"

#include <algorithm>

#include "platform/uikit/CAAnimationGroup.h"

namespace vx {

namespace {
// The animation holds its delegate; this one reaches the bubble weakly, so a fade that outlives the
// bubble calls nothing and keeps nothing alive.
class WeakFadeDelegate : public CAAnimationDelegate {
  public:
    explicit WeakFadeDelegate(std::weak_ptr<VMXTooltipSubView> bubble) : bubble_(std::move(bubble)) {}
    void animationDidStop(CAAnimation* animation, bool finished) override {
        // The fade-out's end is forwarded only while the bubble is still alive; otherwise nothing
        // is called.
        if (auto b = bubble_.lock()) b->animationDidStop(animation, finished);
    }

  private:
    std::weak_ptr<VMXTooltipSubView> bubble_;
};

// Builds a one-property animation from one value to another. It is used in pairs, opacity plus
// `transform.scale`, inside a group.
std::shared_ptr<CABasicAnimation> fade(const char* keyPath, double from, double to, double duration,
                                       const CAMediaTimingFunction& timing) {
    auto a = CABasicAnimation::animationWithKeyPath(keyPath);
    a->setFromValue(from);
    a->setToValue(to);
    a->setDuration(duration);
    a->setTimingFunction(timing);
    return a;
}

// Each line label starts with a zero frame, is transparent and centred, and ignores touches;
// `updateLabelFrame` gives it its real size.
std::shared_ptr<UILabel> makeLine() {
    auto label = std::make_shared<UILabel>(CGRectZero);
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setUserInteractionEnabled(false);
    return label;
}
}  // namespace

// The covering view stays transparent and untouchable. The bubble starts at opacity 0 with a zero
// frame, so the first display fades it in and places it without a spring.
VMXTooltipSubView::VMXTooltipSubView(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
    setUserInteractionEnabled(false);
    // A new bubble counts as free, so `VMXTooltipView::setFrame` may reuse it.
    hiddenFlag_ = true;
    textStyle_.alignment = NSTextAlignmentCenter;
    textStyle_.lineBreakMode = NSLineBreakByClipping;
    textStyle_.numberOfLines = 0;

    backgroundView_ = std::make_shared<UILabel>(CGRectZero);
    backgroundView_->setUserInteractionEnabled(false);
    CALayer* layer = backgroundView_->layer();
    layer->setCornerRadius(kCornerRadius);
    layer->setBorderWidth(kBorderWidth);
    // The anchor is centred so the scale animations grow and shrink the bubble about its middle.
    layer->setAnchorPoint({0.5, 0.5});
    layer->setOpacity(0);
    descLabel_ = makeLine();
    valueLabel_ = makeLine();
    backgroundView_->addSubview(descLabel_);
    backgroundView_->addSubview(valueLabel_);
    addSubview(backgroundView_);
}

// Reads the model opacity, which callers set right away, not the value partway through a fade.
bool VMXTooltipSubView::isShowing() const { return backgroundView_->layer()->opacity() > 0; }

void VMXTooltipSubView::setValueDisplay(const std::string& value, const std::string& description,
                                        UIView* sender) {
    // The sender is held weakly so the bubble never keeps it alive; a null sender clears it.
    sender_ = sender ? sender->weak_from_this() : std::weak_ptr<UIView>();
    descStr_ = description;
    valueStr_ = value;
    CALayer* layer = backgroundView_->layer();
    // Texts and frame are set before the fade starts. The fade-in runs only when the model opacity
    // was 0, so repeated values during a drag only relayout.
    if (!value.empty()) {
        descLabel_->setText(description);
        // An empty description also measures 0 high, so the value line moves up to the top.
        descLabel_->setHidden(description.empty());
        valueLabel_->setText(value);
        updateLabelFrame();
        if (layer->opacity() == 0) presentTooltip();
        layer->setOpacity(1);
    } else {
        hideTooltipWithAnimation();
        layer->setOpacity(0);
    }
}

// Empty text measures 0 by 0, so a missing line takes no space. The shared style is copied and
// given this line's font.
CGSize VMXTooltipSubView::measure(const std::string& text, const UIFont& font) const {
    if (text.empty()) return {0, 0};
    TextStyle style = textStyle_;
    style.font = font;
    return measureText(text, style);
}

// Example: description 40x12, value 80x16, margin 0, zero insets. `valueHeight` is 16 and
// `textHeight` is 28. The minimum width is 1.6*28 = 44.8, so `contentWidth` is 80. The bubble is
// 96x36, centred on the control, with its top 52 pt above the control's top.
void VMXTooltipSubView::updateLabelFrame() {
    const UIEdgeInsets in = textEdgeInsets_;
    const CGSize d = measure(descStr_, descLabel_->font());
    const CGSize v = measure(valueStr_, valueLabel_->font());
    const double valueHeight = v.height + textHeightMargin_;
    const double textHeight = d.height + valueHeight;
    const double contentWidth =
        std::max({d.width, v.width, static_cast<double>(kMinimumWidthFactor) * textHeight});
    descLabel_->setFrame(
        CGRectIntegral(CGRectMake(in.left + kTextMarginX, in.top + kTextMarginY, contentWidth, d.height)));
    valueLabel_->setFrame(CGRectIntegral(
        CGRectMake(in.left + kTextMarginX, in.top + kTextMarginY + d.height, contentWidth, valueHeight)));

    const double width = contentWidth + in.left + in.right + 2 * kTextMarginX;
    const double height = textHeight + in.top + in.bottom + 2 * kTextMarginY;
    const CGRect own = bounds();
    double x = CGRectGetMidX(own) - width / 2;
    double y = CGRectGetMinY(own) - height - kGapAbove;
    if (UIView* parent = superview()) {
        const CGRect limits = parent->bounds();
        // `placed` reads the current `x` and `y`, so each check below sees the earlier
        // corrections.
        auto placed = [&] { return convertRectToView(CGRectMake(x, y, width, height), parent); };
        // If the top overshoots the parent by up to 16 pt, it is pushed down into the gap. A
        // larger overshoot flips the bubble below the control.
        const double sticksOut = CGRectGetMinY(limits) - CGRectGetMinY(placed());
        if (sticksOut > 0) {
            if (sticksOut <= kGapAbove)
                y += sticksOut;
            else
                y = CGRectGetMaxY(own) + kGapBelow;
        }
        // The left clamp comes first, then the right, so a bubble wider than the parent ends flush
        // with the parent's right edge.
        if (const double left = CGRectGetMinX(limits) - CGRectGetMinX(placed()); left > 0) x += left;
        if (const double right = CGRectGetMaxX(placed()) - CGRectGetMaxX(limits); right > 0) x -= right;
    }
    const CGRect target = CGRectIntegral(CGRectMake(x, y, width, height));
    const CGRect current = backgroundView_->frame();
    if (target == current) return;
    // A fresh or reset bubble has an empty frame and is placed without a spring.
    if (CGRectIsEmpty(current)) {
        backgroundView_->setFrame(target);
        return;
    }
    auto bubble = backgroundView_;
    UIView::animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
        kMoveDuration, 0, kMoveDamping, kMoveVelocity, 0, [&] { bubble->setFrame(target); }, [](bool) {});
}

void VMXTooltipSubView::presentTooltip() {
    // Undoes the alpha 0 left behind by a completed fade-out.
    setAlpha(1);
    CALayer* layer = backgroundView_->layer();
    // A fade-out still running must not finish the bubble off after it has been shown again.
    layer->removeAnimationForKey("fadeOut");
    const auto easeOut = CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseOut);
    auto group = CAAnimationGroup::animation();
    group->setAnimations({fade("opacity", 0, 1, kFadeInDuration, easeOut),
                          fade("transform.scale", kFadeInScale, 1, kFadeInDuration, easeOut)});
    group->setDuration(kFadeInDuration);
    // The caller sets the model opacity to 1, so the bubble stays visible once the group ends.
    layer->addAnimation(group, "fadeIn");
}

void VMXTooltipSubView::hideTooltipWithAnimation() {
    // Marks the bubble free for reuse as soon as the fade starts.
    hiddenFlag_ = true;
    const CAMediaTimingFunction timing;  // the default curve
    auto group = CAAnimationGroup::animation();
    group->setAnimations({fade("opacity", 1, 0, kFadeOutDuration, timing),
                          fade("transform.scale", 1, kFadeOutScale, kFadeOutDuration, timing)});
    group->setDuration(kFadeOutDuration);
    group->setDelegate(
        std::make_shared<WeakFadeDelegate>(std::static_pointer_cast<VMXTooltipSubView>(shared_from_this())));
    CALayer* layer = backgroundView_->layer();
    // The model opacity becomes 0, so the layer stays invisible after the group is removed;
    // `presentTooltip` removes the group by its key.
    layer->addAnimation(group, "fadeOut");
    layer->setOpacity(0);
}

void VMXTooltipSubView::hideForce() {
    hiddenFlag_ = true;
    CALayer* layer = backgroundView_->layer();
    layer->removeAllAnimations();  // nothing keeps showing it
    layer->setOpacity(0);
    // The emptied rectangle makes the next display place the bubble at once rather than spring it.
    resetBubbleFrame();
}

void VMXTooltipSubView::resetBubbleFrame() { backgroundView_->setFrame(CGRectZero); }

void VMXTooltipSubView::animationDidStop(CAAnimation*, bool finished) {
    // A fade-out removed early by `presentTooltip` or `hideForce` reports unfinished, so the alpha
    // stays 1.
    if (finished) setAlpha(0);
}

void VMXTooltipSubView::setTextColor(const UIColor& c) {
    descLabel_->setTextColor(c);
    valueLabel_->setTextColor(c);
}

// The fill is set on the layer, which also holds the corner radius and border.
void VMXTooltipSubView::setTextBackgroundColor(const UIColor& c) {
    backgroundView_->layer()->setBackgroundColor(c);
}

void VMXTooltipSubView::setBorderColor(const UIColor& c) { backgroundView_->layer()->setBorderColor(c); }

void VMXTooltipSubView::setTextFont(const UIFont& font) { valueLabel_->setFont(font); }

void VMXTooltipSubView::setDescriptionFont(const UIFont& font) { descLabel_->setFont(font); }

}  // namespace vx
