#pragma once
// CVxHost: the engine host. Owns the tone generator, the effect processor, the 21 banks of sounds (built
// from the compiled-in factory tables by its bank store, BankStore.h), the edit performance that is played
// and edited, and the global settings. Every change is reported to the owner (HostOwner::NotifyEditor).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/CVxfx.h"
#include "effects/EffectSetup.h"
#include "engine/host/HostNotifyKind.h"
#include "engine/host/HostOwner.h"
#include "engine/host/NewPerformanceMode.h"
#include "engine/host/RandomCategory.h"
#include "engine/host/SysExMessage.h"
#include "engine/records/Records.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "platform/vst/VstEvents.h"

class CVxHost : public ToneGeneratorHost {
  public:
    static constexpr int kBankCount = 21;
    static constexpr int kPerformancesPerBank = 50;
    static constexpr int kProgramsPerBank = 35;
    static constexpr int kWaveSeqsPerBank = 32;
    static constexpr int kPartCount = 8;
    static constexpr int kOscCount = 4;
    static constexpr int kBusCount = 4;
    static constexpr int kInitialBlockSize = 1024;
    static constexpr float kInitialSampleRate = 44100.0f;
    static constexpr size_t kStateChunkSize = 71208;

    // Supplies the seed of the C library's random generator at construction (the current time unless a
    // test passes its own).
    using SeedSource = std::function<unsigned()>;
    static unsigned TimeSeed();

    CVxHost(HostOwner* owner, int voiceCount, SeedSource seedSource = TimeSeed);
    virtual ~CVxHost();
    CVxHost(const CVxHost&) = delete;
    CVxHost& operator=(const CVxHost&) = delete;

    // ---- Audio and MIDI entry points ----
    virtual void SetSampleRate(float rate);
    virtual void SetBlockSize(int frames);
    virtual float GetSampleRate();
    virtual int ProcessEvents(const vst::VstEvents* events);
    virtual void Process(float** inputs, float** outputs, int frames);
    virtual void ProcessReplacing(float** inputs, float** outputs, int frames);
    void ProcessMidiMessage(int status, int data1, int data2, int deltaFrames, int isLocal);

    // The host tempo the clock follows when tempo follow is on (0 until a host reports one; until then the
    // clock keeps its fixed tempo).
    void SetTempo(double bpm);
    double GetTempo() const;

    // ---- What the tone generator calls (render thread; audition notes on the main thread) ----
    void SetEffectModSource(int source, int sampleOffset, float value) override;
    void SetEffectsEnabled(int on, int sampleOffset) override;
    void SetMasterVolume(float volume) override;
    void SetGlobalBendRange(int semitones) override;
    void RequestBankChange(int bank) override;
    void RequestProgramChange(int program) override;
    void ApplyPartNrpn(int nrpn, int part, int value) override;
    int GetPartRecordParam(const uint8_t* partRecord, int index) override;
    int GetOscParam(int part, int osc, int index) override;

    // ---- Factory conversion and bank store ----
    void ConvertWaveSeqData(uint8_t* hardwareBank, uint8_t* convertedBank, int bank);
    void AppendWaveSeqBank(const uint8_t* convertedBank, std::vector<uint8_t>& list);
    // Steps of the factory build (BankStore does them): the program banks, the card banks' oscillators
    // pointed at their own bank, a performance's part programs embedded.
    void BuildProgramBanks();
    void RelinkCardBankPrograms();
    void EmbedPartPrograms(uint8_t* record);
    // Every oscillator of the bank's programs copies the wave sequence it names.
    void CopyOscWaveSeqs(int bank);

    // ---- SysEx dumps of the instrument (CVxHostSysExImport.cpp); nothing is read past the bytes given ----
    // The kind of the message at data, of which `available` bytes may be read, or -1; length is set to 0,
    // then to the message's table length once its function code is accepted.
    static int ParseSysExMessage(const uint8_t* data, int available, uint32_t* length);
    // Appends one entry per consecutive accepted message; -1 when none starts the data, the kind of a
    // single message, 16 for several.
    static int ScanSysEx(const uint8_t* data, int dataLength, std::vector<SysExEntry>* entries);
    // Converts one message into the user banks or the settings; false, with nothing changed, when it is
    // refused (CheckSysExMessage says why).
    bool ImportSysExMessage(const uint8_t* message, int length, int kind, int bank, int slot);
    // Where a message goes (user bank 18..20 and record; -1 when it names none) or why it is refused.
    struct SysExDestination {
        int bank = -1;
        int slot = -1;
    };
    static vx::sysex::Refusal CheckSysExMessage(const uint8_t* message, int length, int kind, int bank,
                                                int slot, SysExDestination* where = nullptr);

