// The engine's global settings: each setter tests its argument, writes the tone generator's working copy
// and the saved HostSettings field, then reports; and the small services that forward to the tone
// generator and the effect processor.

#include "engine/host/CVxHost.h"
#include "engine/host/HostEngineLock.h"

using namespace vx;

namespace {
// At 440 Hz the ratio is about 1.0. The accepted range of 420..460 gives about 0.955..1.045.
constexpr float kTuneRatioPerHz = 0.0022727272f;  // about 1/440
constexpr float kOutputGain = 2.0f;
}  // namespace

bool CVxHost::SetControllerAssign(int slot, int controller) {
    // The unsigned casts turn negative arguments into large values, so one comparison per argument
    // catches both ends. For example, slot -1 is refused.
    if (unsigned(slot) > 3u || unsigned(controller) > 95u) return false;
    HostEngineLock lock(*this);
    toneGenerator_.assignableControllers[slot] = controller;
    settings_.controllerAssign[size_t(slot)] = controller;
    return true;
}

int CVxHost::GetControllerAssign(int slot) const {
    // -1 marks a slot outside 0..3.
    return unsigned(slot) <= 3u ? toneGenerator_.assignableControllers[slot] : -1;
}

bool CVxHost::SetMidiFilter(int filter, int on) {
    if (unsigned(filter) > 2u) return false;
    HostEngineLock lock(*this);
    // Any nonzero argument is stored as 1.
    const int value = on != 0 ? 1 : 0;
    toneGenerator_.receiveFilters[filter] = value;
    settings_.midiFilter[size_t(filter)] = value;
    return true;
}

int CVxHost::GetMidiFilter(int filter) const {
    return unsigned(filter) <= 2u ? toneGenerator_.receiveFilters[filter] : -1;
}

bool CVxHost::SetMasterTune(float hz) {
    // The test is written negated so that NaN, which fails both comparisons, is refused.
    if (!(hz >= 420.0f && hz <= 460.0f)) return false;
    HostEngineLock lock(*this);
    toneGenerator_.masterTuneFrequency = hz;
    toneGenerator_.masterTuneRatio = hz * kTuneRatioPerHz;
    settings_.masterTune = hz;
    return true;
}

float CVxHost::GetMasterTune() const { return toneGenerator_.masterTuneFrequency; }

bool CVxHost::SetTranspose(int semitones) {
    if (semitones < -24 || semitones > 24) return false;
    HostEngineLock lock(*this);
    toneGenerator_.transpose = semitones;
    toneGenerator_.AllSoundOff();  // notes started at the old transposition would never find their keys
    settings_.transpose = semitones;
    return true;
}

int CVxHost::GetTranspose() const { return toneGenerator_.transpose; }

void CVxHost::SetGlobalMidiChannel(int channel) {
    HostEngineLock lock(*this);
    // Only the low four bits are kept, so 17 selects channel 1. The channel is held only by the
    // tone generator, and the state chunk reads it from there.
    const int next = channel & 0x0F;
    // Sound is cut only when the channel actually changes and omni is off.
    if (next != toneGenerator_.receiveChannel && toneGenerator_.omni == 0) toneGenerator_.AllSoundOff();
    toneGenerator_.receiveChannel = next;
}

int CVxHost::GetGlobalMidiChannel() const { return toneGenerator_.receiveChannel; }

void CVxHost::SetOmniMode(int on) {
    HostEngineLock lock(*this);
    // Keeps the low byte as it is. Writing the state chunk reduces it to 0 or 1.
    toneGenerator_.omni = uint8_t(on & 0xFF);
}

int CVxHost::GetOmniMode() const { return toneGenerator_.omni; }

// The level the effect processor plays; it equals the saved setting unless a restore kept a stored volume
// outside 0..1 there.
float CVxHost::GetMasterVolume() const { return effects_.GetOutputLevel(); }

void CVxHost::ResetOutputGain() {
    HostEngineLock lock(*this);
    // The saved setting and the effect processor get the same fixed gain of 2.0.
    settings_.outputGain = kOutputGain;
    effects_.SetOutputGain(0, kOutputGain);
}

