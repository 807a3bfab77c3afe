// One row of the step-sequence screen: the step slider view or the essential parameter view of one
// oscillator, the slide between them, and the play cursor on the sliders.

#include "ui/waveseq/step/VMXPartOscViewController.h"

#include <algorithm>

#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

VMXPartOscViewController::VMXPartOscViewController() = default;

VMXPartOscViewController::~VMXPartOscViewController() = default;

PageEngine* VMXPartOscViewController::host() const { return engineHost(); }

UIColor VMXPartOscViewController::cursorColor() {
    return UIColor::colorWithRed(40.0 / 255, 42.0 / 255, 94.0 / 255, 0.6);
}

void VMXPartOscViewController::loadView() {
    // The 100 x 100 size lasts only until the row is laid out, because the children always take
    // the bounds seen in viewWillLayoutSubviews.
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    root->setBackgroundColor(UIColor::clearColor());
    setView(root);
}

// The children follow a new row size. A pass with the same size leaves them alone, and the sliding
// view is left to its slide, so that a layout pass never cuts the slide short.
void VMXPartOscViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    // laidOutBounds_ starts as the zero rect, so a first pass at zero size changes nothing, and a
    // child made later gets its frame from showStepView or from the slide.
    if (b == laidOutBounds_) return;
    laidOutBounds_ = b;
    if (stepSeqViewController_) stepSeqViewController_->view()->setFrame(b);
    if (parameterViewController_ && !pendingSlideEnd_) parameterViewController_->view()->setFrame(b);
}

// ---- containment ----

void VMXPartOscViewController::addChild(const std::shared_ptr<UIViewController>& child, UIView* inView) {
    // A child is attached as controller first, then its view is attached, then it is told it
    // moved; removeChild undoes these steps in reverse order.
    addChildViewController(child);
    inView->addSubview(child->viewRef());
    child->didMoveToParentViewController(this);
}

void VMXPartOscViewController::removeChild(UIViewController* child) {
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
}

// ---- what the screen sets ----

void VMXPartOscViewController::setPartIndex(int part) {
    // The value is stored as well as forwarded, so a child made later is set up from these fields.
    partIndex_ = part;
    if (stepSeqViewController_) stepSeqViewController_->setPartIndex(part);
    if (parameterViewController_) parameterViewController_->setPartIndex(part);
}

void VMXPartOscViewController::setOscIndex(int osc) {
    oscIndex_ = osc;
    if (stepSeqViewController_) stepSeqViewController_->setOscIndex(osc);
    if (parameterViewController_) parameterViewController_->setOscIndex(osc);
}

void VMXPartOscViewController::setNumberOfSteps(int steps) {
    numberOfSteps_ = steps;
    // Only the step slider view takes the step count and start step; the parameter view gets
    // neither.
    if (stepSeqViewController_) stepSeqViewController_->setNumberOfSteps(steps);
}

void VMXPartOscViewController::setStartStep(int step) {
    startStep_ = step;
    if (stepSeqViewController_) stepSeqViewController_->setStartStep(step);
}

void VMXPartOscViewController::setIncDecMode(bool on) {
    // An unchanged value is not forwarded to the step view.
    if (on == incDecMode_) return;
    incDecMode_ = on;
    if (stepSeqViewController_) stepSeqViewController_->setIncDecMode(on);
}

bool VMXPartOscViewController::loopMode() const {
    return stepSeqViewController_ && stepSeqViewController_->loopMode();
}

void VMXPartOscViewController::setLoopMode(bool on) {
    if (stepSeqViewController_) stepSeqViewController_->setLoopMode(on);
}

void VMXPartOscViewController::reloadData() {
    // The parameter view refreshes with animation, while the step view reloads its sliders.
    if (parameterViewController_) parameterViewController_->updateUIAnimated(true);
    if (stepSeqViewController_) stepSeqViewController_->reloadData();
}

// ---- switching the shown view ----

CGRect VMXPartOscViewController::parkedFrame() const {
    // view() is not const, so it is called through const_cast. Bounds of 0, 0, 320, 60 give a
    // parked frame at x -160 that is 320 wide.
    CGRect r = const_cast<VMXPartOscViewController*>(this)->view()->bounds();
    r.origin.x -= r.size.width / 2;
    return r;
}

void VMXPartOscViewController::setViewMode(StepSeqViewMode mode) {
    // viewMode_ starts at StepSeqViewModeNone, so the first call always builds a child.
    if (mode == viewMode_) return;
    viewMode_ = mode;
    if (mode == StepSeqViewModeParam)
        showParameterView();
    else
        showStepView(mode);
}