    // ---- Edit buffer and selection ----
    bool SelectPerformance(int bank, int index);
    bool LoadPerformance(int bank, int index, bool applyEffects);
    void RefreshEditBuffer();
    void ResetEditPerformance();
    bool LoadProgramIntoPart(int part, int bank, int program);
    bool WritePerformance(int bank, int index, const std::string& name);
    bool WriteProgram(int bank, int index, const std::string& name);
    bool WriteWaveSeq(int bank, int index, const std::string& name);
    bool SetMuteMask(int mask);
    bool SetSoloMask(int mask);
    bool SetCurrentPartOscMask(int mask);
    int AuditionWave(int bank, int wave, int note, int velocity);
    bool BeginWaveAudition(int bank, int wave);
    bool EndAudition();
    void SetOscWaveBank(vx::ProgramData program, int osc, int bank);
    void SetOscWaveNumber(vx::ProgramData program, int osc, int wave);
    // Copies into the oscillator (0..3) the whole wave sequence its source names (wave bank and number: a
    // bank's sequence, or the pseudo sequence of a single wave; nothing for a source that names none). Every
    // re-pointing of an oscillator ends with it: SetOscWaveBank, SetOscWaveNumber, the wave audition, the
    // SysEx import, the restores. (A placeholder of a name, kept as the system has it.)
    void hoge(vx::ProgramData program, int osc);
    void ApplyEffectSetup();
    static int MapEffectKnob(int effectType, int knob);

    // ---- Wave-sequence editing on the edit performance ----
    bool SetWaveSeqParam(int part, int osc, int index, int value);
    int GetWaveSeqParam(int part, int osc, int index);
    bool SetStepParam(int part, int osc, int step, int index, int value);
    bool SetStepParamEx(int part, int osc, int step, int index, int value, bool notify);
    int GetStepParam(int part, int osc, int step, int index);
    bool InsertStep(int part, int osc, int position, int bank, int wave, int duration, int crossfade,
                    int level, int coarse, int fine);
    bool DeleteStep(int part, int osc, int position);
    bool GetWaveName(int bank, int wave, char out[11]);

    // The list routines, on a header and its slot array.
    static bool InsertWaveSeqStep(vx::WaveSeqHeader header, uint8_t* slots, int position, int bank, int wave,
                                  int duration, int crossfade, int level, int coarse, int fine);
    static bool RemoveWaveSeqStep(vx::OscData osc, int position);
    static bool UpdateWaveSeqTiming(vx::WaveSeqHeader header, uint8_t* slots);
    static bool UpdateWaveSeqStepWeights(vx::WaveSeqHeader header, uint8_t* slots);

    // ---- New performances and random sounds (the random source defaults to the C library's rand()) ----
    // Replaces the edit performance: NewPerformanceMode 0..3; any other value only resets it.
    void NewPerformance(int mode, RandomSource& random = RandomSource::CLibrary());
    // The initial performance into the edit buffer, derived and with its effect setup pushed; reports it.
    void CommitEditPerformance();
    static void PickDrumCategories(std::array<RandomCategory, 4>& out,
                                   RandomSource& random = RandomSource::CLibrary());
    static RandomCategory PickRandomCategory(RandomSource& random = RandomSource::CLibrary());
    static void PickMixedCategories(std::array<RandomCategory, 4>& out,
                                    RandomSource& random = RandomSource::CLibrary());
    static void RandomizeProgram(vx::ProgramData program, vx::PartData part, const RandomCategory& category,
                                 RandomSource& random = RandomSource::CLibrary());
    // Fills steps 0..15 of the oscillator's sequence in the edit performance and evens out their durations.
    bool RandomWaveSeq(int part, int osc, const RandomCategory& category,
                       RandomSource& random = RandomSource::CLibrary());
    void RandomizeEffectTypes(RandomSource& random = RandomSource::CLibrary());

    // ---- Parameter lists of the edit performance (refused addresses: setters false, getters 0xFFFF) ----
    bool SetPartParam(int part, int index, int value);
    int GetPartParam(int part, int index);
    static void SetPartBank(vx::PartData part, int bank);
    bool SetProgramParam(int part, int index, int value);
    int GetProgramParam(int part, int index);
    bool SetOscParam(int part, int osc, int index, int value);
    bool SetEffectSetupParam(int index, int value);
    int GetEffectSetupParam(int index) const;
    bool SetEffectKnob(int effect, int knob, int value);
    int GetEffectKnob(int effect, int knob) const;

