/*
 * Binds patch-page controls to oscillator parameters and reads and writes those parameters in the
 * engine's current part. The bind functions style a control, put the parameter index or envelope
 * point in its tag, and attach the action. The show functions later read each tag back to fetch
 * the value, so the tag is the only link between a control and its parameter.
 */
#include "ui/patch/shared/OscParamControls.h"

#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXWaveParamNames.h"
#include "ui/patch/shared/VMXWaveViewController.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

void bindOscKnob(VMXRotaryKnob* knob, int tag, const void* target, UIControl::Action action, bool startAtZero,
                 int rangeIndex) {
    VMXUIFactory::decorateVMXRotaryKnob(knob);
    // rangeIndex lets a knob take another parameter's range while its tag still addresses its own
    // parameter; with -1 the tag's own range is used.
    const ParamBounds range = paramBounds(PageEngine::GetOscParamRange(rangeIndex < 0 ? tag : rangeIndex));
    knob->setTag(tag);
    knob->setMinValue(range.minimum);
    knob->setKnobResolution(range.count());
    // Without startAtZero the knob keeps its current value until showOscKnobs fills it.
    if (startAtZero) knob->setValue(0);
    knob->addTarget(target, std::move(action), UIControlEventValueChanged);
}

void bindModSourceButton(UIButton* button, int tag, const void* target, UIControl::Action action) {
    VMXUIFactory::decorateButton(button, 16);
    button->addTarget(target, std::move(action), UIControlEventTouchUpInside);
    // The title stays empty until showModSourceTitles sets it from the stored source.
    button->setTitle("", UIControlStateNormal);
    button->setTag(tag);
}

void bindEnvelopeSelector(VMXToggleButton* toggle, const std::string& text, int point, const void* target,
                          UIControl::Action action) {
    VMXUIFactory::decorateTinyEnvelopeSelectButton(toggle, text);
    toggle->setTag(point);
    toggle->addTarget(target, std::move(action), UIControlEventValueChanged);
}

std::shared_ptr<UIView> addCurtain(UIView* root) {
    // The curtain is sized to the root's bounds now, and the autoresizing mask keeps it covering
    // the root when the root resizes.
    auto curtain = std::make_shared<UIView>(root->bounds());
    curtain->setBackgroundColor(UIColor::colorWithWhite(0, VMXWaveViewController::kCurtainAlpha));
    curtain->setHidden(true);
    curtain->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Added as the last subview, it sits above every view added before it; views added later would
    // sit over it.
    root->addSubview(curtain);
    return curtain;
}

bool currentPartIsUsed() {
    PageEngine* host = engineHost();
    // The current part is read anew on each call, not cached.
    return host != nullptr && host->IsPartUsed(VMXWaveViewController::currentPart());
}

int readOscParam(int osc, int index) {
    PageEngine* host = engineHost();
    // Without a host the value is 0, which a control shows just like a stored 0.
    return host != nullptr ? host->GetOscParam(VMXWaveViewController::currentPart(), osc, index) : 0;
}

bool writeOscParam(int osc, int index, int value) {
    PageEngine* host = engineHost();
    // Short-circuits: with no host there is no write and the result is false.
    return host != nullptr && host->SetOscParam(VMXWaveViewController::currentPart(), osc, index, value);
}

void showOscKnobs(int osc, std::span<const std::shared_ptr<VMXRotaryKnob>> knobs, bool animated) {
    for (const auto& knob : knobs) knob->setValue(readOscParam(osc, knob->tag()), animated);
}

void showModSourceTitles(int osc, std::span<const std::shared_ptr<UIButton>> buttons) {
    for (const auto& button : buttons)
        button->setTitle(modSourceString(readOscParam(osc, button->tag())), UIControlStateNormal);
}

}  // namespace vx
