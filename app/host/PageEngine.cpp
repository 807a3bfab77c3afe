/*
 * Forwards every page-facing call to the engine host or the core captured at construction, and
 * holds no state beyond those two pointers. Per-part parameters, settings and voice status go to
 * the host; bank selection, randomizing, bank names and dump import go to the core; ranges, the
 * effect catalogue and the name helpers go to static functions that need no instance.
 * CopyOscilloscopePages is the only method with logic of its own: it checks its arguments, takes
 * the engine lock and copies or zero-fills each channel. PageEngineLock locks the core's critical
 * section in its constructor and unlocks it in its destructor.
 */
#include "app/host/PageEngine.h"

#include <cstring>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "engine/tonegen/CVxBufferManager.h"

namespace vx {

// Both pointers are taken once here: host_ is whatever core.host() returns now, so the core must
// outlive this object and keep that same host.
PageEngine::PageEngine(CVXCore& core) : core_(&core), host_(core.host()) {}

// ---- Parameters ----

bool PageEngine::SetPartParam(int part, int index, int value) {
    // The host's answer is returned unchanged, with no range check here, so whether an
    // out-of-range value is accepted is the host's decision.
    return host_->SetPartParam(part, index, value);
}
int PageEngine::GetPartParam(int part, int index) const { return host_->GetPartParam(part, index); }
bool PageEngine::SetProgramParam(int part, int index, int value) {
    return host_->SetProgramParam(part, index, value);
}
int PageEngine::GetProgramParam(int part, int index) const { return host_->GetProgramParam(part, index); }
bool PageEngine::SetOscParam(int part, int osc, int index, int value) {
    return host_->SetOscParam(part, osc, index, value);
}
int PageEngine::GetOscParam(int part, int osc, int index) const {
    return host_->GetOscParam(part, osc, index);
}
bool PageEngine::SetWaveSeqParam(int part, int osc, int index, int value) {
    return host_->SetWaveSeqParam(part, osc, index, value);
}
int PageEngine::GetWaveSeqParam(int part, int osc, int index) const {
    return host_->GetWaveSeqParam(part, osc, index);
}
bool PageEngine::SetStepParam(int part, int osc, int step, int index, int value) {
    return host_->SetStepParam(part, osc, step, index, value);
}
int PageEngine::GetStepParam(int part, int osc, int step, int index) const {
    return host_->GetStepParam(part, osc, step, index);
}
bool PageEngine::InsertStep(int part, int osc, int position, int bank, int wave, int duration, int crossfade,
                            int level, int coarse, int fine) {
    // The ten ints pass to the host in the same order, and a swap of any two would still compile,
    // so keep this order matching the host's signature.
    return host_->InsertStep(part, osc, position, bank, wave, duration, crossfade, level, coarse, fine);
}
bool PageEngine::DeleteStep(int part, int osc, int position) {
    return host_->DeleteStep(part, osc, position);
}
int PageEngine::GetStepCount(int part, int osc) const { return host_->GetStepCount(part, osc); }
bool PageEngine::IsPartUsed(int part) const { return host_->IsPartUsed(part); }
bool PageEngine::IsOscActive(int part, int osc) const { return host_->IsOscActive(part, osc); }
bool PageEngine::SetEffectSetupParam(int index, int value) {
    return host_->SetEffectSetupParam(index, value);
}
int PageEngine::GetEffectSetupParam(int index) const { return host_->GetEffectSetupParam(index); }
bool PageEngine::SetEffectKnob(int effect, int knob, int value) {
    return host_->SetEffectKnob(effect, knob, value);
}
int PageEngine::GetEffectKnob(int effect, int knob) const { return host_->GetEffectKnob(effect, knob); }

// ---- Ranges and the effect catalogue ----

int64_t PageEngine::GetPartParamRange(int index) { return CVxHost::GetPartParamRange(index); }
// These range functions are static and need no engine. The low 32 bits are min, read as int32_t,
// and the high 32 bits are max; for example, 0x0000007F00000000 means min 0 and max 127.
int64_t PageEngine::GetProgramParamRange(int index) { return CVxHost::GetProgramParamRange(index); }
int64_t PageEngine::GetOscParamRange(int index) { return CVxHost::GetOscParamRange(index); }
int64_t PageEngine::GetEffectSetupParamRange(int index) { return CVxHost::GetEffectSetupParamRange(index); }
int64_t PageEngine::GetStepParamRange(int index) { return CVxHost::GetStepParamRange(index); }
int PageEngine::GetEffectCategoryCount() { return CVxHost::GetEffectCategoryCount(); }
// isFx2 is passed through as an int and is not reduced to a bool here.
int PageEngine::GetEffectCountInCategory(int category, int isFx2) {
    return CVxHost::GetEffectCountInCategory(category, isFx2);
}
std::string PageEngine::GetEffectCategoryName(int category) {
    return CVxHost::GetEffectCategoryName(category);
}
std::string PageEngine::GetEffectName(int type) { return CVxHost::GetEffectName(type); }

// ---- Names ----

bool PageEngine::GetPerformanceName(int bank, int index, char out[16]) const {
    // An array parameter is only a pointer, so the 16 is never checked; the caller must supply at
    // least that much room.
    return host_->GetPerformanceName(bank, index, out);
}
bool PageEngine::GetProgramName(int bank, int program, char out[16]) const {
    return host_->GetProgramName(bank, program, out);
}
bool PageEngine::GetEditPerformanceName(char out[16]) const { return host_->GetEditPerformanceName(out); }
bool PageEngine::GetPartProgramName(int part, char out[16]) const {
    return host_->GetPartProgramName(part, out);
}
bool PageEngine::GetOscWaveSeqName(int part, int osc, char* out) const {
    // Unlike its neighbours, this takes a bare char* with no implied size, so out must be sized as
    // the host expects.
    return host_->GetOscWaveSeqName(part, osc, out);
}
// Wave names use an 11-char buffer, not the 16 that performance and program names use.
bool PageEngine::GetWaveName(int bank, int wave, char out[11]) const {
    return host_->GetWaveName(bank, wave, out);
}
void PageEngine::getBankProgramName(int bank, int index, char* text, int length) const {
    // This name comes from the core, not the host, and its buffer size is passed explicitly as
    // length.
    core_->getBankProgramName(bank, index, text, length);
}
// Static on the core, so it works with no engine instance.
void PageEngine::GetBankName(int bank, char* text, int length) { CVXCore::GetBankName(bank, text, length); }
void PageEngine::GetBankShortName(int bank, char* text, int length) {
    CVXCore::GetBankShortName(bank, text, length);
}
std::string PageEngine::MakeDisplayName(const char* name, int length) {
    return CVXCore::MakeDisplayName(name, length);
}
bool PageEngine::IsWaveGroupBank(int bank) { return CVxHost::IsWaveGroupBank(bank); }

// ---- Banks, selection and writing ----

int PageEngine::getNumBanks() const { return core_->getNumBanks(); }
int PageEngine::getNumPrograms() const { return core_->getNumPrograms(); }
int PageEngine::getBank() const { return core_->getBank(); }
int PageEngine::getProgram() const { return core_->getProgram(); }
void PageEngine::setBank(int bank) { core_->setBank(bank); }
// flags is passed to the core without being read here.
void PageEngine::setProgram(int program, int flags) { core_->setProgram(program, flags); }
bool PageEngine::WritePerformance(int bank, int index, const std::string& name) {
    return host_->WritePerformance(bank, index, name);
}
bool PageEngine::WriteProgram(int bank, int index, const std::string& name) {
    return host_->WriteProgram(bank, index, name);
}
bool PageEngine::WriteWaveSeq(int bank, int index, const std::string& name) {
    return host_->WriteWaveSeq(bank, index, name);
}
// Randomizing is done by the core, not the host.
void PageEngine::Randomize(int mode) { core_->Randomize(mode); }
int PageEngine::AuditionWave(int bank, int wave, int note, int velocity) {
    return host_->AuditionWave(bank, wave, note, velocity);
}

// ---- Current part and oscillator, mute and solo ----

bool PageEngine::SetCurrentPart(int part) { return host_->SetCurrentPart(part); }
bool PageEngine::SetCurrentOsc(int osc) { return host_->SetCurrentOsc(osc); }
int PageEngine::GetCurrentPart() const { return host_->GetCurrentPart(); }
int PageEngine::GetCurrentOsc() const { return host_->GetCurrentOsc(); }
bool PageEngine::SetMuteMask(int mask) { return host_->SetMuteMask(mask); }
bool PageEngine::SetSoloMask(int mask) { return host_->SetSoloMask(mask); }
// The mute and solo masks are read directly from the host's settings() record rather than through
// a host getter.
int PageEngine::GetMuteMask() const { return host_->settings().muteMask; }
int PageEngine::GetSoloMask() const { return host_->settings().soloMask; }

// ---- Global settings ----

bool PageEngine::SetControllerAssign(int slot, int controller) {
    return host_->SetControllerAssign(slot, controller);
}
int PageEngine::GetControllerAssign(int slot) const { return host_->GetControllerAssign(slot); }
bool PageEngine::SetMidiFilter(int filter, int on) { return host_->SetMidiFilter(filter, on); }
int PageEngine::GetMidiFilter(int filter) const { return host_->GetMidiFilter(filter); }
bool PageEngine::SetMasterTune(float hz) { return host_->SetMasterTune(hz); }
float PageEngine::GetMasterTune() const { return host_->GetMasterTune(); }
bool PageEngine::SetTranspose(int semitones) { return host_->SetTranspose(semitones); }
int PageEngine::GetTranspose() const { return host_->GetTranspose(); }
void PageEngine::SetGlobalMidiChannel(int channel) { host_->SetGlobalMidiChannel(channel); }
int PageEngine::GetGlobalMidiChannel() const { return host_->GetGlobalMidiChannel(); }
void PageEngine::SetOmniMode(int on) { host_->SetOmniMode(on); }
int PageEngine::GetOmniMode() const { return host_->GetOmniMode(); }
void PageEngine::SetMasterVolume(float volume) { host_->SetMasterVolume(volume); }
float PageEngine::GetMasterVolume() const { return host_->GetMasterVolume(); }
void PageEngine::SetTempo(double bpm) { host_->SetTempo(bpm); }
double PageEngine::GetTempo() const { return host_->GetTempo(); }
void PageEngine::SetTempoSource(int source) { host_->SetTempoSource(source); }
// The lower-case name follows the host's own name for this getter.
int PageEngine::tempoSource() const { return host_->tempoSource(); }
bool PageEngine::SetUserScaleTune(int scale, int note, int value) {
    return host_->SetUserScaleTune(scale, note, value);
}
int PageEngine::GetUserScaleTune(int scale, int note) const { return host_->GetUserScaleTune(scale, note); }
void PageEngine::SetJoystickXDestination(int destination) { host_->SetJoystickXDestination(destination); }
void PageEngine::SetJoystickYDestination(int destination) { host_->SetJoystickYDestination(destination); }
int PageEngine::GetJoystickXDestination() const { return host_->GetJoystickXDestination(); }
int PageEngine::GetJoystickYDestination() const { return host_->GetJoystickYDestination(); }
int PageEngine::GetJoystickPosition(int axis) const { return host_->GetJoystickPosition(axis); }
float PageEngine::GetEffectModSourceValue(int source) const { return host_->GetEffectModSourceValue(source); }
int PageEngine::GetPolyphony() const { return host_->GetPolyphony(); }
uint8_t PageEngine::waveSeqTimeSignature() const { return host_->waveSeqTimeSignature(); }
// The byte is stored as given; for example, 0x43 packs 4 beats with note value index 3.
void PageEngine::setWaveSeqTimeSignature(uint8_t value) { host_->setWaveSeqTimeSignature(value); }

// ---- Voice status ----

int PageEngine::GetSoundingVoiceCount(int part) const { return host_->GetSoundingVoiceCount(part); }
// This overload narrows the count to a single oscillator of the part.
int PageEngine::GetSoundingVoiceCount(int part, int osc) const {
    return host_->GetSoundingVoiceCount(part, osc);
}
std::pair<int, int> PageEngine::GetVoiceMixPosition(int voice, int part) const {
    return host_->GetVoiceMixPosition(voice, part);
}
int PageEngine::GetVoiceCurrentStep(int voice, int part, int osc) const {
    return host_->GetVoiceCurrentStep(voice, part, osc);
}

bool PageEngine::CopyOscilloscopePages(float* out, int channels, int length) const {
    // A null buffer manager means the tone generator keeps no pages, so the method returns false
    // before touching out.
    const CVxBufferManager* buffers = host_->toneGenerator().bufferManager();
    // Negative counts are refused before they can wrap in the size_t arithmetic. Zero channels or
    // zero length passes this check, copies nothing and still returns true.
    if (buffers == nullptr || out == nullptr || channels < 0 || length < 0) return false;
    // Taken once for the whole loop, so every channel is read under a single hold of the engine's
    // lock.
    PageEngineLock lock(*this);
    for (int c = 0; c < channels; ++c) {
        // Channel c starts at c*length in out, so out must hold channels*length floats. For
        // example, 3 channels of 512 samples fill out[0..1535], with channel 2 starting at
        // out[1024]. Doing the product in size_t avoids int overflow.
        float* to = out + size_t(c) * size_t(length);
        const float* from = buffers->page(c, 0);
        // A page that is missing or shorter than length is zero-filled in full, never partly
        // copied; for example, pageLength 256 with length 512 gives 512 zeros.
        if (from != nullptr && buffers->pageLength() >= length)
            std::memcpy(to, from, sizeof(float) * size_t(length));
        else
            std::memset(to, 0, sizeof(float) * size_t(length));
    }
    // Returns true even when every channel was zero-filled.
    return true;
}

// ---- SysEx dumps ----

bool PageEngine::scanSysExFile(const char* path, std::vector<int>* kinds) {
    // The path and the kinds vector are passed to the core as given.
    return core_->scanSysExFile(path, kinds);
}
bool PageEngine::importSysExFile(const char* path, int kind) { return core_->importSysExFile(path, kind); }
// The reference points into the core, so it cannot outlive the core.
const SysExImportReport& PageEngine::lastSysExImport() const { return core_->lastSysExImport(); }
int PageEngine::GetTooLongWaveSeqCount() const { return core_->GetTooLongWaveSeqCount(); }
// The index i is passed through without a bounds check here.
const char* PageEngine::GetTooLongWaveSeqName(int i) const { return core_->GetTooLongWaveSeqName(i); }
void PageEngine::ClearTooLongWaveSeqList() { core_->ClearTooLongWaveSeqList(); }
// Static limits of the core's list, readable with no engine instance.
int PageEngine::GetTooLongWaveSeqCapacity() { return CVXCore::GetTooLongWaveSeqCapacity(); }
int PageEngine::GetTooLongWaveSeqNameSize() { return CVXCore::GetTooLongWaveSeqNameSize(); }

// ---- The lock ----

PageEngineLock::PageEngineLock(const PageEngine& engine) : core_(engine.core_) {
    // The lock keeps the core pointer rather than the PageEngine, so that core must live until the
    // destructor runs. Pairing Lock here with Unlock in the destructor gives one unlock for each
    // lock on every way out of the scope, exceptions included.
    core_->criticalSection().Lock();
}

// Unlocks the same core's critical section that the constructor locked.
PageEngineLock::~PageEngineLock() { core_->criticalSection().Unlock(); }

}  // namespace vx