    // ---- Global settings (HostSettings and the tone generator's working copy) ----
    // The getters answer the values in play. After a restore the saved settings may hold a stored value
    // that was out of range (kept so the state saves back as it was loaded); the engine never took it.
    bool SetControllerAssign(int slot, int controller);
    int GetControllerAssign(int slot) const;
    bool SetMidiFilter(int filter, int on);
    int GetMidiFilter(int filter) const;
    bool SetMasterTune(float hz);
    float GetMasterTune() const;
    bool SetTranspose(int semitones);
    int GetTranspose() const;
    void SetGlobalMidiChannel(int channel);
    int GetGlobalMidiChannel() const;
    void SetOmniMode(int on);
    int GetOmniMode() const;
    float GetMasterVolume() const;
    void ResetOutputGain();
    bool SetCurrentPart(int part);
    bool SetCurrentOsc(int osc);
    // The part and oscillator last made current (0..7, 0..3); the pages read them at each access.
    int GetCurrentPart() const { return settings_.currentPart; }
    int GetCurrentOsc() const { return settings_.currentOsc; }
    // The tempo source: 0 the engine's own clock, 1 incoming MIDI clock (any non-zero source stores 1).
    // Kept by the tone generator alone, whose clock reads it.
    void SetTempoSource(int source);
    int tempoSource() const { return toneGenerator_.tempoSource; }
    bool SetUserScaleTune(int scale, int note, int value);
    int GetUserScaleTune(int scale, int note) const;
    void SetJoystickXDestination(int destination);
    void SetJoystickYDestination(int destination);
    int GetJoystickXDestination() const;
    int GetJoystickYDestination() const;
    int GetJoystickPosition(int axis) const;
    float GetEffectModSourceValue(int source) const;

    // ---- Host services ----
    void Suspend();
    void Resume();
    void SetPolyphony(int voices);
    int GetPolyphony() const;
    void SetJoystickValue(int axis, int value);
    void RestoreJoystickDestinations(int skip);
    void FreeBankChunkBuffer();

    // ---- Whole-state chunks: edit state (71,208 bytes) and the user banks with it (11,688,588 bytes) ----
    // Getters store the address of a host-owned buffer through data and return its size (0 for null).
    int GetProgramChunk(void** data);
    int GetBankChunk(void** data);
    // False, with nothing changed, for a chunk of the wrong length or magic.
    bool SetProgramChunk(const void* data, int length);
    bool SetBankChunk(const void* data, int length);
    static void InitBankChunkBuffer(uint8_t* chunk);
    // The stored code of a voice count: -2 for 8, -1 for 16, 1 for 64, 2 for 128, 3 for 256, else 0.
    static int PolyphonyCode(int voices);
    // Restored with the state: output channels 3 and 4 rendered (0 or 1).
    uint8_t auxOutputsFlag() const { return auxOutputsFlag_; }
    void setAuxOutputsFlag(uint8_t value) { auxOutputsFlag_ = value; }
    // 1 after a bank chunk was restored, until the core's next bank-program name query takes it.
    uint8_t bankChunkRestoredFlag() const { return bankChunkRestoredFlag_; }
    uint8_t takeBankChunkRestoredFlag() { return std::exchange(bankChunkRestoredFlag_, uint8_t(0)); }

    // ---- User-bank library file (banks 18-20, 11,617,428 bytes, "VMUA") and one-bank export ----
    static constexpr int kUserBankFileSize = 11617428;
    static constexpr int kUserBankExportSize = 155820;
    // True when banks 18-20 were replaced; false, with nothing changed, for a file that cannot be opened
    // or is shorter than the library.
    bool LoadUserBankFile(const std::string& path);
    // Written atomically: true once the whole file is in place; false leaves any old file as it was.
    bool SaveUserBankFile(const std::string& path);
    // The bytes SaveUserBankFile writes (kUserBankFileSize of them); false, with `image` emptied, when the
    // memory for them cannot be had.
    bool BuildUserBankFile(std::vector<uint8_t>& image);
    // Always 155,820; the export is written only for userBank 0..2, a non-null out and enough capacity.
    int ExportUserBank(int userBank, void* out, int capacity);
    // 155,820 for a valid export header (16 bytes), else 0.
    static int CheckUserBankExport(const void* header);
    // Exports are not imported: 0, nothing changed.
    int ImportUserBank(int userBank, const void* data, int length);

