// The step slider view: 16 sliders over a window of one oscillator's sequence, a swipe surface over the
// columns that hold steps, and the writes of a sweep into the engine.

#include "ui/waveseq/step/VMXStepSeqViewController.h"

#include <algorithm>
#include <cstdio>

#include "platform/graphics/UIImage.h"
#include "ui/kit/VMXKnobValueInterpreter.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXWaveGroups.h"
#include "ui/kit/VMXWaveStepFormatter.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/LayoutIdiom.h"

namespace vx {

namespace {

constexpr int kWaveBank = int(StepParamId::WaveBank);
constexpr int kWaveNumber = int(StepParamId::WaveNumber);
constexpr int kHighestWaveNumber = 515;  // a larger number (0xFFFF: no step) shows as kHiddenWaveCode
constexpr double kFirstSliderX = 19, kFirstSliderY = 44, kFirstSliderWidth = 21, kFirstSliderHeight = 138;
constexpr double kFirstSliderInterval = 29;

// The frame a slider is created with: column i starts 29 pt after column i-1, so column 15 starts
// at 19 + 29 * 15 = 454. viewWillLayoutSubviews replaces these frames with equal shares of the
// bounds.
CGRect stepSliderRect(int i) {
    return CGRectMake(kFirstSliderX + kFirstSliderInterval * i, kFirstSliderY, kFirstSliderWidth,
                      kFirstSliderHeight);
}

// The row's own view: touches that reach it outside the swipe surface go to the surface, which places
// them (and ignores those off its columns).
class StepSeqRowView : public UIView {
  public:
    explicit StepSeqRowView(const CGRect& frame) : UIView(frame) {}
    // Does not own the mediator; the controller's shared pointer and the subview list keep it
    // alive.
    void setMediator(VMXSwipeSliderMediator* m) { mediator_ = m; }
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override {
        if (mediator_) mediator_->touchesBegan(touches, event);
    }
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override {
        if (mediator_) mediator_->touchesMoved(touches, event);
    }
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override {
        if (mediator_) mediator_->touchesEnded(touches, event);
    }
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override {
        if (mediator_) mediator_->touchesCancelled(touches, event);
    }

