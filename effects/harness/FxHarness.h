#pragma once

// Offline harness for one effect type at 31,250 Hz: the type gets a work memory of its own and is
// put into service exactly as the effect processor does it (attach, clear, activate, switch, then
// parameters 3..31 at their defaults and the modulation values), and is fed in 32-sample blocks
// whose input array holds the working pair on channels 0/1 and the unprocessed buses A..D on 4..7.
// Parameter writes between blocks may carry a sample offset into the next block; writes not due
// by the end of a block are dropped, as in the processor.
//
//   FxHarness fx(29);                   // "Distortion"
//   fx.SetParam(22, 80);                // "EDGE" 80, an integer in the parameter's own range
//   fx.Settle(4096);                    // let the wet level ramp in on silence
//   FxStereo out = fx.Render(FxSine(440.0, 31250));

#include <memory>

#include "effects/CVxfxDsp.h"
#include "effects/harness/FxSignals.h"

class FxHarness {
  public:
    static constexpr int kBlockFrames = 32;
    static constexpr int kMaxBlockFrames = 4096;

    // slot 1 runs "No Effect" for types 54 and 55, as FX2 does.
    explicit FxHarness(int type, int slot = 0);
    // Any effect object (a test's own, or one made by a family directly) on the harness's block.
    explicit FxHarness(std::unique_ptr<CVxfxDsp> effect);
    ~FxHarness();
    FxHarness(const FxHarness&) = delete;
    FxHarness& operator=(const FxHarness&) = delete;

    int Type() const { return type_; }
    CVxfxDsp& Effect() { return *effect_; }

    // Puts the effect into service again: cleared memories, defaults, current switch and sources.
    void Restart();

    // Parameter writes: integer value in the parameter's range, or normalized. Returns what the
    // effect's SetParameter returns (the quantised normalized value).
    float SetParam(int param, int value, int sampleOffset = 0);
    float SetParamNormalized(int param, float x, int sampleOffset = 0);
    int GetParam(int param) const;
    void SetEffectSwitch(bool on);
    // The value (0..1) of a modulation source; goes to every modulation slot that uses it.
    void SetModSourceValue(int source, float value, int sampleOffset = 0);

    // One block (1..kMaxBlockFrames frames). buses: A..D. replacing stores into out, otherwise the
    // effect's Process adds into what out holds.
    void ProcessBlock(const float* const buses[4], float* outLeft, float* outRight, int frames,
                      bool replacing = true);
    // Processes silence so ramps settle before a measurement.
    void Settle(int frames);
    FxStereo Render(const FxStereo& in);
    FxStereo Render(const FxBuses& in);

  private:
    void PutIntoService();

    int type_ = 0;
    void* workMemory_ = nullptr;
    std::unique_ptr<CVxfxDsp> effect_;
    FxEventQueue queue_;
    std::unique_ptr<FxParamEvent[]> queueEntries_;
    std::unique_ptr<float[]> scratch_;
    float* channels_[8] = {};
    float switchValue_ = 0.0f;
    float sourceValues_[15] = {};
};
