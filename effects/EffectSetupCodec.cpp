/*
 * Converts between the stored 21-byte effect setup and the unpacked EffectSetup record. The
 * per-type knob layouts are written as text rows, parsed once on first use into a table indexed by
 * effect type, and then walked one bit group at a time to gather knob values from, or scatter them
 * into, an 8-byte block (bytes 5..12 for FX1, 13..20 for FX2). Unpacking reads header bytes 0..4,
 * resolves stored types 50..64 from the extension flag and each block's low nibble, clamps both
 * types and then fills both knob sets. Packing zeroes all bytes first, because the knob step only
 * ORs bits in.
 */
#include <cstring>

#include "effects/EffectSetup.h"

namespace {

// Bit layouts of the 8-byte parameter blocks. Each entry: knob, u (unsigned) or s (two's
// complement) with its width, then its bit groups from the value's least significant part upward;
// "B1[3:0]+B3[7]" means bits 3..0 of block byte B1, then bit 7 of B3 as the next bit.
struct LayoutRow {
    // Inclusive range. The rows cover types 1..55 in order with no gap or overlap, so only type 0
    // is left without fields.
    int firstType;  // effect types (FxType) covered by the row
    int lastType;
    const char* fields;
};

// Rows in type order. The layouts of types 48..55 (stored 50..57) leave bits 3..0 of B0 unused;
// PackEffectSetup puts the extended-type nibble there, so it never collides with a knob field.
constexpr LayoutRow kLayoutRows[] = {
    {1, 9,
     "k0 u7 B0[3:0]+B6[7:5]; k1 u4 B0[7:4]; k2 s5 B1[3:0]+B3[7]; k3 u9 B2[7:0]+B7[5]; "
     "k4 u4 B5[7:4]; k5 u7 B4[6:0]; k6 u7 B3[6:0]; k7 u4 B5[3:0]; k8 s5 B1[7:4]+B4[7]; "
     "k11 s5 B6[4:0]; k12 s5 B7[4:0]"},
    {10, 12,
     "k0 u7 B0[6:0]; k1 u4 B1[3:0]; k2 s5 B2[4:0]; k3 u8 B3[7:0]; k4 u8 B4[7:0]; "
     "k5 s5 B5[4:0]; k6 s5 B6[4:0]"},
    {13, 14,
     "k0 u7 B0[6:0]; k1 u7 B1[6:0]; k2 u4 B2[3:0]; k3 u8 B3[7:0]; k4 u8 B4[7:0]; "
     "k5 u8 B5[7:0]"},
    {15, 16,
     "k0 u7 B0[3:0]+B7[4:2]; k1 u4 B0[7:4]; k2 s5 B3[7:6]+B5[2:0]; k4 u4 B1[7:4]; "
     "k5 s8 B2[7:0]; k6 u10 B6[7:0]+B7[1:0]; k7 u6 B3[5:0]; k10 u4 B1[3:0]; "
     "k11 s5 B5[7:3]; k13 s8 B4[7:0]"},
    {17, 17,
     "k0 u4 B0[3:0]; k1 u10 B1[7:0]+B2[1:0]; k2 s8 B3[7:0]; k3 u4 B4[3:0]; "
     "k4 u10 B5[7:0]+B6[1:0]; k5 s8 B7[7:0]"},
    {18, 20,
     "k0 u7 B0[3:0]+B7[7:5]; k1 u4 B0[7:4]; k2 s5 B1[3:0]+B2[5]; k4 u4 B1[7:4]; "
     "k5 s5 B2[4:0]; k6 u9 B3[7:0]+B6[5]; k7 u9 B4[7:0]+B6[6]; k8 s8 B5[7:0]; "
     "k9 s5 B6[4:0]; k10 s5 B7[4:0]"},
    {21, 23,
     "k1 u1 B6[7]; k3 u9 B0[7:0]+B4[7]; k4 u9 B1[7:0]+B5[7]; k5 u8 B2[7:0]; "
     "k6 u4 B3[3:0]; k7 s5 B3[7:4]+B7[7]; k8 u7 B4[6:0]; k9 s7 B5[6:0]; k10 s5 B6[4:0]; "
     "k11 s5 B7[4:0]"},
    {24, 24,
     "k1 u1 B6[7]; k2 u9 B0[7:0]+B5[7]; k3 u9 B1[7:0]+B7[7]; k4 u8 B2[7:0]; "
     "k5 u4 B4[7:4]; k6 s5 B7[4:0]; k7 u7 B3[6:0]; k8 u4 B4[3:0]; k9 s5 B5[4:0]; "
     "k10 u7 B6[6:0]"},
    {25, 27,
     "k0 s5 B7[4:0]; k1 u1 B1[7]; k3 u8 B0[7:0]; k4 u7 B1[6:0]; k5 u8 B2[7:0]; "
     "k6 u4 B3[3:0]; k7 s8 B4[7:0]; k8 s8 B5[7:0]; k9 s5 B6[3:0]+B3[4]; "
     "k10 s5 B6[7:4]+B3[5]"},
    {28, 28,
     "k0 u4 B0[3:0]; k1 u7 B1[6:0]; k2 u5 B2[4:0]; k3 u7 B3[6:0]; k4 u7 B4[6:0]; "
     "k5 s5 B5[4:0]; k6 s5 B6[4:0]"},
    {29, 30,
     "k0 u4 B0[3:0]; k1 u1 B2[7]; k2 u8 B1[7:0]; k3 u7 B2[6:0]; k4 u4 B0[7:4]; "
     "k5 s5 B3[4:0]; k6 u7 B4[6:0]; k7 s5 B5[4:0]; k8 s5 B6[4:0]; k9 u7 B7[6:0]; "
     "k10 u4 B3[7:5]+B4[7]; k11 s5 B5[7:5]+B6[6:5]"},
    {31, 32,
     "k0 s5 B0[4:0]; k1 u1 B1[7]; k2 u7 B1[6:0]; k3 u8 B2[7:0]; k4 u4 B5[7:4]; "
     "k5 s5 B3[4:0]; k6 u7 B4[6:0]; k7 u4 B5[3:0]; k8 s5 B6[4:0]; k9 s8 B7[7:0]"},
    {33, 33,
     "k0 u4 B6[3:0]; k1 u1 B6[4]; k2 u4 B5[7:4]; k4 u4 B4[7:4]; k5 u4 B4[3:0]; "
     "k6 u8 B3[7:0]; k7 u8 B2[7:0]; k8 u8 B1[7:0]; k9 u8 B0[7:0]"},
    {34, 35,
     "k0 u4 B0[3:0]; k1 u4 B0[7:4]; k2 s5 B1[4:0]; k3 u8 B2[7:0]; k4 u4 B3[3:0]; "
     "k5 u4 B3[7:4]; k6 s5 B4[4:0]; k7 s5 B5[4:0]; k8 s5 B6[4:0]"},
    {36, 36,
     "k0 u6 B6[5:0]; k1 s5 B0[3:0]+B1[7]; k2 u7 B1[6:0]; k3 u4 B4[3:0]; "
     "k4 s5 B2[3:0]+B3[7]; k5 s5 B5[4:0]; k6 u7 B3[6:0]; k7 u6 B7[5:0]; "
     "k8 s5 B4[7:4]+B5[5]"},
    {37, 38,
     "k0 u6 B5[7:4]+B6[6:5]; k1 u8 B0[7:0]; k2 u7 B1[6:0]; k3 s8 B2[7:0]; "
     "k4 u7 B5[3:0]+B7[7:5]; k5 u9 B3[7:0]+B1[7]; k7 u1 B6[7]; k8 s8 B4[7:0]; "
     "k9 s5 B6[4:0]; k10 s5 B7[4:0]"},
    {39, 40,
     "k0 u4 B0[3:0]; k1 u10 B1[7:0]+B2[1:0]; k2 s8 B3[7:0]; k3 u7 B4[6:0]; "
     "k4 u10 B5[7:0]+B2[3:2]; k5 u7 B6[6:0]; k6 u7 B7[6:0]"},
    {41, 42,
     "k0 u4 B0[3:0]; k1 u10 B1[7:0]+B2[1:0]; k2 s8 B3[7:0]; k3 u8 B4[7:0]; "
     "k4 u8 B5[7:0]; k5 u7 B6[6:0]; k6 s8 B7[7:0]"},
    {43, 44,
     "k0 u4 B0[3:0]; k1 u10 B1[7:0]+B2[1:0]; k2 s8 B3[7:0]; k3 u8 B4[7:0]; "
     "k4 u8 B5[7:0]; k5 u8 B6[7:0]; k6 u8 B7[7:0]"},
    {45, 45,
     "k0 u4 B0[3:0]; k1 u10 B1[7:0]+B2[1:0]; k2 s8 B3[7:0]; k3 u7 B4[6:0]; "
     "k4 u8 B5[7:0]; k5 u7 B6[6:0]; k6 s8 B7[7:0]"},
    {46, 46,
     "k0 u4 B0[3:0]; k1 u10 B1[7:0]+B2[1:0]; k2 s8 B3[7:0]; k4 u4 B6[3:0]; "
     "k5 u4 B6[7:4]; k6 u8 B4[7:0]; k7 u8 B5[7:0]"},
    {47, 47,
     "k0 u8 B0[7:0]; k1 u8 B1[7:0]; k2 s8 B2[7:0]; k3 u8 B3[7:0]; k4 u9 B4[7:0]+B6[0]; "
     "k5 u9 B5[7:0]+B7[0]"},
    {48, 48,
     "k0 u4 B0[7:4]; k1 u4 B1[3:0]; k2 s5 B1[7:4]+B4[5]; k3 s5 B2[3:0]+B4[6]; "
     "k4 u7 B3[6:0]; k5 u4 B2[7:4]; k6 s5 B4[4:0]; k7 u9 B5[7:0]+B3[7]; "
     "k8 u9 B6[7:0]+B4[7]; k9 u8 B7[7:0]"},
    {49, 49,
     "k0 u5 B1[4:0]; k1 u7 B2[6:0]; k2 u7 B3[6:0]; k3 u7 B4[6:0]; k4 u7 B5[6:0]; "
     "k5 u7 B6[6:0]"},
    {50, 53,
     "k0 u2 B0[5:4]; k1 u7 B1[6:0]; k2 u2 B0[7:6]; k3 u7 B2[6:0]; k4 u4 B3[3:0]; "
     "k5 u4 B3[7:4]; k6 s5 B4[4:0]"},
    {54, 55,
     "k0 u2 B3[5:4]; k1 u7 B2[6:0]; k2 u2 B3[7:6]; k3 u7 B1[6:0]; k4 u4 B0[7:4]; "
     "k5 u4 B3[3:0]; k6 s5 B4[3:0]+B2[7]; k7 u4 B4[7:4]; "
     "k8 u10 B5[7:0]+B6[7]+B7[7]; k9 u7 B6[6:0]; k10 u7 B7[6:0]"},
};

// One contiguous run of bits hi..lo within one block byte; a single-bit group such as B6[7] parses
// with hi equal to lo.
struct BitGroup {
    int byte;  // block byte B0..B7
    int hi;
    int lo;
};

// Parsed form of one knob entry. A knob absent from a row keeps stored false: unpacking leaves it
// at 0 and packing never writes it. Three groups are the most any row uses (k8 of types 54..55),
// and the parser stops collecting groups at three.
struct KnobField {
    bool stored = false;
    bool isSigned = false;
    int width = 0;
    int groupCount = 0;
    BitGroup groups[3] = {};
};

struct TypeLayout {
    KnobField knobs[kEffectKnobCount];
};

// Small parser for the row notation; the rows are constants, so a malformed row is a programming
// error caught by the codec tests (every field's groups must add up to its width).
int ParseNumber(const char*& s) {
    // Reads consecutive decimal digits and advances the caller's pointer past them; yields 0 and
    // leaves the pointer in place when no digit follows.
    int v = 0;
    while (*s >= '0' && *s <= '9') v = v * 10 + (*s++ - '0');
    return v;
}

// Walks the fixed grammar "k<n> <u|s><width> B<byte>[hi:lo]+..." one field at a time, stepping
// over each single separator character without checking it. Parsing ends at the end of the string
// or at any field start that is not 'k'; a knob number outside 0..13 is parsed and then dropped.
void ParseRow(const char* s, TypeLayout* layout) {
    while (*s != '\0') {
        while (*s == ' ' || *s == ';') ++s;
        if (*s != 'k') break;
        ++s;
        int knob = ParseNumber(s);
        ++s;  // space
        KnobField f;
        f.stored = true;
        f.isSigned = *s++ == 's';
        f.width = ParseNumber(s);
        ++s;  // space
        // Groups end at the first character that is not 'B', which is the ';' or the end of the
        // string after the last group.
        while (*s == 'B' && f.groupCount < 3) {
            ++s;
            BitGroup g;
            g.byte = ParseNumber(s);
            ++s;  // [
            g.hi = ParseNumber(s);
            if (*s == ':') {
                ++s;
                g.lo = ParseNumber(s);
            } else {
                g.lo = g.hi;
            }
            ++s;  // ]
            f.groups[f.groupCount++] = g;
            if (*s == '+') ++s;
        }
        if (knob >= 0 && knob < kEffectKnobCount) layout->knobs[knob] = f;
    }
}

// Built once, by the function-local static in LayoutForStoredType, so the text rows are parsed on
// the first codec call only.
struct LayoutTable {
    TypeLayout byType[56];  // by FxType; type 0 stores nothing
    LayoutTable() {
        for (const LayoutRow& row : kLayoutRows) {
            TypeLayout layout;
            ParseRow(row.fields, &layout);
            // Each type in the row's range gets its own copy of the parsed layout.
            for (int t = row.firstType; t <= row.lastType; ++t) byType[t] = layout;
        }
    }
};

// Stored 3..57 are FxType 1..55 at index storedType - 2. Stored 2 (No Effect) and anything outside
// that range give null, which callers treat as a slot without knobs.
const TypeLayout* LayoutForStoredType(int storedType) {
    static const LayoutTable table;
    if (storedType < 3 || storedType > 57) return nullptr;
    return &table.byType[storedType - 2];
}

int32_t* KnobsOf(EffectSetup* setup, int slot) { return slot == 0 ? setup->Fx1Knobs : setup->Fx2Knobs; }
const int32_t* KnobsOf(const EffectSetup* setup, int slot) {
    return slot == 0 ? setup->Fx1Knobs : setup->Fx2Knobs;
}

// FX1 uses bytes 5..12 and FX2 bytes 13..20, after the five header bytes 0..4.
int BlockStart(int slot) { return slot == 0 ? 5 : 13; }

// Reads the low `width` bits of raw as two's complement; raw must have no bits at or above width.
// For width 5, raw 31 gives (31 ^ 16) - 16 = -1, and raw 15 gives 31 - 16 = 15.
int32_t SignExtend(uint32_t raw, int width) {
    uint32_t sign = 1u << (width - 1);
    return static_cast<int32_t>((raw ^ sign) - sign);
}

// Stored type from the 6-bit field, the extension flag and the block's nibble.
int32_t ExtendedType(int32_t type, bool extended, uint8_t blockByte0) {
    // Only a 6-bit type of 2 with the flag set is extended. Its nibble then maps 0 to No Effect
    // and 1..15 to 50..64. For example, nibble 8 gives 57, which PackEffectSetup writes for type
    // 57 as (57 - 1) % 16 = 8. UnpackEffectSetup clamps results above 57.
    if (!extended || type != kStoredNoEffect) return type;
    int nibble = blockByte0 & 0x0F;
    return nibble == 0 ? kStoredNoEffect : nibble + 49;
}

}  // namespace

