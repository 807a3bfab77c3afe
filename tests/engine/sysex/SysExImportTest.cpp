// Converting dump messages into the user banks and settings: destinations, the expansion of programs and
// performances with their embedded programs and wave sequences, the settings and their ranges, complete
// dumps, cut sequences, and refusals that change nothing.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "SysExDumpBuilder.h"
#include "SysExTestHost.h"

using dump::Bytes;
using namespace vx;

namespace {

// Copies the message into a vector of exactly its size, so an import that reads past the last byte
// leaves the heap allocation and the sanitizers can see it. A kind, bank or slot of -1 lets the
// message's own bytes choose the destination, as the tests below show. Returns whether the host
// took the message.
bool Import(const Bytes& m, int kind = -1, int bank = -1, int slot = -1) {
    Bytes copy = m;  // exact size on the heap
    return TestHost().ImportSysExMessage(copy.data(), int(copy.size()), kind, bank, slot);
}

// The compact program with oscillator n's wave source set to (bank, wave index).
void SetCompactOscSource(Bytes& compact, int n, int bank, int wave) {
    // The compact view writes straight into the caller's vector. EncodeBankCode splits the bank
    // into a kind kept in the program head and a bank byte kept in the oscillator's block. Both
    // must be written for the source to read back as (bank, wave).
    CompactProgram c(compact.data());
    const auto code = EncodeBankCode(bank);
    c.head().setOscBankKind(n, code->kind);
    c.oscBlock(n).setWaveBankByte(code->bankByte);
    c.oscBlock(n).setWaveIndex(wave);
}

// Part k of a compact performance playing (bank, program).
void SetCompactPart(Bytes& compact, int k, int bank, int program) {
    // PartData views part k of the compact bytes in place, so the bank code and program written
    // through it land in the caller's vector.
    PartData part = CompactPerformance(compact.data()).part(k);
    SetPartBankCode(part, bank);
    part.setProgram(program);
}

bool SameBytes(const uint8_t* a, const uint8_t* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Stored programs keep the compact bytes: the head and each oscillator's 84-byte block, but for the wave
// bank codes (byte 88 and each block's byte 2), which the import may point at a user bank.
void ExpectCompactProgram(ConstProgramData stored, const Bytes& compact, const char* where) {
    // The compact program is an 88-byte head, the skipped byte 88, byte 89, and four 84-byte
    // oscillator blocks from byte 90: 90 + 4 * 84 = 426, the program size used in every test here.
    // For oscillator 2 the block starts at 90 + 168 = 258, bytes 258-259 and from 261 on are
    // compared, and its bank byte 260 is skipped.
    SCOPED_TRACE(where);
    EXPECT_TRUE(SameBytes(stored.data(), compact.data(), 88));
    EXPECT_EQ(stored.u8(89), compact[89]);
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(SameBytes(stored.osc(n).data(), compact.data() + 90 + 84 * n, 2)) << n;
        EXPECT_TRUE(
            SameBytes(stored.osc(n).data() + 3, compact.data() + 90 + 84 * n + 3, OscData::kBlockSize - 3))
            << n;
    }
}

// Expands the stored performance into a fresh PerformanceData::kSize buffer. It holds the head,
// the parts and one embedded program per part, which the tests read through ConstPerformanceData.
std::vector<uint8_t> StoredPerformance(int bank, int index) {
    std::vector<uint8_t> out(PerformanceData::kSize);
    TestHost().ExpandStoredPerformance(bank, index, out.data());
    return out;
}

bool IsZero(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

}  // namespace

// The hardware bank byte selects a user bank: 0 gives 18, 1 gives 19, and both 2 and 4 give 20.
// The record byte is the program slot, and 34 is the highest slot taken.
TEST(SysExImport, ProgramDestinations) {
    CVxHost& host = TestHost();
    struct Case {
        int bankByte, record, bank;
    } taken[] = {{0, 0, 18}, {1, 12, 19}, {2, 20, 20}, {4, 34, 20}};
    for (const Case& c : taken) {
        SCOPED_TRACE(c.bankByte);
        const Bytes compact = dump::FactoryProgram(3, c.record);
        ASSERT_TRUE(Import(dump::Program(c.bankByte, c.record, compact)));
        ExpectCompactProgram(host.BankProgram(c.bank, c.record), compact, "stored");
    }
    // Bank bytes other than 0, 1, 2, 4 and records above 34 are refused without a change.
    const ImportFingerprint before = Fingerprint(host);
    // Each refused case uses a valid factory program, so only the bank or record byte can cause
    // the refusal.
    for (int bankByte : {3, 5, 18, 0x7F})
        EXPECT_FALSE(Import(dump::Program(bankByte, 0, dump::FactoryProgram(4, 1)))) << bankByte;
    for (int record : {35, 49, 0x7F})
        EXPECT_FALSE(Import(dump::Program(4, record, dump::FactoryProgram(4, 1)))) << record;
    // 861 is the whole message: five frame bytes, the bank and record bytes, the 426 payload bytes
    // as 852 nibbles, the checksum and the end byte. The check names the cause: Bank for bank byte
    // 3, Record for record 35.
    EXPECT_EQ(
        CVxHost::CheckSysExMessage(dump::Program(3, 0, dump::FactoryProgram(4, 1)).data(), 861, -1, -1, -1),
        sysex::Refusal::Bank);
    EXPECT_EQ(
        CVxHost::CheckSysExMessage(dump::Program(4, 35, dump::FactoryProgram(4, 1)).data(), 861, -1, -1, -1),
        sysex::Refusal::Record);
    // The fingerprint taken before the refusals must match, so no refused message wrote anything.
    EXPECT_TRUE(Fingerprint(host) == before);
}

TEST(SysExImport, ProgramOscillatorsFollowTheDestination) {
    CVxHost& host = TestHost();
    // A program of hardware bank 1 whose oscillator A plays sequence 5 of its own bank and oscillator B
    // sequence 6 of bank 0: A is pointed at user bank 19 and takes that bank's sequence; B stays.
    Bytes compact = dump::FactoryProgram(5, 0);
    SetCompactOscSource(compact, 0, 1, 5);
    SetCompactOscSource(compact, 1, 0, 6);
    // The destination bank byte 1 maps to 19. Only the source naming hardware bank 1, the
    // destination's own, is redirected. The oscillator carries its own copy of the sequence it
    // plays, compared byte for byte with the bank's sequence.
    ASSERT_TRUE(Import(dump::Program(1, 7, compact)));
    ProgramData p = host.BankProgram(19, 7);
    EXPECT_EQ(CVxHost::GetOscWaveBank(p, 0), 19);
    EXPECT_EQ(CVxHost::GetOscWaveNumber(p.osc(0)), 5);
    EXPECT_TRUE(SameBytes(p.osc(0).waveSeq().data(), host.BankWaveSeq(19, 5).data(), WaveSeqData::kSize));
    // Hardware bank 0 is not the destination's bank, so oscillator B keeps bank 0 and embeds that
    // bank's sequence 6.
    EXPECT_EQ(CVxHost::GetOscWaveBank(p, 1), 0);
    EXPECT_TRUE(SameBytes(p.osc(1).waveSeq().data(), host.BankWaveSeq(0, 6).data(), WaveSeqData::kSize));
}

// Kind 2 is the single-program kind; the core test below sorts a program entry under it.
TEST(SysExImport, CallerDestinationAndKind) {
    CVxHost& host = TestHost();
    const Bytes compact = dump::FactoryProgram(6, 2);
    const Bytes m = dump::Program(0, 1, compact);
    // Both bank and slot given: they choose; the bank goes through the same mapping.
    ASSERT_TRUE(Import(m, 2, 4, 30));
    // With bank and slot both given, the caller's bank 4 goes through the same mapping as the bank
    // byte, ending in user bank 20, slot 30.
    ExpectCompactProgram(host.BankProgram(20, 30), compact, "caller's bank 4 slot 30");
    // Only one of them given, or several messages: the message's own bytes choose.
    const Bytes other = dump::FactoryProgram(6, 3);
    const Bytes m2 = dump::Program(2, 4, other);
    // With a bank but no slot, the message's bank byte 2 and record 4 choose, giving bank 20, slot
    // 4.
    ASSERT_TRUE(Import(m2, 2, 1, -1));
    ExpectCompactProgram(host.BankProgram(20, 4), other, "bank without slot");
    const Bytes third = dump::FactoryProgram(6, 4);
    // Kind 16 is accepted for a program message, and the caller's bank 0 and slot 0 are not used:
    // the program lands at 19/9 from its own bytes.
    ASSERT_TRUE(Import(dump::Program(1, 9, third), 16, 0, 0));
    ExpectCompactProgram(host.BankProgram(19, 9), third, "kind 16");
    // A caller's bank outside the mapping, a slot past the bank, or a kind that is not the message's.
    const ImportFingerprint before = Fingerprint(host);
    // Bank 3 has no user bank, and slot 35 is past the 35 programs. Kind 4 is the performance kind
    // (the core test's check takes it for a performance), and 17 and -2 fit no message.
    EXPECT_FALSE(Import(m, 2, 3, 0));
    EXPECT_FALSE(Import(m, 2, 0, 35));
    EXPECT_FALSE(Import(m, 4));
    EXPECT_FALSE(Import(m, 17));
    EXPECT_FALSE(Import(m, -2));
    EXPECT_TRUE(Fingerprint(host) == before);
    // Bank messages take the caller's bank, without a slot.
    const Bytes bank = dump::FactoryProgramBank(7);
    // Kind 3 takes a program bank with only a caller bank. Bank 1 maps to 19, and the bank's last
    // 426 bytes become program 34.
    ASSERT_TRUE(Import(dump::ProgramBank(0, bank), 3, 1, -1));
    ExpectCompactProgram(host.BankProgram(19, 34), Bytes(bank.end() - 426, bank.end()),
                         "program bank into 19");
}

TEST(SysExImport, PerformanceEmbedsItsPartsPrograms) {
    CVxHost& host = TestHost();
    // User bank 18's program 7 first becomes a known program.
    const Bytes user7 = dump::FactoryProgram(8, 11);
    // Bank byte 0 and record 7 fill user bank 18, slot 7, which part 0 of the performance below
    // then embeds.
    ASSERT_TRUE(Import(dump::Program(0, 7, user7)));

    Bytes compact = dump::FactoryPerformance(2, 4);
    // The first 16 bytes are the performance name, padded here with zero bytes.
    std::memcpy(compact.data(), "Dump Perf 1\0\0\0\0\0", 16);
    SetCompactPart(compact, 0, 0, 7);    // bank 0: the user bank standing for it
    SetCompactPart(compact, 1, 1, 7);    // bank 1: the factory bank
    // Parts are 18 bytes from offset 37, so part 2 starts at 73; the 0x80 bit of its byte 74 marks
    // the part unused.
    compact[37 + 18 * 2 + 1] = 0x85;     // part 2 unused
    SetCompactPart(compact, 3, 12, 34);  // a card bank's last program
    // The destination bank byte 0 maps to 18. Only parts naming bank 0, the destination's own
    // hardware bank, are redirected; part 1's bank 1 embeds factory bank 1's program.
    ASSERT_TRUE(Import(dump::Performance(0, 9, compact)));

    const std::vector<uint8_t> bytes = StoredPerformance(18, 9);
    ConstPerformanceData perf(bytes.data());
    EXPECT_TRUE(SameBytes(perf.data(), compact.data(), PerformanceData::kHeadSize));
    EXPECT_EQ(host.PerformanceName(18, 9), "Dump Perf 1");
    EXPECT_TRUE(SameBytes(perf.program(0).data(), host.BankProgram(18, 7).data(), ProgramData::kSize));
    ExpectCompactProgram(perf.program(0), user7, "part 0 from user bank 18");
    EXPECT_TRUE(SameBytes(perf.program(1).data(), host.BankProgram(1, 7).data(), ProgramData::kSize));
    EXPECT_EQ(perf.part(2).active(), 0);
    // An unused part gets no program: its embedded program stays all zero.
    EXPECT_TRUE(IsZero(perf.program(2).data(), ProgramData::kSize));
    EXPECT_TRUE(SameBytes(perf.program(3).data(), host.BankProgram(12, 34).data(), ProgramData::kSize));
    // Eight parts of 18 bytes from 37 end at 37 + 144 = 181, the compact performance size. Each
    // stored part keeps those 18 bytes, takes its active flag from the 0x80 bit, and has bytes 19
    // and 20 zero.
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(SameBytes(perf.part(k).data(), compact.data() + 37 + 18 * k, 18));
        EXPECT_EQ(perf.part(k).active(), (compact[37 + 18 * k + 1] & 0x80) ? 0 : 1);
        EXPECT_EQ(perf.part(k).u8(19), 0);
        EXPECT_EQ(perf.part(k).u8(20), 0);
    }
    // Records above 49 are refused.
    const ImportFingerprint before = Fingerprint(host);
    // Record 50 is one past the 50 performances (0-49), and bank byte 3 has no user bank.
    EXPECT_FALSE(Import(dump::Performance(0, 50, compact)));
    EXPECT_FALSE(Import(dump::Performance(3, 0, compact)));
    EXPECT_TRUE(Fingerprint(host) == before);
}

