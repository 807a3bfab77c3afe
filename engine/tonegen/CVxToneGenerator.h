#pragma once
// The voice engine: renders the edit performance at 31,250 Hz onto four buses. This header holds the
// object's whole state, with two parts in small classes of their own: the tempo clock (TempoClock.h) and
// the lock-free MIDI queue (MidiEventRing.h); its operations are split over several source files by
// concern (construction and tables, wave memory, voice count; notes, MIDI, wave playback, render,
// modulation).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/CVxPfwCriticalSection.h"
#include "engine/tonegen/CVxBufferManager.h"
#include "engine/tonegen/JoystickCurveMap.h"
#include "engine/tonegen/MidiEventKind.h"
#include "engine/tonegen/MidiEventRing.h"
#include "engine/tonegen/NoteTables.h"
#include "engine/tonegen/TempoClock.h"
#include "engine/tonegen/ToneGeneratorHost.h"
#include "engine/tonegen/ToneGeneratorPools.h"
#include "engine/tonegen/ToneGeneratorTables.h"
#include "engine/tonegen/VoiceBlock.h"
#include "engine/tonegen/VoiceSound.h"
#include "engine/tonegen/WaveMemory.h"

class CVxHost;
// The four bus sums of one sample, four lanes wide (the voice loop's own type).
struct BusAccumulators;
struct LaneBlockSignal;

class CVxToneGenerator {
  public:
    static constexpr int kEngineRate = 31250;
    static constexpr int kBlockFrames = 32;
    static constexpr int kChannels = 32;  // part x 4 + oscillator
    static constexpr int kMidiQueueSize = MidiEventRing::kSize;
    static constexpr int kPoolSize = 256;
    // The buses: a lone voice at full level (wave samples up to 32,768) reaches 1/8, which leaves 18 dB of
    // headroom for the voices a bus sums before its clip at 1.
    static constexpr float kOutputGain = 3.814697265625e-06f;  // 2^-18
    // The oscilloscope channels hold one part's oscillator each, not a sum: eight times the bus gain lets a
    // full-level voice span the view.
    static constexpr float kScopeGain = kOutputGain * 8.0f;  // 2^-15

    CVxToneGenerator();
    ~CVxToneGenerator();
    CVxToneGenerator(const CVxToneGenerator&) = delete;
    CVxToneGenerator& operator=(const CVxToneGenerator&) = delete;

    void SetOwner(CVxHost* owner) { owner_ = owner; }
    // Stores the (read-only) PerformanceData record the generator plays from.
    void SetPerformance(const uint8_t* performance) { performance_ = performance; }
    const uint8_t* performance() const { return performance_; }

    // Voice count: applied at once (all voices stop) / requested for the next render call.
    void SetVoiceCount(int n);
    void SetPolyphony(int n);
    // Start of a render call: applies a requested voice count that differs from the applied one.
    void ApplyRequestedVoiceCount();
    int appliedVoiceCount() const { return appliedVoiceCount_; }
    int requestedVoiceCount() const { return requestedVoiceCount_; }
    int blocksInUse() const { return blocksInUse_; }

    // The host's tempo, stored when 0..400 BPM (0: none reported). GetTempo returns what was stored.
    void SetTempo(double bpm) { clock_.SetHostTempo(bpm); }
    double GetTempo() const { return clock_.hostTempo(); }

    void Resume() { ResetAll(); }
    void Suspend() { ResetAll(); }

    // Reset steps, lightest first.
    void ResetControllers();
    void AllSoundOff();
    void ResetAll();
    void ResetVoiceLists();
    void ResetDelayedNotes();
    void ResetVoiceStarts();
    void ResetVoiceStates();

    // Advances the noise register one step; callers read its high byte.
    void NextNoise();
    uint16_t noiseRegister() const { return noise_; }

    // Tempo clock, run by the follow switch and tempo source: PrepareClock at the start of every render
    // call, StepClock once per sample after that sample's MIDI events; ClockTick runs for every tick (24 per
    // beat) and steps the wave sequences.
    void PrepareClock() { clock_.Prepare(tempoFollow, tempoSource); }
    void StepClock() {
        for (int n = clock_.Step(tempoFollow, tempoSource); n > 0; --n) ClockTick();
    }
    void ClockTick();
    const TempoClock& tempoClock() const { return clock_; }

    // Voice blocks.
    VoiceBlock* voiceBlock(int b) { return (b >= 0 && b < kVoiceBlocks) ? &blocks_[size_t(b)] : nullptr; }
    const VoiceBlock* voiceBlock(int b) const {
        return (b >= 0 && b < kVoiceBlocks) ? &blocks_[size_t(b)] : nullptr;
    }