    // ---- Names, ranges, effect catalogue and voice status ----
    bool GetPerformanceName(int bank, int index, char out[16]) const;
    bool GetProgramName(int bank, int program, char out[16]);
    bool GetEditPerformanceName(char out[16]) const;
    bool GetPartProgramName(int part, char out[16]) const;
    bool GetOscWaveSeqName(int part, int osc, char* out) const;
    static int64_t GetPartParamRange(int index);
    static int64_t GetProgramParamRange(int index);
    static int64_t GetOscParamRange(int index);
    static int64_t GetEffectSetupParamRange(int index);
    static int64_t GetStepParamRange(int index);
    static int GetUserBankHeaderSize() { return 16; }
    static int GetEffectCategoryCount();
    static int GetEffectCountInCategory(int category, int isFx2);
    static std::string GetEffectCategoryName(int category);
    static std::string GetEffectName(int type);
    int GetStepCount(int part, int osc) const;

    // ---- Voice status for the pages (forwarded to the tone generator) ----
    int GetSoundingVoiceCount(int part) const;
    // The sounding voices of one oscillator of the part, the ones GetVoiceCurrentStep numbers (a page
    // that lights the steps of one oscillator asks for this count, not the part's).
    int GetSoundingVoiceCount(int part, int osc) const;
    // The voice's vector-mix position: first = bits 0-7, second = bits 8-15 of the packed position.
    std::pair<int, int> GetVoiceMixPosition(int voice, int part) const;
    int GetVoiceCurrentStep(int voice, int part, int osc) const;

    // ---- Record-level queries ----
    static int GetPartBank(vx::ConstPartData part) { return vx::GetPartBank(part); }
    static int GetPartProgramNumber(vx::ConstPartData part) { return vx::GetPartProgramNumber(part); }
    static int GetOscWaveBank(vx::ConstProgramData program, int osc) {
        return vx::GetOscWaveBank(program, osc);
    }
    static int GetOscWaveNumber(vx::ConstOscData osc) { return vx::GetOscWaveNumber(osc); }
    static bool IsWaveGroupBank(int bank) { return vx::IsWaveGroupBank(bank); }
    bool IsOscActive(int part, int osc) const;
    // The part plays a program (its program number names one of a bank's 35); false outside 0..7.
    bool IsPartUsed(int part) const;

    // ---- Access for the core, the pages and tests ----
    HostOwner* owner() const { return owner_; }
    // The owner's critical section, held by main-thread writes into the engine (HostEngineLock) and by the
    // tone generator's voice-touching calls; null: no lock (a host without a core).
    void SetCoreLock(CVxPfwCriticalSection* lock) {
        coreLock_ = lock;
        toneGenerator_.SetCoreLock(lock);
    }
    CVxPfwCriticalSection* coreLock() const { return coreLock_; }
    CVxToneGenerator& toneGenerator() { return toneGenerator_; }
    CVxfx& effects() { return effects_; }
    vx::HostSettings& settings() { return settings_; }
    const vx::HostSettings& settings() const { return settings_; }
    vx::PerformanceData editPerformance() { return vx::PerformanceData(editPerformance_.data()); }
    vx::ConstPerformanceData editPerformance() const {
        return vx::ConstPerformanceData(editPerformance_.data());
    }
    const EffectSetup& effectSetup() const { return effectSetup_; }
    EffectSetup& effectSetup() { return effectSetup_; }
    const vx::EditSourceCache& editSources() const { return editSources_; }
    vx::ConstProgramData initProgram() const { return vx::ConstProgramData(initProgram_.data()); }
    vx::ConstPerformanceData initPerformance() const {
        return vx::ConstPerformanceData(initPerformance_.data());
    }
    int voiceCount() const { return voiceCount_; }
    int blockSize() const { return blockSize_; }
    float* busBuffer(int bus) const {
        return bus >= 0 && bus < kBusCount ? busBuffers[size_t(bus)].get() : nullptr;
    }

    // Bank contents (nullptr outside the banks' ranges).
    vx::ProgramData BankProgram(int bank, int index);
    vx::WaveSeqData BankWaveSeq(int bank, int index);
    int BankWaveSeqCount(int bank) const;
    vx::WaveSeqData PseudoWaveSeq(int index);
    const std::string& PerformanceName(int bank, int index) const;
    // Expands a stored performance into out (70,013 bytes); false outside the banks.
    bool ExpandStoredPerformance(int bank, int index, uint8_t* out) const;
    size_t StoredPerformanceSize(int bank, int index) const;