TEST(SysExImport, ProgramAndPerformanceBanks) {
    CVxHost& host = TestHost();
    // Hardware bank 2's programs, one of whose oscillators plays its own bank's sequence 3.
    Bytes programs = dump::FactoryProgramBank(9);
    // Program 0 is the bank's first 426 bytes. It is edited in a copy and written back so the bank
    // message carries the change.
    Bytes first(programs.begin(), programs.begin() + 426);
    SetCompactOscSource(first, 2, 2, 3);
    std::copy(first.begin(), first.end(), programs.begin());
    // Bank byte 2 maps to 20. Oscillator 2's source names hardware bank 2, the destination's own,
    // so it is redirected to 20 and embeds bank 20's sequence 3.
    ASSERT_TRUE(Import(dump::ProgramBank(2, programs)));
    for (int p = 0; p < 35; ++p) {
        const Bytes compact(programs.begin() + 426 * p, programs.begin() + 426 * (p + 1));
        ExpectCompactProgram(host.BankProgram(20, p), compact, std::to_string(p).c_str());
    }
    ProgramData p0 = host.BankProgram(20, 0);
    EXPECT_EQ(CVxHost::GetOscWaveBank(p0, 2), 20);
    EXPECT_TRUE(SameBytes(p0.osc(2).waveSeq().data(), host.BankWaveSeq(20, 3).data(), WaveSeqData::kSize));

    Bytes performances = dump::FactoryPerformanceBank(10);
    for (int i = 0; i < 50; ++i) {
        char name[32];
        // "Bank Perf " plus two digits and four spaces is 16 bytes, the name field. snprintf's
        // terminating zero falls at index 16, outside the copied part, and i % 100 keeps the
        // number to two digits.
        std::snprintf(name, sizeof name, "Bank Perf %02d    ", i % 100);
        std::memcpy(performances.data() + 181 * i, name, 16);
    }
    ASSERT_TRUE(Import(dump::PerformanceBank(1, performances)));
    for (int i = 0; i < 50; ++i) {
        const std::vector<uint8_t> bytes = StoredPerformance(19, i);
        // The first 37 bytes are each performance's head, before the parts, and the import keeps
        // them unchanged.
        EXPECT_TRUE(SameBytes(bytes.data(), performances.data() + 181 * i, 37)) << i;
        EXPECT_EQ(host.PerformanceName(19, i).substr(0, 12),
                  "Bank Perf " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    }
    // Bank byte 3 is refused for performance banks and 5 for program banks, as for single records.
    EXPECT_FALSE(Import(dump::PerformanceBank(3, performances)));
    EXPECT_FALSE(Import(dump::ProgramBank(5, programs)));
}

TEST(SysExImport, GlobalData) {
    CVxHost& host = TestHost();
    // Starting from 440 Hz makes the first case's result come from the message alone.
    ASSERT_TRUE(host.SetMasterTune(440.0f));
    struct Case {
        int tune;
        float expected;
    } tunes[] = {{99, 460.0f}, {100, 460.0f}, {0, 440.0f}, {0x9D, 420.0f}, {0x9C, 420.0f}, {10, 442.020202f}};
    for (const Case& c : tunes) {
        Bytes g = dump::NeutralGlobal();
        g[2] = uint8_t(c.tune);
        ASSERT_TRUE(Import(dump::Global(g)));
        EXPECT_FLOAT_EQ(host.GetMasterTune(), c.expected) << c.tune;  // 100 and -100 leave the last tune
        EXPECT_FLOAT_EQ(host.settings().masterTune, c.expected) << c.tune;
    }
    Bytes g(34, 0);
    // Bend range 12 is taken, where 13 is refused below. Controller assignments 95 and 0 are
    // taken. The three MIDI filters come from these bytes, and byte 32 zero gives tempoFollow 0.
    g[4] = 12, g[11] = 95, g[12] = 0, g[19] = 7, g[20] = 0, g[22] = 1, g[32] = 0;
    ASSERT_TRUE(Import(dump::Global(g)));
    EXPECT_EQ(host.toneGenerator().globalBendRange, 12);
    EXPECT_EQ(host.settings().globalBendRange, 12);
    EXPECT_EQ(host.GetControllerAssign(0), 95);
    EXPECT_EQ(host.GetControllerAssign(1), 0);
    EXPECT_EQ(host.settings().controllerAssign[0], 95);
    EXPECT_EQ(host.GetMidiFilter(1), 1);  // program change
    EXPECT_EQ(host.GetMidiFilter(2), 0);  // aftertouch
    EXPECT_EQ(host.GetMidiFilter(0), 1);  // control change
    EXPECT_EQ(host.toneGenerator().tempoFollow, 0);
    EXPECT_EQ(host.settings().clockSyncReserved, 0);
    // Values outside their ranges are skipped; the others of the same message are taken.
    g[4] = 13, g[11] = 96, g[12] = 200, g[19] = 0, g[32] = 0x40;
    ASSERT_TRUE(Import(dump::Global(g)));
    EXPECT_EQ(host.toneGenerator().globalBendRange, 12);
    EXPECT_EQ(host.GetControllerAssign(0), 95);
    EXPECT_EQ(host.GetControllerAssign(1), 0);
    EXPECT_EQ(host.GetMidiFilter(1), 0);
    EXPECT_EQ(host.toneGenerator().tempoFollow, 1);
    // Resets the filters so their values do not carry into other tests that use TestHost().
    for (int i = 0; i < 3; ++i) host.SetMidiFilter(i, 0);
}

TEST(SysExImport, ControllerSetup) {
    CVxHost& host = TestHost();
    struct Case {
        uint8_t x, y, transpose;
        int ex, ey, et;
    } cases[] = {
        {20, 21, 0xE8, 20, 21, -24}, {96, 95, 0xE7, 20, 95, -24}, {0, 200, 24, 0, 95, 24},
        {16, 17, 25, 16, 17, 24},    {16, 17, 0, 16, 17, 0},
    };
    // Cases run in order, and a refused value keeps the previous case's value. Case 2: x 96 keeps
    // 20, and 0xE7 (-25) is below -24, so it keeps -24. Case 3: y 200 keeps 95. Case 4: transpose
    // 25 keeps 24.
    for (const Case& c : cases) {
        // Every byte other than 2, 3 and 5 is 0xFF, and the three settings read back still depend
        // only on those bytes.
        Bytes s(20, 0xFF);
        s[2] = c.x, s[3] = c.y, s[5] = c.transpose;
        ASSERT_TRUE(Import(dump::ControllerSetup(s)));
        EXPECT_EQ(host.GetControllerAssign(2), c.ex) << int(c.x);
        EXPECT_EQ(host.GetControllerAssign(3), c.ey) << int(c.y);
        EXPECT_EQ(host.GetTranspose(), c.et) << int(c.transpose);
        EXPECT_EQ(host.settings().transpose, c.et);
    }
}

TEST(SysExImport, UserScales) {
    CVxHost& host = TestHost();
    // The message carries 145 bytes, but only the first 144 are read, as 12 scales of 12 notes.
    // The values wrap: i = 0 gives uint8 212, which reads back as int8 -44.
    Bytes table(145);
    for (int i = 0; i < 145; ++i) table[size_t(i)] = uint8_t(i * 7 - 300);
    ASSERT_TRUE(Import(dump::UserScales(table)));
    for (int i = 0; i < 144; ++i) {
        EXPECT_EQ(host.GetUserScaleTune(i / 12, i % 12), int8_t(table[size_t(i)])) << i;
        EXPECT_EQ(host.settings().userScale[size_t(i)], int8_t(table[size_t(i)])) << i;
    }
}

TEST(SysExImport, WaveSeqBankCutsALongSequence) {
    CVxHost& host = TestHost();
    // Empties the too-long list and flag first, so names left by earlier imports cannot match
    // below.
    host.ClearTooLongWaveSeqs();
    // Bank byte 4 maps to 20; sequence 5 of the bank has 130 chained steps.
    ASSERT_TRUE(Import(dump::WaveSeqBank(4, dump::LongSequenceBank(5, 130, "Seq130!!"))));
    EXPECT_EQ(host.BankWaveSeqCount(20), 32);  // replaced, not appended
    WaveSeqData seq = host.BankWaveSeq(20, 5);
    EXPECT_EQ(StepListOf(seq).stepCount(), 127);
    // Pool entries count from 1, so slot 127 holds the 127th step. Its next link is zero, which
    // ends the chain at the cut.
    EXPECT_EQ(seq.slot(127).next(), 0);  // the 127th step ends it
    EXPECT_EQ(host.tooLongWaveSeqFlag(), 1);
    // The recorded name is the 8 name bytes followed by zero bytes, so 11 bytes are compared.
    EXPECT_EQ(std::memcmp(host.tooLongWaveSeqNames()[5], "Seq130!!\0\0\0", 11), 0);
    for (int i = 0; i < 32; ++i)
        if (i != 5) {
            EXPECT_EQ(host.tooLongWaveSeqNames()[i][0], 0) << i;
        }
    EXPECT_EQ(StepListOf(host.BankWaveSeq(20, 4)).stepCount(), 0);
    host.ClearTooLongWaveSeqs();

    // 128 steps lose one as well and are listed; 127 fit.
    for (int steps : {127, 128}) {
        SCOPED_TRACE(steps);
        ASSERT_TRUE(Import(dump::WaveSeqBank(0, dump::LongSequenceBank(31, steps, "Edge len"))));
        EXPECT_EQ(StepListOf(host.BankWaveSeq(18, 31)).stepCount(), 127);
        EXPECT_EQ(host.tooLongWaveSeqFlag(), steps > 127 ? 1 : 0);
        EXPECT_EQ(
            std::memcmp(host.tooLongWaveSeqNames()[31], steps > 127 ? "Edge len" : "\0\0\0\0\0\0\0\0", 8), 0);
    }
    host.ClearTooLongWaveSeqs();
}

TEST(SysExImport, AllDataFillsUserBanksEighteenAndNineteen) {
    CVxHost& host = TestHost();
    // Program bank A: program 0 plays sequence 2 of hardware bank 1 and sequence 3 of bank 0; program bank
    // B: program 0 plays sequence 4 of bank 0. Performance bank A: performance 0 plays bank 1's program 0;
    // performance bank B: performance 0 plays bank 0's program 0.
    Bytes progA = dump::FactoryProgramBank(3), progB = dump::FactoryProgramBank(4);
    {
        Bytes a(progA.begin(), progA.begin() + 426), b(progB.begin(), progB.begin() + 426);
        SetCompactOscSource(a, 0, 1, 2);
        SetCompactOscSource(a, 1, 0, 3);
        SetCompactOscSource(b, 0, 0, 4);
        std::copy(a.begin(), a.end(), progA.begin());
        std::copy(b.begin(), b.end(), progB.begin());
    }
    Bytes perfA = dump::FactoryPerformanceBank(5), perfB = dump::FactoryPerformanceBank(6);
    {
        Bytes a(perfA.begin(), perfA.begin() + 181), b(perfB.begin(), perfB.begin() + 181);
        SetCompactPart(a, 0, 1, 0);
        SetCompactPart(b, 0, 0, 0);
        std::copy(a.begin(), a.end(), perfA.begin());
        std::copy(b.begin(), b.end(), perfB.begin());
    }
    // Wave-sequence bank A has only sequence 2, with 3 steps; bank B has only sequence 4, with 9
    // steps.
    const Bytes seqA = dump::LongSequenceBank(2, 3, "SeqA two"),
                seqB = dump::LongSequenceBank(4, 9, "SeqB 4  ");
    Bytes global(34, 0);
    // Tune 5, bend range 7 and controller assignments 40 and 41 are all inside their ranges, so
    // each is taken.
    global[2] = 5, global[4] = 7, global[11] = 40, global[12] = 41;
    Bytes scales(144);
    for (int i = 0; i < 144; ++i) scales[size_t(i)] = uint8_t(i % 50 - 25);
    const Bytes all = dump::AllData(global, scales, perfA, perfB, progA, progB, seqA, seqB);
    // 134609 = 5 frame bytes + 2 * 67301 payload nibbles + checksum + end. The payload is 34
    // global + 1377 zero + 144 scales + 258 zero + 2 * 50 * 181 performances + 2 * 35 * 426
    // programs + the two wave-sequence banks.
    ASSERT_EQ(all.size(), 134609u);

    // Snapshots bank 20's sequences and a program before the import, to show the complete dump
    // writes only banks 18 and 19.
    std::vector<std::vector<uint8_t>> bank20;
    for (int i = 0; i < host.BankWaveSeqCount(20); ++i)
        bank20.emplace_back(host.BankWaveSeq(20, i).data(),
                            host.BankWaveSeq(20, i).data() + WaveSeqData::kSize);
    const std::vector<uint8_t> bank20Program = [&] {
        ProgramData p = host.BankProgram(20, 3);
        return std::vector<uint8_t>(p.data(), p.data() + ProgramData::kSize);
    }();

    ASSERT_TRUE(Import(all));
    // Exactly 32 sequences each in banks 18 and 19; bank 20 as it was.
    EXPECT_EQ(host.BankWaveSeqCount(18), 32);
    EXPECT_EQ(host.BankWaveSeqCount(19), 32);
    EXPECT_EQ(StepListOf(host.BankWaveSeq(18, 2)).stepCount(), 3);
    EXPECT_EQ(StepListOf(host.BankWaveSeq(19, 4)).stepCount(), 9);
    EXPECT_EQ(StepListOf(host.BankWaveSeq(18, 4)).stepCount(), 0);
    ASSERT_EQ(host.BankWaveSeqCount(20), int(bank20.size()));
    for (size_t i = 0; i < bank20.size(); ++i)
        EXPECT_TRUE(SameBytes(host.BankWaveSeq(20, int(i)).data(), bank20[i].data(), WaveSeqData::kSize))
            << i;
    EXPECT_TRUE(SameBytes(host.BankProgram(20, 3).data(), bank20Program.data(), ProgramData::kSize));

    // Banks 0 and 1 stand for 18 and 19 in both program banks.
    ProgramData a0 = host.BankProgram(18, 0), b0 = host.BankProgram(19, 0);
    // In a complete dump, hardware bank 1 becomes 19 and bank 0 becomes 18 for every source.
    // Program A's bank-1 oscillator therefore plays bank 19, though the program itself lands in
    // 18.
    EXPECT_EQ(CVxHost::GetOscWaveBank(a0, 0), 19);
    EXPECT_TRUE(SameBytes(a0.osc(0).waveSeq().data(), host.BankWaveSeq(19, 2).data(), WaveSeqData::kSize));
    EXPECT_EQ(CVxHost::GetOscWaveBank(a0, 1), 18);
    EXPECT_EQ(CVxHost::GetOscWaveBank(b0, 0), 18);
    // Sequence 4 of bank 18 comes from wave-sequence bank A, where it is empty, so the embedded
    // sequence is the empty one.
    EXPECT_TRUE(SameBytes(b0.osc(0).waveSeq().data(), host.BankWaveSeq(18, 4).data(), WaveSeqData::kSize));
    for (int p = 1; p < 35; ++p) {
        ExpectCompactProgram(host.BankProgram(18, p),
                             Bytes(progA.begin() + 426 * p, progA.begin() + 426 * (p + 1)), "A");
        ExpectCompactProgram(host.BankProgram(19, p),
                             Bytes(progB.begin() + 426 * p, progB.begin() + 426 * (p + 1)), "B");
    }
    // ... and in both performance banks.
    const std::vector<uint8_t> pa = StoredPerformance(18, 0), pb = StoredPerformance(19, 0);
    // Performance A's part 0 names bank 1, so it embeds bank 19's program 0; B's part 0 names bank
    // 0 and embeds 18's.
    EXPECT_TRUE(SameBytes(ConstPerformanceData(pa.data()).program(0).data(), host.BankProgram(19, 0).data(),
                          ProgramData::kSize));
    EXPECT_TRUE(SameBytes(ConstPerformanceData(pb.data()).program(0).data(), host.BankProgram(18, 0).data(),
                          ProgramData::kSize));
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(SameBytes(StoredPerformance(18, i).data(), perfA.data() + 181 * i, 37)) << i;
        EXPECT_TRUE(SameBytes(StoredPerformance(19, i).data(), perfB.data() + 181 * i, 37)) << i;
    }
    // Settings.
    EXPECT_FLOAT_EQ(host.GetMasterTune(), 5 * 0.2020202f + 440.0f);
    // Tune byte 5 gives 440 + 5 * 20/99 Hz, by the same step as in GlobalData.
    EXPECT_EQ(host.toneGenerator().globalBendRange, 7);
    EXPECT_EQ(host.GetControllerAssign(0), 40);
    EXPECT_EQ(host.GetControllerAssign(1), 41);
    for (int i = 0; i < 144; ++i) EXPECT_EQ(host.GetUserScaleTune(i / 12, i % 12), i % 50 - 25) << i;
}

