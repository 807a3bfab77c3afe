/*
 * Carries the base behaviour every effect type shares. It builds an aligned work memory block with
 * the constant table and the common state, quantises the common parameters 0..19, and turns mix
 * and modulation slot 1 into the target of the wet-level ramp. It also routes parameter writes
 * either straight to memory or through the event queue, and tracks the fade-out flag. The
 * constructor and AttachWorkMemory both load the common defaults into the current block. Clear and
 * StartFadeOut empty the queue before they touch state, so that no stale write can land
 * afterwards.
 */
#include "effects/CVxfxDsp.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/base/ValueMapping.h"

static_assert(sizeof(FxConstantTable) == 288, "constant table: 18 groups of 16 bytes");
static_assert(sizeof(FxCommonState) == 144, "common state layout");
// 288 bytes of constants plus 144 of state give the 432-byte common area.
static_assert(sizeof(FxWorkMemoryCommon) == CVxfxDsp::kWorkMemoryCommonBytes, "common area");
// 24 bytes cover the 8-byte stored distance plus up to 15 bytes of alignment padding.
static_assert(CVxfxDsp::kWorkMemoryAllocBytes ==
                  CVxfxDsp::kWorkMemoryCommonBytes + CVxfxDsp::kWorkMemoryFamilyBytes + 24,
              "work memory size");
static_assert(sizeof(FxParamEvent) == 40, "deferred write entry");

namespace {

// memcpy reads the bit pattern without reinterpreting the pointer.
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Common-parameter ranges: {steps, offset} of the normalized form; steps 0 = no parameter.
struct CommonRange {
    int steps;
    int offset;
};

// For example, param 9 gives (9 - 4) % 4 = 1, an amount on -15..15. Param 7 gives 3, which has no
// range, and params 0, 1 and 19 also have none.
CommonRange CommonParamRange(int param) {
    if (param == FxDspParam::Switch) return {2, 0};
    if (param == FxDspParam::Mix) return {101, 0};
    if (param < 4 || param > 18) return {0, 0};
    switch ((param - 4) % 4) {
        case 0:
            return {15, 0};  // source
        case 1:
            return {31, -15};  // amount
        case 2:
            return {128, 0};  // value
        default:
            return {0, 0};  // 7, 11, 15
    }
}

}  // namespace

// Re-quantises the normalized amount to its -15..15 step first, so the depth always matches a step
// value.
float FxModDepthFromNormalized(float normalizedAmount) {
    return FxModDepth(NormalizedToStep(31, -15, normalizedAmount));
}

CVxfxDsp::CVxfxDsp(void* workMemory, int maxEvents) {
    if (workMemory == nullptr) {
        ownedBlock_ = AllocateWorkMemory();
        // When there is no block to work in, construction fails with an exception instead of
        // leaving the object without memory.
        if (ownedBlock_ == nullptr) throw std::bad_alloc();
        workMemory = ownedBlock_;
    }
    SetWorkMemory(workMemory);
    // The defaults are loaded even into a block the caller passed, overwriting its common state
    // but not its constants.
    LoadCommonDefaults(workMemory_);
    if (maxEvents > 0) {
        ownQueue_.entries = new FxParamEvent[maxEvents]();
        ownQueue_.capacity = maxEvents;
    }
    queue_ = &ownQueue_;
}

CVxfxDsp::~CVxfxDsp() {
    // Only a self-allocated block is freed; a block that was passed in stays with its caller.
    delete[] ownQueue_.entries;
    if (ownedBlock_ != nullptr) FreeWorkMemory(ownedBlock_);
}

