/*
 * Acts as the plug-in core over the engine host it owns. It maps three automatable parameters
 * (master volume and the two joystick axes), programs, banks, bank chunks, audio blocks and MIDI
 * onto host calls, and passes host notifications on to the editor. The audio and MIDI entry points
 * hold criticalSection_, which the host also receives as its core lock. Bank chunks go through
 * chunkProvider_, which starts as the owned host-state provider. setBank only records a pending
 * bank, which the next setProgram uses.
 */
#include "engine/shell/CVXCore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/ValueMapping.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXVst.h"
#include "engine/shell/HostStateChunkProvider.h"

namespace {

// Indexed by parameter number, in the order volume, X, Y.
const char* const kParamNames[kCoreParamCount] = {"MASTER VOLUME", "JOYSTICK X", "JOYSTICK Y"};

// Copies at most length characters; no terminator when the text fills the length.
void BoundedCopy(char* text, const char* src, int length) {
    // strncpy pads with zeros up to length when the source is shorter, so an empty source clears
    // the whole buffer.
    if (text != nullptr && length > 0) std::strncpy(text, src, size_t(length));
}

// The engine host counts its joystick axes 1 = X, 0 = Y.
int HostAxis(int index) { return index == kCoreJoystickX ? 1 : 0; }

// Packs the first four characters big-endian, with the first character in the top byte.
int32_t FourCC(const char (&code)[5]) {
    return int32_t(uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 |
                   uint32_t(uint8_t(code[2])) << 8 | uint32_t(uint8_t(code[3])));
}

}  // namespace

CVXCore::CVXCore(int voices) {
    // The host gets this core as its owner and then the lock, before any chunk provider is built
    // on it.
    host_ = std::make_unique<CVxHost>(this, voices);
    host_->SetCoreLock(&criticalSection_);
    hostChunkProvider_ = std::make_unique<HostStateChunkProvider>(*host_);
    // A non-owning pointer; every chunk call below goes through it and checks it for null.
    chunkProvider_ = hostChunkProvider_.get();
}

CVXCore::~CVXCore() = default;

void CVXCore::NotifyEditor(int kind, int a, int b, int c, int d) {
    // a, b, c and d carry kind-specific arguments, and a kind ignores those it does not use. With
    // no editor or an unknown kind, the notification is dropped.
    if (editor_ == nullptr || kind < 0 || kind >= kHostNotifyKindCount) return;
    switch (kind) {
        case MasterVolumeDidChange:
            editor_->MasterVolumeDidChange();
            break;
        case PerformanceDidChange:
            editor_->PerformanceDidChange(a, b);
            break;
        case PatchDidChange:
            editor_->PatchDidChange(a, b, c);
            break;
        case WaveDidChange:
            editor_->WaveDidChange(a, b, c, d);
            break;
        case MasterEffectRoutingParameterDidChange:
            editor_->MasterEffectRoutingParameterDidChange(a);
            break;
        case MasterEffectParameterDidChange:
            editor_->MasterEffectParameterDidChange(a, b);
            break;
        case PartParameterDidChange:
            editor_->PartParameterDidChange(a, b);
            break;
        case PartPatchParameterDidChange:
            editor_->PartPatchParameterDidChange(a, b);
            break;
        case PartOscParameterDidChange:
            editor_->PartOscParameterDidChange(a, b, c);
            break;
        case PartWaveSeqParameterDidChange:
            editor_->PartWaveSeqParameterDidChange(a, b, c);
            break;
        case PartWaveSeqStepParameterDidChange:
            editor_->PartWaveSeqStepParameterDidChange(a, b, c, d);
            break;
        case PartWaveSeqStepSizeDidChange:
            editor_->PartWaveSeqStepSizeDidChange(a, b);
            break;
        // Part and oscillator selection share one editor call, told apart by 0 and 1.
        case CurrentPartDidChange:
            editor_->CurrentSelectionDidChange(0);
            break;
        case CurrentOscDidChange:
            editor_->CurrentSelectionDidChange(1);
            break;
        case JoystickDestinationDidChange:
            editor_->JoystickDestinationDidChange();
            break;
        case PartMuteStatusDidChange:
            editor_->PartMuteStatusDidChange();
            break;
    }
}

void CVXCore::setParameter(int group, int index, int tag, float value) {
    // Only group 0 has parameters; any other group is ignored without notifying.
    if (group != 0 || index < 0 || index >= kCoreParamCount || !host_) return;
    if (index == kCoreMasterVolume)
        host_->SetMasterVolume(value);
    else
        host_->SetJoystickValue(HostAxis(index), NormalizedToStepBiased(128, 0, value));
    // Listeners receive the normalized value as given, not the converted joystick step.
    notifyParameterChanged(0, index, tag, value);
}

float CVXCore::getParameter(int group, int index) {
    if (group != 0 || index < 0 || index >= kCoreParamCount || !host_) return 0.0f;
    if (index == kCoreMasterVolume) return host_->GetMasterVolume();
    const int p = host_->GetJoystickPosition(HostAxis(index));
    // (p - 1) / 127: callers rely on this reading of the position.
    return StepToNormalized(p - 1, 128, 0);
}