// Width is the sum of the parsed group widths. The result is true only when that sum matches the
// declared width, so a miscounted row fails here even though width and isSigned are still written.
// Either out pointer may be null.
bool EffectKnobField(int storedType, int knob, int* width, bool* isSigned) {
    const TypeLayout* layout = LayoutForStoredType(storedType);
    if (layout == nullptr || knob < 0 || knob >= kEffectKnobCount || !layout->knobs[knob].stored)
        return false;
    int total = 0;
    for (int g = 0; g < layout->knobs[knob].groupCount; ++g)
        total += layout->knobs[knob].groups[g].hi - layout->knobs[knob].groups[g].lo + 1;
    if (width != nullptr) *width = total;
    if (isSigned != nullptr) *isSigned = layout->knobs[knob].isSigned;
    return total == layout->knobs[knob].width;
}

void UnpackEffectParams(const PackedEffectSetup* packed, EffectSetup* setup, int slot, int storedType) {
    if (packed == nullptr || setup == nullptr || (slot != 0 && slot != 1)) return;
    int32_t* knobs = KnobsOf(setup, slot);
    // The knobs are cleared before the layout check, so a No Effect slot ends with all 14 knobs at
    // 0, as do knobs that the layout does not store.
    for (int k = 0; k < kEffectKnobCount; ++k) knobs[k] = 0;
    const TypeLayout* layout = LayoutForStoredType(storedType);
    if (layout == nullptr) return;
    const uint8_t* block = packed->bytes + BlockStart(slot);
    for (int k = 0; k < kEffectKnobCount; ++k) {
        const KnobField& f = layout->knobs[k];
        if (!f.stored) continue;
        uint32_t raw = 0;
        int shift = 0;
        // Groups are joined from the least significant bit upward. For type 1, knob 0
        // (B0[3:0]+B6[7:5]) with B0 = 0x0A and B6 = 0xA0 gives 0xA | (5 << 4) = 90.
        for (int g = 0; g < f.groupCount; ++g) {
            const BitGroup& bg = f.groups[g];
            int bits = bg.hi - bg.lo + 1;
            uint32_t part = (static_cast<uint32_t>(block[bg.byte]) >> bg.lo) & ((1u << bits) - 1u);
            raw |= part << shift;
            shift += bits;
        }
        // Sign extension uses the summed group width (shift), which equals the declared width for
        // every well-formed row.
        knobs[k] = f.isSigned ? SignExtend(raw, shift) : static_cast<int32_t>(raw);
    }
}

