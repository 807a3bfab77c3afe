/*
 * Builds and lays out a vertical step slider: a track view that redraws itself, a bar view sized
 * from the current position, a hidden highlight that follows the bar, and a label, picture and
 * overlay made on demand. Values coming in through setValue become positions through serialOf;
 * positions going out through nextValue, prevValue and calculateValue become values through rawOf.
 * All geometry comes from backgroundFrame and valueFrame, and valueFrame reads the track view's
 * current frame, so the track is placed before the bar.
 */
#include "ui/kit/VMXWaveSeqStepSlider.h"

#include <cmath>
#include <cstdint>

#include "platform/graphics/ImageContext.h"

namespace vx {

VMXStepSliderBackgroundView::VMXStepSliderBackgroundView(const CGRect& frame) : UIView(frame) {}

void VMXStepSliderBackgroundView::setBackgroundColor(const UIColor& c) {
    // An equal colour is skipped to avoid a redraw; a new one needs setNeedsDisplay because
    // drawRect paints the fill itself.
    if (c == backgroundColor()) return;
    UIView::setBackgroundColor(c);
    setNeedsDisplay();
}

UIColor VMXStepSliderBackgroundView::topLineColor() {
    return UIColor::colorWithRed(0.3863f, 0.3882f, 0.3843f, 0.8f);
}

void VMXStepSliderBackgroundView::drawRect(const CGRect& rect) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    CGContextClearRect(c, rect);
    CGContextSetFillColorWithColor(c, backgroundColor());
    CGContextFillRect(c, rect);
    CGContextSetFillColorWithColor(c, topLineColor());
    CGContextFillRect(c, CGRectMake(0, 0, bounds().size.width, 1));
}

VMXWaveSeqStepSlider::VMXWaveSeqStepSlider(const CGRect& frame) : VMXValueControl(frame) {
    initializeParameters();
}

void VMXWaveSeqStepSlider::initializeParameters() {
    // backgroundView is made first so that valueFrame on the next line measures against its frame.
    // tipView is never added as a subview. The order of addSubview puts the highlight over the
    // bar, and no part takes touches, which leaves them to the control.
    backgroundView = std::make_shared<VMXStepSliderBackgroundView>(backgroundFrame());
    lightView = std::make_shared<UIView>(valueFrame(position_));
    tipView = std::make_shared<UIView>(tipFrame(lightView->frame()));
    for (UIView* v : {static_cast<UIView*>(backgroundView.get()), tipView.get(), lightView.get()})
        v->setUserInteractionEnabled(false);
    backgroundView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    lightView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    highLightView = std::make_shared<UIView>(lightView->frame());
    highLightView->setBackgroundColor(UIColor::colorWithWhite(1, 0.4));
    highLightView->layer()->setShadowColor(UIColor::whiteColor());
    highLightView->layer()->setShadowOpacity(0.5f);
    highLightView->layer()->setShadowOffset(CGSizeMake(0, 0));
    highLightView->layer()->setShadowRadius(7);
    highLightView->setUserInteractionEnabled(false);
    highLightView->setHidden(true);
    setIsAccessibilityElement(true);
    setAccessibilityTraits(UIAccessibilityTraitAllowsDirectInteraction);
    addSubview(backgroundView);
    addSubview(lightView);
    addSubview(highLightView);
}

void VMXWaveSeqStepSlider::setValue(int value, bool animated) {
    position_ = serialOf(value);
    // While a finger tracks, fValue is left alone so the drag goes on from its own total.
    if (!trackingKnob) fValue = static_cast<float>(position_);
    const CGRect bar = valueFrame(position_);
    // Animated: the text and the highlight change at once; only the bar moves, over 0.3 seconds.
    if (animated) {
        updateValueText(value);
        highLightView->setFrame(bar);
        UIView::animateWithDurationAnimations(kValueAnimationDuration,
                                              [this, bar] { lightView->setFrame(bar); });
        return;
    }
    lightView->setFrame(bar);
    highLightView->setFrame(bar);
    updateValueText(value);
}

