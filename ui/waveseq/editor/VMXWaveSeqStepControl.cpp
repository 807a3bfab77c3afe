/*
 * Draws and lays out one step control. Each value setter stores its value and calls
 * pathFromValues, which turns the vertical value and the two crossfade offsets into four corner
 * points. updateUIWithAnimation then builds the outline from those points, centres the three
 * handles on the shape and recomputes the body's hit rectangle. layoutSubviews centres the three
 * labels over the flat top, and shouldShowName hides the name and duration labels when the name is
 * wider than that top. animateUI draws the outline as a stroke and then fades in the handles and
 * the fill.
 */
#include "ui/waveseq/editor/VMXWaveSeqStepControl.h"

#include <cmath>
#include <cstdio>

#include "platform/graphics/TextLayout.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

// Label size shared by all three labels; layoutSubviews subtracts half the width to centre them.
constexpr double kLabelWidth = 100;
constexpr double kLabelHeight = 15;

// Labels start fully transparent and ignore touches, so taps reach the control. setContentsAlpha,
// setFrame and setWaveStepName fade them in later.
std::shared_ptr<UILabel> makeStepLabel(const std::string& text) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, kLabelWidth, kLabelHeight));
    label->setTextColor(UIColor::whiteColor());
    label->setFont(VMXUIFactory::parameterLabelFontSmaller());
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setAdjustsFontSizeToFitWidth(false);
    label->setUserInteractionEnabled(false);
    label->setText(text);
    label->setAlpha(0);
    return label;
}

// The tag is the Handle value that the handle passes back as the tag argument of the control's
// touch callbacks. The control itself is the handle's delegate.
std::shared_ptr<controlHandle> makeHandle(int tag, VMXWaveSeqStepControl* owner, double side) {
    auto handle = std::make_shared<controlHandle>(CGRectMake(0, 0, side, side));
    handle->setTag(tag);
    handle->setBackgroundColor(UIColor::whiteColor());
    handle->setDelegate(owner);
    return handle;
}

// Sixteen bytes hold any 32-bit int with its sign: "-2147483648" is eleven characters plus the
// terminator.
std::string formatInt(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", v);
    return text;
}

}  // namespace

VMXWaveSeqStepControl::VMXWaveSeqStepControl() : UIControl(CGRectZero) {
    // The colour components are given on a 0–255 scale and divided down to the 0–1 range.
    controlColor_ = UIColor::colorWithRed(36 / 255.0, 53 / 255.0, 102 / 255.0, 1);
    setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
    setMultipleTouchEnabled(true);  // so a second finger on the body is seen (and cancels the press)

    // The shape lies below the handles and labels (it is added first).
    shapeLayer_ = CAShapeLayer::layer();
    shapeLayer_->setLineWidth(2);
    shapeLayer_->setStrokeColor(VMXUIFactory::activeColor());
    shapeLayer_->setFillColor(controlColor_);
    layer()->addSublayer(shapeLayer_);

    // Every handle is a square with the 40-point side that controlBoxSize returns.
    const double side = controlBoxSize();
    topHandle_ = makeHandle(kTopHandle, this, side);
    rightHandle_ = makeHandle(kRightHandle, this, side);
    crossHandle_ = makeHandle(kCrossHandle, this, side);
    addSubview(topHandle_);
    addSubview(rightHandle_);
    addSubview(crossHandle_);

    nameLabel_ = makeStepLabel("");
    durationLabel_ = makeStepLabel("duration");
    stepNumberLabel_ = makeStepLabel("");
    addSubview(nameLabel_);
    addSubview(durationLabel_);
    addSubview(stepNumberLabel_);

    // The name is still empty at this point, so shouldShowName is false and only the shape's
    // opacity changes here.
    setContentsAlpha(defaultCellAlpha());
}

// Invalidates any pending long-press timer so its callback cannot run after the control is
// destroyed.
VMXWaveSeqStepControl::~VMXWaveSeqStepControl() { cancelLongPress(); }

// ---- values ----

void VMXWaveSeqStepControl::setVerticalValue(int v) {
    verticalValue_ = v;
    // In pitch mode the duration label shows the vertical value rather than a duration.
    if (sliderMode_ == kPitchMode) durationLabel_->setText(formatInt(v));
    // During a drag the float running value is the source of truth. Overwriting it with the
    // rounded integer would throw away the fraction the drag has built up.
    if (!trackingKnob_) fVerticalValue_ = float(v);
    pathFromValues();
}

void VMXWaveSeqStepControl::setHorizontalValue(int v) {
    horizontalValue_ = v;
    if (sliderMode_ == kLevelMode) durationLabel_->setText(cookDurationValue(v));
    if (!trackingKnob_) fHorizontalValue_ = float(v);
    pathFromValues();
}

void VMXWaveSeqStepControl::setCrossValue(int v) {
    crossValue_ = v;
    if (!trackingKnob_) fCrossValue_ = float(v);
    pathFromValues();
}

void VMXWaveSeqStepControl::setCrossOffset(double offset) {
    crossOffset_ = offset;
    pathFromValues();
}

