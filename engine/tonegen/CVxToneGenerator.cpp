// Construction, destruction, voice count, reset of the lanes and the noise register.

#include "engine/tonegen/CVxToneGenerator.h"

#include <cmath>
#include <cstring>

const float ZeroModSource = 0.0f;

CVxToneGenerator::CVxToneGenerator() {
    // 1. MIDI receive settings; the joystick curve map empty.
    omni = 1;
    receiveChannel = 0;
    joystickCurves_.Clear();
    // 2. History of the 32 channels.
    bufferManager_ = new CVxBufferManager(kChannels);
    // 3. One more living tone generator.
    ++LivingGenerators;
    // 4. The 64 voice blocks.
    for (auto& b : blocks_) b = new VoiceBlock();
    // 5. Filter tables.
    BuildFilterTables(FilterPoleTable, ResonancePhaseTable);
    // 6. Lanes idle.
    ResetVoiceStates();
    // 7. Bus addresses and the render routine.
    for (auto* b : blocks_)
        for (int i = 0; i < 4; ++i) b->bus[i] = &bus_[i];
    renderVoices_ = &CVxToneGenerator::RenderVoices;
    // 8. The wave memory (shared; its result only matters to the first generator).
    LoadWaveRom();
    // 9. MIDI queue empty; no performance yet.
    midiRead_ = midiWrite_ = midiCount_ = 0;
    performance_ = nullptr;
    // 10. Ratio tables.
    for (int i = 0; i < kSemitoneRatioEntries; ++i) SemitoneRatioTable[i] = std::pow(2.0, (i - 140) / 12.0);
    for (int i = 0; i < kFineRatioEntries; ++i) FineRatioTable[i] = std::pow(2.0, i / 1536.0);
    // 11. Settings.
    for (auto& s : controllerSlots) s = 64;
    appliedVoiceCount_ = 32;
    hostTempo_ = 0.0;
    masterTuneFrequency = 440.0f;
    masterTuneRatio = 0.99999994f;
    transpose = 0;
    tempoFollow = 0;
    globalBendRange = 2;
    std::memset(userScales, 0, sizeof userScales);
    // 12.
    AllSoundOff();
    // 13.
    assignableControllers[0] = 1;
    assignableControllers[1] = 2;
    assignableControllers[2] = 16;
    assignableControllers[3] = 17;
    bipolar[0] = bipolar[1] = 0;
    receiveFilters[0] = receiveFilters[1] = receiveFilters[2] = 0;
    outputGain_ = kOutputGain;
    currentPart = currentOsc = auditionFlag = partMuteMask = oscMuteMask = 0;
    // 14.
    ResetControllers();
    footSwitchToggle = 0;
    // 15. Clock.
    clockTempo_ = kFixedTempo;
    clockAccumulator_ = -kClockPeriod;
    clockIncrement_ = kFixedTempo * 24.0;
    periodicCounters_[0] = periodicCounters_[1] = periodicCounters_[2] = 0;
    tickFraction_ = kFixedTickFraction;
    samplesSinceClock_ = lastClockInterval_ = midiClockPending_ = 0;
    tempoSource = 0;
    // 16. 32 voices.
    SetVoiceCount(32);
    // 17. Joystick routing.
    joystickXDestination = 1;
    joystickYDestination = 2;
    // "ATTACK": the start level falls as (1 - x)^2, the attack time rises as x; "RELEASE": both as x.
    joystickCurves_.Add(3, {JoystickCurveTarget{7, 3, 1.0f, 0.0f}, JoystickCurveTarget{8, 0, 0.0f, 1.0f}});
    joystickCurves_.Add(4, {JoystickCurveTarget{9, 0, 0.0f, 1.0f}, JoystickCurveTarget{10, 0, 0.0f, 1.0f}});
}

CVxToneGenerator::~CVxToneGenerator() {
    delete bufferManager_;
    bufferManager_ = nullptr;
    if (--LivingGenerators == 0) FreeWaveMemory();
    for (auto& b : blocks_) {
        delete b;
        b = nullptr;
    }
    joystickCurves_.Clear();
}

void CVxToneGenerator::SetVoiceCount(int n) {
    CVxPfwCriticalSectionLock lock(coreLock_);
    n = n < 0 ? 0 : n > kMaxVoices ? kMaxVoices : n;
    appliedVoiceCount_ = requestedVoiceCount_ = n;
    blocksInUse_ = (n + 3) / 4;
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

void CVxToneGenerator::SetTempo(double bpm) {
    if (bpm >= 0.0 && bpm <= 400.0) hostTempo_ = bpm;
}

// The controller reset, All Sound Off, Reset All and the list resets are with the notes.

void CVxToneGenerator::ResetVoiceStates() {
    for (VoiceBlock* b : blocks_) {
        if (!b) continue;
        float* bus[4];
        std::memcpy(bus, b->bus, sizeof bus);
        std::memset(static_cast<void*>(b), 0, sizeof *b);
        std::memcpy(b->bus, bus, sizeof bus);
        for (int lane = 0; lane < kVoiceLanes; ++lane) {
            b->ampEnvState[lane] = kEnvelopeIdle;
            b->env1State[lane] = kEnvelopeIdle;
            for (int r = 0; r < 4; ++r) {
                b->ampEnvRate[r][lane] = kIdleEnvelopeRate;
                b->env1Rate[r][lane] = kIdleEnvelopeRate;
            }
            for (int l = 0; l < 3; ++l) {
                b->ampEnvLevel[l][lane] = 1.0f;
                b->env1Level[l][lane] = 1.0f;
            }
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
    noise_ = 0x5555;
    ClearMidiQueue();
}

void CVxToneGenerator::NextNoise() {
    unsigned r = noise_;
    unsigned bit = ((r ^ (r << 1) ^ (r << 4) ^ (r << 12)) >> 15) & 1u;
    noise_ = uint16_t(((r << 1) | bit) & 0xFFFFu);
}