void* CVxfxDsp::AllocateWorkMemory() {
    void* raw = std::malloc(kWorkMemoryAllocBytes);
    if (raw == nullptr) return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(raw) + sizeof(uint64_t);
    // For example, raw 0x1004 gives start 0x100C and block 0x1010; the distance 12 is stored at
    // 0x1008, just before the block.
    uintptr_t block = (start + 15u) & ~static_cast<uintptr_t>(15u);
    uint64_t distance = block - reinterpret_cast<uintptr_t>(raw);
    std::memcpy(reinterpret_cast<void*>(block - sizeof(uint64_t)), &distance, sizeof distance);
    void* b = reinterpret_cast<void*>(block);
    // Only the common and family areas are zeroed; the slack is not.
    std::memset(b, 0, kWorkMemoryCommonBytes + kWorkMemoryFamilyBytes);
    LoadConstants(b);
    LoadCommonDefaults(b);
    return b;
}

void CVxfxDsp::FreeWorkMemory(void* block) {
    if (block == nullptr) return;
    uint64_t distance;
    std::memcpy(&distance, static_cast<uint8_t*>(block) - sizeof(uint64_t), sizeof distance);
    // Only valid for blocks from AllocateWorkMemory, since it relies on the distance stored just
    // before the block.
    std::free(static_cast<uint8_t*>(block) - distance);
}

void CVxfxDsp::LoadConstants(void* block) {
    // The order must match the FxConstant enum, because each value lands in the group with its
    // enum index.
    const uint32_t values[FxConstant::Count] = {
        FloatBits(0.0f),     FloatBits(1.0f),       FloatBits(-1.0f),         FloatBits(0.5f),
        FloatBits(-0.5f),    FloatBits(2.0f),       FloatBits(-2.0f),         0x7FFFFFFFu,
        0x80000000u,         FloatBits(0.01f),      FloatBits(2147483648.0f), FloatBits(1.0f / 2147483648.0f),
        FloatBits(kFxUnity), FloatBits(-kFxUnity),  FloatBits(-kFxPoleScale), FloatBits(kFxClipHigh),
        FloatBits(-1.0f),    FloatBits(kFxGridStep)};
    FxConstantTable table;
    for (int i = 0; i < FxConstant::Count; ++i)
        for (int k = 0; k < 4; ++k) table.bits[i][k] = values[i];
    std::memcpy(block, &table, sizeof table);
}

void CVxfxDsp::LoadCommonDefaults(void* block) {
    // Mix starts at 1.0, but the ramp step stays 0 until UpdateMix pushes one, and the wet level
    // starts at 0.
    FxCommonState s{};
    s.sampleRate = kFxSampleRate;
    s.reservedWord = 256;
    s.mix = 1.0f;
    s.switchOn = 0;
    s.inputGain[0] = 1.0f;
    s.inputGain[1] = 1.0f;
    for (int k = 0; k < 4; ++k) {
        s.modSource[k] = 0;
        s.modAmount[k] = 0.5f;
        s.modValue[k] = 0.0f;
        s.effectiveModValue[k] = 0.0f;
        s.rampValue[k] = 0.0f;
        s.rampCoefficient[k] = kFxRampCoefficient;
        s.rampStep[k] = 0.0f;
    }
    // Written right after the constant table, so the constants stay untouched.
    std::memcpy(static_cast<uint8_t*>(block) + sizeof(FxConstantTable), &s, sizeof s);
}

void CVxfxDsp::SetWorkMemory(void* block) {
    workMemory_ = block;
    common_ = static_cast<FxWorkMemoryCommon*>(block);
}

// A null queue falls back to the object's own queue.
void CVxfxDsp::UseEventQueue(FxEventQueue* queue) { queue_ = queue != nullptr ? queue : &ownQueue_; }

int CVxfxDsp::GetModSource(int position) const {
    if (position < 0 || position > 3) return 0;
    return common_->state.modSource[position];
}

float CVxfxDsp::ValueToNormalized(int param, int value) const {
    CommonRange r = CommonParamRange(param);
    if (r.steps == 0) return 0.0f;
    // For an amount the range is -15..15, the value's offset to offset + steps - 1.
    return NormalizeValue(static_cast<float>(value), static_cast<float>(r.offset),
                          static_cast<float>(r.offset + r.steps - 1));
}

