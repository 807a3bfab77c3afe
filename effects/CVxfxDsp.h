#pragma once

// CVxfxDsp: the base of every effect type.
//
// The effect processor (CVxfx) owns one object of every type per effect slot. All objects of a slot
// share one work memory block (and one queue of deferred writes); only the slot's active object
// touches them. The block starts with a 432-byte common area (constant table + FxCommonState,
// below), followed by 2 MiB for the active family's state and delay lines (FamilyArea()).
//
// ------------------------------------------------------------------------------------------------
// How to add an effect type
//
// 1. Family file: effects/Fx<Name>Family.h/.cpp (e.g. CVxfxREVDsp in FxReverbFamily) holds the
//    family class, its state record and its constant tables (one FxParamSpec row per parameter
//    from 20 on, per type). The class derives from FxFamilyDsp<Family, Frame, State>
//    (effects/FxFamilyDsp.h), Frame being the parameter frame CVxfxTableParamDsp or
//    CVxfxModParamDsp (or a family built on one). The skeleton keeps the state record at
//    FamilyArea() (re-placed in AttachWorkMemory; the block may move between objects, never while a
//    type is active), forwards Process and ProcessReplacing to the family's sample loop Run<kAdd>,
//    and orders Clear, Activate and AttachWorkMemory around the family's hooks (LoadTemplate,
//    ClearMemory, PlaceLines, ReloadSettings). The frame quantises parameters 20.. to their rows,
//    keeps their normalized values in the object and hands the integer to ApplyFamilyParam. The
//    constructor has the signature (void* workMemory, int maxEvents[, int type]) and passes the
//    first two on. Override what else the family needs (GetDefaultValue, UpdateMix,
//    AfterCommonParam). The family state must fit in kWorkMemoryFamilyBytes.
// 2. Type file: effects/CVxfx<NNN>Dsp.h/.cpp, NNN the three-digit type number (CVxfx001Dsp for
//    "Small Hall Reverb"). The class CVxfx<NNN>Dsp derives from its family and only points the
//    object at its tables. The .cpp file ends with
//        VX_FX_TYPE_MAKER(001)
//    (from effects/FxTypeRegistry.h), which defines the type's maker VxMakeFxType001. The list of
//    the 56 types in effects/FxTypeRegistry.cpp names every maker by number: a type whose file is
//    missing fails the link instead of playing "No Effect", and the effects test EffectTypeList
//    checks that each number makes its own class.
// 3. Sample loop, per sample i of the block (see CVxfx000Dsp for the smallest example):
//        ApplyDueWrites(i);                                  // deferred writes due at i
//        float l = FxFlushInput(&inputs[channel][i]);        // flush below 2^-31, write back
//        float r = FxFlushInput(&inputs[channel + 1][i]);
//        float w = AdvanceWetLevel();                        // ramp 0 (the base's wet level)
//        ... out = FxOutputMix(dry, wet, w) ...              // clamp(511/512 dry + w (wet - dry))
//    Process adds into outputs[channel], outputs[channel + 1]; ProcessReplacing stores. Inputs
//    0..3 are the processor's working channels, 4..7 the unprocessed buses A..D.
// 4. Parameter writes that the sample loop reads go through PushFloatWrite / PushIntWrite /
//    PushQuadWrite with the caller's sampleOffset (<= 0: stored at once). Never allocate after
//    construction; never compute coefficients inside the sample loop.
// 5. Test through the effect harness (effects/harness/FxHarness.h, library effects_harness) and
//    listen with tools/vx_fx.
// ------------------------------------------------------------------------------------------------

#include <cstddef>
#include <cstdint>

#include "effects/FxDspMath.h"
#include "effects/FxParamEvent.h"
#include "effects/FxParamSpec.h"

// The common parameters 0..19 of every effect (20 and up belong to the family or type).
namespace FxDspParam {
enum : int {
    Switch = 2,      // 0..1: the processor's effects on/off switch
    Mix = 3,         // 0..100, default 100
    Mod1Source = 4,  // FxModSource 0..14
    Mod1Amount = 5,  // -15..15 (31 steps, offset -15)
    Mod1Value = 6,   // 0..127
    Mod2Source = 8,
    Mod2Amount = 9,
    Mod2Value = 10,
    Mod3Source = 12,
    Mod3Amount = 13,
    Mod3Value = 14,
    Mod4Source = 16,
    Mod4Amount = 17,
    Mod4Value = 18,
    FirstFamilyParam = 20,
};
}  // namespace FxDspParam

// Parameter index of modulation slot `position` (0..3): source, amount and value.
constexpr int FxModSourceParam(int position) { return 4 + 4 * position; }
constexpr int FxModAmountParam(int position) { return 5 + 4 * position; }
constexpr int FxModValueParam(int position) { return 6 + 4 * position; }

// Constants at the start of every work memory, each stored four times (one 16-byte group each).
namespace FxConstant {
enum : int {
    Zero,
    One,
    MinusOne,
    Half,
    MinusHalf,
    Two,
    MinusTwo,
    AbsMask,
    SignMask,
    Hundredth,
    TwoPow31,
    TwoPowMinus31,
    Unity,
    MinusUnity,
    MinusPoleScale,
    ClipHigh,
    MinusOneAgain,
    GridStep,
    Count
};
}  // namespace FxConstant

struct FxConstantTable {
    alignas(16) uint32_t bits[FxConstant::Count][4];
};