  private:
    VMXSwipeSliderMediator* mediator_ = nullptr;  // a subview of this view
};

}  // namespace

VMXStepSeqViewController::VMXStepSeqViewController() = default;

// The repeat timer's closure captures this, so it is stopped before the controller goes. The
// mediator is also held as a subview and can outlive the controller, so its delegate pointer is
// cleared.
VMXStepSeqViewController::~VMXStepSeqViewController() {
    disposeButtonRepeatTimer();
    if (stepSliderMediator_) stepSliderMediator_->setDelegate(nullptr);
}

PageEngine* VMXStepSeqViewController::host() const { return engineHost(); }

// ---- creation and layout ----

void VMXStepSeqViewController::loadView() {
    // The frame is a placeholder: every later frame is computed from the bounds at layout time.
    auto root = std::make_shared<StepSeqRowView>(CGRectMake(0, 0, 100, 100));
    root->setBackgroundColor(UIColor::clearColor());
    setView(root);
}

void VMXStepSeqViewController::viewDidLoad() { setupOutlets(); }

void VMXStepSeqViewController::setupOutlets() {
    stepSliders_.clear();
    addStepControls();
    // The mediator is added after the sliders, so it lies above them and receives the touches over
    // their columns.
    stepSliderMediator_ = std::make_shared<VMXSwipeSliderMediator>();
    stepSliderMediator_->setDelegate(this);
    stepSliderMediator_->setOwnerView(view());
    // These slots use the creation geometry; layoutSliderMediator replaces them on the next
    // layout.
    stepSliderMediator_->setupHorizontalSlots(stepSliderRect(0), kFirstSliderInterval, kSliderCount);
    view()->addSubview(stepSliderMediator_);
    // Touch forwarding works only when the root view is the StepSeqRowView made in loadView.
    if (auto* root = dynamic_cast<StepSeqRowView*>(view())) root->setMediator(stepSliderMediator_.get());
}

void VMXStepSeqViewController::addStepControls() {
    const double fontSize = isTabletIdiom() ? 12 : 10;
    for (int i = 0; i < kSliderCount; ++i) {
        auto slider = VMXUIFactory::generateWaveSeqSliderAt(stepSliderRect(i));
        UILabel* label = slider->valueLabel();
        label->setFont(UIFont::fontWithName("Roboto-Light", fontSize));
        label->setNumberOfLines(2);
        slider->setTag(i);
        setupSlider(slider.get(), startStep_ + i);
        // Each slider starts at its minimum until updateStepValuesAnimated reads the engine.
        slider->setValue(slider->minValue());
        slider->setSliderTipColor(VMXUIFactory::waveSeqDefaultTintColor());
        slider->addTarget(
            this, [this](UIControl* sender) { stepValueChanged(static_cast<VMXWaveSeqStepSlider*>(sender)); },
            UIControlEventValueChanged);
        // Sliders take no touches themselves: the mediator turns every touch into a column event.
        slider->setUserInteractionEnabled(false);
        view()->addSubview(slider);
        stepSliders_.push_back(slider);
    }
}

void VMXStepSeqViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    // Example: bounds 464 pt wide give 16 columns of 29 pt, each as tall as the view.
    const double w = b.size.width / kSliderCount;
    for (int i = 0; i < int(stepSliders_.size()); ++i) {
        stepSliders_[size_t(i)]->setFrame(CGRectMake(w * i, 0, w, b.size.height));
        // The overlay was sized for the old frame, so it is dropped here and redrawn below.
        stepSliders_[size_t(i)]->setOverwrapView(nullptr);
    }
    // The overlays follow the new slider frames: drawn again whenever the loop view shows.
    const bool loop = parameterIndex_ == 0;
    // Loop mode follows the parameter at every layout: index 0 turns it on. When the mode does not
    // change, the overlay is redrawn directly, so it is drawn in both branches.
    if (loop != loopMode_)
        setLoopMode(loop);
    else
        updateLoopOverlay();
    layoutSliderMediator();
}

int VMXStepSeqViewController::visibleColumns() const {
    // Depends on numberOfSteps_ alone: 24 steps give 16 columns, 5 give 5, and a negative count
    // gives 0.
    return std::clamp(numberOfSteps_, 0, int(kSliderCount));
}

void VMXStepSeqViewController::layoutSliderMediator() {
    if (!stepSliderMediator_) return;
    const CGRect b = view()->bounds();
    const double w = b.size.width / kSliderCount;
    const int n = visibleColumns();
    // Example: a 464 pt wide view with 5 steps gives a 145 pt wide surface with 5 slots of 29 pt.
    stepSliderMediator_->setFrame(CGRectMake(0, 0, w * n, b.size.height));
    stepSliderMediator_->setupHorizontalSlots(CGRectMake(0, 0, w, b.size.height), w, n);
}

// ---- settings ----

void VMXStepSeqViewController::setStartStep(int step) {
    if (step == startStep_) return;
    startStep_ = step;
    refresh();
}

void VMXStepSeqViewController::setParameterIndex(int index) {
    if (index == parameterIndex_) return;
    parameterIndex_ = index;
    // Each slider's range and value mapping depend on the parameter, so every slider is set up
    // again before its value is read.
    for (const auto& slider : stepSliders_) setupSlider(slider.get(), startStep_ + slider->tag());
    updateStepValuesAnimated(true);
}

void VMXStepSeqViewController::setLoopMode(bool on) {
    if (on == loopMode_) return;
    loopMode_ = on;
    updateLoopOverlay();
}

// ---- refresh ----

void VMXStepSeqViewController::reloadData() {
    // Status comes first so that the visibility and wave colours are current before every slider,
    // hidden or not, gets its range set up again.
    updateStepStatus();
    for (const auto& slider : stepSliders_) setupSlider(slider.get(), startStep_ + slider->tag());
    updateStepValuesAnimated(true);
}

void VMXStepSeqViewController::refresh() { updateStepSliders(); }

void VMXStepSeqViewController::updateStepSliders() {
    updateStepStatus();
    updateStepValuesAnimated(false);
}