int CVxfxDsp::NormalizedToValue(int param, float x) const {
    CommonRange r = CommonParamRange(param);
    if (r.steps == 0) return 0;
    return NormalizedToStep(r.steps, r.offset, x);
}

void CVxfxDsp::StartFadeOut() {
    // Writes still queued for this block (a mix step at a sample offset, say) would land after the
    // fade's own write and hold the wet level up, so the switch waiting for the fade would never
    // complete. The effect is going away; the processor keeps the values for the next type.
    ClearEventQueue();
    // Both writes use offset 0, so they are stored at once. Zeroing the slot 1 value also removes
    // the modulation that could hold the wet level up.
    SetParameter(FxDspParam::Mix, 0, 0.0f);
    SetParameter(FxDspParam::Mod1Value, 0, 0.0f);
    fading_ = true;
}

// Done only once a fade was started and the wet level has dropped to 0.01 or below.
bool CVxfxDsp::IsFadedOut() const { return fading_ && common_->state.rampValue[0] <= 0.01f; }

bool CVxfxDsp::IsFading() const { return fading_; }

bool CVxfxDsp::IsSilent() const { return common_->state.rampValue[0] <= 0.01f; }

float CVxfxDsp::SetParameter(int param, int sampleOffset, float x) {
    FxCommonState& c = common_->state;
    CommonRange r = CommonParamRange(param);
    // Params without a range store nothing and return the input unchanged.
    if (r.steps == 0) return x;
    int v = NormalizedToStep(r.steps, r.offset, x);
    if (param == FxDspParam::Switch) {
        c.switchOn = v;
        return static_cast<float>(v);
    }
    if (param == FxDspParam::Mix) {
        c.mix = static_cast<float>(v) / 100.0f;
        UpdateMix(sampleOffset);
        return c.mix;
    }
    // For example, param 10 gives position 1 and case (10 - 4) % 4 = 2, so it stores v / 127 as
    // the slot 2 value.
    int position = (param - 4) / 4;
    switch ((param - 4) % 4) {
        case 0:  // source
            c.modSource[position] = v;
            UpdateModValue(position);
            // Slot 1 feeds the wet level through effectiveModValue[0], so any change to it
            // re-targets the mix ramp.
            if (position == 0) UpdateMix(sampleOffset);
            return static_cast<float>(v) / 14.0f;
        case 1: {  // amount
            float normalized = static_cast<float>(v + 15) / 30.0f;
            c.modAmount[position] = normalized;
            if (position == 0) {
                mixModDepth_ = FxModDepth(v);
                UpdateMix(sampleOffset);
            }
            return normalized;
        }
        default: {  // value
            float normalized = static_cast<float>(v) / 127.0f;
            c.modValue[position] = normalized;
            UpdateModValue(position);
            if (position == 0) UpdateMix(sampleOffset);
            return normalized;
        }
    }
}

float CVxfxDsp::GetParameter(int param) const {
    const FxCommonState& c = common_->state;
    CommonRange r = CommonParamRange(param);
    if (r.steps == 0) return 0.0f;
    if (param == FxDspParam::Switch) return static_cast<float>(c.switchOn);
    if (param == FxDspParam::Mix) return c.mix;
    int position = (param - 4) / 4;
    switch ((param - 4) % 4) {
        case 0:
            return static_cast<float>(c.modSource[position]) / 14.0f;
        case 1:
            return c.modAmount[position];
        default:
            return c.modValue[position];
    }
}

float CVxfxDsp::GetDefaultValue(int param) const {
    if (param == FxDspParam::Mix) return 1.0f;
    CommonRange r = CommonParamRange(param);
    // Only the amount rows have 31 steps, and 0.5 is their middle value, 0.
    if (r.steps == 31) return 0.5f;  // amounts: 0 on -15..15
    return 0.0f;
}

int CVxfxDsp::Reserved1() { return 0; }