// The common state after the constant table. Modulation slots 1..4 sit at positions 0..3.
struct FxCommonState {
    float sampleRate;      // 31,250
    int32_t reservedWord;  // 256; SetStateWord writes it, nothing reads it
    float mix;             // parameter 3, normalized (mix / 100)
    int32_t switchOn;      // parameter 2 (0 or 1)
    float inputGain[2];    // input-scale pair some families apply (1.0, 1.0)
    int32_t reserved[2];
    int32_t modSource[4];        // parameters 4, 8, 12, 16
    float modAmount[4];          // parameters 5, 9, 13, 17 normalized ((a + 15) / 30)
    float modValue[4];           // parameters 6, 10, 14, 18 normalized (v / 127)
    float effectiveModValue[4];  // modValue when the slot has a source, else 0
    float rampValue[4];          // one-pole ramps; ramp 0 is the wet level
    float rampCoefficient[4];    // 0.995 each
    float rampStep[4];           // per-sample input of each ramp
};

struct FxWorkMemoryCommon {
    FxConstantTable constants;
    FxCommonState state;
};

// One step of common ramp k, as the base advances its wet level (step holds the +0.01 it removes again).
inline float FxAdvanceCommonRamp(FxCommonState& c, int k) {
    c.rampValue[k] = FxAdvanceRamp(c.rampValue[k], c.rampCoefficient[k], c.rampStep[k]);
    return c.rampValue[k];
}

class CVxfxDsp {
  public:
    static constexpr size_t kWorkMemoryCommonBytes = 432;
    static constexpr size_t kWorkMemoryFamilyBytes = 2097152;
    static constexpr size_t kWorkMemoryAllocBytes = 2097608;  // common + family + alignment slack
    static constexpr int kCommonParamCount = 20;
    static constexpr int kDefaultQueueCapacity = 1024;

    // workMemory null: the object allocates a block of its own. maxEvents 0: no queue of its own
    // (the processor then shares its slot's queue through UseEventQueue).
    CVxfxDsp(void* workMemory, int maxEvents);
    virtual ~CVxfxDsp();
    CVxfxDsp(const CVxfxDsp&) = delete;
    CVxfxDsp& operator=(const CVxfxDsp&) = delete;

    // A 16-byte aligned block of the common area plus 2 MiB, with the constants and common defaults
    // loaded; null when the allocation fails.
    static void* AllocateWorkMemory();
    static void FreeWorkMemory(void* block);

    // Virtual operations, in their fixed order.
    virtual void Process(float** inputs, float** outputs, int frames, int channel) = 0;
    virtual void ProcessReplacing(float** inputs, float** outputs, int frames, int channel) = 0;
    virtual int GetModSource(int position) const;
    virtual float ValueToNormalized(int param, int value) const;
    virtual int NormalizedToValue(int param, float x) const;
    virtual void StartFadeOut();
    virtual bool IsFadedOut() const;
    virtual bool IsFading() const;
    virtual bool IsSilent() const;
    virtual float SetParameter(int param, int sampleOffset, float normalized);
    virtual float GetParameter(int param) const;
    virtual float GetDefaultValue(int param) const;
    virtual int Reserved1();
    virtual void UpdateMix(int sampleOffset);
    virtual void UpdateModValue(int position);
    virtual void Reserved2(int value);
    virtual void SetStateWord(int word);
    virtual void Clear();
    virtual void Activate();
    virtual void ClearEventQueue();
    virtual void AttachWorkMemory(void* block);

    // Deferred writes: sampleOffset <= 0 stores at once; otherwise queued for that sample of the
    // next block (dropped silently when the queue is full).
    void PushFloatWrite(int sampleOffset, float* target, float value);
    void PushIntWrite(int sampleOffset, int* target, int value);
    void PushQuadWrite(int sampleOffset, float* target, const float value[4]);

    // Lets the processor give all objects of a slot one queue (only the active object uses it).
    void UseEventQueue(FxEventQueue* queue);
    const FxEventQueue& EventQueue() const { return *queue_; }

    void* WorkMemory() const { return workMemory_; }
    FxCommonState& Common() { return common_->state; }
    const FxCommonState& Common() const { return common_->state; }
    const FxConstantTable& Constants() const { return common_->constants; }
    uint8_t* FamilyArea() const { return static_cast<uint8_t*>(workMemory_) + kWorkMemoryCommonBytes; }
    float MixModDepth() const { return mixModDepth_; }
    float WetLevel() const { return common_->state.rampValue[0]; }

    // Loads the constant table and the common defaults into a block.
    static void LoadConstants(void* block);
    static void LoadCommonDefaults(void* block);

  protected:
    void ApplyDueWrites(int sample) { FxApplyDueEvents(*queue_, sample); }
    void ApplyAllWrites() { FxApplyAllEvents(*queue_); }
    // Advances ramp 0 (the wet level) by one sample and returns it.
    float AdvanceWetLevel() {
        FxCommonState& c = common_->state;
        c.rampValue[0] = FxAdvanceRamp(c.rampValue[0], c.rampCoefficient[0], c.rampStep[0]);
        return c.rampValue[0];
    }
    // The mod-slot depth of a position as read back from the normalized amount of the common state.
    float ModDepth(int position) const;
    // depth * 127/128 * effective value of a modulation slot.
    float ModContribution(int position) const;

  private:
    void SetWorkMemory(void* block);
    void PushWordWrite(int sampleOffset, void* target, const void* value);

    float mixModDepth_ = 0.0f;
    void* workMemory_ = nullptr;
    FxWorkMemoryCommon* common_ = nullptr;
    void* ownedBlock_ = nullptr;
    bool fading_ = false;
    FxEventQueue ownQueue_;
    FxEventQueue* queue_ = &ownQueue_;
};
