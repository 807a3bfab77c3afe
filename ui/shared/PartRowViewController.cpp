/*
 * Holds what the part strip and MIDI row share: the refresh reads each MIDI-column parameter of
 * the row's part into its control, and each action reads its control and writes straight back into
 * the engine. The mode-word helpers are thin static wrappers over PartModeWord and
 * PartParameterTexts.
 */
#include "ui/shared/PartRowViewController.h"

#include "engine/host/ParamIds.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PartModeWord.h"
#include "ui/shared/PartParameterTexts.h"

namespace vx {

PartRowViewController::PartRowViewController() = default;

PartRowViewController::~PartRowViewController() = default;

void PartRowViewController::updateMidiColumnsAnimated(bool animated, bool shortVoiceModeNames) {
    PageEngine* host = engineHost();
    // The sustain button is the only control checked; the other six are used without checks, so a
    // row must create all seven before the first refresh.
    if (host == nullptr || !sustainButton_) return;
    const auto get = [&](int index) { return host->GetPartParam(partIndex_, index); };
    transposeSlider_->setValue(get(PartParamId::Transpose), animated);
    detuneSlider_->setValue(get(PartParamId::Detune), animated);
    keyzoneTraveler_->setLowerValue(get(PartParamId::KeyZoneLow), animated);
    keyzoneTraveler_->setUpperValue(get(PartParamId::KeyZoneHigh), animated);
    velocityTraveler_->setLowerValue(get(PartParamId::VelocityZoneLow), animated);
    velocityTraveler_->setUpperValue(get(PartParamId::VelocityZoneHigh), animated);
    // Inverted: a switch value of 0 shows the toggle on.
    sustainButton_->setIsOn(get(PartParamId::SustainSwitch) == 0, animated);
    const int mode = get(PartParamId::Mode);
    voiceModeButton_->setTitle(voiceModeName(translateValueToVoiceMode(mode), shortVoiceModeNames),
                               UIControlStateNormal);
    // Key priority has one set of names; only the voice mode follows the short-names flag.
    keyPriorityButton_->setTitle(keyPriorityString(translateValueToKeyPriority(mode)), UIControlStateNormal);
}

void PartRowViewController::setPartParameter(int index, int value) {
    if (PageEngine* host = engineHost()) host->SetPartParam(partIndex_, index, value);
}

void PartRowViewController::sliderValueChanged(UIControl* sender) {
    auto* slider = static_cast<VMXValueSlider*>(sender);
    setPartParameter(slider->tag(), slider->value());
}

void PartRowViewController::travelerValueChanged(UIControl* sender) {
    auto* traveler = static_cast<VMXTraveler*>(sender);
    // A zone writes two parameters: the lower value to its tag, then the upper value to the next
    // id.
    setPartParameter(traveler->tag(), traveler->lowerValue());
    setPartParameter(traveler->tag() + 1, traveler->upperValue());
}

void PartRowViewController::toggleValueChanged(UIControl* sender) {
    setPartParameter(PartParamId::SustainSwitch, static_cast<VMXToggleButton*>(sender)->isOn() ? 0 : 1);
}

void PartRowViewController::buttonPushed(UIControl* sender) {
    PageEngine* host = engineHost();
    if (host == nullptr) return;
    // The current word is read so that its bits above the two fields, up to bit 15, survive the
    // write; a sender that is neither button writes both fields back as read.
    const int word = host->GetPartParam(partIndex_, PartParamId::Mode);
    int voiceMode = translateValueToVoiceMode(word), keyPriority = translateValueToKeyPriority(word);
    if (sender == voiceModeButton_.get())
        voiceMode = nextVoiceMode(voiceMode);
    else if (sender == keyPriorityButton_.get())
        keyPriority = nextKeyPriority(keyPriority);
    setPartParameter(PartParamId::Mode, combineModeParameterVoiceMode(voiceMode, keyPriority, word));
}

int PartRowViewController::translateValueToVoiceMode(int modeWord) { return voiceModeOf(modeWord); }
int PartRowViewController::translateValueToKeyPriority(int modeWord) { return keyPriorityOf(modeWord); }
int PartRowViewController::combineModeParameterVoiceMode(int voiceMode, int andKeyPriority, int andCurrent) {
    return combineModeWord(voiceMode, andKeyPriority, andCurrent);
}
std::string PartRowViewController::keyPriorityString(int keyPriority) { return keyPriorityName(keyPriority); }

}  // namespace vx
