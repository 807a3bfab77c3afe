/*
 * Shows an oscillator's letter and, when an engine host exists, the name of that oscillator's wave
 * in the current part, refreshed each time the view appears.
 */
#include "ui/patch/VMXMorphWaveViewController.h"

#include <cstring>
#include <string>

#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

VMXMorphWaveViewController::VMXMorphWaveViewController() = default;

void VMXMorphWaveViewController::viewDidLoad() {
    view()->setBackgroundColor(UIColor::clearColor());
    frame_ = VMXUIFactory::generateSubgroupFrameAt(view()->bounds());
    view()->addSubview(frame_);
    label_ = VMXUIFactory::generateFunctionLabelAt(view()->bounds(), "", NSTextAlignmentCenter);
    view()->addSubview(label_);
}

void VMXMorphWaveViewController::viewWillAppear(bool) {
    // oscIndex_ is clamped to 0..3 by its setter, so the letter is A to D.
    std::string text = std::string("OSC ") + char('A' + oscIndex_);
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    if (CVxHost* host = environment ? environment->host() : nullptr) {
        const int part = host->settings().currentPart;
        // The buffer starts zeroed, and strnlen below keeps the name within its 16 bytes even if
        // no terminator is written.
        char name[16] = {};
        host->GetWaveName(host->GetOscParam(part, oscIndex_, OscParamId::WaveBank),
                          host->GetOscParam(part, oscIndex_, OscParamId::WaveNumber), name);
        // For oscillator 2 the text becomes "OSC C" then two spaces and the wave name; without a
        // host it stays "OSC C".
        text += "  " + std::string(name, strnlen(name, sizeof name));
    }
    label_->setText(text);
}

void VMXMorphWaveViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    frame_->setFrame(b);
    label_->setFrame(CGRectInset(b, 6, 2));
}

}  // namespace vx
