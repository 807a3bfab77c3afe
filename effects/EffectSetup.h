#pragma once

// The master-effect settings of a performance: the unpacked record the edit buffer works on
// (EffectSetup) and the stored 21-byte form (PackedEffectSetup, bytes 16..36 of a performance),
// whose 8-byte parameter block per effect has a bit layout that depends on the effect type.
// Stored types are FxType + 2: 2 = "No Effect", 3..57 the types 1..55.

#include <cstdint>

constexpr int kEffectKnobCount = 14;
constexpr int kPackedEffectSetupSize = 21;
constexpr int kStoredNoEffect = 2;

struct EffectSetup {
    int32_t Routing;  // 0 parallel, 1 serial
    int32_t Fx1Type;  // stored type (FxType + 2)
    int32_t Fx2Type;
    int32_t MixC;  // 0..11
    int32_t MixD;
    int32_t ModSource3;  // modulation source of mix C, 0..14
    int32_t ModSource4;  // of mix D
    int32_t ModAmount3;  // -15..15
    int32_t ModAmount4;
    int32_t ExtendedTypes;  // 1 when the stored form used extension nibbles (written by unpacking)
    int32_t Fx1Knobs[kEffectKnobCount];
    int32_t Fx2Knobs[kEffectKnobCount];
};
static_assert(sizeof(EffectSetup) == 38 * 4, "38 integers");

// The edit buffer's effect-setup parameters: the first nine fields of EffectSetup, in order.
namespace EffectSetupParamId {
enum : int { Routing, Fx1Type, Fx2Type, MixC, MixD, ModSource3, ModSource4, ModAmount3, ModAmount4, Count };
}  // namespace EffectSetupParamId

struct PackedEffectSetup {
    uint8_t bytes[kPackedEffectSetupSize];
};
static_assert(sizeof(PackedEffectSetup) == kPackedEffectSetupSize, "21 bytes");

// Stored -> unpacked. A stored type outside 2..57 becomes 2; types 56 and 57 exist only in FX1 and
// switch FX2 off.
void UnpackEffectSetup(const PackedEffectSetup* packed, EffectSetup* setup);
// Fills the 14 knobs of a slot (0 or 1) from its block by the layout of storedType.
void UnpackEffectParams(const PackedEffectSetup* packed, EffectSetup* setup, int slot, int storedType);
// Unpacked -> stored: writes all 21 bytes.
void PackEffectSetup(PackedEffectSetup* packed, const EffectSetup* setup);
// ORs the knob fields of a slot into its block by the layout of storedType.
void PackEffectParams(PackedEffectSetup* packed, const EffectSetup* setup, int slot, int storedType);

// Layout introspection for tests and tools: the width and signedness of knob `knob` in the block
// of storedType; false when that type does not store the knob.
bool EffectKnobField(int storedType, int knob, int* width, bool* isSigned);
