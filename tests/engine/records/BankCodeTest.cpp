/*
 * Covers how a bank number from 0 to 20 is encoded as a bank kind (0..3) plus a bank byte, for
 * parts and oscillators. The part keeps its kind in mode bits, and the program keeps one kind per
 * oscillator in a shared byte. Decoding is checked over every kind and byte value, and encoding
 * with a round trip for every bank. Invalid codes decode to -1 for parts and 0xFFFF for
 * oscillators, while absent records give -1. Out-of-range banks are refused and leave the bytes as
 * they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/records/BankCode.h"

using namespace vx;

namespace {

// The decoding table: the bank of each (kind, bank byte) pair, -1 where the pair is invalid.
int ExpectedBank(int kind, int b) {
    // For example, kind 1 byte 2 is bank 2, kind 2 byte 3 is bank 9, kind 3 byte 9 is bank 20, and
    // kind 3 byte 10 is invalid. Kind 0 maps both bytes 2 and 3 to bank 10.
    switch (kind) {
        case 0:
            return b == 0 ? 0 : b == 1 ? 1 : (b == 2 || b == 3) ? 10 : -1;
        case 1:
            return b == 0 ? 3 : b == 1 ? 4 : b == 2 ? 2 : b == 3 ? 5 : -1;
        case 2:
            return b <= 3 ? b + 6 : -1;
        default:
            return b <= 9 ? b + 11 : -1;
    }
}

// One zeroed performance buffer. The part and program views the tests take all write into it.
struct Records {
    std::vector<uint8_t> perf = std::vector<uint8_t>(PerformanceData::kSize);
    PerformanceData performance{perf.data()};
};

}  // namespace

TEST(BankCode, DecodesEveryKindAndByteForPartsAndOscillators) {
    Records r;
    PartData part = r.performance.part(3);
    ProgramData program = r.performance.program(3);
    for (int kind = 0; kind < 4; ++kind) {
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " byte " << b);
            const int expected = ExpectedBank(kind, b);
            EXPECT_EQ(DecodeBankCode(kind, static_cast<uint8_t>(b)), expected);

            part.setBankByte(b);
            // The mode is rewritten before the kind is set, so the decode must read only the kind
            // bits even when other mode bits are set.
            part.setMode(0x15);  // other mode bits must not disturb the kind
            part.setBankKind(kind);
            EXPECT_EQ(GetPartBank(part), expected);

            for (int osc = 0; osc < 4; ++osc) {
                // The other oscillators' kinds are cleared each time, so only the kind under test
                // is present in the shared byte.
                program.setOscBankKinds(0);
                program.setOscBankKind(osc, kind);
                program.osc(osc).setWaveBankByte(b);
                // An invalid pair decodes to 0xFFFF for an oscillator, where a part gives -1.
                EXPECT_EQ(GetOscWaveBank(program, osc), expected < 0 ? 0xFFFF : expected);
            }
        }
    }
}

TEST(BankCode, EncodesEveryBankAndDecodesItBack) {
    struct Case {
        int bank, bankByte, kind;
    };
    const Case cases[] = {{0, 0, 0},  {1, 1, 0},  {2, 2, 1},  {3, 0, 1},  {4, 1, 1},  {5, 3, 1},  {6, 0, 2},
                          {7, 1, 2},  {8, 2, 2},  {9, 3, 2},  {10, 2, 0}, {11, 0, 3}, {12, 1, 3}, {13, 2, 3},
                          {14, 3, 3}, {15, 4, 3}, {16, 5, 3}, {17, 6, 3}, {18, 7, 3}, {19, 8, 3}, {20, 9, 3}};
    Records r;
    PartData part = r.performance.part(0);
    ProgramData program = r.performance.program(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        auto code = EncodeBankCode(c.bank);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(code->bankByte, c.bankByte);
        EXPECT_EQ(code->kind, c.kind);

        // The part's mode starts with its low six bits set, so the check below shows the kind is
        // written without touching them.
        part.setMode(0x3F);
        ASSERT_TRUE(SetPartBankCode(part, c.bank));
        EXPECT_EQ(part.bankByte(), c.bankByte);
        EXPECT_EQ(part.mode() & 0x3F, 0x3F) << "only the kind bits change";
        EXPECT_EQ(GetPartBank(part), c.bank);

        for (int osc = 0; osc < 4; ++osc) {
            // Starting from all bits set, the OR with bits osc and osc + 4 says only those two
            // bits may change. For oscillator 1 those are bits 1 and 5.
            program.setOscBankKinds(0xFF);
            ASSERT_TRUE(SetOscWaveBankCode(program, osc, c.bank));
            EXPECT_EQ(program.oscBankKinds() | (1 << osc) | (1 << (osc + 4)), 0xFF)
                << "other oscillators' bits kept";
            EXPECT_EQ(program.oscBankKind(osc), c.kind);
            EXPECT_EQ(GetOscWaveBank(program, osc), c.bank);
        }
    }
}

// Decoding is many-to-one here: bytes 2 and 3 of kind 0 both give bank 10, and encoding bank 10
// gives back only byte 2.
TEST(BankCode, BankByteThreeOfKindZeroIsBankTenAndTenEncodesAsTwo) {
    EXPECT_EQ(DecodeBankCode(0, 3), 10);
    EXPECT_EQ(DecodeBankCode(0, 2), 10);
    EXPECT_EQ(EncodeBankCode(10)->bankByte, 2);
}

TEST(BankCode, KindThreeByteTenIsInvalidForPartAndOscillator) {
    Records r;
    PartData part = r.performance.part(0);
    part.setBankByte(10);
    part.setBankKind(3);
    EXPECT_EQ(GetPartBank(part), -1);
    ProgramData program = r.performance.program(0);
    program.setOscBankKind(2, 3);
    program.osc(2).setWaveBankByte(10);
    EXPECT_EQ(GetOscWaveBank(program, 2), 0xFFFF);
}

// The record bytes are set to known values first, so the checks after the loop show that every
// refused call, including oscillator index 4, left them unchanged.
TEST(BankCode, BanksOutsideTheRangeLeaveRecordsUnchanged) {
    Records r;
    PartData part = r.performance.part(0);
    ProgramData program = r.performance.program(0);
    part.setBankByte(1);
    part.setMode(0x40);
    program.setOscBankKinds(0x21);
    program.osc(1).setWaveBankByte(3);
    for (int bank : {-1, 21, 255, -1000}) {
        EXPECT_FALSE(EncodeBankCode(bank).has_value());
        EXPECT_FALSE(SetPartBankCode(part, bank));
        EXPECT_FALSE(SetOscWaveBankCode(program, 1, bank));
    }
    EXPECT_FALSE(SetOscWaveBankCode(program, 4, 3));
    EXPECT_EQ(part.bankByte(), 1);
    EXPECT_EQ(part.mode(), 0x40);
    EXPECT_EQ(program.oscBankKinds(), 0x21);
    EXPECT_EQ(program.osc(1).waveBankByte(), 3);
}

// Absent records and out-of-range oscillators give -1, not the 0xFFFF used for an invalid code. An
// absent oscillator's wave number is 0, and a program byte of 0xFF reads as no program.
TEST(BankCode, AbsentRecordsAndProgramNumbers) {
    EXPECT_EQ(GetOscWaveBank(ConstProgramData(), 0), -1);
    EXPECT_EQ(GetOscWaveNumber(ConstOscData()), 0);
    Records r;
    EXPECT_EQ(GetOscWaveBank(r.performance.program(0), 4), -1);
    PartData part = r.performance.part(0);
    part.setProgram(0xFF);
    EXPECT_EQ(GetPartProgramNumber(part), -1);
    part.setProgram(34);
    EXPECT_EQ(GetPartProgramNumber(part), 34);
}

TEST(BankCode, BankNames) {
    // The cases take the first and last banks of several naming groups, plus the two out-of-range
    // sides, 21 and -1.
    const std::pair<int, const char*> cases[] = {{0, "RAM1"},    {2, "RAM3"},   {3, "ROM4"}, {10, "ROM11"},
                                                 {11, "CARD1"},  {16, "CARD6"}, {17, "ZAR"}, {18, "USER 1"},
                                                 {20, "USER 3"}, {21, ""},      {-1, ""}};
    for (auto [bank, name] : cases) EXPECT_EQ(BankName(bank), name) << bank;
}