bool CVxHost::SetCurrentPart(int part) {
    // The unsigned comparison also refuses negative parts.
    if (unsigned(part) >= unsigned(kPartCount)) return false;
    {
        HostEngineLock lock(*this);
        toneGenerator_.currentPart = part;
        settings_.currentPart = part;
    }
    // The lock is released by the closing brace before the notification goes out.
    Notify(CurrentPartDidChange);  // also when the part was current already
    return true;
}

bool CVxHost::SetCurrentOsc(int osc) {
    if (unsigned(osc) >= unsigned(kOscCount)) return false;
    {
        HostEngineLock lock(*this);
        toneGenerator_.currentOsc = osc;
        settings_.currentOsc = osc;
    }
    Notify(CurrentOscDidChange);
    return true;
}

void CVxHost::SetTempoSource(int source) {
    HostEngineLock lock(*this);
    // Not kept in settings_. The state chunk reads it from the tone generator.
    toneGenerator_.tempoSource = source != 0 ? 1 : 0;
}

bool CVxHost::SetUserScaleTune(int scale, int note, int value) {
    if (unsigned(scale) >= unsigned(HostSettings::kUserScaleCount) ||
        unsigned(note) >= unsigned(HostSettings::kNotesPerScale))
        return false;
    HostEngineLock lock(*this);
    // The note offset is stored unbounded. Only the scale and note indexes are checked.
    toneGenerator_.userScales[scale][note] = value;
    settings_.userScaleEntry(scale, note) = value;
    return true;
}

int CVxHost::GetUserScaleTune(int scale, int note) const {
    // Callers pass 0..11; anything else reads 0 rather than outside the table.
    if (unsigned(scale) >= 12u || unsigned(note) >= 12u) return 0;
    return toneGenerator_.userScales[scale][note];
}

void CVxHost::SetJoystickXDestination(int destination) {
    {
        HostEngineLock lock(*this);
        toneGenerator_.SetJoystickXDestination(destination);
        settings_.joystickXDestination = destination;
    }
    Notify(JoystickDestinationDidChange);
}

void CVxHost::SetJoystickYDestination(int destination) {
    {
        HostEngineLock lock(*this);
        toneGenerator_.SetJoystickYDestination(destination);
        settings_.joystickYDestination = destination;
    }
    Notify(JoystickDestinationDidChange);
}

int CVxHost::GetJoystickXDestination() const { return toneGenerator_.joystickXDestination; }

int CVxHost::GetJoystickYDestination() const { return toneGenerator_.joystickYDestination; }

int CVxHost::GetJoystickPosition(int axis) const {
    const MidiControllerState& c = toneGenerator_.controllers();
    // A nonzero axis reads X and zero reads Y. The byte is reinterpreted as signed, so a stored
    // 200 reads back as -56.
    return int8_t(axis != 0 ? c.joystickX : c.joystickY);
}

float CVxHost::GetEffectModSourceValue(int source) const { return effects_.ModSourceValue(source); }

// ---------------------------------------------------------------------------------------------------------
// Services

void CVxHost::Suspend() {
    HostEngineLock lock(*this);
    toneGenerator_.Suspend();
    // The effect processor is reset on both suspend and resume.
    effects_.Reset();
}

void CVxHost::Resume() {
    HostEngineLock lock(*this);
    toneGenerator_.Resume();
    effects_.Reset();
}

void CVxHost::SetPolyphony(int voices) {
    HostEngineLock lock(*this);
    toneGenerator_.SetPolyphony(voices);
}

// This is the requested count, which PolyphonyCode turns into the chunk's code.
int CVxHost::GetPolyphony() const { return toneGenerator_.requestedVoiceCount(); }

void CVxHost::SetJoystickValue(int axis, int value) {
    HostEngineLock lock(*this);
    // Only axis 1 selects X. Every other value selects Y.
    toneGenerator_.SetJoystickValue(axis == 1, value);
}

void CVxHost::RestoreJoystickDestinations(int skip) {
    // With bit 0 of skip set, the engine keeps its current destinations.
    if ((skip & 1) != 0) return;
    HostEngineLock lock(*this);
    toneGenerator_.SetJoystickXDestination(settings_.joystickXDestination);
    toneGenerator_.SetJoystickYDestination(settings_.joystickYDestination);
}

// The next GetBankChunk allocates and initialises a fresh buffer.
void CVxHost::FreeBankChunkBuffer() { bankChunkBuffer.reset(); }
