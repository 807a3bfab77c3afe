/*
 * Tests the codec between EffectSetup, the unpacked form with a routing flag, two effect types,
 * header mix and modulation fields and two knob arrays, and PackedEffectSetup, its byte form.
 * Fields are packed at fixed bit widths, so values must survive a round trip over each field's
 * whole range, alone and all together, and be cut to the field when too wide. Types 50 and up use
 * an extension nibble flagged by bit 7 of byte 1; corrupt or unsupported stored types decode to
 * "No Effect", and an FX1 type above 55 switches FX2 off. EffectKnobField supplies each type's
 * knob widths.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "effects/EffectSetup.h"

namespace {

// A zeroed packed block whose leading bytes are the given values; the rest stay 0.
PackedEffectSetup Packed(std::initializer_list<uint8_t> bytes) {
    PackedEffectSetup p{};
    int i = 0;
    for (uint8_t b : bytes) p.bytes[i++] = b;
    return p;
}

// Both slots hold kStoredNoEffect and every other field is 0, so only the fields a test sets carry
// data.
EffectSetup Blank() {
    EffectSetup s{};
    s.Fx1Type = kStoredNoEffect;
    s.Fx2Type = kStoredNoEffect;
    return s;
}

// The value range a knob's field holds.
void FieldRange(int width, bool isSigned, int* lo, int* hi) {
    *lo = isSigned ? -(1 << (width - 1)) : 0;
    *hi = isSigned ? (1 << (width - 1)) - 1 : (1 << width) - 1;
}

}  // namespace

TEST(EffectSetupCodec, UnpacksSerialNoEffect) {
    // 0x82 is bit 7 set plus 2 in the low six bits: Routing 1 and FX1 field 2.
    PackedEffectSetup p = Packed({0x82, 0x00});
    EffectSetup s{};
    // Filled with 0x55 so any field unpacking fails to write shows up as garbage.
    std::memset(&s, 0x55, sizeof s);
    UnpackEffectSetup(&p, &s);
    EXPECT_EQ(s.Routing, 1);
    EXPECT_EQ(s.Fx1Type, 2);
    EXPECT_EQ(s.Fx2Type, 0 + 2);  // 6-bit field 0 is not a type: "No Effect"
    EXPECT_EQ(s.ExtendedTypes, 0);
    // Type 2 stores no knobs, so every knob must be written as 0.
    for (int k = 0; k < kEffectKnobCount; ++k) EXPECT_EQ(s.Fx1Knobs[k], 0);
}

TEST(EffectSetupCodec, VocoderDelayUsesTheExtensionNibbleAndSwitchesFx2Off) {
    EffectSetup s = Blank();
    s.Fx1Type = 56;
    s.Fx2Type = 10;
    PackedEffectSetup p;
    // FX1's six-bit field holds 2, bit 7 of byte 1 flags extended types and byte 5's low nibble
    // holds 7; the invalid-type cases below show an extension nibble n decoding to 49 + n.
    PackEffectSetup(&p, &s);
    EXPECT_EQ(p.bytes[0] & 0x3F, 2);
    EXPECT_EQ(p.bytes[1] & 0x80, 0x80);
    EXPECT_EQ(p.bytes[5] & 0x0F, 7);
    EffectSetup u;
    UnpackEffectSetup(&p, &u);
    EXPECT_EQ(u.Fx1Type, 56);
    // FX2 comes back as 2 although 10 was set, because FX1 at 56 switches it off.
    EXPECT_EQ(u.Fx2Type, 2);
    EXPECT_EQ(u.ExtendedTypes, 1);
}

TEST(EffectSetupCodec, Fx2ExtendedType) {
    EffectSetup s = Blank();
    s.Fx2Type = 50;
    PackedEffectSetup p;
    PackEffectSetup(&p, &s);
    // FX2's extension lives in byte 13's low nibble: 50 = 49 + 1, while FX1 keeps its plain 2.
    EXPECT_EQ(p.bytes[1] & 0x3F, 2);
    EXPECT_EQ(p.bytes[1] & 0x80, 0x80);
    EXPECT_EQ(p.bytes[13] & 0x0F, 1);
    EffectSetup u;
    UnpackEffectSetup(&p, &u);
    EXPECT_EQ(u.Fx2Type, 50);
    EXPECT_EQ(u.Fx1Type, 2);
}

TEST(EffectSetupCodec, NegativeModAmounts) {
    const struct {
        int amount;
        int signBit;
        int nibble;
    } cases[] = {{-1, 1, 15}, {-15, 1, 1}, {15, 0, 15}, {0, 0, 0}, {-16, 1, 0}};
    // Amounts are five-bit two's complement: the sign bit sits alone (byte 0 bit 6 for amount 3,
    // byte 1 bit 6 for amount 4) and the low four bits share byte 4, amount 3 low and amount 4
    // high. -1 is 11111, giving sign 1 and nibble 15; -16 is 10000.
    for (const auto& c : cases) {
        EffectSetup s = Blank();
        s.ModAmount3 = c.amount;
        s.ModAmount4 = c.amount;
        PackedEffectSetup p;
        PackEffectSetup(&p, &s);
        EXPECT_EQ((p.bytes[0] >> 6) & 1, c.signBit) << c.amount;
        EXPECT_EQ(p.bytes[4] & 0x0F, c.nibble) << c.amount;
        EXPECT_EQ((p.bytes[1] >> 6) & 1, c.signBit) << c.amount;
        EXPECT_EQ(p.bytes[4] >> 4, c.nibble) << c.amount;
        EffectSetup u;
        UnpackEffectSetup(&p, &u);
        EXPECT_EQ(u.ModAmount3, c.amount);
        EXPECT_EQ(u.ModAmount4, c.amount);
    }
}

TEST(EffectSetupCodec, HallReverbNineBitKnob) {
    EffectSetup s = Blank();
    s.Fx1Type = 1 + 2;
    // 300 is 256 + 44: the low eight bits go to byte 7 and bit 8 lands as 0x20 in byte 12, so this
    // knob spans nine bits.
    s.Fx1Knobs[3] = 300;
    PackedEffectSetup p;
    PackEffectSetup(&p, &s);
    EXPECT_EQ(p.bytes[5 + 2], 44);
    EXPECT_EQ(p.bytes[5 + 7], 0x20);
}

// Every field of the header over its whole width, every stored type in both slots.
TEST(EffectSetupCodec, HeaderFieldsRoundTrip) {
    // MixC/MixD and the two sources are paired as v and 15 - v, and amount 4 is -1 - amount, the
    // bitwise complement, so neighbouring fields carry opposite bits and any overlap breaks the
    // round trip.
    for (int routing = 0; routing < 2; ++routing) {
        for (int v = 0; v < 16; ++v) {
            for (int amount = -16; amount < 16; ++amount) {
                EffectSetup s = Blank();
                s.Routing = routing;
                s.MixC = v;
                s.MixD = 15 - v;
                s.ModSource3 = 15 - v;
                s.ModSource4 = v;
                s.ModAmount3 = amount;
                s.ModAmount4 = -1 - amount;
                PackedEffectSetup p;
                PackEffectSetup(&p, &s);
                EffectSetup u;
                UnpackEffectSetup(&p, &u);
                ASSERT_EQ(u.Routing, routing);
                ASSERT_EQ(u.MixC, v);
                ASSERT_EQ(u.MixD, 15 - v);
                ASSERT_EQ(u.ModSource3, 15 - v);
                ASSERT_EQ(u.ModSource4, v);
                ASSERT_EQ(u.ModAmount3, amount);
                ASSERT_EQ(u.ModAmount4, -1 - amount);
            }
        }
    }
    // All 56 by 56 type pairs: FX1 always survives; FX2 falls to 2 when either type is above 55,
    // and ExtendedTypes is set when either is 50 or more.
    for (int t1 = 2; t1 <= 57; ++t1) {
        for (int t2 = 2; t2 <= 57; ++t2) {
            EffectSetup s = Blank();
            s.Fx1Type = t1;
            s.Fx2Type = t2;
            PackedEffectSetup p;
            PackEffectSetup(&p, &s);
            EffectSetup u;
            UnpackEffectSetup(&p, &u);
            ASSERT_EQ(u.Fx1Type, t1);
            bool fx2Off = t1 > 55 || t2 > 55;
            ASSERT_EQ(u.Fx2Type, fx2Off ? 2 : t2) << t1 << " " << t2;
            ASSERT_EQ(u.ExtendedTypes, (t1 >= 50 || t2 >= 50) ? 1 : 0);
        }
    }
}

// For every type and every knob value within its field, unpacking the packed form gives the knob
// back; knobs the type does not store come back as 0 and leave the block untouched.
TEST(EffectSetupCodec, EveryKnobOfEveryTypeRoundTrips) {
    // Starts at 3, skipping 2, which stores no knobs.
    for (int type = 3; type <= 57; ++type) {
        int storedKnobs = 0;
        for (int knob = 0; knob < kEffectKnobCount; ++knob) {
            int width = 0;
            bool isSigned = false;
            bool stored = EffectKnobField(type, knob, &width, &isSigned);
            for (int slot = 0; slot < 2; ++slot) {
                if (slot == 1 && type > 55) continue;  // FX2 cannot hold the vocoder-delay types
                // A knob the type does not store is set to 1 and must unpack as 0.
                if (!stored) {
                    EffectSetup s = Blank();
                    (slot == 0 ? s.Fx1Type : s.Fx2Type) = type;
                    (slot == 0 ? s.Fx1Knobs : s.Fx2Knobs)[knob] = 1;
                    PackedEffectSetup p;
                    PackEffectSetup(&p, &s);
                    EffectSetup u;
                    UnpackEffectSetup(&p, &u);
                    ASSERT_EQ((slot == 0 ? u.Fx1Knobs : u.Fx2Knobs)[knob], 0) << type << " k" << knob;
                    continue;
                }
                int lo, hi;
                FieldRange(width, isSigned, &lo, &hi);
                // Every value of the field in turn; all other knobs must come back 0, which
                // catches a write spilling into a neighbour.
                for (int v = lo; v <= hi; ++v) {
                    EffectSetup s = Blank();
                    (slot == 0 ? s.Fx1Type : s.Fx2Type) = type;
                    (slot == 0 ? s.Fx1Knobs : s.Fx2Knobs)[knob] = v;
                    PackedEffectSetup p;
                    PackEffectSetup(&p, &s);
                    EffectSetup u;
                    UnpackEffectSetup(&p, &u);
                    ASSERT_EQ((slot == 0 ? u.Fx1Type : u.Fx2Type), type);
                    const int32_t* knobs = slot == 0 ? u.Fx1Knobs : u.Fx2Knobs;
                    for (int k = 0; k < kEffectKnobCount; ++k)
                        ASSERT_EQ(knobs[k], k == knob ? v : 0)
                            << "type " << type << " k" << knob << "=" << v << " read k" << k;
                }
            }
            if (stored) ++storedKnobs;
            if (stored) {
                EXPECT_GE(width, 1);
                EXPECT_LE(width, 10);
            }
        }
        // Each type must store at least six knobs, each 1 to 10 bits wide.
        EXPECT_GE(storedKnobs, 6) << type;
    }
}

// All knobs at once with random values: no two fields of a layout share a bit.
TEST(EffectSetupCodec, AllKnobsTogetherRoundTrip) {
    // Fixed seed so any failure repeats.
    std::mt19937 rng(9);
    for (int type = 3; type <= 55; ++type) {
        for (int trial = 0; trial < 200; ++trial) {
            EffectSetup s = Blank();
            s.Fx1Type = type;
            // 58 - type maps 3..55 onto 55..3, so FX2 also gets a type it can hold, and the two
            // types differ except at 29.
            s.Fx2Type = 58 - type;
            int32_t want[2][kEffectKnobCount] = {};
            for (int slot = 0; slot < 2; ++slot) {
                int t = slot == 0 ? s.Fx1Type : s.Fx2Type;
                for (int k = 0; k < kEffectKnobCount; ++k) {
                    int width;
                    bool isSigned;
                    // Unstored knobs stay 0 in both the setup and want.
                    if (!EffectKnobField(t, k, &width, &isSigned)) continue;
                    int lo, hi;
                    FieldRange(width, isSigned, &lo, &hi);
                    want[slot][k] = std::uniform_int_distribution<int>(lo, hi)(rng);
                    (slot == 0 ? s.Fx1Knobs : s.Fx2Knobs)[k] = want[slot][k];
                }
            }
            PackedEffectSetup p;
            PackEffectSetup(&p, &s);
            EffectSetup u;
            UnpackEffectSetup(&p, &u);
            ASSERT_EQ(u.Fx1Type, s.Fx1Type);
            ASSERT_EQ(u.Fx2Type, s.Fx2Type);
            for (int k = 0; k < kEffectKnobCount; ++k) {
                ASSERT_EQ(u.Fx1Knobs[k], want[0][k]) << type << " k" << k;
                ASSERT_EQ(u.Fx2Knobs[k], want[1][k]) << 58 - type << " k" << k;
            }
        }
    }
}

TEST(EffectSetupCodec, OutOfFieldValuesAreCut) {
    EffectSetup s = Blank();
    s.Fx1Type = 29 + 2;    // "Distortion": k0 u4, k5 s5
    s.Fx1Knobs[0] = 0x13;  // keeps the low 4 bits: 3
    s.Fx1Knobs[5] = -40;   // low 4 bits of -40 (8) with the sign bit: -8
    // MixC is a four-bit field: 0x1B keeps 0xB, that is 11.
    s.MixC = 0x1B;
    PackedEffectSetup p;
    PackEffectSetup(&p, &s);
    EffectSetup u;
    UnpackEffectSetup(&p, &u);
    EXPECT_EQ(u.Fx1Knobs[0], 3);
    EXPECT_EQ(u.Fx1Knobs[5], -8);
    EXPECT_EQ(u.MixC, 11);
}

// Ruling: a stored type outside 2..57 becomes "No Effect" in either slot; a corrupt FX1 type still
// switches FX2 off, as the vocoder-delay types do.
TEST(EffectSetupCodec, InvalidStoredTypesBecomeNoEffect) {
    // Each row gives bytes 0, 1, 5 and 13 of an otherwise zero block and the types expected after
    // unpacking.
    const struct {
        uint8_t b0, b1, b5, b13;
        int fx1, fx2;
    } cases[] = {
        {0x00, 0x05, 0, 0, 2, 5},      // FX1 field 0
        {0x01, 0x05, 0, 0, 2, 5},      // FX1 field 1
        {0x3F, 0x05, 0, 0, 2, 2},      // FX1 field 63: FX2 off, FX1 "No Effect"
        {0x3A, 0x05, 0, 0, 2, 2},      // FX1 field 58
        {0x02, 0x82, 0x09, 0, 2, 2},   // FX1 extension nibble 9 -> 58
        {0x02, 0x82, 0x0F, 0, 2, 2},   // nibble 15 -> 64
        {0x05, 0x3F, 0, 0, 5, 2},      // FX2 field 63
        {0x05, 0x01, 0, 0, 5, 2},      // FX2 field 1
        {0x05, 0x82, 0, 0x07, 5, 2},   // FX2 extension 56: FX2 cannot hold it
        {0x02, 0x82, 0x08, 0, 57, 2},  // FX1 extension 57 stays valid
        {0x02, 0x82, 0x00, 0x03, 2, 52},
    };
    // One extension flag in byte 1 serves both slots, so 0x82 means FX2 field 2 with the flag set;
    // the last row's byte 13 nibble 3 decodes FX2 as 49 + 3 = 52.
    for (const auto& c : cases) {
        PackedEffectSetup p{};
        p.bytes[0] = c.b0;
        p.bytes[1] = c.b1;
        p.bytes[5] = c.b5;
        p.bytes[13] = c.b13;
        EffectSetup u;
        UnpackEffectSetup(&p, &u);
        EXPECT_EQ(u.Fx1Type, c.fx1) << int(c.b0) << " " << int(c.b1) << " " << int(c.b5);
        EXPECT_EQ(u.Fx2Type, c.fx2) << int(c.b0) << " " << int(c.b1) << " " << int(c.b13);
    }
}

TEST(EffectSetupCodec, NoEffectAndUnknownTypesStoreNoKnobs) {
    // Both slots are No Effect, so the knob value 7 must never be packed.
    EffectSetup s = Blank();
    for (int k = 0; k < kEffectKnobCount; ++k) s.Fx1Knobs[k] = s.Fx2Knobs[k] = 7;
    PackedEffectSetup p;
    PackEffectSetup(&p, &s);
    // Bytes 5 to 20 hold the knobs and must all stay 0.
    for (int i = 5; i < 21; ++i) EXPECT_EQ(p.bytes[i], 0) << i;
    PackedEffectSetup q{};
    for (int i = 5; i < 21; ++i) q.bytes[i] = 0xFF;
    // Types 1 and 70 are not valid stored types; even from a knob area of 0xFF bytes, unpacking
    // with 0 and then 1 as third argument must leave both knob arrays 0.
    UnpackEffectParams(&q, &s, 0, 1);
    UnpackEffectParams(&q, &s, 1, 70);
    for (int k = 0; k < kEffectKnobCount; ++k) {
        EXPECT_EQ(s.Fx1Knobs[k], 0);
        EXPECT_EQ(s.Fx2Knobs[k], 0);
    }
}

TEST(EffectSetupCodec, ParamIdsAreTheFirstNineFieldsInOrder) {
    EffectSetup s{};
    // The param ids index int32 fields starting at Routing, so EffectSetup must keep its first
    // nine fields contiguous and in this order.
    const int32_t* fields = &s.Routing;
    EXPECT_EQ(&fields[EffectSetupParamId::Routing], &s.Routing);
    EXPECT_EQ(&fields[EffectSetupParamId::Fx2Type], &s.Fx2Type);
    EXPECT_EQ(&fields[EffectSetupParamId::ModSource3], &s.ModSource3);
    EXPECT_EQ(&fields[EffectSetupParamId::ModAmount4], &s.ModAmount4);
    EXPECT_EQ(EffectSetupParamId::Count, 9);
}