void VMXPartOscViewController::showParameterView() {
    if (!parameterViewController_) {
        auto params = std::make_shared<VMXEssencialParamViewController>();
        params->setPartIndex(partIndex_);
        params->setOscIndex(oscIndex_);
        addChild(params, view());
        parameterViewController_ = params;
    }
    // The step view is hidden at once, while the parameter view starts parked half a width to the
    // left, transparent, and then slides in and fades up.
    UIView* paramView = parameterViewController_->view();
    paramView->setHidden(false);
    if (stepSeqViewController_) stepSeqViewController_->view()->setHidden(true);
    paramView->setFrame(parkedFrame());
    paramView->setAlpha(0);

    const CGRect shown = view()->bounds();
    // A weak reference, so the end state does not keep the parameter view alive.
    std::weak_ptr<VMXEssencialParamViewController> weakParams = parameterViewController_;
    auto end = std::make_shared<std::function<void()>>([weakParams] {
        if (auto params = weakParams.lock()) params->updateUIAnimated(true);
    });
    // A new slide replaces pendingSlideEnd_, so when an older slide's completion arrives it finds
    // a different end and does nothing.
    pendingSlideEnd_ = end;
    std::weak_ptr<UIViewController> weakSelf = weak_from_this();
    UIView::animateWithDurationAnimationsCompletion(
        kSwitchDuration,
        [paramView, shown] {
            paramView->setFrame(shown);
            paramView->setAlpha(1);
        },
        [this, weakSelf, end](bool finished) {
            if (weakSelf.expired() || pendingSlideEnd_ != end) return;
            pendingSlideEnd_.reset();
            // An interrupted slide still clears pendingSlideEnd_, so layout can size the parameter
            // view again.
            if (finished) (*end)();  // a slide cut short refreshes nothing
        });
}

void VMXPartOscViewController::showStepView(StepSeqViewMode mode) {
    // A negative parameter leaves the slider view's parameter index as it is.
    const int parameter = stepParamForViewMode(mode);
    if (stepSeqViewController_) {
        if (parameter >= 0) stepSeqViewController_->setParameterIndex(parameter);
    } else {
        auto steps = std::make_shared<VMXStepSeqViewController>();
        steps->setPartIndex(partIndex_);
        steps->setOscIndex(oscIndex_);
        steps->setNumberOfSteps(numberOfSteps_);
        steps->setStartStep(startStep_);
        steps->setIncDecMode(incDecMode_);
        addChild(steps, view());
        // The frame is set here because laidOutBounds_ already equals these bounds, so the next
        // layout pass would skip this new view.
        steps->view()->setFrame(view()->bounds());
        if (parameter >= 0) steps->setParameterIndex(parameter);
        steps->reloadData();
        stepSeqViewController_ = steps;
    }

    UIView* stepView = stepSeqViewController_->view();
    UIView* paramView = parameterViewController_ ? parameterViewController_->view() : nullptr;
    const CGRect parked = parkedFrame();
    // The parameter view is hidden only at the end, so it stays visible while it slides out and
    // fades.
    auto end = std::make_shared<std::function<void()>>([paramView] {
        if (paramView) paramView->setHidden(true);
    });
    pendingSlideEnd_ = end;
    std::weak_ptr<UIViewController> weakSelf = weak_from_this();
    UIView::animateWithDurationAnimationsCompletion(
        kSwitchDuration,
        [paramView, stepView, parked] {
            if (paramView) {
                paramView->setFrame(parked);
                paramView->setAlpha(0);
            }
            stepView->setHidden(false);
        },
        [this, weakSelf, end](bool) {
            if (weakSelf.expired() || pendingSlideEnd_ != end) return;
            pendingSlideEnd_.reset();
            (*end)();
        });
}

void VMXPartOscViewController::finishAnimations() {
    // The pending end is taken first, so the completions fired by removeAllAnimations find a
    // mismatch and return, and the end state runs exactly once, at the bottom.
    auto end = std::move(pendingSlideEnd_);
    pendingSlideEnd_.reset();
    for (UIViewController* child : {static_cast<UIViewController*>(stepSeqViewController_.get()),
                                    static_cast<UIViewController*>(parameterViewController_.get())})
        if (child) child->view()->layer()->removeAllAnimations();
    if (end) (*end)();
}

// ---- play cursor ----

std::vector<int> VMXPartOscViewController::soundingSteps() const {
    std::vector<int> steps;
    PageEngine* h = host();
    if (!h) return steps;
    PageEngineLock lock(*h);  // the voices do not move while they are counted and read
    const int voices = h->GetSoundingVoiceCount(partIndex_, oscIndex_);
    // One entry for each voice, so two voices on the same step give that step twice.
    for (int v = 0; v < voices; ++v) steps.push_back(h->GetVoiceCurrentStep(v, partIndex_, oscIndex_));
    return steps;
}

void VMXPartOscViewController::updateCursor() {
    if (!stepSeqViewController_) return;
    const std::vector<int> sounding = soundingSteps();
    for (const auto& slider : stepSeqViewController_->stepSliders()) {
        // The slider's tag is its place in the shown window, and startStep_ makes it an absolute
        // step: with start 16, tag 3 lights if any voice stands on step 19.
        const int step = slider->tag() + startStep_;
        const bool lit = std::find(sounding.begin(), sounding.end(), step) != sounding.end();
        slider->setHighlightViewHidden(!lit);
        // Unlit sliders get the factory colour back, so a step the cursor has left goes dark.
        slider->setSliderBackgroundColor(lit ? cursorColor() : VMXUIFactory::stepSliderBackgroundColor());
    }
}

}  // namespace vx
