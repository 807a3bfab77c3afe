// PageEngine: the engine as the pages see it. Every page, panel and menu reaches the engine through one of
// these (vx::engineHost() in ui/shared/EngineAccess.h answers the shared environment's) and calls it by the
// engine host's and the core's own names: parameters by part, oscillator, step and index; names and ranges;
// banks and selection; the settings; the voice status the animated views read; the dump import. Nothing
// else of the host, its tone generator or its effect processor is in reach.
//
//   if (vx::PageEngine* engine = vx::engineHost()) engine->SetPartParam(part, PartParamId::Level, 80);
//   {
//       vx::PageEngineLock lock(*engine);  // the render thread sees both writes or neither
//       engine->SetStepParam(part, osc, step, StepParamId::WaveBank, bank);
//       engine->SetStepParam(part, osc, step, StepParamId::WaveNumber, wave);
//   }
//
// Main thread only. Each call forwards to the engine host or core (pages act per touch, never per sample);
// a call that writes takes the engine's lock as the host takes it. Refusals are the host's: setters answer
// false, parameter getters 0xFFFF. The environment owns its PageEngine; it lives as long as the engine.
// Indices are those of engine/host/ParamIds.h, engine/records/WaveSeqParams.h and effects/EffectSetup.h.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CVXCore;
class CVxHost;
struct SysExImportReport;

namespace vx {

class PageEngine {
  public:
    explicit PageEngine(CVXCore& core);
    PageEngine(const PageEngine&) = delete;
    PageEngine& operator=(const PageEngine&) = delete;

    // ---- Parameters by part, oscillator, step and index ----
    bool SetPartParam(int part, int index, int value);
    int GetPartParam(int part, int index) const;
    bool SetProgramParam(int part, int index, int value);
    int GetProgramParam(int part, int index) const;
    bool SetOscParam(int part, int osc, int index, int value);
    int GetOscParam(int part, int osc, int index) const;
    bool SetWaveSeqParam(int part, int osc, int index, int value);
    int GetWaveSeqParam(int part, int osc, int index) const;
    bool SetStepParam(int part, int osc, int step, int index, int value);
    int GetStepParam(int part, int osc, int step, int index) const;
    bool InsertStep(int part, int osc, int position, int bank, int wave, int duration, int crossfade,
                    int level, int coarse, int fine);
    bool DeleteStep(int part, int osc, int position);
    int GetStepCount(int part, int osc) const;
    bool IsPartUsed(int part) const;
    bool IsOscActive(int part, int osc) const;
    bool SetEffectSetupParam(int index, int value);
    int GetEffectSetupParam(int index) const;
    bool SetEffectKnob(int effect, int knob, int value);
    int GetEffectKnob(int effect, int knob) const;

    // ---- Ranges (min in the low 32 bits, max in the high 32) and the effect catalogue ----
    static int64_t GetPartParamRange(int index);
    static int64_t GetProgramParamRange(int index);
    static int64_t GetOscParamRange(int index);
    static int64_t GetEffectSetupParamRange(int index);
    static int64_t GetStepParamRange(int index);
    static int GetEffectCategoryCount();
    static int GetEffectCountInCategory(int category, int isFx2);
    static std::string GetEffectCategoryName(int category);
    static std::string GetEffectName(int type);

    // ---- Names ----
    bool GetPerformanceName(int bank, int index, char out[16]) const;
    bool GetProgramName(int bank, int program, char out[16]) const;
    bool GetEditPerformanceName(char out[16]) const;
    bool GetPartProgramName(int part, char out[16]) const;
    bool GetOscWaveSeqName(int part, int osc, char* out) const;
    bool GetWaveName(int bank, int wave, char out[11]) const;
    void getBankProgramName(int bank, int index, char* text, int length) const;
    static void GetBankName(int bank, char* text, int length);
    static void GetBankShortName(int bank, char* text, int length);
    static std::string MakeDisplayName(const char* name, int length);
    static bool IsWaveGroupBank(int bank);

    // ---- Banks, selection and writing ----
    int getNumBanks() const;
    int getNumPrograms() const;
    int getBank() const;
    int getProgram() const;
    // The engine's selection (a program change); a page holds PageEngineLock around the pair.
    void setBank(int bank);
    void setProgram(int program, int flags);
    bool WritePerformance(int bank, int index, const std::string& name);
    bool WriteProgram(int bank, int index, const std::string& name);
    bool WriteWaveSeq(int bank, int index, const std::string& name);
    // A new edit performance: 0 the template, 1..3 random.
    void Randomize(int mode);
    int AuditionWave(int bank, int wave, int note, int velocity);

    // ---- Current part and oscillator, mute and solo ----
    bool SetCurrentPart(int part);
    bool SetCurrentOsc(int osc);
    int GetCurrentPart() const;
    int GetCurrentOsc() const;
    bool SetMuteMask(int mask);
    bool SetSoloMask(int mask);
    int GetMuteMask() const;
    int GetSoloMask() const;

    // ---- Global settings ----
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
    void SetMasterVolume(float volume);
    float GetMasterVolume() const;
    void SetTempo(double bpm);
    double GetTempo() const;
    void SetTempoSource(int source);
    int tempoSource() const;
    bool SetUserScaleTune(int scale, int note, int value);
    int GetUserScaleTune(int scale, int note) const;
    void SetJoystickXDestination(int destination);
    void SetJoystickYDestination(int destination);
    int GetJoystickXDestination() const;
    int GetJoystickYDestination() const;
    int GetJoystickPosition(int axis) const;
    float GetEffectModSourceValue(int source) const;
    int GetPolyphony() const;
    // The wave-sequence editor's time signature (beats in the upper four bits, note value index below).
    uint8_t waveSeqTimeSignature() const;
    void setWaveSeqTimeSignature(uint8_t value);

    // ---- Voice status for the animated views (read under the engine's lock) ----
    int GetSoundingVoiceCount(int part) const;
    int GetSoundingVoiceCount(int part, int osc) const;
    std::pair<int, int> GetVoiceMixPosition(int voice, int part) const;
    int GetVoiceCurrentStep(int voice, int part, int osc) const;
    // The page being written of each of the first `channels` oscilloscope channels (part x 4 + oscillator),
    // its first `length` samples, one channel after another in out; a channel without a page that long
    // reads as zeros. False, with out untouched, while the tone generator keeps no pages.
    bool CopyOscilloscopePages(float* out, int channels, int length) const;

    // ---- SysEx dumps and the wave sequences an import cut short ----
    bool scanSysExFile(const char* path, std::vector<int>* kinds);
    bool importSysExFile(const char* path, int kind);
    const SysExImportReport& lastSysExImport() const;
    int GetTooLongWaveSeqCount() const;
    const char* GetTooLongWaveSeqName(int i) const;
    void ClearTooLongWaveSeqList();
    static int GetTooLongWaveSeqCapacity();
    static int GetTooLongWaveSeqNameSize();

  private:
    friend class PageEngineLock;
    CVXCore* core_;
    CVxHost* host_;
};

// Holds the engine's lock for its scope: the render thread sees a page's writes inside it all or none.
class PageEngineLock {
  public:
    explicit PageEngineLock(const PageEngine& engine);
    ~PageEngineLock();
    PageEngineLock(const PageEngineLock&) = delete;
    PageEngineLock& operator=(const PageEngineLock&) = delete;

  private:
    CVXCore* core_;
};

}  // namespace vx