int VMXWaveSeqStepSlider::nextValue() const {
    // top guards a resolution below 1, where maxValue would fall under minValue. Example: min 0,
    // resolution 128 gives top 127, so position 127 stays 127.
    const int top = maxValue() < minValue_ ? minValue_ : maxValue();
    return rawOf(position_ >= top ? top : position_ + 1);
}

int VMXWaveSeqStepSlider::prevValue() const {
    const int top = maxValue() < minValue_ ? minValue_ : maxValue();
    const int below = position_ <= minValue_ ? minValue_ : position_ - 1;
    // The second clamp pulls an unclamped stored position back into range: at position 200 with
    // top 127, the result is the value of 127.
    return rawOf(below > top ? top : below);
}

int VMXWaveSeqStepSlider::calculateValue(CGPoint p) const {
    const CGRect b = bounds();
    // Fewer than two positions give a zero span, and a zero height would divide by zero below.
    if (resolution_ < 2 || !(b.size.height > 0) || !(backgroundView->frame().size.height > 0))
        return rawOf(minValue_);
    const float h = static_cast<float>(b.size.height);
    const float span = static_cast<float>(static_cast<int64_t>(maxValue()) - minValue_);
    // The top of the bounds maps to maxValue and the bottom to minValue. Example: height 200,
    // origin 0, min -24, resolution 49 (span 48): p.y 50 gives 150 * 48 / 200 - 24 = 12.
    float f = (h - static_cast<float>(p.y) + static_cast<float>(b.origin.y)) * span / h +
              static_cast<float>(minValue_);
    if (f < static_cast<float>(minValue_)) f = static_cast<float>(minValue_);
    if (f > static_cast<float>(maxValue())) f = static_cast<float>(maxValue());
    return rawOf(roundHalfAway(f));
}

void VMXWaveSeqStepSlider::setInterpreter(InterpreterRef interpreter) {
    interpreter_ = std::move(interpreter);
    // A null interpreter keeps the current range; the stored position is neither converted again
    // nor redrawn here.
    if (interpreter_) {
        minValue_ = interpreter_->minValue();
        resolution_ = interpreter_->resolution();
    }
}

void VMXWaveSeqStepSlider::updateValueText(int value) {
    if (label) label->setText(valueDisplayText(formatter_.get(), value, minValue_));
}

void VMXWaveSeqStepSlider::prepareLabel() {
    label = addValueLabel(valueInsets_, NSTextAlignmentCenter, "0",
                          UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    updateValueText(value());
}

UILabel* VMXWaveSeqStepSlider::valueLabel() {
    if (!label) prepareLabel();
    return label.get();
}

void VMXWaveSeqStepSlider::setSliderInsets(const UIEdgeInsets& insets) {
    sliderInsets_ = insets;
    // The insets count twice (track in bounds, bar in track), so both frames are recomputed and
    // the tip follows the new bar top.
    placeTrackAndBar();
    tipView->setFrame(tipFrame(lightView->frame()));
}

UIView* VMXWaveSeqStepSlider::overwrapView() {
    if (!overwrapView_) {
        // Made over the track's current frame and added last, so it lies over every subview that
        // exists at that moment.
        overwrapView_ = std::make_shared<UIView>(backgroundView->frame());
        addSubview(overwrapView_);
    }
    return overwrapView_.get();
}

void VMXWaveSeqStepSlider::setOverwrapView(const std::shared_ptr<UIView>& view) {
    if (view || !overwrapView_) return;
    overwrapView_->removeFromSuperview();
    overwrapView_.reset();
}

void VMXWaveSeqStepSlider::setSupplementaryImage(UIImageRef image) {
    if (!image) {
        if (supplementaryImageView_) supplementaryImageView_->removeFromSuperview();
        supplementaryImageView_.reset();
        return;
    }
    if (!supplementaryImageView_) {
        const CGRect t = backgroundView->frame();
        // Example: a 37 x 200 track at x 1.5 gives a picture 33 wide and 100 high at x 3.5, y 90,
        // starting 10 points above the middle.
        const CGRect area = CGRectMake(t.origin.x + 2, t.origin.y + t.size.height / 2 - 10, t.size.width - 4,
                                       t.size.height / 2);
        supplementaryImageView_ = std::make_shared<UIImageView>(area);
        supplementaryImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                                     UIViewAutoresizingFlexibleHeight);
        // Placed below the label so the text draws over the picture.
        if (label)
            insertSubviewBelowSubview(supplementaryImageView_, label.get());
        else
            addSubview(supplementaryImageView_);
    }
    supplementaryImageView_->setImage(std::move(image));
}

