#pragma once

// CVxfx: the effect processor. Turns the tone generator's four buses A..D into the engine's four
// output channels through two effect slots, FX1 and FX2, routed in parallel (FX1 on A/B, FX2 on
// C/D) or in series (FX1 on A/B, then FX2 on FX1's output plus shares of C and D).
//
// Parameter space (80 entries, normalized 0..1): 0..15 the global parameters (FxGlobalParam),
// 16..47 parameters 0..31 of FX1's current effect, 48..79 those of FX2. The integer interface
// addresses the same parameters as (group, param): group 0 FX1, group 1 FX2, group 2 global.
//
// Type and routing changes never click: the old effect fades out and its input lanes ramp down;
// at the end of the block in which that has happened the new type is put into service with the
// parameters written meanwhile (kept in a per-slot cache). Nothing is allocated after
// construction. All operations run on the render thread or under the engine core's lock.

#include <cstdint>
#include <functional>
#include <memory>

#include "effects/CVxfxDsp.h"
#include "effects/FxParamEvent.h"

// Global parameters 0..15.
namespace FxGlobalParam {
enum : int {
    Fx1Type = 0,  // 0..55
    Fx2Type = 1,  // 0..55
    Routing = 2,  // FxRouting
    Reserved3 = 3,
    MixC = 4,           // 0..11, default 1
    MixCModSource = 5,  // FxModSource
    MixCModAmount = 6,  // -15..15
    MixCModValue = 7,   // 0..127
    MixD = 8,           // 0..11, default 11
    MixDModSource = 9,
    MixDModAmount = 10,
    MixDModValue = 11,
    EffectSwitch = 12,  // 0..1, passed to parameter 2 of both current effects
    Reserved13 = 13,
    Reserved14 = 14,
    Reserved15 = 15,
    Count = 16,
};
}  // namespace FxGlobalParam

namespace FxRouting {
enum : int { Parallel = 0, Serial = 1 };
}  // namespace FxRouting

// The effect modulation sources, fed by the tone generator (CVxHost::SetEffectModSource).
namespace FxModSource {
enum : int {
    None = 0,
    Wheel,
    Aftertouch,
    Velocity,
    Keyboard,
    Envelope,
    KeyDown,
    FootSwitch,
    FootSwitchToggle,
    Pedal,
    Midi1,
    Midi2,
    WheelPlusAftertouch,
    JoystickX,
    JoystickY,
    Count
};
}  // namespace FxModSource

// Display names of the modulation sources: "NONE", "WHEEL", ... "JOY-Y"; null outside 0..14.
const char* FxModSourceName(int source);

// Integer-interface groups.
namespace FxParamGroup {
enum : int { Fx1 = 0, Fx2 = 1, Global = 2 };
}  // namespace FxParamGroup

class CVxfx {
  public:
    static constexpr int kParameterCount = 80;
    static constexpr int kSlotParamCount = 32;
    static constexpr int kSlotCount = 2;
    static constexpr int kQueueCapacity = 1024;
    static constexpr int kMaxFrames = 65536;

    // Makes the effect object of a type for a slot; tests pass their own. The default is CreateFxDsp
    // (every type of the list).
    using EffectFactory = std::function<std::unique_ptr<CVxfxDsp>(int type, void* workMemory, int maxEvents)>;

    // maxFrames: the largest block a call may process (the engine uses 32; at most 65,536). The
    // scratch buffers are sized for it; longer calls process maxFrames and zero the rest.
    explicit CVxfx(int maxFrames = kMaxFrames, EffectFactory factory = nullptr);
    virtual ~CVxfx();
    CVxfx(const CVxfx&) = delete;
    CVxfx& operator=(const CVxfx&) = delete;

    virtual void SetParameter(int index, float normalized);
    virtual float GetParameter(int index) const;
    virtual void SetModSourceValue(int source, int sampleOffset, float value);
    virtual void SetParameterInt(int group, int param, int value, int sampleOffset);
    virtual int GetParameterInt(int group, int param) const;
    virtual void Reset();
    virtual void SetOutputLevel(int sampleOffset, float level);
    virtual float GetOutputLevel() const;
    virtual int GetDefaultParameterInt(int effectType, int param) const;
    virtual void SetOutputGain(int sampleOffset, float gain);
    virtual float GetOutputGain() const;
    // buses and outputs: 4 channel pointers each. Process adds the results into the outputs,
    // ProcessReplacing writes them.
    virtual void Process(float** buses, float** outputs, int frames);
    virtual void ProcessReplacing(float** buses, float** outputs, int frames);