void VMXWaveSeqStepControl::setPrevCrossOffset(double offset) {
    prevCrossOffset_ = offset;
    pathFromValues();
}

// Modes other than kPitchMode and kLevelMode leave the handles' visibility unchanged.
void VMXWaveSeqStepControl::setSliderMode(int mode) {
    sliderMode_ = mode;
    if (mode == kPitchMode) {
        topHandle_->setHidden(false);
        rightHandle_->setHidden(true);
        crossHandle_->setHidden(true);
    } else if (mode == kLevelMode) {
        topHandle_->setHidden(false);
        rightHandle_->setHidden(false);
        crossHandle_->setHidden(false);
    }
}

void VMXWaveSeqStepControl::setStepNumber(int n) {
    stepNumber_ = n;
    stepNumberLabel_->setText(formatInt(n));
}

void VMXWaveSeqStepControl::setWaveStepName(const std::string& name, double alpha) {
    waveStepName_ = name;
    nameLabel_->setText(name);
    // The labels fade to the given alpha only if the name fits on the flat top; otherwise they
    // fade to 0.
    const double shown = shouldShowName() ? alpha : 0;
    UIView::animateWithDurationAnimations(0.2, [this, shown] {
        nameLabel_->setAlpha(shown);
        durationLabel_->setAlpha(shown);
    });
}

// ---- drawing ----

void VMXWaveSeqStepControl::setContentsAlpha(double alpha) {
    // The shape is fully opaque only at exactly 1, which a body touch sets. Any other alpha dims
    // it to 0.6, while the labels take the alpha as given.
    shapeLayer_->setOpacity(alpha == 1 ? 1.0f : 0.6f);
    const double shown = shouldShowName() ? alpha : 0;
    nameLabel_->setAlpha(shown);
    durationLabel_->setAlpha(shown);
}

void VMXWaveSeqStepControl::setFrame(const CGRect& frame) {
    UIControl::setFrame(frame);
    if (!shapeLayer_) return;  // during construction
    // The labels return to the default alpha rather than the current one, and the step number
    // follows shouldShowStepNum_ alone.
    const double labels = shouldShowName() ? defaultCellAlpha() : 0;
    const double number = shouldShowStepNum_ ? defaultCellAlpha() : 0;
    UIView::animateWithDurationAnimations(0.5, [this, labels, number] {
        nameLabel_->setAlpha(labels);
        durationLabel_->setAlpha(labels);
        stepNumberLabel_->setAlpha(number);
    });
    // The corners depend on the bounds, so a new frame needs new points.
    pathFromValues();
}

void VMXWaveSeqStepControl::layoutSubviews() {
    shapeLayer_->setFrame(bounds());
    const double w = bounds().size.width, h = bounds().size.height;
    // Centres the labels between the midpoints of the two sloped sides. For example, with w 200,
    // crossOffset 40 and prevCrossOffset 20: (200 − 20 − 10) / 2 + 10 − 50 = 45, so the label
    // spans 45 to 145 and is centred at 95.
    const double x =
        (w - crossOffset_ / 2 - prevCrossOffset_ / 2) / 2 + prevCrossOffset_ / 2 - kLabelWidth / 2;
    // Offsets are measured up from the bottom: the step number sits in the lowest 15 points, the
    // name 55 points up and the duration 75 points up.
    nameLabel_->setFrame(CGRectMake(x, h - 55, kLabelWidth, kLabelHeight));
    durationLabel_->setFrame(CGRectMake(x, h - 75, kLabelWidth, kLabelHeight));
    stepNumberLabel_->setFrame(CGRectMake(x, h - 15, kLabelWidth, kLabelHeight));
}

// f is the drawing height between the margins and span is resolution − 1. For example, h 250 gives
// f 200, and resolution 100 gives span 99; value 99 puts the top at 25 and value 0 puts it at 225,
// the base. With min −50, resolution 101 and value 0, the top is 225 − round(200 × 50 / 100) =
// 125, which equals h/2, the base.
void VMXWaveSeqStepControl::pathFromValues() {
    const double w = bounds().size.width, h = bounds().size.height;
    const double f = h - 2 * kMargin;
    const double span = verticalResolution_ - 1;
    double base = h - kMargin;
    double top = base;
    // A span of 0 or less (resolution 0 or 1) skips the division entirely.
    if (span > 0) {
        top = kMargin + f - f * verticalValue_ / span;
        if (verticalMinValue_ < 0) top -= std::round(f * -verticalMinValue_ / span);
    }
    // With a negative minimum the base moves to the middle, so the shape grows up for positive
    // values and down for negative ones.
    if (verticalMinValue_ < 0) base = h / 2;
    if (span <= 0) top = base;  // no range: a flat shape
    // Corners run bottom-left, top-left moved right by the previous step's crossfade, top-right
    // moved left by this step's crossfade, then bottom-right.
    points_ = {CGPoint{0, base}, CGPoint{prevCrossOffset_, top}, CGPoint{w - crossOffset_, top},
               CGPoint{w, base}};
    // An unanimated redraw, which also restores the fill colour.
    updateUIWithAnimation(false);
    setNeedsLayout();  // the labels follow the offsets
}

