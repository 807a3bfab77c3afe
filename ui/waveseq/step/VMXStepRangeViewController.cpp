/*
 * Builds the STEP RANGE popover in code and keeps a 16-step window in step with a range knob.
 * loadView makes the title, the knob's slider and the two track-end labels, and viewDidLoad adds
 * the slider's range, its value-changed target and the two knob-edge labels. viewWillAppear blanks
 * every number to "0", and viewDidAppear fills them in through updateUI, sliding the knob in from
 * the track's start. A drag goes through sliderValueChanged, which moves the window, relabels its
 * edges, asks for layout and tells the delegate. viewWillLayoutSubviews places every child from
 * the root's bounds and the knob's current frame.
 */
#include "ui/waveseq/step/VMXStepRangeViewController.h"

#include <algorithm>
#include <string>

#include "platform/uikit/UIView.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

// The popover's own arrangement within its 250 x 140: the title on top, the track across the middle,
// the window's edge labels under the knob and the track's end labels under its ends.
constexpr double kSide = 20;
constexpr double kTitleTop = 12, kTitleHeight = 20;
constexpr double kTrackTop = 52, kTrackHeight = 30;
// The knob-edge labels sit at the track's bottom plus 5, which is 52 + 30 + 5 = 87, and end at 87
// + 18 = 105, so the end labels at 110 clear them.
constexpr double kEndLabelTop = 110, kLabelHeight = 18;

// Labels start with a zero frame; only viewWillLayoutSubviews gives them a place.
std::shared_ptr<UILabel> makeLabel(const UIFont& font, NSTextAlignment alignment, const UIColor& colour) {
    auto label = std::make_shared<UILabel>(CGRectZero);
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(font);
    label->setTextAlignment(alignment);
    label->setTextColor(colour);
    return label;
}

std::string number(int n) { return std::to_string(n); }

}  // namespace

VMXStepRangeViewController::VMXStepRangeViewController() = default;

void VMXStepRangeViewController::loadView() {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 250, 140));
    root->setBackgroundColor(UIColor::clearColor());
    // Dark text on the popovers' light background.
    const UIColor text = VMXUIFactory::titleDarkLabelColor();
    titleLabel_ = makeLabel(UIFont::fontWithName("Roboto-Bold", 13), NSTextAlignmentCenter, text);
    titleLabel_->setText("STEP RANGE");
    titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    root->addSubview(titleLabel_);
    // The slider also starts at zero size and gets its track frame in viewWillLayoutSubviews.
    slider_ = std::make_shared<stepRangeSlider>(CGRectZero);
    slider_->setBackgroundColor(VMXUIFactory::stepSliderBackgroundColor());
    slider_->layer()->setCornerRadius(2);
    root->addSubview(slider_);
    const UIFont small = UIFont::fontWithName("Roboto-Regular", 11);
    const UIColor dim = VMXUIFactory::titleDarkLabelColor().colorWithAlphaComponent(0.6);
    startValueLabel_ = makeLabel(small, NSTextAlignmentLeft, dim);
    endValueLabel_ = makeLabel(small, NSTextAlignmentRight, dim);
    root->addSubview(startValueLabel_);
    root->addSubview(endValueLabel_);
    setView(root);
}

void VMXStepRangeViewController::viewDidLoad() {
    // The slider gets one position per step of the sequence; for example, start 0 and end 31 give
    // 32 positions.
    slider_->setMinValue(0);
    slider_->setResolution(sequenceEndStep_ - sequenceStartStep_ + 1);
    slider_->setValue(0);
    slider_->addTarget(
        this, [this](UIControl* sender) { sliderValueChanged(sender); }, UIControlEventValueChanged);
    const UIFont edge = UIFont::fontWithName("Roboto-Regular", 12);
    // The edge labels are made here rather than in loadView, so a layout pass before this point
    // finds lowerValueLabel_ null and skips them.
    lowerValueLabel_ = makeLabel(edge, NSTextAlignmentCenter, VMXUIFactory::titleDarkLabelColor());
    upperValueLabel_ = makeLabel(edge, NSTextAlignmentCenter, VMXUIFactory::titleDarkLabelColor());
    view()->addSubview(lowerValueLabel_);
    view()->addSubview(upperValueLabel_);
}

