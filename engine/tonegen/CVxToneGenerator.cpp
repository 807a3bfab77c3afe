// Construction, destruction, voice count, reset of the lanes and the noise register.

#include "engine/tonegen/CVxToneGenerator.h"

#include <cmath>
#include <cstring>

const float ZeroModSource = 0.0f;

CVxToneGenerator::CVxToneGenerator() : bufferManager_(std::make_unique<CVxBufferManager>(kChannels)) {
    // The wave memory is shared by every generator of the process: the first one loads it.
    ++LivingGenerators;
    LoadWaveRom();
    // Filter and pitch ratio tables.
    BuildFilterTables(FilterPoleTable, ResonancePhaseTable);
    for (int i = 0; i < kSemitoneRatioEntries; ++i) SemitoneRatioTable[i] = std::pow(2.0, (i - 140) / 12.0);
    for (int i = 0; i < kFineRatioEntries; ++i) FineRatioTable[i] = std::pow(2.0, i / 1536.0);
    // Every block mixes into the generator's four bus accumulators.
    for (VoiceBlock& b : blocks_)
        for (int c = 0; c < 4; ++c) b.bus[c] = &bus_[c];
    // 32 voices, every lane idle, the note lists and the MIDI queue empty (the other fields start at their
    // initial values in the class).
    SetVoiceCount(32);
    // The joystick's curved destinations. "ATTACK": the start level falls as (1 - x)^2, the attack time rises
    // as x; "RELEASE": both as x.
    joystickCurves_.Add(3, {JoystickCurveTarget{7, 3, 1.0f, 0.0f}, JoystickCurveTarget{8, 0, 0.0f, 1.0f}});
    joystickCurves_.Add(4, {JoystickCurveTarget{9, 0, 0.0f, 1.0f}, JoystickCurveTarget{10, 0, 0.0f, 1.0f}});
}

CVxToneGenerator::~CVxToneGenerator() {
    if (--LivingGenerators == 0) FreeWaveMemory();
}

void CVxToneGenerator::SetVoiceCount(int n) {
    CVxPfwCriticalSectionLock lock(coreLock_);
    n = n < 0 ? 0 : n > kMaxVoices ? kMaxVoices : n;
    appliedVoiceCount_ = requestedVoiceCount_ = n;
    blocksInUse_ = (n + kVoiceLanes - 1) / kVoiceLanes;
    ResetVoiceLists();
    ResetDelayedNotes();
    ResetVoiceStarts();
    ResetVoiceStates();
}

void CVxToneGenerator::SetPolyphony(int n) {
    if (n < 0) n = 1;
    if (n > kMaxVoices) n = kMaxVoices;
    requestedVoiceCount_ = n;
}

void CVxToneGenerator::ApplyRequestedVoiceCount() {
    if (requestedVoiceCount_ != appliedVoiceCount_) SetVoiceCount(requestedVoiceCount_);
}

// The controller reset, All Sound Off, Reset All and the list resets are with the notes.

void CVxToneGenerator::ResetVoiceStates() {
    for (VoiceBlock& block : blocks_) {
        VoiceBlock* b = &block;
        float* bus[4];
        std::memcpy(bus, b->bus, sizeof bus);
        std::memset(static_cast<void*>(b), 0, sizeof *b);
        std::memcpy(b->bus, bus, sizeof bus);
        for (int lane = 0; lane < kVoiceLanes; ++lane) {
            b->levelGain[lane] = 1.0f;
            b->vectorMixGain[lane] = 1.0f;
            b->mixValue[lane] = 1.0f;
            b->mixTarget[lane] = 1.0f;
            b->slotLevel[0][lane] = 1.0f;
            b->slotLevel[1][lane] = 1.0f;
            b->filterInputGain[lane] = 1.0f;
            b->oscCount[lane] = 1;
            b->playsOscA[lane] = 1;
            for (int s = 0; s < 4; ++s) b->sibling[s][lane] = -1;
            for (int m = 0; m < 8; ++m) b->modSource[m][lane] = &ZeroModSource;
            for (int s = 0; s < 2; ++s) {
                b->slotPosition[s][lane] = int(vxwave::kParkingSample);
                b->slotStart[s][lane] = int(vxwave::kParkingSample);
                b->slotLoopStart[s][lane] = int(vxwave::kParkingSample);
                b->slotEnd[s][lane] = int(vxwave::kParkingSample);
            }
        }
    }
    // Both envelopes of every lane idle (the rest of a lane's sound record is set up when a voice starts).
    for (LaneSound& s : sound_) s.ampEnv = s.env1 = VoiceEnvelope::IdleLane();
    noise_ = 0x5555;
    midiRing_.Clear();
}

void CVxToneGenerator::NextNoise() {
    unsigned r = noise_;
    unsigned bit = ((r ^ (r << 1) ^ (r << 4) ^ (r << 12)) >> 15) & 1u;
    noise_ = uint16_t(((r << 1) | bit) & 0xFFFFu);
}