    // The wave-sequence editor's time signature: beats 1..12 in the upper four bits, the note value's index
    // 0..3 (half, quarter, eighth, sixteenth) in the lower; 4/4 at construction, never saved.
    uint8_t waveSeqTimeSignature() const { return waveSeqTimeSignature_; }
    void setWaveSeqTimeSignature(uint8_t value) { waveSeqTimeSignature_ = value; }
    // Set to 1 when a converted wave-sequence bank had a sequence of more than 128 steps, cut to 127;
    // name i is the 11-byte name of cut sequence i of that bank (zeros for the others).
    using TooLongWaveSeqNames = uint8_t[32][11];
    uint8_t tooLongWaveSeqFlag() const { return tooLongWaveSeqFlag_; }
    const TooLongWaveSeqNames& tooLongWaveSeqNames() const { return tooLongWaveSeqNames_; }
    // The flag and every name cleared, as after construction.
    void ClearTooLongWaveSeqs();

  private:
    friend class SysExConverter;  // the dump conversion stores into the banks
    friend class BankStore;       // builds, writes and restores the banks

    // Sequence i (0..31) of the bank being converted listed as cut short: the flag set, its name
    // (nameSize bytes, at most 11) in place of any before.
    void MarkTooLongWaveSeq(int i, const uint8_t* name, size_t nameSize);

    // A performance stored compressed. The bytes are never written in place (a store replaces them), so
    // hosts may share them.
    struct StoredPerformance {
        std::shared_ptr<const uint8_t[]> data;
        size_t length = 0;
    };
    void Notify(int kind, int a = 0, int b = 0, int c = 0, int d = 0);
    void PostAllSoundOff();
    void BuildInitProgram();
    void BuildInitPerformance();
    void StorePerformance(int bank, int index, const uint8_t* record);
    void DerivePart(int part);
    // The part's entries of `sources` as the edit performance names them.
    static void DerivePartSources(vx::ConstPerformanceData perf, int part, vx::EditSourceCache& sources);
    void DeriveAllParts();
    // The settings and edit-buffer body of the state chunks, at the edit-state chunk's offsets from base.
    void WriteStateBody(uint8_t* base, bool withMidiChannel) const;
    void RestoreStateBody(const uint8_t* base, bool withMidiChannel);
    // Bytes 16..655 of the body: the global settings, each applied only within its range.
    void RestoreSettingsBlock(const uint8_t* base);
    // The three user banks rebuilt from the oldest bank chunk's compact records and wave-sequence banks.
    void RestoreCompactUserBanks(const uint8_t* chunk);
    // SetBankChunk's restore of each accepted length; false for a chunk it refuses.
    bool RestoreBankChunk(const void* data, int length);
    // Copies the sequence or pseudo sequence that (bank, index) names into seq; false when it names none.
    bool CopyWaveSource(int bank, int index, vx::WaveSeqData seq);
    vx::ProgramData PartProgram(int part);
    // What the part and oscillator dispatchers do for a bank and program (or wave bank and number) write.
    void PointPartAt(int part, int bank, int program);
    void PointOscAt(int part, int osc, int bank, int index);

    float sampleRate_ = kInitialSampleRate;
    int voiceCount_ = 0;
    int blockSize_ = 0;
    HostOwner* owner_ = nullptr;
    CVxPfwCriticalSection* coreLock_ = nullptr;
    CVxToneGenerator toneGenerator_;
    CVxfx effects_;
    std::unique_ptr<uint8_t[]> bankChunkBuffer;
    std::vector<uint8_t> stateChunkBuffer;
    std::array<std::array<StoredPerformance, kPerformancesPerBank>, kBankCount> performanceStore;
    std::array<std::vector<uint8_t>, kBankCount> programBanks;  // 35 ProgramData each
    std::array<std::vector<uint8_t>, kBankCount> waveSeqBanks;  // WaveSeqData records, 32 each
    std::vector<uint8_t> pseudoWaveSeqs;                        // 780 WaveSeqData
    std::array<std::vector<std::string>, kBankCount> performanceNames;
    vx::HostSettings settings_;
    std::vector<uint8_t> editPerformance_;
    EffectSetup effectSetup_{};
    vx::EditSourceCache editSources_;
    std::vector<uint8_t> auditionBackup;
    bool auditioning_ = false;  // between BeginWaveAudition and EndAudition
    std::array<std::unique_ptr<float[]>, kBusCount> busBuffers;
    std::vector<uint8_t> initProgram_;
    std::vector<uint8_t> initPerformance_;
    uint8_t auxOutputsFlag_ = 0;
    uint8_t bankChunkRestoredFlag_ = 0;
    uint8_t spareSettingsByte_ = 0;  // carried from a restored chunk into the next one
    uint8_t waveSeqTimeSignature_ = 0x41;
    uint8_t tooLongWaveSeqFlag_ = 0;
    TooLongWaveSeqNames tooLongWaveSeqNames_ = {};
};