int CVXCore::getIntParameter(int, int) { return 0; }

void CVXCore::getParameterDisplay(int group, int index, char* text, int length) {
    if (group != 0) return;
    // Formats the value read back from the host, not the last value set.
    formatParameterValue(index, text, length, getParameter(0, index));
}

void CVXCore::formatParameterValue(int index, char* text, int length, float value) {
    if (text == nullptr || length <= 0) return;
    // Volume shows as two digits and the joystick axes as three; other indices leave text
    // untouched.
    if (index == kCoreMasterVolume)
        std::snprintf(text, size_t(length), "%2d", NormalizedToStepBiased(100, 0, value));
    else if (index == kCoreJoystickX || index == kCoreJoystickY)
        std::snprintf(text, size_t(length), "%3d", NormalizedToStepBiased(101, 0, value));
}

void CVXCore::getParameterName(int group, int index, char* text, int length) {
    if (group == 0 && index >= 0 && index < kCoreParamCount) BoundedCopy(text, kParamNames[index], length);
}

void CVXCore::getParameterLabel(int group, int index, char* text, int length) {
    // Copying an empty string zero-fills the buffer, giving an empty label.
    if (group == 0 && index >= 0 && index < kCoreParamCount) BoundedCopy(text, "", length);
}

bool CVXCore::canParameterBeAutomated(int, int) { return true; }

void CVXCore::beginEdit(int group, int index) {
    if (group == 0 && instrument_ != nullptr) instrument_->beginEdit(index);
}

void CVXCore::endEdit(int group, int index) {
    if (group == 0 && instrument_ != nullptr) instrument_->endEdit(index);
}

int CVXCore::getNumParameters(int group) { return group == 0 ? kCoreParamCount : 0; }

void CVXCore::setProgram(int program, int) {
    if (program < 0 || program >= getNumPrograms() || !host_) return;
    // Mute, solo and the current part/osc mask are set to 0 before the performance is selected.
    host_->SetMuteMask(0);
    host_->SetSoloMask(0);
    host_->SetCurrentPartOscMask(0);
    const int previousBank = host_->settings().currentBank;
    // Uses the bank from the last setBank or chunk restore, not necessarily the current one.
    host_->SelectPerformance(pendingBank_, program);
    // The bank listeners hear only when the pending bank differs from the previous one; the
    // program listeners always hear.
    if (previousBank != pendingBank_) notifyBankChanged(host_->settings().currentBank);
    notifyProgramChanged(host_->settings().currentPerformance);
}

int CVXCore::getProgram() { return host_ ? host_->settings().currentPerformance : 0; }

bool CVXCore::copyProgram(int) { return false; }

void CVXCore::getProgramName(char* text, int length) { getProgramNameIndexed(getProgram(), text, length); }

void CVXCore::getProgramNameIndexed(int index, char* text, int length) {
    if (index >= 0 && index < kProgramCount) getBankProgramName(getBank(), index, text, length);
}

void CVXCore::getBankProgramName(int bank, int index, char* text, int) {
    if (text == nullptr || !host_ || bank < 0 || bank >= kBankCount || index < 0 || index >= kProgramCount)
        return;
    host_->takeBankChunkRestoredFlag();  // the host's names are those of the restored banks from here on
    host_->GetPerformanceName(bank, index, text);
}

void CVXCore::setBank(int bank) {
    // An out-of-range bank is ignored. Until the next setProgram, getBank keeps answering the
    // current bank.
    if (bank >= 0 && bank < kBankCount) pendingBank_ = bank;
}

int CVXCore::getBank() { return host_ ? host_->settings().currentBank : 0; }

void CVXCore::ApplyOutputConfiguration() {
    if (!host_) return;
    // The provider's aux setting is read, pushed to the instrument, and written back as exactly 0
    // or 1.
    auxOutputs_ = chunkProvider_ != nullptr && chunkProvider_->AuxOutputs() != 0;
    if (instrument_ != nullptr) instrument_->SetAuxOutputsEnabled(auxOutputs_);
    if (chunkProvider_ != nullptr) chunkProvider_->SetAuxOutputs(auxOutputs_ ? 1 : 0);
    host_->ResetOutputGain();
    // Example: a polyphony of 4 becomes 8, and 300 becomes 256.
    host_->SetPolyphony(std::clamp(host_->GetPolyphony(), 8, 256));
}

bool CVXCore::setBankChunk(const void* data, int size) {
    if (data == nullptr || size < 12 || chunkProvider_ == nullptr || !host_) return false;
    const auto* b = static_cast<const uint8_t*>(data);
    // Bytes 8..11 hold the chunk version big-endian; a chunk under 12 bytes has none and is
    // refused.
    const int32_t version =
        int32_t(uint32_t(b[8]) << 24 | uint32_t(b[9]) << 16 | uint32_t(b[10]) << 8 | b[11]);
    if (version > kNewestChunkVersion) return false;
    // A refused chunk leaves the engine as it was; the listeners hear only about a restore.
    if (!chunkProvider_->SetBankChunk(data, size)) return false;
    // Later setProgram calls stay in the restored bank.
    pendingBank_ = host_->settings().currentBank;
    ApplyOutputConfiguration();
    notifyBankChunkSet(data, size);
    // Runs both before and after the listeners, so the configuration is applied again once they
    // have reacted to the restore.
    ApplyOutputConfiguration();
    return true;
}