void VMXStepSeqViewController::updateStepStatus() {
    PageEngine* h = host();
    for (const auto& slider : stepSliders_) {
        const int s = startStep_ + slider->tag();
        // Steps before 0 or from numberOfSteps_ on are hidden. Without an engine, in-range sliders
        // are still shown, just not repainted.
        if (s < 0 || s >= numberOfSteps_) {
            slider->setHidden(true);
            continue;
        }
        if (h) {
            paintWave(slider.get(), h->GetStepParam(partIndex_, oscIndex_, s, kWaveBank),
                      h->GetStepParam(partIndex_, oscIndex_, s, kWaveNumber));
            // In the wave views the wave list depends on the step's own bank and wave, so a
            // changed wave can mean a different list.
            if (isWaveView()) setupSlider(slider.get(), s);
        }
        slider->setHidden(false);
    }
    updateLoopOverlay();
    // The number of steps may have changed, so the surface is resized to the columns that now hold
    // steps.
    layoutSliderMediator();
}

// The slider's positions for the shown parameter: the wave list that holds the step's wave, or the
// parameter's range in the engine's table.
void VMXStepSeqViewController::setupSlider(VMXWaveSeqStepSlider* slider, int step) {
    PageEngine* h = host();
    if (isWaveView()) {
        // Used without an engine or for a step outside the sequence: the same bank and wave that
        // kHiddenWaveCode packs.
        int bank = 10, wave = 32;
        if (h && step >= 0 && step < numberOfSteps_) {
            bank = h->GetStepParam(partIndex_, oscIndex_, step, kWaveBank);
            wave = h->GetStepParam(partIndex_, oscIndex_, step, kWaveNumber);
        }
        const WaveListType list = VMXWaveGroups::typeForBank(bank, wave);
        slider->setMinValue(0);
        slider->setInterpreter(std::make_shared<VMXWaveValueInterpreter<PageEngine>>(list, h));
        slider->set_formatter(std::make_shared<VMXWaveStepFormatter<PageEngine>>(list, h));
        return;
    }
    // Other parameters drop any wave interpreter and formatter and take their minimum and count
    // from the engine's table. A count below 1 still gives a resolution of 1.
    const ParamBounds range = paramBounds(PageEngine::GetStepParamRange(parameterIndex_));
    slider->setInterpreter(nullptr);
    slider->set_formatter(nullptr);
    slider->setMinValue(range.minimum);
    slider->setResolution(std::max(1, range.count()));
}

void VMXStepSeqViewController::updateStepValuesAnimated(bool animated) {
    PageEngine* h = host();
    if (!h) return;
    // The loop view shows waves too, so it reads the wave number.
    const int index = parameterIndex_ == 0 ? kWaveNumber : parameterIndex_;
    const int n = std::min(visibleColumns(), int(stepSliders_.size()));
    for (int i = 0; i < n; ++i) {
        const int s = startStep_ + i;
        const int v = h->GetStepParam(partIndex_, oscIndex_, s, index);
        int value = v;
        if (isWaveView())
            value = v > kHighestWaveNumber ? kHiddenWaveCode
                                           : v + h->GetStepParam(partIndex_, oscIndex_, s, kWaveBank) * 65536;
        else if (v == kNoParamValue)
            value = 0;
        stepSliders_[size_t(i)]->setValue(value, animated);
    }
}

void VMXStepSeqViewController::paintWave(VMXWaveSeqStepSlider* slider, int bank, int wave) {
    // The colour is keyed by the sum of bank and number. An empty name, which is returned when
    // there is no engine, leaves the slider without an image.
    slider->setSliderColor(VMXUIFactory::getWaveStepColor(bank + wave));
    slider->setSliderTipColor(VMXUIFactory::waveSeqDefaultTintColor());
    const std::string name = retrieveWaveImageName(bank, wave);
    slider->setSupplementaryImage(name.empty() ? nullptr : UIImage::imageNamed(name));
}