void PackEffectParams(PackedEffectSetup* packed, const EffectSetup* setup, int slot, int storedType) {
    if (packed == nullptr || setup == nullptr || (slot != 0 && slot != 1)) return;
    const TypeLayout* layout = LayoutForStoredType(storedType);
    if (layout == nullptr) return;
    const int32_t* knobs = KnobsOf(setup, slot);
    uint8_t* block = packed->bytes + BlockStart(slot);
    for (int k = 0; k < kEffectKnobCount; ++k) {
        const KnobField& f = layout->knobs[k];
        if (!f.stored) continue;
        uint32_t value = static_cast<uint32_t>(knobs[k]);
        if (f.isSigned) {
            // The low bits below the top bit, and the value's sign as the top bit.
            uint32_t low = value & ((1u << (f.width - 1)) - 1u);
            // For in-range values this matches two's-complement truncation: -3 at width 5 gives
            // low 13 plus sign 16 = 29, and SignExtend turns that back into -3. A value outside
            // the field's range keeps only its low bits, so 20 at width 5 becomes 4.
            value = low | (knobs[k] < 0 ? 1u << (f.width - 1) : 0u);
        }
        int shift = 0;
        for (int g = 0; g < f.groupCount; ++g) {
            const BitGroup& bg = f.groups[g];
            int bits = bg.hi - bg.lo + 1;
            // An unsigned value wider than its field loses its high bits here, since each group
            // takes only its own slice of value.
            uint32_t part = (value >> shift) & ((1u << bits) - 1u);
            // Bits are ORed into the block, so the block must already be zero, as PackEffectSetup
            // ensures, or old bits merge with the new ones.
            block[bg.byte] = static_cast<uint8_t>(block[bg.byte] | (part << bg.lo));
            shift += bits;
        }
    }
}