    // Render routine of the voices (one call per sample): every sounding lane onto the four buses.
    void RenderVoices();

    // Ratio tables.
    const double* semitoneRatioTable() const { return SemitoneRatioTable; }
    const double* fineRatioTable() const { return FineRatioTable; }
    const float* filterPoleTable() const { return FilterPoleTable; }
    const float* resonancePhaseTable() const { return ResonancePhaseTable; }

    // Wave memory: shared by every tone generator of the process.
    // The folder that holds "vxdatex": set by the host; else $VX_RESOURCE_DIR; else the build tree's.
    static void SetResourceFolder(const std::string& folder);
    static std::string GetWaveRomPath();
    static bool LoadWaveRom();
    static bool HasWaveMemory() { return WaveMemory != nullptr; }
    static const int16_t* waveMemory() { return WaveMemory; }
    static const WaveSource* waveSources() { return WaveSources; }
    static int livingGenerators() { return LivingGenerators; }

    // ---- MIDI input and controllers ----
    // Where the generator reports effect sources, volume, bend range, bank/program requests and NRPN
    // writes, and reads part and oscillator parameters (null: nothing reported, records read directly).
    void SetHost(ToneGeneratorHost* host) { host_ = host; }
    ToneGeneratorHost* host() const { return host_; }
    // The core's critical section: AuditionNote, AllSoundOff and SetVoiceCount run under it.
    void SetCoreLock(CVxPfwCriticalSection* lock) { coreLock_ = lock; }
    // Decodes and queues one short message (any thread; a post into a full queue is dropped and counted).
    void PostMidiEvent(int status, int data1, int data2, int sampleOffset, bool local);
    // Executes the queued entries that are due; once per sample before anything else of the sample.
    void DispatchMidiEvents(int sampleIndex);
    int midiQueueCount() const { return midiRing_.count(); }
    uint32_t midiDroppedCount() const { return midiRing_.dropped(); }
    const MidiControllerState& controllers() const { return ctl_; }
    // Joystick routing.
    void SetJoystickValue(bool isX, int value);
    void ApplyJoystickAxis(int value, int destination);
    void SetJoystickXDestination(int destination);
    void SetJoystickYDestination(int destination);
    void ResetJoystick();
    static JoystickTargets GetJoystickTargets(int destination);
    const JoystickCurveMap& joystickCurves() const { return joystickCurves_; }

    // ---- Notes and voices ----
    void NoteOn(int key, int velocity, int sampleOffset);
    void NoteOff(int key, int sampleOffset);
    bool AuditionNote(int key, int velocity, bool chord);
    void AllNotesOff();
    void ReleaseSustainedHeldNotes();
    void ReleaseSustainedVoices();
    void DropSustainedDelayedNotes();
    int AllocateNoteVoices(int source, int part, int key, int velocity, int sustained);
    void StartMonoNote(int source, int part, int key, int velocity, int sustained);
    bool FindPriorityNote(int priority, int keyLow, int keyHigh, int velocityLow, int velocityHigh, int& key,
                          int& velocity) const;
    void ReleasePartNote(int source, int part, int key);
    int KillPartNote(int source, int part, int key);
    void CancelDelayedNotes(int key);
    int GetFreeVoice();
    void QueueVoiceStart(int record);
    bool FreeVoice(int voice);
    bool KillVoice(int voice);
    void ReleaseVoice(int voice);
    void ProcessDelayedNotes();  // every 31 samples
    void ProcessVoiceStarts();   // every sample
    void StartVoice(int record);
    // Wave, envelope and modulation set-up of a starting voice: the last steps of StartVoice.
    void SetupVoiceSound(int record);
    // Lane envelopes: release from the current levels / fade out over 32 samples (true when changed).
    void ReleaseLaneEnvelopes(int voice);
    bool FadeOutLane(int voice);
    // Bus gains and switches of a lane from its part's bus byte (recomputed periodically as well).
    void ComputeLaneRouting(int voice);
    // Micro-tuning offset of a key in a part (pitch units); the random scale steps the noise register.
    int TuningOffset(const uint8_t* partData, int key, bool withGlobalTranspose);
    // Keyboard-tracked pitch (pitch units) of a key for an oscillator's slope.
    int TrackedPitch(const uint8_t* partData, const uint8_t* oscData, int key, int tuning,
                     bool signedSlope) const;

