// The engine host's side of the tone generator's calls: effect modulation sources and switch, master
// volume, bend range, bank and program requests, NRPN, and the part and oscillator reads of a note start.

#include "engine/host/CVxHost.h"

namespace {
constexpr int kFxEffectsSwitch = 12;  // effect processor global parameter: effects on/off
}  // namespace

void CVxHost::SetEffectModSource(int source, int sampleOffset, float value) {
    effects_.SetModSourceValue(source, sampleOffset, value);
}

void CVxHost::SetEffectsEnabled(int on, int sampleOffset) {
    effects_.SetParameterInt(2, kFxEffectsSwitch, on, sampleOffset);
}

void CVxHost::SetMasterVolume(float volume) {
    if (!(volume >= 0.0f && volume <= 1.0f)) return;
    settings_.masterVolume = volume;
    effects_.SetOutputLevel(0, volume);
    Notify(MasterVolumeDidChange);
}

void CVxHost::SetGlobalBendRange(int semitones) {
    if (owner_) owner_->BendRangeReceived(semitones);
    // The tone generator keeps its own copy, set by the same MIDI message.
    settings_.globalBendRange = semitones;
}

// MIDI bank select, program change and NRPN data entry are carried out by the plug-in core.
void CVxHost::RequestBankChange(int bank) {
    if (owner_) owner_->setBank(bank);
}

void CVxHost::RequestProgramChange(int program) {
    if (owner_) owner_->setProgram(program, 0);
}

void CVxHost::ApplyPartNrpn(int nrpn, int part, int value) {
    if (part < 0 || part >= kPartCount || nrpn < 0 || nrpn > 5) return;
    if (owner_) owner_->ApplyNrpn(nrpn, part, value);
}

// The part and oscillator reads of a note start are the parameter lists' getters (CVxHostPartParams.cpp,
// CVxHostOscParams.cpp).