std::string VMXStepSeqViewController::retrieveWaveImageName(int bank, int waveNum) const {
    PageEngine* h = host();
    if (!h) return {};
    // The buffer is zeroed, and the loop stops at its size, so a name that fills the buffer still
    // ends.
    char buffer[VMXWaveGroups::kWaveNameBufferSize] = {};
    h->GetWaveName(bank, waveNum, buffer);
    std::string name;
    for (size_t i = 0; i < sizeof buffer && buffer[i] != '\0'; ++i) {
        if (buffer[i] == '"')
            name += "(wq)";
        else
            name += buffer[i];
    }
    const int group = bank > 10 ? bank - 10 : 0;
    // Example: bank 12, wave 40 and the name ab"c give "2-40_ab(wq)c"; bank 10 or below gives
    // group 0.
    return std::to_string(group) + "-" + std::to_string(waveNum) + "_" + name;
}

// ---- loop overlay ----

void VMXStepSeqViewController::markColumn(int column, bool on) {
    // Columns outside the slider list are ignored. Turning a column off removes the slider's
    // overlay view.
    if (column < 0 || column >= int(stepSliders_.size())) return;
    VMXWaveSeqStepSlider* slider = stepSliders_[size_t(column)].get();
    if (on)
        slider->overwrapView()->setBackgroundColor(VMXUIFactory::loopViewColor());
    else
        slider->setOverwrapView(nullptr);
}

void VMXStepSeqViewController::updateLoopOverlay() {
    PageEngine* h = host();
    if (!loopMode_ || !h) {
        for (int i = 0; i < int(stepSliders_.size()); ++i) markColumn(i, false);
        return;
    }
    const int ls = h->GetWaveSeqParam(partIndex_, oscIndex_, int(WaveSeqParamId::LoopStart));
    const int le = h->GetWaveSeqParam(partIndex_, oscIndex_, int(WaveSeqParamId::LoopEnd));
    // Engine steps are mapped to window columns. Example: window at 16 with loop 10 to 20 gives
    // columns 0 to 4. A loop ending before the window gives last < 0, and nothing is marked.
    const int first = std::max(ls - startStep_, 0), last = std::min(le - startStep_, kSliderCount - 1);
    for (int i = 0; i < int(stepSliders_.size()); ++i) markColumn(i, i >= first && i <= last);
}

// ---- sweeps ----

void VMXStepSeqViewController::swipeDidStart(VMXSwipeSliderMediator*, int index, CGPoint at) {
    if (index < 0 || index >= int(stepSliders_.size())) return;
    if (loopMode_) {
        // The sweep's first column is kept for swipeDidEnd; the marks are cleared and the sweep
        // then marks each column it reaches.
        loopModeStartTrackIndex_ = index;
        for (int i = 0; i < int(stepSliders_.size()); ++i) markColumn(i, false);
        markColumn(index, true);
    } else if (incDecMode_) {
        disposeButtonRepeatTimer();
        const double height = stepSliders_[size_t(index)]->bounds().size.height;
        // y grows downward, so the upper half steps up. Example: height 138 and y 40 step up.
        startRepeat(index, at.y < height / 2);
    }
}

void VMXStepSeqViewController::swipeDidEnter(VMXSwipeSliderMediator*, int index, CGPoint at) {
    doDummySliderValueEvent(index, at);
}

void VMXStepSeqViewController::swipeDidMoved(VMXSwipeSliderMediator*, int index, CGPoint at) {
    doDummySliderValueEvent(index, at);
}

void VMXStepSeqViewController::swipeDidExit(VMXSwipeSliderMediator*, int index, CGPoint at) {
    // Leaving a column stops the repeat. Outside the increment/decrement mode, an exit acts like a
    // move.
    if (incDecMode_ && !loopMode_)
        disposeButtonRepeatTimer();
    else
        doDummySliderValueEvent(index, at);
}

void VMXStepSeqViewController::doDummySliderValueEvent(int index, CGPoint at) {
    if (index < 0 || index >= int(stepSliders_.size())) return;
    if (loopMode_) {
        markColumn(index, true);
        return;
    }
    if (incDecMode_) return;
    // Columns past the last editable step neither move nor write.
    if (startStep_ + index > kStepSeqLastEditableStep) return;
    VMXWaveSeqStepSlider* slider = stepSliders_[size_t(index)].get();
    // The value comes from the touch's height in the column and is written to the engine at once.
    slider->setValue(slider->calculateValue(at));
    stepValueChanged(slider);
}