    // Inspection (tools, tests, the host's state views); not needed on the render path.
    int MaxFrames() const { return maxFrames_; }
    int CurrentRouting() const { return currentRouting_; }
    int PendingRouting() const { return pendingRouting_; }
    int PendingType(int slot) const;
    int CurrentType(int slot) const;  // the type whose object is in service
    bool IsSwitching() const;         // a type or routing switch has not completed yet
    CVxfxDsp* CurrentEffect(int slot) const;
    CVxfxDsp* EffectObject(int slot, int type) const;
    int MixSetting(int mix) const;        // 0 = mix C, 1 = mix D
    float RoutingGain(int lane) const;    // current value of routing gain g0..g3
    float RoutingTarget(int lane) const;  // wanted value T (not the stored ramp input)
    float MixGain(int k) const;           // current value of mix gain k0..k3
    float MixTarget(int k) const;
    float OutputLevelRamp() const;  // current value of the output level ramp
    float OutputLevelTarget() const;
    float ModSourceValue(int source) const;
    float CachedParameter(int slot, int param) const;

    // A one-pole ramp of the mixer: current := (a * current + stored) - 0.01 per sample, where the
    // stored target for a wanted value T is (1 - a) * T + 0.01.
    struct Ramp {
        float current;
        float coefficient;
        float stored;
    };
    static float RampStoredTarget(float wanted, float coefficient);

  private:
    struct Mix {
        int setting = 0;
        int modSource = 0;
        float modDepth = 0.0f;
        float modValue = 0.0f;
    };
    // The mixer's state, one block: routing gains g0..g3, mix gains k0..k3, output level.
    struct MixerState {
        Ramp routing[4];
        Ramp mix[4];
        Ramp level;
    };
    using RoutingOperation = void (CVxfx::*)(float** buses, float** outputs, int frames);

    void CreateEffects(const EffectFactory& factory);
    void ActivateEffect(int slot);
    void ApplyRouting();
    void UpdateMixTargets(int mix);
    void SetSlotRoutingTargets(int slot, float wanted);
    void SetAllRoutingTargets(float wanted);
    void SetAllMixTargets(float wanted);
    void SetEffectParameter(int slot, int param, float normalized, int sampleOffset);
    void SetGlobalParameter(int index, float normalized);
    void QueueLevelTarget(int sampleOffset);
    void FinishBlock();

    VX_FX_CLONES void PrepareInputs(float** buses, int frames, bool serial);
    void ProcessParallelAccumulating(float** buses, float** outputs, int frames);
    void ProcessSerialAccumulating(float** buses, float** outputs, int frames);
    void ProcessParallelReplacing(float** buses, float** outputs, int frames);
    void ProcessSerialReplacing(float** buses, float** outputs, int frames);
    template <bool kAdd>
    VX_FX_CLONES void ProcessParallel(float** buses, float** outputs, int frames);
    template <bool kAdd>
    VX_FX_CLONES void ProcessSerial(float** buses, float** outputs, int frames);
    void Run(float** buses, float** outputs, int frames, bool replacing);

    float globals_[FxGlobalParam::Count] = {};
    int reservedValue_ = 0;
    int currentRouting_ = FxRouting::Serial;
    int pendingRouting_ = FxRouting::Serial;
    int pendingType_[kSlotCount] = {0, 0};
    int currentType_[kSlotCount] = {0, 0};
    float outputLevel_ = 0.0f;
    float outputGain_ = 1.0f;
    Mix mixes_[2];
    CVxfxDsp* current_[kSlotCount] = {nullptr, nullptr};
    std::unique_ptr<CVxfxDsp> effects_[kSlotCount][56];
    void* workMemory_[kSlotCount] = {nullptr, nullptr};
    FxEventQueue slotQueue_[kSlotCount];
    std::unique_ptr<FxParamEvent[]> slotQueueEntries_[kSlotCount];
    float cache_[kSlotCount][kSlotParamCount] = {};
    float sourceValues_[FxModSource::Count] = {};
    FxEventQueue queue_;
    std::unique_ptr<FxParamEvent[]> queueEntries_;
    std::unique_ptr<MixerState> mixer_;
    int maxFrames_ = 0;
    std::unique_ptr<float[]> scratch_;
    float* buffers_[8] = {};
    RoutingOperation parallelAccumulating_ = nullptr;
    RoutingOperation serialAccumulating_ = nullptr;
    RoutingOperation parallelReplacing_ = nullptr;
    RoutingOperation serialReplacing_ = nullptr;
};