void CVxfxDsp::UpdateMix(int sampleOffset) {
    FxCommonState& c = common_->state;
    float base = FxMixCurveAt(c.mix * 10.0f);
    // The mod term adds mixModDepth_ times the slot 1 value to the mix curve taken at mix * 10
    // (0..10). The sum is then clamped to 0..kFxUnity.
    float w = base + (mixModDepth_ * kFxModScale) * c.effectiveModValue[0];
    w = FxClamp(w, 0.0f, kFxUnity);
    // The step is the one-pole input (1 - coefficient) * w plus the offset the ramp removes again.
    // For example, w = 0.5 with coefficient 0.995 gives 0.0025 plus the offset, so ramp 0 settles
    // at w.
    float step = w - c.rampCoefficient[0] * w + kFxRampOffset;
    PushFloatWrite(sampleOffset, &c.rampStep[0], step);
}

void CVxfxDsp::UpdateModValue(int position) {
    if (position < 0 || position > 3) return;
    FxCommonState& c = common_->state;
    // A slot with source 0 contributes nothing, whatever its value.
    c.effectiveModValue[position] = c.modSource[position] != 0 ? c.modValue[position] : 0.0f;
}

void CVxfxDsp::Reserved2(int) {}

void CVxfxDsp::SetStateWord(int word) { common_->state.reservedWord = word; }

void CVxfxDsp::Clear() {
    // Pending writes are applied first so their targets hold their final values before the queue
    // is emptied; the ramps, wet level included, then restart at 0.
    ApplyAllWrites();
    ClearEventQueue();
    for (float& v : common_->state.rampValue) v = 0.0f;
}

void CVxfxDsp::Activate() { fading_ = false; }

void CVxfxDsp::ClearEventQueue() { FxClearEvents(*queue_); }

void CVxfxDsp::AttachWorkMemory(void* block) {
    // A null block is ignored. Otherwise the common defaults are reloaded into the new block,
    // leaving its constants and family area as they are.
    if (block == nullptr) return;
    SetWorkMemory(block);
    LoadCommonDefaults(block);
}

void CVxfxDsp::PushWordWrite(int sampleOffset, void* target, const void* value) {
    if (sampleOffset <= 0) {
        // Exactly four bytes are copied, so one float or int can share this path.
        std::memcpy(target, value, 4);
        return;
    }
    FxParamEvent e{};
    e.sampleOffset = sampleOffset;
    e.kind = kFxEventWord;
    e.target = target;
    std::memcpy(&e.word, value, sizeof e.word);
    FxPushEvent(*queue_, e);
}

void CVxfxDsp::PushFloatWrite(int sampleOffset, float* target, float value) {
    PushWordWrite(sampleOffset, target, &value);
}

void CVxfxDsp::PushIntWrite(int sampleOffset, int* target, int value) {
    PushWordWrite(sampleOffset, target, &value);
}

void CVxfxDsp::PushQuadWrite(int sampleOffset, float* target, const float value[4]) {
    if (sampleOffset <= 0) {
        // Sixteen bytes: four consecutive floats written as one unit, either now or at the queued
        // sample.
        std::memcpy(target, value, 4 * sizeof(float));
        return;
    }
    FxParamEvent e{};
    e.sampleOffset = sampleOffset;
    e.kind = kFxEventQuad;
    e.target = target;
    std::memcpy(e.quad, value, sizeof e.quad);
    FxPushEvent(*queue_, e);
}

float CVxfxDsp::ModDepth(int position) const {
    if (position < 0 || position > 3) return 0.0f;
    // The depth is read back from the stored normalized amount, not from mixModDepth_, so it works
    // for all four slots.
    return FxModDepthFromNormalized(common_->state.modAmount[position]);
}

float CVxfxDsp::ModContribution(int position) const {
    if (position < 0 || position > 3) return 0.0f;
    return FxModContribution(ModDepth(position), common_->state.effectiveModValue[position]);
}