TEST(SysExImport, RefusedMessagesChangeNothing) {
    CVxHost& host = TestHost();
    const Bytes global = dump::NeutralGlobal();
    const std::vector<Bytes> messages = {
        dump::AllData(global, Bytes(144, 1), dump::FactoryPerformanceBank(7), dump::FactoryPerformanceBank(8),
                      dump::FactoryProgramBank(7), dump::FactoryProgramBank(8), dump::FactoryWaveSeqBank(3),
                      dump::FactoryWaveSeqBank(4)),
        dump::WaveSeqBank(0, dump::FactoryWaveSeqBank(5)),
        dump::Program(0, 0, dump::FactoryProgram(9, 9)),
        dump::ProgramBank(1, dump::FactoryProgramBank(9)),
        dump::Performance(2, 0, dump::FactoryPerformance(9, 9)),
        dump::PerformanceBank(0, dump::FactoryPerformanceBank(9)),
        dump::Global(Bytes(34, 3)),
        dump::ControllerSetup(Bytes(20, 3)),
        dump::UserScales(Bytes(145, 3)),
    };
    const ImportFingerprint before = Fingerprint(host);
    for (const Bytes& m : messages) {
        // The trace names the function code byte, so a failure shows which message it came from.
        SCOPED_TRACE(int(m[4]));
        // Shorter or longer than the message, each byte of the frame, the end byte and the checksum.
        for (int delta : {-1, +1}) {
            // Growing pads with 0xF7 after the real end byte. Shrinking drops the end byte, so the
            // checksum becomes the last byte.
            Bytes copy = m;
            copy.resize(size_t(int(m.size()) + delta), 0xF7);
            EXPECT_FALSE(TestHost().ImportSysExMessage(copy.data(), int(copy.size()), -1, -1, -1)) << delta;
        }
        // Flipping bit 0x40 of a frame byte, the end byte or the checksum keeps each byte 7-bit
        // where it was. A flipped checksum no longer matches the nibbles.
        for (size_t at :
             {size_t(0), size_t(1), size_t(2), size_t(3), size_t(4), m.size() - 1, m.size() - 2}) {
            Bytes copy = m;
            copy[at] = uint8_t(copy[at] ^ 0x40);
            EXPECT_FALSE(Import(copy)) << at;
        }
        // Four bytes are fewer than the five-byte frame. A null pointer with a nonzero length must
        // be refused too.
        EXPECT_FALSE(TestHost().ImportSysExMessage(m.data(), 4, -1, -1, -1));
        EXPECT_FALSE(TestHost().ImportSysExMessage(nullptr, int(m.size()), -1, -1, -1));
    }
    EXPECT_TRUE(Fingerprint(host) == before);
}