void UnpackEffectSetup(const PackedEffectSetup* packed, EffectSetup* setup) {
    if (packed == nullptr || setup == nullptr) return;
    const uint8_t* b = packed->bytes;
    // Header layout: b[0] holds routing (bit 7), the sign of ModAmount3 (bit 6) and the FX1 type
    // (bits 5..0). b[1] holds the extension flag (bit 7), the sign of ModAmount4 and the FX2 type.
    // b[2] holds the mix C and D nibbles, b[3] the two modulation sources, and b[4] the low four
    // bits of both modulation amounts.
    setup->Routing = (b[0] >> 7) & 1;
    setup->Fx1Type = b[0] & 0x3F;
    setup->Fx2Type = b[1] & 0x3F;
    setup->MixC = b[2] & 0x0F;
    setup->MixD = (b[2] >> 4) & 0x0F;
    setup->ModSource3 = b[3] & 0x0F;
    setup->ModSource4 = (b[3] >> 4) & 0x0F;
    // Sign bit 6 becomes bit 4 of a 5-bit value: the sign set with low nibble 1 gives 17, which
    // reads as -15.
    setup->ModAmount3 = SignExtend(static_cast<uint32_t>(((b[0] >> 6) & 1) << 4 | (b[4] & 0x0F)), 5);
    setup->ModAmount4 = SignExtend(static_cast<uint32_t>(((b[1] >> 6) & 1) << 4 | ((b[4] >> 4) & 0x0F)), 5);
    setup->ExtendedTypes = (b[1] >> 7) & 1;
    // Each slot's extended type is looked up in byte 0 of its own block, that is byte 5 or byte
    // 13.
    setup->Fx1Type = ExtendedType(setup->Fx1Type, setup->ExtendedTypes != 0, b[5]);
    setup->Fx2Type = ExtendedType(setup->Fx2Type, setup->ExtendedTypes != 0, b[13]);
    // The two vocoder-delay types (56, 57) exist only in FX1 and switch FX2 off; so does any FX1
    // type beyond them, and an FX2 type above 55 is "No Effect".
    if (setup->Fx1Type > 55 || setup->Fx2Type > 55) setup->Fx2Type = kStoredNoEffect;
    // Nothing downstream may index a table with a type that does not exist.
    if (setup->Fx1Type < kStoredNoEffect || setup->Fx1Type > 57) setup->Fx1Type = kStoredNoEffect;
    // Example: a 6-bit FX1 field of 60 first forces FX2 to 2 and is then set to 2 itself; an FX2
    // field of 0 or 1 becomes 2.
    if (setup->Fx2Type < kStoredNoEffect) setup->Fx2Type = kStoredNoEffect;
    // The knob sets are read with the clamped types, so each block is decoded with a layout that
    // exists, or its knobs stay at 0.
    UnpackEffectParams(packed, setup, 0, setup->Fx1Type);
    UnpackEffectParams(packed, setup, 1, setup->Fx2Type);
}