    // ---- Wave playback, render and modulation ----
    // Renders frames samples into buses[0..3] (A, B, C, D), overwriting them, at most 32 at a time.
    void Render(int reserved, float** buses, int frames);
    // Wave-sequence set-up of a starting voice from its oscillator record.
    void SetupWaveSource(const uint8_t* oscData, int voice);
    // Loads one wave slot: lookup, loop points and pitch.
    void SelectWave(int voice, int kind, int wave, int key, int fine, int slot);
    // Loads the wave of the slot's step into the slot.
    void LoadStep(int voice, int slot);
    // The link of the step after the current one (time-driven sequences).
    int NextStepLink(int voice);
    void UpdateVoiceEnvelopes();
    void UpdateVoiceModulation();
    void UpdateVectorMix();
    void UpdateEnvelopeModSource(int sampleIndex);
    // Reference to a lane's modulation source value (the constant zero for unknown sources).
    const float* GetLaneParamPtr(int voice, int source) const;
    int GetActiveVoiceCount(int part) const;
    // The allocated voices that play one oscillator of a part: as many as GetVoiceWaveSeqStep numbers.
    int GetActiveOscVoiceCount(int part, int oscillator) const;
    int GetVoiceMixPosition(int i, int part) const;
    int GetVoiceWaveSeqStep(int i, int part, int oscillator) const;
    const LaneSound& laneSound(int v) const { return sound_[v < 0 ? 0 : v >= kPoolSize ? kPoolSize - 1 : v]; }
    const CVxBufferManager* bufferManager() const { return bufferManager_.get(); }

    // Lists, for tests and the display.
    const VoiceRecord& voiceRecord(int v) const {
        return voices_[v < 0 ? 0 : v >= kPoolSize ? kPoolSize - 1 : v];
    }
    int activeVoiceCount() const { return voiceList_.count; }
    int activeVoiceHead() const { return voiceList_.head; }
    int freeVoiceHead() const { return voiceList_.freeHead; }
    const HeldNoteSummary& heldNotes() const { return held_; }
    int heldNoteHead() const { return heldList_.head; }
    const HeldNote& heldNote(int n) const {
        return heldNotes_[n < 0 ? 0 : n >= kPoolSize ? kPoolSize - 1 : n];
    }
    int delayedNoteCount() const { return delayedList_.count; }
    int voiceStartCount() const { return voiceStartList_.count; }
    int auditionLock() const { return auditionLock_; }
    bool IsLaneSounding(int voice) const;

    // Fields the host writes directly.
    float masterTuneFrequency = 440.0f;
    float masterTuneRatio = 0.99999994f;
    int transpose = 0;
    int tempoFollow = 0;  // 0: the clock runs at its fixed tempo
    int globalBendRange = 2;
    int userScales[12][12] = {};
    uint8_t omni = 1;
    int receiveChannel = 0;
    int assignableControllers[4] = {1, 2, 16, 17};  // MIDI 1, MIDI 2, joystick X, joystick Y
    int bipolar[2] = {0, 0};
    int receiveFilters[3] = {0, 0, 0};  // controller, program change, aftertouch
    int currentPart = 0;
    int currentOsc = 0;
    int auditionFlag = 0;
    int partMuteMask = 0;
    int oscMuteMask = 0;
    int joystickXDestination = 1;
    int joystickYDestination = 2;
    uint8_t controllerSlots[11] = {64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};
    int tempoSource = 0;  // 0 internal, 1 MIDI clock
    int footSwitchToggle = 0;

  private:
    // ---- Voices and the buses ----
    std::array<VoiceBlock, kVoiceBlocks> blocks_{};
    int appliedVoiceCount_ = 32;
    int requestedVoiceCount_ = 32;
    int blocksInUse_ = 32 / kVoiceLanes;
    // Bus accumulators A, B, C, D: every block's bus pointers lead here.
    float bus_[4] = {};

    // ---- Oscilloscope channels of the engine block being rendered ----
    float channelBlocks_[kChannels][kBlockFrames] = {};
    int renderSample_ = 0;          // the sample of the engine block being rendered
    uint32_t channelsWritten_ = 0;  // channel blocks written in this block
    uint32_t channelsHeld_ = 0;     // channel blocks holding samples of the previous block
    uint32_t lanesRendered_[kVoiceBlocks] =
        {};  // per voice block: lanes rendered in this block (scope pending)

    // ---- Periodic work ----
    // Samples since the last pass over the delayed notes, the envelope modulation source and the vector mix.
    int samplesSinceDelayedNotes_ = 0;
    int samplesSinceEnvelopeSource_ = 0;
    int samplesSinceVectorMix_ = 0;
    // Per-lane updates: samples rendered so far and the earliest sample any sounding lane's envelope or
    // modulation update falls due (each lane keeps its own due sample).
    int64_t sampleClock_ = 0;
    int64_t nextEnvelopeDue_ = INT64_MAX;
    int64_t nextModulationDue_ = INT64_MAX;