void VMXWaveSeqStepControl::updateUIWithAnimation(bool animated) {
    UIBezierPath path;
    path.moveToPoint(points_[0]);
    path.addLineToPoint(points_[1]);
    path.addLineToPoint(points_[2]);
    path.addLineToPoint(points_[3]);
    // The bottom edge is drawn as a separate subpath from the first corner to the last, not as a
    // closing segment.
    path.moveToPoint(points_[0]);
    path.addLineToPoint(points_[3]);
    shapeLayer_->setPath(path);

    // The top handle sits at the middle of the flat top, the right handle at the middle of the
    // right slope, and the cross handle on the bottom-right corner.
    const CGPoint topMiddle{(points_[1].x + points_[2].x) / 2, (points_[1].y + points_[2].y) / 2};
    const CGPoint rightMiddle{(points_[2].x + points_[3].x) / 2, (points_[2].y + points_[3].y) / 2};
    topHandle_->setCenter(topMiddle);
    rightHandle_->setCenter(rightMiddle);
    crossHandle_->setCenter(points_[3]);
    // The body area runs from below the top handle to the bottom, and stops short of the right
    // handle's width.
    hitRect_ = CGRectMake(0, CGRectGetMaxY(topHandle_->frame()),
                          bounds().size.width - rightHandle_->frame().size.width, bounds().size.height);

    // The non-animated branch sets the fill directly, which also replaces a fill that an
    // interrupted animation left cleared.
    if (animated)
        animateUI();
    else
        shapeLayer_->setFillColor(controlColor_);
}

void VMXWaveSeqStepControl::animateUI() {
    // The fill is cleared, the handles hidden and earlier animations removed, so each call starts
    // the drawing over from nothing.
    shapeLayer_->setFillColor(UIColor::clearColor());
    for (controlHandle* h : {topHandle_.get(), rightHandle_.get(), crossHandle_.get()}) h->setAlpha(0);
    shapeLayer_->removeAllAnimations();

    auto stroke = CABasicAnimation::animationWithKeyPath("strokeEnd");
    stroke->setFromValue(0.0);
    stroke->setToValue(1.0);
    stroke->setDuration(kStrokeDuration);
    // The completions capture raw this and use it only after checking that the weak pointer has
    // not expired.
    std::weak_ptr<UIView> weak = weak_from_this();
    stroke->setCompletion([weak, this](bool finished) {
        if (!finished || weak.expired()) return;  // a new drawing took over
        UIView::animateWithDurationAnimations(kHandleFadeDuration, [this] {
            for (controlHandle* h : {topHandle_.get(), rightHandle_.get(), crossHandle_.get()})
                h->setAlpha(h->isHidden() ? 0 : 1);
        });
        auto fade = CABasicAnimation::animationWithKeyPath("fillColor");
        fade->setFromValue(UIColor::clearColor());
        fade->setToValue(controlColor_);
        fade->setDuration(kFillDuration);
        // The fade holds its end colour until its completion writes the real fill and removes the
        // animation, so the fill does not flash back to clear.
        fade->setFillMode(kCAFillModeForwards);
        fade->setRemovedOnCompletion(false);
        fade->setCompletion([weak, this](bool done) {
            if (!done || weak.expired()) return;
            shapeLayer_->setFillColor(controlColor_);
            shapeLayer_->removeAllAnimations();
        });
        shapeLayer_->addAnimation(fade, "ColorFade");
    });
    shapeLayer_->addAnimation(stroke, "Stroke");
}

bool VMXWaveSeqStepControl::shouldShowName() const {
    if (waveStepName_.empty()) return false;
    const double width = measureText(waveStepName_, nameLabel_->textStyle()).width;
    // The name must be narrower than the width minus half of both offsets. For example, width 200
    // with offsets 40 and 20 requires a name narrower than 170.
    return width < bounds().size.width - (crossOffset_ + prevCrossOffset_) / 2;
}

CGRect VMXWaveSeqStepControl::shapeLayerRect() const {
    // The origin is the top-left corner, the width is the whole base and the height is base minus
    // top. For example, top 25 and base 225 give a height of 200.
    return CGRectMake(points_[1].x, points_[1].y, points_[3].x - points_[0].x, points_[0].y - points_[1].y);
}

bool VMXWaveSeqStepControl::shapeContainsPoint(CGPoint p) const {
    bool inside = false;
    // Even-odd ray casting: j trails i, wrapping from the last corner to the first. Each edge that
    // a horizontal ray to the right of p crosses flips the result. Edges with equal y fail the
    // first test, so they never reach the division.
    for (size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
        const CGPoint a = points_[i], b = points_[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::vector<std::string> VMXWaveSeqStepControl::getDescription() const {
    // activeHandle_ is set on a handle's touch-down and kept after release, so the description
    // reflects the handle touched last.
    if (activeHandle_ == topHandle_.get()) return {"Level", formatInt(verticalValue_)};
    if (activeHandle_ == rightHandle_.get()) return {"Duration", cookDurationValue(horizontalValue_)};
    if (activeHandle_ == crossHandle_.get()) return {"XFade", cookXFadeValue(crossValue_)};
    return {};
}

}  // namespace vx