void PackEffectSetup(PackedEffectSetup* packed, const EffectSetup* setup) {
    if (packed == nullptr || setup == nullptr) return;
    uint8_t* b = packed->bytes;
    // Both the nibble write and PackEffectParams only OR bits in, which is why the clear comes
    // first. The input's ExtendedTypes is not read; the flag is recomputed below.
    std::memset(b, 0, kPackedEffectSetupSize);
    bool extended = false;
    int32_t field[2] = {setup->Fx1Type, setup->Fx2Type};
    for (int slot = 0; slot < 2; ++slot) {
        // Types 50 and up are written as a 6-bit No Effect plus the nibble (type - 1) % 16 in byte
        // 0 of the block, so 50 gives 1 and 57 gives 8. The flag is shared, so the other slot then
        // either keeps its own 6-bit type or, when that type is 2, reads No Effect from its
        // still-zero nibble.
        if (field[slot] >= 50) {
            b[BlockStart(slot)] = static_cast<uint8_t>((field[slot] - 1) % 16);
            field[slot] = kStoredNoEffect;
            extended = true;
        }
    }
    // The signs of the modulation amounts go to bit 6 of bytes 0 and 1 and their low nibbles to
    // byte 4. With SignExtend on unpacking this round-trips -15..15; for example, -15 is stored as
    // the sign plus nibble 1.
    b[0] = static_cast<uint8_t>((setup->Routing & 1) << 7 | (setup->ModAmount3 < 0 ? 0x40 : 0) |
                                (field[0] & 0x3F));
    b[1] =
        static_cast<uint8_t>((extended ? 0x80 : 0) | (setup->ModAmount4 < 0 ? 0x40 : 0) | (field[1] & 0x3F));
    b[2] = static_cast<uint8_t>((setup->MixC & 0x0F) | (setup->MixD & 0x0F) << 4);
    b[3] = static_cast<uint8_t>((setup->ModSource3 & 0x0F) | (setup->ModSource4 & 0x0F) << 4);
    b[4] = static_cast<uint8_t>((setup->ModAmount3 & 0x0F) | (setup->ModAmount4 & 0x0F) << 4);
    // Layouts are chosen by the real types, not by the rewritten fields, so stored types 50..57
    // still pack their knobs without touching the nibble in B0 bits 3..0. Stored types 58 and up
    // have no layout and pack no knobs.
    PackEffectParams(packed, setup, 0, setup->Fx1Type);
    PackEffectParams(packed, setup, 1, setup->Fx2Type);
}