int CVXCore::getBankChunk(void** data) {
    if (chunkProvider_ == nullptr || data == nullptr) return 0;
    return chunkProvider_->GetBankChunk(data);
}

int CVXCore::getBankChunkSize() {
    // A null destination asks the provider only for the size.
    return chunkProvider_ != nullptr ? chunkProvider_->GetBankChunk(nullptr) : 0;
}

void CVXCore::process(float** inputs, float** outputs, int frames) {
    // The lock covers the whole block, so processMidiEvent waits until the block ends.
    CVxPfwCriticalSectionLock lock(&criticalSection_);
    host_->Process(inputs, outputs, frames);
}

void CVXCore::processReplacing(float** inputs, float** outputs, int frames) {
    CVxPfwCriticalSectionLock lock(&criticalSection_);
    host_->ProcessReplacing(inputs, outputs, frames);
}

void CVXCore::processMidiEvent(int status, int data1, int data2, int deltaFrames) {
    CVxPfwCriticalSectionLock lock(&criticalSection_);
    HandleMidiEvent(status, data1, data2, deltaFrames, false);
}

void CVXCore::HandleMidiEvent(int status, int data1, int data2, int deltaFrames, bool isLocal) {
    // Listeners are told even when there is no host.
    if (host_) host_->ProcessMidiMessage(status, data1, data2, deltaFrames, isLocal ? 1 : 0);
    Broadcast([&](CPfwAudioPluginListener* l) {
        l->MidiEventProcessed(this, status, data1, data2, deltaFrames, isLocal);
    });
}

void CVXCore::setSampleRate(float rate) { host_->SetSampleRate(rate); }
void CVXCore::setBlockSize(int frames) { host_->SetBlockSize(frames); }

void CVXCore::resume() {
    ApplyOutputConfiguration();
    host_->Resume();
}

void CVXCore::suspend() {
    // Sends controller 120 (all sound off) on channel 1 through the locked MIDI path before the
    // host is suspended, so listeners see it too.
    processMidiEvent(0xB0, 120, 0, 0);
    host_->Suspend();
}

bool CVXCore::getEffectName(char* text, int length) {
    // The effect and product names are the same string, and each of these calls answers true.
    BoundedCopy(text, "VELMORANTIX", length);
    return true;
}
bool CVXCore::getProductString(char* text, int length) {
    BoundedCopy(text, "VELMORANTIX", length);
    return true;
}
bool CVXCore::getVendorString(char* text, int length) {
    BoundedCopy(text, "TAVO", length);
    return true;
}
int CVXCore::getVendorVersion() { return 0x01070000; }
// The ID is four characters packed by FourCC.
int32_t CVXCore::getUniqueID() { return FourCC("TZRX"); }

void CVXCore::GetBankName(int bank, char* text, int length) {
    static const char* const kNames[18] = {"RAM1",  "RAM2",  "RAM3",  "ROM4",  "ROM5",  "ROM6",
                                           "ROM7",  "ROM8",  "ROM9",  "ROM10", "ROM11", "CARD1",
                                           "CARD2", "CARD3", "CARD4", "CARD5", "CARD6", "ZAR"};
    if (text == nullptr || length <= 0) return;
    // The buffer is zero-filled and at most length - 1 characters are copied, so the text always
    // ends in a terminator. An unknown bank gives an empty string.
    std::memset(text, 0, size_t(length));
    if (bank >= 0 && bank < 18) std::strncpy(text, kNames[bank], size_t(length - 1));
}

void CVXCore::GetBankShortName(int bank, char* text, int length) {
    static const char* const kNames[18] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                           "10", "11", "C1", "C2", "C3", "C4", "C5", "C6", "ZAR"};
    if (text == nullptr || length <= 0) return;
    std::memset(text, 0, size_t(length));
    // Same scheme as GetBankName, with the short names.
    if (bank >= 0 && bank < 18) std::strncpy(text, kNames[bank], size_t(length - 1));
}

std::string CVXCore::MakeDisplayName(const char* name, int length) {
    // A length of 0 or 1 gives an empty string.
    if (name == nullptr || length <= 1) return {};
    std::string out(size_t(length - 1), ' ');
    // Reads exactly length - 1 bytes without stopping at a terminator. Any byte below 33 as a
    // signed char becomes a space: control bytes, space itself and bytes from 0x80 up. Example:
    // "AB", a zero byte and length 4 give "AB ".
    for (int i = 0; i < length - 1; ++i) {
        const signed char c = static_cast<signed char>(name[i]);
        out[size_t(i)] = c < 33 ? ' ' : char(c);
    }
    return out;
}