// Each message kind 8 to 15 is reported as taken but stores nothing, so the fingerprint stays
// equal.
TEST(SysExImport, SkippedKindsAreTakenAndChangeNothing) {
    CVxHost& host = TestHost();
    const ImportFingerprint before = Fingerprint(host);
    struct Case {
        int code;
        size_t payload;
        int kind;
    } cases[] = {{0x61, 9, 8},    {0x55, 1377, 10}, {0x5E, 1377, 11}, {0x62, 3778, 12},
                 {0x5D, 257, 13}, {0x5F, 257, 14},  {0x60, 257, 15}};
    for (const Case& c : cases) {
        const Bytes m = dump::Message(c.code, {}, Bytes(c.payload, 0x5A));
        // Each message must be taken both under its own kind and with kind -1, where the message's
        // bytes choose.
        EXPECT_TRUE(Import(m, c.kind)) << c.code;
        EXPECT_TRUE(Import(m)) << c.code;
    }
    EXPECT_TRUE(Fingerprint(host) == before);
}

TEST(SysExImport, CoreReportsWhatWasTakenAndRefused) {
    CVXCore& core = TestCore();
    const Bytes good = dump::Performance(1, 20, dump::FactoryPerformance(3, 3));
    const Bytes refused = dump::Program(3, 0, dump::FactoryProgram(3, 3));  // scans, but bank 3 is refused
    const Bytes global = dump::Global(dump::NeutralGlobal());

    // Complete: every message taken, nothing left over.
    Bytes data = dump::Join({good, global});
    // The last argument false imports; true only checks, as the calls at 719 show.
    ASSERT_TRUE(core.importSysExBuffer(data.data(), int(data.size()), -1, -1, -1, false));
    EXPECT_TRUE(core.lastSysExImport().complete());
    EXPECT_EQ(core.lastSysExImport().imported, 2);
    EXPECT_EQ(core.lastSysExImport().Summary(), "The file was successfully loaded.");

    // One refused and bytes after a damaged message: taken, but reported as partial.
    Bytes broken = global;
    // Byte 10 lies in the nibble area, so the checksum no longer matches and the scanner skips the
    // message. The broken global is 5 + 68 + 2 = 75 bytes, exactly the skipped count below.
    broken[10] ^= 1;
    data = dump::Join({refused, good, broken});
    ASSERT_TRUE(core.importSysExBuffer(data.data(), int(data.size()), -1, -1, -1, false));
    const SysExImportReport& r = core.lastSysExImport();
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.scanResult, 16);
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(r.refused, 1);
    EXPECT_EQ(r.unrecognisedBytes, 75);
    ASSERT_EQ(r.entries.size(), 2u);
    // Entries are sorted by kind, so the refused program (kind 2) comes before the performance
    // (kind 4). taken marks which entry was accepted: the program was not, the performance was.
    EXPECT_EQ(r.entries[0].kind, 2);  // sorted by kind: the program first
    EXPECT_EQ(r.taken, (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(
        r.Summary(),
        "Imported 1 of 2 messages, 1 refused. 75 bytes after the last recognised message were skipped.");

    // Nothing taken: the import fails.
    EXPECT_FALSE(core.importSysExBuffer(refused.data(), int(refused.size()), -1, -1, -1, false));
    EXPECT_EQ(core.lastSysExImport().refused, 1);
    // rfind with position 0 matches only at the start, so this checks that the summary begins with
    // the failure sentence.
    EXPECT_EQ(core.lastSysExImport().Summary().rfind("Failure to load the file.", 0), 0u);
    // A check converts nothing.
    const ImportFingerprint before = Fingerprint(TestHost());
    // A check with kind 4 matches the performance and reports success, while kind 2 does not.
    // Neither writes, as the fingerprint shows.
    EXPECT_TRUE(core.importSysExBuffer(good.data(), int(good.size()), 4, -1, -1, true));
    EXPECT_FALSE(core.importSysExBuffer(good.data(), int(good.size()), 2, -1, -1, true));
    EXPECT_TRUE(Fingerprint(TestHost()) == before);

    // A file longer than the read limit says that it was cut.
    const std::string path = std::string(VX_TEST_OUT_DIR) + "/long.syx";
    {
        // Repeats the 75-byte global message until the file reaches at least 300000 bytes, past
        // the 262144-byte read limit.
        std::ofstream out(path, std::ios::binary);
        while (out.tellp() < 300000)
            out.write(reinterpret_cast<const char*>(global.data()), long(global.size()));
    }
    std::vector<int> kinds;
    ASSERT_TRUE(core.scanSysExFile(path.c_str(), &kinds));
    // The limit holds 3495 whole messages (3495 * 75 = 262125). The 19 bytes left over are the
    // start of a cut message and are not counted.
    EXPECT_EQ(kinds.size(), size_t(262144 / 75));
    ASSERT_TRUE(core.importSysExFile(path.c_str(), -1));
    EXPECT_TRUE(core.lastSysExImport().cutAtReadLimit);
    EXPECT_EQ(core.lastSysExImport().imported, 262144 / 75);
    EXPECT_FALSE(core.lastSysExImport().complete());
    EXPECT_NE(core.lastSysExImport().Summary().find("Only the first 262144 bytes"), std::string::npos);
    // Removes the file so a later run starts without it.
    std::remove(path.c_str());
}