void VMXStepRangeViewController::viewWillAppear(bool) {
    // The numbers show "0" only until viewDidAppear runs updateUI.
    for (UILabel* label :
         {lowerValueLabel_.get(), upperValueLabel_.get(), startValueLabel_.get(), endValueLabel_.get()})
        label->setText("0");
}

void VMXStepRangeViewController::viewDidAppear(bool) { updateUI(true); }

void VMXStepRangeViewController::updateUI(bool animated) {
    // One position for each step from 0 to sequenceEndStep_; for example, end 31 gives 32.
    slider_->setResolution(sequenceEndStep_ + 1);
    slider_->setValue(stepRangeBegin_);
    // Shown counting from 1: a window of 0 to 15 reads "1" and "16".
    lowerValueLabel_->setText(number(stepRangeBegin_ + 1));
    upperValueLabel_->setText(number(stepRangeEnd_ + 1));
    startValueLabel_->setText(number(sequenceStartStep_ + 1));
    endValueLabel_->setText(number(sequenceEndStep_ + 1));
    if (!animated) {
        slider_->setValue(stepRangeBegin_);
    } else {
        // When animated, the knob first jumps to the track's start without animation, then slides
        // to the window's first step over kOpenDuration.
        UIView::performWithoutAnimation([this] { slider_->setValue(slider_->minValue()); });
        // The begin step is copied here, so the animation goes to the value at this call.
        const int begin = stepRangeBegin_;
        UIView::animateWithDurationAnimations(kOpenDuration, [this, begin] { slider_->setValue(begin); });
    }
    // The edge labels follow the knob only in viewWillLayoutSubviews, so a layout pass is
    // requested.
    view()->setNeedsLayout();
}

void VMXStepRangeViewController::sliderValueChanged(UIControl*) {
    stepRangeBegin_ = slider_->value();
    // The window is always 16 steps: a knob at 8 makes the window 8 to 23, labelled "9" and "24".
    stepRangeEnd_ = stepRangeBegin_ + 15;
    lowerValueLabel_->setText(number(stepRangeBegin_ + 1));
    upperValueLabel_->setText(number(stepRangeEnd_ + 1));
    view()->setNeedsLayout();
    // Only the first step is sent, on every move; when the delegate is gone, nothing is sent.
    if (VMXStepRangeDelegate* d = delegate_.get()) d->updateStepRange(slider_->value());
}

CGRect VMXStepRangeViewController::retrieveSafeArea() { return view()->bounds(); }

void VMXStepRangeViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    // The track is inset kSide on each side: a width of 250 leaves 210, and each end label takes
    // half of that, 105.
    const double w = b.size.width - 2 * kSide;
    titleLabel_->setFrame(CGRectMake(b.origin.x, kTitleTop, b.size.width, kTitleHeight));
    slider_->setFrame(CGRectMake(b.origin.x + kSide, kTrackTop, w, kTrackHeight));
    startValueLabel_->setFrame(CGRectMake(b.origin.x + kSide, kEndLabelTop, w / 2, kLabelHeight));
    endValueLabel_->setFrame(CGRectMake(b.origin.x + kSide + w / 2, kEndLabelTop, w / 2, kLabelHeight));
    if (!lowerValueLabel_) return;
    // Each window label is centred on a knob edge and kept inside the safe area.
    const CGRect safe = retrieveSafeArea();
    // The knob's frame is taken into the root view's coordinates, so it can be compared with the
    // safe area.
    const CGRect knob = slider_->convertRectToView(slider_->sliderView()->frame(), view());
    const double y = CGRectGetMaxY(slider_->frame()) + 5;
    const double h = startValueLabel_->frame().size.height;
    // The label is 30 wide and starts 15 left of the knob's left edge, so it is centred on that
    // edge. For example, a knob edge at 30 puts the label at 15, and an edge at 10 would give -5,
    // which is clamped to the safe area's 0.
    lowerValueLabel_->setFrame(
        CGRectMake(std::max(CGRectGetMinX(knob) - 15, CGRectGetMinX(safe)), y, kEdgeLabelWidth, h));
    // The label's right side sits 15 past the knob's right edge, clamped at the safe area's right.
    // For example, a knob edge at 240 gives 255, clamped to 250, so the label spans 220 to 250.
    upperValueLabel_->setFrame(CGRectMake(
        std::min(CGRectGetMaxX(safe), CGRectGetMaxX(knob) + 15) - kEdgeLabelWidth, y, kEdgeLabelWidth, h));
}

}  // namespace vx