void VMXWaveSeqStepSlider::layoutSubviews() {
    VMXValueControl::layoutSubviews();
    // The track is not placed again here; it follows the bounds through the mask set at creation,
    // and only the bar and highlight are recomputed from it.
    lightView->setFrame(valueFrame(position_));
    highLightView->setFrame(lightView->frame());
    if (label) {
        const CGRect t = backgroundView->frame();
        label->setFrame(CGRectMake(t.origin.x + 2, t.origin.y + 6, t.size.width - 4, 40));
    }
}

CGRect VMXWaveSeqStepSlider::backgroundFrame() const {
    const CGRect b = bounds();
    const UIEdgeInsets& i = sliderInsets_;
    // 1.5 points stay free at each side of the bounds, 3 in all.
    return CGRectMake(b.origin.x + 1.5 + i.left, b.origin.y + i.top, b.size.width - 3 - i.left - i.right,
                      b.size.height - i.top - i.bottom);
}

CGRect VMXWaveSeqStepSlider::valueFrame(int v) const {
    const CGRect t = backgroundView ? backgroundView->frame() : backgroundFrame();
    const UIEdgeInsets& i = sliderInsets_;
    const double x = t.origin.x + i.left, y = t.origin.y + i.top, w = t.size.width - i.left - i.right;
    const float hh = static_cast<float>(t.size.height - i.top - i.bottom);
    const int64_t m = static_cast<int64_t>(resolution_) - 1;
    if (m < 1 || !(hh > 0) || !(bounds().size.height > 0))  // no scale to draw on: the zero line
        return CGRectMake(x, y + (hh > 0 ? hh : 0) - 2, w, 2);
    const double bottom = y + hh;
    // f, half the hint width truncated, only widens a bar below zero.
    const float f = v != 0 ? std::trunc(hintWidth_ / 2) : 0.0f;
    float l = 0;
    int r = 0;
    // In an unsigned range the bar grows from the bottom by (position - min) / m of the height. In
    // a signed range it is measured from a zero line r points above the bottom. Example: min -24,
    // resolution 49, height 96: m 48, r = 24 / 48 * 96 = 48. Position 12 gives a 24-point bar
    // ending at the zero line, position 0 gives a 2-point line just above it, and position -12
    // gives a bar 26 high (f 1) starting 48 below the top.
    if (minValue_ >= 0) {
        l = static_cast<float>(static_cast<int64_t>(v) - minValue_) / static_cast<float>(m);
    } else {
        l = static_cast<float>(v) / static_cast<float>(m);
        r = roundHalfAway(static_cast<float>(-static_cast<int64_t>(minValue_)) / static_cast<float>(m) * hh);
    }
    const float length = l * hh;
    if (v > 0) return CGRectMake(x, bottom - r - length, w, length);
    if (v == 0) return CGRectMake(x, bottom - r - 2, w, 2);
    return CGRectMake(x, y + r, w, std::fabs(length - f) + f);
}

CGRect VMXWaveSeqStepSlider::tipFrame(const CGRect& bar) const {
    // A 2-point strip along the bar's top edge.
    return CGRectMake(bar.origin.x, bar.origin.y, bar.size.width, 2);
}

void VMXWaveSeqStepSlider::placeTrackAndBar() {
    backgroundView->setFrame(backgroundFrame());
    lightView->setFrame(valueFrame(position_));
    highLightView->setFrame(lightView->frame());
}

}  // namespace vx