// The loop runs from the sweep's left to its right end, whichever way the finger went, and the sequence
// starts at the loop's start. Ends past the last step are pulled back to it; a sweep entirely past the
// last step sets nothing. (The engine takes any number: a loop end or start step that names no step
// would leave the sequence without its loop, and be saved that way.)
void VMXStepSeqViewController::swipeDidEnd(VMXSwipeSliderMediator*, int index, CGPoint) {
    if (!loopMode_) {
        // Lifting the finger ends the repeat; with no loop view there is nothing else to do.
        if (incDecMode_) disposeButtonRepeatTimer();
        return;
    }
    PageEngine* h = host();
    const int last = numberOfSteps_ - 1;
    // Example: window at 16, sweep from column 5 back to 2, 20 steps: from 18 and to min(21, 19) =
    // 19, so the loop is 18 to 19.
    const int from = startStep_ + std::min(loopModeStartTrackIndex_, index);
    const int to = std::min(startStep_ + std::max(loopModeStartTrackIndex_, index), last);
    if (h && from >= 0 && from <= last) {
        // All three loop values are written while one lock is held.
        PageEngineLock lock(*h);
        h->SetWaveSeqParam(partIndex_, oscIndex_, int(WaveSeqParamId::LoopStart), from);
        h->SetWaveSeqParam(partIndex_, oscIndex_, int(WaveSeqParamId::LoopEnd), to);
        h->SetWaveSeqParam(partIndex_, oscIndex_, int(WaveSeqParamId::StartStep), from);
    }
    // Redrawn from the engine, replacing the sweep's marks with the loop that was actually stored.
    updateLoopOverlay();
}

// ---- increment / decrement ----

void VMXStepSeqViewController::startRepeat(int index, bool up) {
    auto step = [this, index, up](Timer&) {
        // Looks the slider up on each tick and steps it one position. The timer is stopped on
        // exit, end, disappearance and destruction.
        VMXWaveSeqStepSlider* slider = stepSliders_[size_t(index)].get();
        slider->setValue(up ? slider->nextValue() : slider->prevValue());
        stepValueChanged(slider);
    };
    buttonRepeatTimer_ = MainQueue::main().scheduleTimer(kRepeatInterval, true, step);
    buttonRepeatTimer_->fire();  // the first step on the touch itself
}

void VMXStepSeqViewController::disposeButtonRepeatTimer() {
    // The reset leaves no timer, so isRepeating reports false.
    if (buttonRepeatTimer_ && buttonRepeatTimer_->isValid()) buttonRepeatTimer_->invalidate();
    buttonRepeatTimer_.reset();
}

// ---- writing ----

void VMXStepSeqViewController::stepValueChanged(VMXWaveSeqStepSlider* slider) {
    PageEngine* h = host();
    const int s = startStep_ + slider->tag();
    if (!h || s < 0 || s > kStepSeqLastEditableStep) return;
    const int v = slider->value();
    if (parameterIndex_ == kWaveNumber) {
        // Unpacks the value updateStepValuesAnimated builds. Example: 786472 gives bank 12 and
        // wave 40. The colour and image change before the lock is taken.
        const int bank = (v >> 16) & 0xFFFF, wave = v & 0xFFFF;
        paintWave(slider, bank, wave);
        PageEngineLock lock(*h);  // the render thread never plays half a wave change
        h->SetStepParam(partIndex_, oscIndex_, s, kWaveBank, bank);
        h->SetStepParam(partIndex_, oscIndex_, s, kWaveNumber, wave);
    } else if (parameterIndex_ != kWaveBank) {
        // Any other parameter is a single write made without the lock; the bank index alone is
        // never written.
        h->SetStepParam(partIndex_, oscIndex_, s, parameterIndex_, v);
    }
}

void VMXStepSeqViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    // Overlays and a running repeat end when the view leaves, so no timer keeps stepping an
    // off-screen slider.
    for (const auto& slider : stepSliders_) slider->setOverwrapView(nullptr);
    disposeButtonRepeatTimer();
}

}  // namespace vx