    // ---- Note lists: held notes, voices, delayed notes, voice starts ----
    HeldNote heldNotes_[kPoolSize] = {};
    PoolList<kPoolSize> heldList_;
    VoiceRecord voices_[kPoolSize] = {};
    PoolList<kPoolSize> voiceList_;
    DelayedNote delayedNotes_[kPoolSize] = {};
    PoolList<kPoolSize> delayedList_;
    VoiceStart voiceStarts_[kPoolSize] = {};
    PoolList<kPoolSize> voiceStartList_;

    // ---- Pitch ratio tables, the performance played, the noise register ----
    double SemitoneRatioTable[kSemitoneRatioEntries] = {};
    double FineRatioTable[kFineRatioEntries] = {};
    const uint8_t* performance_ = nullptr;
    uint16_t noise_ = 0x5555;

    // ---- Tempo clock and MIDI event queue ----
    TempoClock clock_;
    MidiEventRing midiRing_;
    // Step changes the voice being ticked has made in this tick (see CrossfadeTick).
    int stepChangesThisTick_ = 0;
    void QueueMidiEntry(MidiEventKind kind, int channel, int offset, int d1, int d2, int d3, int bend);
    void ExecuteMidiEntry(const MidiQueueEntry& e, int sampleIndex);
    void PostController(int channel, int c, int v, int offset, bool local);
    bool ChannelAccepted(int channel) const { return omni != 0 || channel == receiveChannel; }
    void FxSource(int source, int offset, float value) {
        if (host_) host_->SetEffectModSource(source, offset, value);
    }
    // ---- Note handling ----
    ToneGeneratorHost* host_ = nullptr;
    CVxPfwCriticalSection* coreLock_ = nullptr;
    MidiControllerState ctl_;
    HeldNoteSummary held_;
    int auditionLock_ = 0;
    void AllSoundOffUnlocked();
    void HeldNoteOn(int key, int velocity);
    void HeldNoteOff(int key);
    void RecomputeHeldSummary();
    void QueueDelayedNote(int source, int part, int key, int velocity, int sustained, int delay);
    void StartPartNote(int source, int part, int key, int velocity, int sustained);
    void ReleasePartRecords(int source, int part, int key);
    void RetunePart(int part, int key, int velocity, bool signedSlope, bool setVelocity, bool& tooFar);
    void MoveToFreeList(int record);
    void DropVoiceStart(int record);
    int ProgramNumberOf(int part) const;
    int OscParam(int part, int osc, int index) const;
    // ---- Owner, oscilloscope history, filter tables ----
    CVxHost* owner_ = nullptr;
    std::unique_ptr<CVxBufferManager> bufferManager_;
    float FilterPoleTable[kFilterTableSize] = {};
    float ResonancePhaseTable[kFilterTableSize] = {};
    JoystickCurveMap joystickCurves_;

    // ---- Sound state of every voice and the render helpers ----
    LaneSound sound_[kPoolSize];
    template <bool kPartial>
    void RenderLaneSignal(VoiceBlock& b, LaneBlockSignal& out);
    template <bool kPartial>
    void RenderLaneFilter(VoiceBlock& b, const LaneBlockSignal& in, BusAccumulators& acc);
    void HardSyncSiblings(VoiceBlock& b, int lane, float* value0);
    void FlushScope(VoiceBlock& b, uint32_t lanes, int frames);
    void SetupLaneModulation(int voice);
    void UpdateLaneEnvelopes(int voice);
    void UpdateLaneModulation(int voice);
    int64_t RunDueLaneUpdates(int64_t LaneSound::*due, int period, void (CVxToneGenerator::*update)(int));
    void ComputeSlotIncrement(int voice, int slot);
    void ComputeEnvelopeLevels(int voice);
    void ComputeFilter(int voice, bool atStart);
    void ComputeSlotGains(int voice, bool atStart);
    void ComputeMixGains(int voice);
    void StartMixSegment(int voice, int segment);
    void SequenceTick(int voice);
    void PlaceSequence(int voice);
    void ModSequenceTick(int voice);
    void CrossfadeTick(int voice, float tick);
    void CountDownTick(int voice, float tick, int previousPhase);
    void LaneSilent(int voice);
    void RefreshControllerSources(int voice);
    int LfoOutput(int voice, int lfo, bool advance);
    bool ReadLfoSettings(int voice, int lfo);
    bool IsLanePlaying(int voice) const;
    void FreeFinishedOscillators(int voice);

    // Process-wide wave memory state.
    static int16_t* WaveMemory;
    static WaveSource WaveSources[vxwave::kWaveSourceCount];
    static int LivingGenerators;
    static void FreeWaveMemory();
};
