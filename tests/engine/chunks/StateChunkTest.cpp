// Edit-state and bank chunks: round trips, refusals that change nothing, and settings out of range that
// are skipped one by one inside an accepted chunk.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/factory/FactoryTables.h"
#include "engine/host/CVxHost.h"
#include "engine/host/StateChunkLayout.h"
#include "engine/shell/HostStateChunkProvider.h"
#include "tests/engine/chunks/ChunkBytes.h"
#include "tests/support/engine/HostTestSupport.h"

namespace L = vx::statechunk;

namespace {

// Copies the n bytes that GetProgramChunk points to, so the tests edit and compare a vector of
// their own rather than the host's buffer.
std::vector<uint8_t> ProgramChunkOf(CVxHost& host) {
    void* data = nullptr;
    const int n = host.GetProgramChunk(&data);
    const uint8_t* p = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(p, p + n);
}

using vx::test::PutFloat;
using vx::test::PutLE;

// Two hosts live for the whole suite: they are built once in SetUpTestSuite and deleted in
// TearDownTestSuite. Whatever one test sets on source_ or target_ is still there in the next, so
// each test sets the values it later checks. source_ is the host that is edited and written in the
// round trip, and target_ receives chunks.
class StateChunkTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        source_ = new CVxHost(nullptr, 32, [] { return 7u; });
        target_ = new CVxHost(nullptr, 32, [] { return 7u; });
    }
    static void TearDownTestSuite() {
        delete source_;
        delete target_;
    }
    // A chunk from the untouched target, to edit field by field.
    std::vector<uint8_t> BaseChunk() { return ProgramChunkOf(*target_); }

    static CVxHost* source_;
    static CVxHost* target_;
};
CVxHost* StateChunkTest::source_ = nullptr;
CVxHost* StateChunkTest::target_ = nullptr;

// A null pointer gets length 0. A real chunk starts with the magic, then 12 bytes that must match
// the table; byte 7 belongs to the announced length, as the forged case below shows. The 20 bytes
// from 71188 through 71207 must be zero.
TEST_F(StateChunkTest, ProgramChunkHeaderAndNullPointer) {
    EXPECT_EQ(target_->GetProgramChunk(nullptr), 0);
    const std::vector<uint8_t> c = BaseChunk();
    ASSERT_EQ(c.size(), L::kProgramChunkSize);
    EXPECT_EQ(std::memcmp(c.data(), "VXAL", 4), 0);
    const uint8_t header[12] = {0x00, 0x01, 0x16, 0x28, 1, 6, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(c.data() + 4, header, 12), 0);
    for (size_t i = 71188; i < 71208; ++i) ASSERT_EQ(c[i], 0) << i;
}

// Each setter called on source_ must come back through the getters of a fresh host b restored from
// the chunk, together with the selection and the whole edit performance. b is local, so target_
// stays untouched.
TEST_F(StateChunkTest, ProgramChunkRoundTripCarriesEverySetting) {
    CVxHost& a = *source_;
    ASSERT_TRUE(a.SetMasterTune(445.5f));
    ASSERT_TRUE(a.SetTranspose(-7));
    ASSERT_TRUE(a.SetControllerAssign(2, 33));
    ASSERT_TRUE(a.SetMidiFilter(1, 1));
    ASSERT_TRUE(a.SetUserScaleTune(11, 11, -40));
    a.SetGlobalMidiChannel(9);
    a.SetOmniMode(0);
    a.SetMasterVolume(0.25f);
    a.SetJoystickXDestination(5);
    a.SetJoystickValue(1, 100);
    a.SetTempoSource(1);
    ASSERT_TRUE(a.SelectPerformance(3, 7));
    ASSERT_TRUE(a.SetCurrentPart(6));
    ASSERT_TRUE(a.SetCurrentOsc(2));
    const std::vector<uint8_t> chunk = ProgramChunkOf(a);

    CVxHost b(nullptr, 32, [] { return 7u; });
    ASSERT_TRUE(b.SetProgramChunk(chunk.data(), int(chunk.size())));
    EXPECT_FLOAT_EQ(b.GetMasterTune(), 445.5f);
    EXPECT_EQ(b.GetTranspose(), -7);
    EXPECT_EQ(b.GetControllerAssign(2), 33);
    EXPECT_EQ(b.GetMidiFilter(1), 1);
    EXPECT_EQ(b.GetUserScaleTune(11, 11), -40);
    EXPECT_EQ(b.GetGlobalMidiChannel(), 9);
    EXPECT_EQ(b.GetOmniMode(), 0);
    EXPECT_FLOAT_EQ(b.GetMasterVolume(), 0.25f);
    EXPECT_EQ(b.GetJoystickXDestination(), 5);
    EXPECT_EQ(b.settings().currentBank, 3);
    EXPECT_EQ(b.settings().currentPerformance, 7);
    EXPECT_EQ(b.settings().currentPart, 6);
    EXPECT_EQ(b.settings().currentOsc, 2);
    EXPECT_EQ(b.tempoSource(), 1);
    EXPECT_EQ(std::memcmp(b.editPerformance().data(), a.editPerformance().data(), vx::PerformanceData::kSize),
              0);
    // Written again, the restored host gives back the same image.
    EXPECT_EQ(ProgramChunkOf(b), chunk);
}

// The tempo source has one home, the tone generator's clock: what the clock follows is what the host
// answers and what the state saves.
TEST_F(StateChunkTest, TheTempoSourceSavedIsTheOneTheClockFollows) {
    // The field is set on the tone generator directly, first to 1 and then to 0. Both the host
    // getter and a freshly written chunk must follow it.
    for (int source : {1, 0}) {
        target_->toneGenerator().tempoSource = source;
        EXPECT_EQ(target_->tempoSource(), source);
        EXPECT_EQ(BaseChunk()[L::kTempoSource], source);
    }
}

TEST_F(StateChunkTest, WrongLengthOrMagicIsRefusedAndChangesNothing) {
    // The forged chunk also carries a changed tune and transpose, so a refused case that applied
    // part of the body would differ from before.
    std::vector<uint8_t> forged = BaseChunk();
    PutFloat(forged, L::kMasterTune, 430.0f);
    PutLE(forged, L::kTranspose, 5);
    const std::vector<uint8_t> before = ProgramChunkOf(*target_);

    std::vector<uint8_t> longer = forged;
    longer.push_back(0);
    std::vector<uint8_t> badMagic = forged;
    // Byte 3 is the last letter of the magic, and lowercasing it is enough to be refused.
    badMagic[3] = 'l';
    std::vector<uint8_t> forgedLength = forged;
    forgedLength[7] = 0x29;  // the header announces 71,209 bytes
    struct Case {
        const char* what;
        const uint8_t* data;
        int length;
    };
    // The six cases are a length one short or one long, the magic, a header length that disagrees
    // with the real one, a null pointer and a negative length. Each must return false and leave
    // the next written chunk equal to before.
    const Case cases[] = {
        {"one byte short", forged.data(), int(forged.size()) - 1},
        {"one byte long", longer.data(), int(longer.size())},
        {"magic", badMagic.data(), int(badMagic.size())},
        {"announced length", forgedLength.data(), int(forgedLength.size())},
        {"null", nullptr, int(forged.size())},
        {"negative", forged.data(), -71208},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(target_->SetProgramChunk(c.data, c.length)) << c.what;
        EXPECT_EQ(ProgramChunkOf(*target_), before) << c.what;
    }
}

TEST_F(StateChunkTest, MasterTuneAppliedOnlyWithinRange) {
    struct Case {
        float stored;
        float expected;
    };
    const Case cases[] = {
        {419.9f, 441.0f}, {460.1f, 441.0f}, {420.0f, 420.0f}, {460.0f, 460.0f}, {NAN, 441.0f}};
    for (const Case& c : cases) {
        // Reset to 441 in each round, so a skipped value shows as 441: 419.9, 460.1 and NaN keep
        // it, while the bounds 420 and 460 are taken.
        ASSERT_TRUE(target_->SetMasterTune(441.0f));
        std::vector<uint8_t> chunk = BaseChunk();
        PutFloat(chunk, L::kMasterTune, c.stored);
        ASSERT_TRUE(target_->SetProgramChunk(chunk.data(), int(chunk.size())));
        EXPECT_FLOAT_EQ(target_->GetMasterTune(), c.expected) << c.stored;
    }
}

// Values within range are set first. The chunk then stores an out-of-range value for each field
// except controller slot 1, which holds 11. The restore must still succeed, keep each live value
// and take slot 1, so one bad field does not cost the others.
TEST_F(StateChunkTest, OutOfRangeSettingsAreSkippedOneByOne) {
    ASSERT_TRUE(target_->SetTranspose(4));
    ASSERT_TRUE(target_->SetControllerAssign(0, 7));
    target_->SetMasterVolume(0.5f);
    ASSERT_TRUE(target_->SelectPerformance(2, 9));
    ASSERT_TRUE(target_->SetCurrentPart(3));
    ASSERT_TRUE(target_->SetCurrentOsc(1));
    target_->SetJoystickYDestination(3);
    std::vector<uint8_t> chunk = BaseChunk();
    PutLE(chunk, L::kTranspose, 25);
    PutLE(chunk, L::kControllerAssign, 96);
    PutLE(chunk, L::kControllerAssign + 4, 11);  // in range: taken
    PutLE(chunk, L::kBendRange, 13);
    PutFloat(chunk, L::kMasterVolume, 1.5f);
    chunk[L::kCurrentBank] = 21;
    chunk[L::kCurrentPerformance] = 50;
    chunk[L::kCurrentPart] = 8;
    chunk[L::kCurrentOsc] = 0xFF;  // -1
    chunk[L::kJoystickYDestination] = 200;
    chunk[L::kJoystickXPosition] = 0x80;
    // Read before the restore, since the tone generator's bend range is what must not move.
    const int bendBefore = target_->toneGenerator().globalBendRange;
    ASSERT_TRUE(target_->SetProgramChunk(chunk.data(), int(chunk.size())));
    EXPECT_EQ(target_->GetTranspose(), 4);
    EXPECT_EQ(target_->GetControllerAssign(0), 7);
    EXPECT_EQ(target_->GetControllerAssign(1), 11);
    EXPECT_EQ(target_->toneGenerator().globalBendRange, bendBefore);
    EXPECT_FLOAT_EQ(target_->GetMasterVolume(), 0.5f);
    // The saved copy keeps what the chunk stored.
    EXPECT_EQ(target_->settings().transpose, 25);
    EXPECT_EQ(target_->settings().controllerAssign[0], 96);
    EXPECT_EQ(target_->settings().globalBendRange, 13);
    EXPECT_FLOAT_EQ(target_->settings().masterVolume, 1.5f);
    // The selection is the exception: bank 21, performance 50, part 8 and oscillator -1 are not
    // kept, and settings() still holds 2, 9, 3 and 1.
    EXPECT_EQ(target_->settings().currentBank, 2);
    EXPECT_EQ(target_->settings().currentPerformance, 9);
    EXPECT_EQ(target_->settings().currentPart, 3);
    EXPECT_EQ(target_->settings().currentOsc, 1);
    EXPECT_EQ(target_->GetJoystickYDestination(), 3);
}

// The stored 0x13 keeps only its low four bits, which gives 3.
TEST_F(StateChunkTest, ChannelByteIsMaskedToFourBits) {
    std::vector<uint8_t> chunk = BaseChunk();
    PutLE(chunk, L::kMidiChannel, 0x13);
    ASSERT_TRUE(target_->SetProgramChunk(chunk.data(), int(chunk.size())));
    EXPECT_EQ(target_->GetGlobalMidiChannel(), 3);
}

// Maps voice counts to codes: 32 gives 0, each doubling adds one and each halving subtracts one.
// 24, which is not in that series, also gives 0.
TEST(StateChunkCodes, PolyphonyCodes) {
    const int table[][2] = {{8, -2}, {16, -1}, {32, 0}, {24, 0}, {64, 1}, {128, 2}, {256, 3}};
    for (const auto& row : table) EXPECT_EQ(CVxHost::PolyphonyCode(row[0]), row[1]) << row[0];
}

// A null pointer gets 0, and the real chunk has kBankChunkSize bytes with 28 zero bytes from
// 11688560. Restoring source_'s banks into target_ keeps target_'s channel 12 and omni 1 and sets
// the restored flag. It copies the name of performance 4 and program 34 for user banks 18 to 20.
TEST_F(StateChunkTest, BankChunkRoundTripKeepsChannelAndOmni) {
    EXPECT_EQ(source_->GetBankChunk(nullptr), 0);
    void* data = nullptr;
    const int n = source_->GetBankChunk(&data);
    ASSERT_EQ(size_t(n), L::kBankChunkSize);
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 11688560; i < 11688588; ++i) ASSERT_EQ(p[i], 0) << i;
    std::vector<uint8_t> chunk(p, p + n);

    target_->SetGlobalMidiChannel(12);
    target_->SetOmniMode(1);
    EXPECT_EQ(target_->bankChunkRestoredFlag(), 0);
    ASSERT_TRUE(target_->SetBankChunk(chunk.data(), int(chunk.size())));
    EXPECT_EQ(target_->bankChunkRestoredFlag(), 1);
    EXPECT_EQ(target_->GetGlobalMidiChannel(), 12);
    EXPECT_EQ(target_->GetOmniMode(), 1);
    for (int bank = 18; bank <= 20; ++bank) {
        EXPECT_EQ(target_->PerformanceName(bank, 4), source_->PerformanceName(bank, 4));
        EXPECT_EQ(std::memcmp(target_->BankProgram(bank, 34).data(), source_->BankProgram(bank, 34).data(),
                              vx::ProgramData::kSize),
                  0);
    }
    // Writing the bank chunk again from target_ must give the same bytes.
    void* again = nullptr;
    ASSERT_EQ(target_->GetBankChunk(&again), n);
    EXPECT_EQ(std::memcmp(again, chunk.data(), size_t(n)), 0);
    // Both hosts' bank buffers are released after their last reads.
    target_->FreeBankChunkBuffer();
    source_->FreeBankChunkBuffer();

    // takeBankChunkRestoredFlag answers the 1 set by the restore, and after the refused chunk
    // below the flag reads 0.
    EXPECT_EQ(target_->takeBankChunkRestoredFlag(), 1);
    chunk[4] = 0x01;  // announces 16 MiB more than it holds
    EXPECT_FALSE(target_->SetBankChunk(chunk.data(), int(chunk.size())));
    EXPECT_EQ(target_->bankChunkRestoredFlag(), 0);  // a refused chunk restores nothing
    // Byte 4 is put back, so that only the broken magic refuses the next chunk.
    chunk[4] = 0x00;
    chunk[0] = 'W';
    EXPECT_FALSE(target_->SetBankChunk(chunk.data(), int(chunk.size())));
}

// The chunk has kOldSettingsOnlySize bytes: the magic, then 640 bytes of settings copied from the
// current chunk starting at the master volume. Transpose is patched to 6 at its offset relative to
// the master volume. The restore takes the transpose, moves the selection from 5, 5 to bank 0,
// performance 0, and leaves bank 18 program 0 alone.
TEST_F(StateChunkTest, OlderSettingsOnlyLayoutSelectsFirstPerformance) {
    std::vector<uint8_t> old(L::kOldSettingsOnlySize, 0);
    std::memcpy(old.data(), "VXAL", 4);
    const std::vector<uint8_t> base = BaseChunk();
    std::memcpy(old.data() + L::kOldSettingsOnlySettings, base.data() + L::kMasterVolume, 640);
    PutLE(old, L::kOldSettingsOnlySettings + (L::kTranspose - L::kMasterVolume), 6);
    ASSERT_TRUE(target_->SelectPerformance(5, 5));
    std::vector<uint8_t> programBefore(target_->BankProgram(18, 0).data(),
                                       target_->BankProgram(18, 0).data() + vx::ProgramData::kSize);
    ASSERT_TRUE(target_->SetBankChunk(old.data(), int(old.size())));
    EXPECT_EQ(target_->GetTranspose(), 6);
    EXPECT_EQ(target_->settings().currentBank, 0);
    EXPECT_EQ(target_->settings().currentPerformance, 0);
    EXPECT_EQ(std::memcmp(target_->BankProgram(18, 0).data(), programBefore.data(), programBefore.size()), 0);

    // A chunk one byte longer than the layout's size, with only the magic set, is refused.
    std::vector<uint8_t> odd(L::kOldSettingsOnlySize + 1, 0);
    std::memcpy(odd.data(), "VXAL", 4);
    EXPECT_FALSE(target_->SetBankChunk(odd.data(), int(odd.size())));
}

// Compact program 37 is filled with 0x40 + i % 50 so that its bytes stand out. After the restore,
// the first 90 bytes of bank 19 program 2 come from it. The first 84 bytes of each oscillator come
// from 90 + 84 n in the compact record.
TEST_F(StateChunkTest, OlderCompactProgramsLayoutReplacesProgramHeadsAndOscBlocks) {
    std::vector<uint8_t> old(L::kOldCompactProgramsSize, 0);
    std::memcpy(old.data(), "VXAL", 4);
    const std::vector<uint8_t> base = BaseChunk();
    std::memcpy(old.data() + L::kOldCompactProgramsSettings, base.data() + L::kMasterVolume, 640);
    // Bank 19 program 2: compact program number 35 + 2.
    uint8_t* compact = old.data() + L::kOldCompactPrograms + vx::CompactProgram::kSize * 37;
    for (size_t i = 0; i < vx::CompactProgram::kSize; ++i) compact[i] = uint8_t(0x40 + i % 50);
    vx::ProgramData program = target_->BankProgram(19, 2);
    const std::vector<uint8_t> before(program.data(), program.data() + vx::ProgramData::kSize);
    ASSERT_TRUE(target_->SetBankChunk(old.data(), int(old.size())));
    program = target_->BankProgram(19, 2);
    EXPECT_EQ(std::memcmp(program.data(), compact, 90), 0);
    for (int n = 0; n < 4; ++n) {
        const uint8_t* osc = program.osc(n).data();
        EXPECT_EQ(std::memcmp(osc, compact + 90 + 84 * n, 84), 0) << n;
        // This is the offset of oscillator n inside the program, used to find the same bytes in
        // the copy taken before.
        const size_t at = size_t(osc - program.data());
        // The rest of each oscillator record (its wave sequence among it) stays as it was.
        EXPECT_EQ(std::memcmp(osc + 84, before.data() + at + 84, vx::OscData::kSize - 84), 0) << n;
    }
}

// A program in the compact form of the older chunks: bytes 0..89 and each oscillator's first 84 bytes.
void PackCompactProgram(vx::ConstProgramData in, uint8_t* out) {
    // out needs 90 + 4 * 84 = 426 bytes, with oscillator n at 90 + 84 n.
    std::memcpy(out, in.data(), 90);
    for (int n = 0; n < 4; ++n) std::memcpy(out + 90 + 84 * size_t(n), in.osc(n).data(), 84);
}

// The oldest bank chunk, built from factory compact records: bank 18 from table 3, 19 from 4, 20 from 5,
// each with the ZAR wave sequences renamed per bank. Marked entries:
//  - bank 19 program 4: oscillator A on stored wave bank 2 (user bank 20), sequence 6;
//  - bank 18 performance 3: named "Chunk Perf 3", part 0 on stored bank 1 (user bank 19) program 4,
//    part 1 unused (program byte bit 7).
std::vector<uint8_t> OldCompactBanksChunk() {
    // Each of the three user banks takes 50 compact performances and 35 compact programs from
    // factory tables 3, 4 and 5, plus its own copy of the ZAR wave sequence bank.
    std::vector<uint8_t> chunk(L::kOldCompactBanksSize, 0);
    std::memcpy(chunk.data(), "VXAL", 4);
    for (int b = 0; b < 3; ++b) {
        std::memcpy(
            chunk.data() + L::kOldCompactPerformances + vx::CompactPerformance::kSize * 50 * size_t(b),
            vx::FactoryPerformanceTable(3 + b), vx::CompactPerformance::kSize * 50);
        std::memcpy(chunk.data() + L::kOldCompactPrograms + vx::CompactProgram::kSize * 35 * size_t(b),
                    vx::FactoryProgramTable(3 + b), vx::CompactProgram::kSize * 35);
        uint8_t* seqs = chunk.data() + L::kOldWaveSeqBanks + vx::ConvertedWaveSeqBank::kSize * size_t(b);
        std::memcpy(seqs, vx::FactoryZarWaveSeqTable(), vx::ConvertedWaveSeqBank::kSize);
        vx::ConvertedWaveSeqBank bank(seqs);
        // The first name byte of all 32 sequences becomes 'A', 'B' or 'C', so a test can tell
        // which bank a sequence came from.
        for (int i = 0; i < 32; ++i) bank.nameBytes(i)[0] = uint8_t('A' + b);
    }
    std::vector<uint8_t> full(vx::ProgramData::kSize, 0);
    vx::ProgramData program(full.data());
    // Compact record 35 + 4 is bank 19 program 4. It is expanded into a full program, repointed to
    // stored wave bank 2 and sequence 6, and packed back in place.
    uint8_t* compact = chunk.data() + L::kOldCompactPrograms + vx::CompactProgram::kSize * (35 + 4);
    vx::ExpandCompactProgram(vx::ConstCompactProgram(compact), program);
    EXPECT_TRUE(vx::SetOscWaveBankCode(program, 0, 2));
    program.osc(0).setWaveIndex(6);
    PackCompactProgram(program, compact);

    uint8_t* perf = chunk.data() + L::kOldCompactPerformances + vx::CompactPerformance::kSize * 3;
    // All 16 name bytes are cleared before the 12-character name is written.
    std::memset(perf, 0, 16);
    std::memcpy(perf, "Chunk Perf 3", 12);
    vx::CompactPerformance cp(perf);
    EXPECT_TRUE(vx::SetPartBankCode(cp.part(0), 1));
    cp.part(0).data()[vx::PartData::kProgram] = 4;
    // Bit 7 of the program byte marks part 1 unused; 5 is the program number beside it.
    cp.part(1).data()[vx::PartData::kProgram] = 0x80 | 5;
    return chunk;
}

TEST(StateChunkOlderLayouts, FullCompactBanksRebuildUserBanksOnly) {
    HostRig rig;
    CVxHost& host = rig.host();
    ASSERT_TRUE(host.SetTranspose(3));
    ASSERT_TRUE(host.SelectPerformance(4, 2));
    host.SetJoystickValue(1, 10);
    host.SetJoystickXDestination(6);
    const std::vector<uint8_t> editBefore(host.editPerformance().data(),
                                          host.editPerformance().data() + vx::PerformanceData::kSize);
    const std::vector<uint8_t> chunk = OldCompactBanksChunk();
    // Cleared so the log holds only what the restore reports.
    rig.editor.clear();
    ASSERT_TRUE(host.SetBankChunk(chunk.data(), int(chunk.size())));

    // Settings and the edit performance stay; the joystick is centred on its first two destinations.
    EXPECT_EQ(host.GetTranspose(), 3);
    EXPECT_EQ(host.settings().currentBank, 4);
    EXPECT_EQ(host.settings().currentPerformance, 2);
    EXPECT_EQ(std::memcmp(host.editPerformance().data(), editBefore.data(), editBefore.size()), 0);
    // Both joystick axes sit at 64, and the destinations fall back to 1 and 2.
    EXPECT_EQ(host.GetJoystickPosition(1), 64);
    EXPECT_EQ(host.GetJoystickPosition(0), 64);
    EXPECT_EQ(host.GetJoystickXDestination(), 1);
    EXPECT_EQ(host.GetJoystickYDestination(), 2);
    // The log holds two joystick destination changes, then a performance change carrying the kept
    // selection 4, 2.
    EXPECT_EQ(Kinds(rig.editor.log), (std::vector<int>{JoystickDestinationDidChange,
                                                       JoystickDestinationDidChange, PerformanceDidChange}));
    EXPECT_EQ(rig.editor.log.back().args, (std::vector<int>{4, 2}));

    // Wave sequences: 32 per bank, from each bank's own converted bank.
    for (int b = 0; b < 3; ++b) {
        ASSERT_EQ(host.BankWaveSeqCount(18 + b), 32) << b;
        EXPECT_EQ(host.BankWaveSeq(18 + b, 9).name()[0], char('A' + b)) << b;
    }
    // Programs: expanded; stored wave bank 2 now names user bank 20, whose sequence 6 is copied in.
    vx::ProgramData marked = host.BankProgram(19, 4);
    // Stored wave bank 2 reads back as user bank 20, and oscillator 0's wave sequence equals
    // sequence 6 of that bank.
    EXPECT_EQ(CVxHost::GetOscWaveBank(marked, 0), 20);
    EXPECT_EQ(
        std::memcmp(marked.osc(0).waveSeq().data(), host.BankWaveSeq(20, 6).data(), vx::WaveSeqData::kSize),
        0);
    // Unmarked programs keep their factory bytes: the first 90 bytes of bank 18 program 7 are
    // checked against entry 7 of table 3.
    const uint8_t* factory = vx::FactoryProgramTable(3) + vx::CompactProgram::kSize * 7;
    EXPECT_EQ(std::memcmp(host.BankProgram(18, 7).data(), factory, 90), 0);

    // Performances: named, part 0 embeds user bank 19's program 4, part 1 is inactive.
    EXPECT_EQ(host.PerformanceName(18, 3), "Chunk Perf 3");
    std::vector<uint8_t> perf(vx::PerformanceData::kSize);
    ASSERT_TRUE(host.ExpandStoredPerformance(18, 3, perf.data()));
    vx::PerformanceData p(perf.data());
    EXPECT_EQ(std::memcmp(p.program(0).data(), marked.data(), vx::ProgramData::kSize), 0);
    // The part's active byte is 0, following from bit 7 set on its program byte.
    EXPECT_EQ(p.part(1).data()[L::kPartActiveByte], 0);
    // Unmarked performances keep their factory names, checked on the last one of bank 20.
    EXPECT_EQ(host.PerformanceName(20, 49),
              vx::ConstCompactPerformance(vx::FactoryPerformanceTable(5) + vx::CompactPerformance::kSize * 49)
                  .name());
}

// Through a rig, the settings-only layout moves the selection from 5, 5 to bank 0, performance 0
// and records bank 0 in the edit-source cache. The log starts with the master volume and ends with
// the performance change for 0, 0.
TEST(StateChunkOlderLayouts, SettingsOnlyLayoutLoadsFirstPerformanceAndReports) {
    HostRig rig;
    CVxHost& host = rig.host();
    ASSERT_TRUE(host.SelectPerformance(5, 5));
    std::vector<uint8_t> old(L::kOldSettingsOnlySize, 0);
    std::memcpy(old.data(), "VXAL", 4);
    void* data = nullptr;
    ASSERT_EQ(size_t(host.GetProgramChunk(&data)), L::kProgramChunkSize);
    std::memcpy(old.data() + L::kOldSettingsOnlySettings, static_cast<uint8_t*>(data) + L::kMasterVolume,
                640);
    rig.editor.clear();
    ASSERT_TRUE(host.SetBankChunk(old.data(), int(old.size())));
    // The edit performance is the one selected: selecting it again gives the same bytes.
    const std::vector<uint8_t> edit(host.editPerformance().data(),
                                    host.editPerformance().data() + vx::PerformanceData::kSize);
    EXPECT_EQ(host.editSources().entries[vx::EditSourceCache::kPerformanceBank], 0);
    const std::vector<int> kinds = Kinds(rig.editor.log);
    EXPECT_EQ(kinds.front(), MasterVolumeDidChange);
    EXPECT_EQ(kinds.back(), PerformanceDidChange);
    EXPECT_EQ(rig.editor.log.back().args, (std::vector<int>{0, 0}));
    // Selecting 0, 0 again must give the same edit performance, so the restore built it the way a
    // selection does.
    ASSERT_TRUE(host.SelectPerformance(0, 0));
    EXPECT_EQ(std::memcmp(host.editPerformance().data(), edit.data(), edit.size()), 0);
}

// Transpose 25 is skipped without silencing the engine; an accepted transpose silences it (controllers
// reset), which is what makes the skipped case observable.
TEST_F(StateChunkTest, SkippedTransposeSendsNoAllSoundOff) {
    struct Case {
        int transpose;
        int modWheelAfter;
    };
    // Transpose 25 comes first, then 5. Each round first raises the mod wheel to 90, so only an
    // accepted transpose brings it back to 0.
    for (const Case c : {Case{25, 90}, Case{5, 0}}) {
        CVxToneGenerator& tg = target_->toneGenerator();
        // A control change on the global channel, controller 1 with value 90, dispatched at once
        // below.
        tg.PostMidiEvent(0xB0 | target_->GetGlobalMidiChannel(), 1, 90, 0, true);
        tg.DispatchMidiEvents(0);
        ASSERT_EQ(tg.controllers().modWheel, 90);
        std::vector<uint8_t> chunk = BaseChunk();
        PutLE(chunk, L::kTranspose, uint32_t(c.transpose));
        ASSERT_TRUE(target_->SetProgramChunk(chunk.data(), int(chunk.size())));
        EXPECT_EQ(tg.controllers().modWheel, c.modWheelAfter) << c.transpose;
    }
}

// Through a rig, restoring an unchanged chunk reports the master volume, two joystick destinations
// and then performance 7, 11, in that order.
TEST(StateChunkNotifications, ProgramChunkReportsVolumeJoystickAndPerformance) {
    HostRig rig;
    CVxHost& host = rig.host();
    ASSERT_TRUE(host.SelectPerformance(7, 11));
    void* data = nullptr;
    ASSERT_EQ(size_t(host.GetProgramChunk(&data)), L::kProgramChunkSize);
    std::vector<uint8_t> chunk(static_cast<uint8_t*>(data),
                               static_cast<uint8_t*>(data) + L::kProgramChunkSize);
    rig.editor.clear();
    ASSERT_TRUE(host.SetProgramChunk(chunk.data(), int(chunk.size())));
    EXPECT_EQ(Kinds(rig.editor.log), (std::vector<int>{MasterVolumeDidChange, JoystickDestinationDidChange,
                                                       JoystickDestinationDidChange, PerformanceDidChange}));
    EXPECT_EQ(rig.editor.log.back().args, (std::vector<int>{7, 11}));
    // A volume outside 0..1 is neither applied nor reported.
    PutFloat(chunk, L::kMasterVolume, 1.01f);
    rig.editor.clear();
    ASSERT_TRUE(host.SetProgramChunk(chunk.data(), int(chunk.size())));
    // With volume 1.01 the list starts at the joystick instead.
    EXPECT_EQ(Kinds(rig.editor.log).front(), JoystickDestinationDidChange);
}

TEST_F(StateChunkTest, EffectSetupWordsOutOfRangeKeepTheirValue) {
    std::vector<uint8_t> chunk = BaseChunk();
    // Effect setup words take four bytes apiece from kEffectSetup, most significant byte first, so
    // -16 is stored as FF FF FF F0.
    auto putBE = [&](int word, int32_t v) {
        for (int i = 0; i < 4; ++i)
            chunk[L::kEffectSetup + 4 * size_t(word) + size_t(i)] = uint8_t(uint32_t(v) >> (24 - 8 * i));
    };
    const int typeBefore = target_->GetEffectSetupParam(1);
    putBE(1, 99);   // FX1 type beyond the last stored type
    putBE(3, 5);    // mix C in range
    putBE(7, -16);  // mod amount below -15
    // Read before the restore; putBE has only changed the copy.
    const int amountBefore = target_->GetEffectSetupParam(7);
    ASSERT_TRUE(target_->SetProgramChunk(chunk.data(), int(chunk.size())));
    EXPECT_EQ(target_->GetEffectSetupParam(1), typeBefore);
    EXPECT_EQ(target_->GetEffectSetupParam(3), 5);
    EXPECT_EQ(target_->GetEffectSetupParam(7), amountBefore);
}

// Random bytes over the whole body of an accepted chunk: every restore ends, the host writes a valid chunk
// again, and the selection stays within its ranges (the sanitizers catch any unbounded index).
TEST_F(StateChunkTest, RandomBodiesRestoreWithinBounds) {
    // The fixed seed replays the same bodies on every run. Even rounds replace every byte after
    // the header, and odd rounds replace about one byte in 16. Because || stops early, even rounds
    // draw once per byte, while odd rounds draw twice for each chosen byte.
    std::mt19937 random(1234);
    const std::vector<uint8_t> base = BaseChunk();
    for (int round = 0; round < 12; ++round) {
        std::vector<uint8_t> chunk = base;
        // The header is left intact, so the chunk stays acceptable and only the body varies.
        for (size_t i = L::kHeaderSize; i < chunk.size(); ++i)
            if (round % 2 == 0 || random() % 16 == 0) chunk[i] = uint8_t(random());
        ASSERT_TRUE(target_->SetProgramChunk(chunk.data(), int(chunk.size()))) << round;
        const vx::HostSettings& s = target_->settings();
        EXPECT_TRUE(s.currentBank >= 0 && s.currentBank < CVxHost::kBankCount) << round;
        EXPECT_TRUE(s.currentPerformance >= 0 && s.currentPerformance < 50) << round;
        EXPECT_TRUE(s.currentPart >= 0 && s.currentPart < 8) << round;
        EXPECT_TRUE(s.currentOsc >= 0 && s.currentOsc < 4) << round;
        EXPECT_EQ(ProgramChunkOf(*target_).size(), L::kProgramChunkSize);
    }
    // The untouched chunk is restored last, because target_ is shared with later tests.
    ASSERT_TRUE(target_->SetProgramChunk(base.data(), int(base.size())));
}

// The provider's calls reach target_. The aux outputs byte set in a program chunk reads back
// through the provider, and a program chunk offered as a bank chunk is refused.
TEST_F(StateChunkTest, ProviderForwardsToTheHost) {
    HostStateChunkProvider provider(*target_);
    void* data = nullptr;
    ASSERT_EQ(size_t(provider.GetProgramChunk(&data)), L::kProgramChunkSize);
    std::vector<uint8_t> chunk(static_cast<uint8_t*>(data),
                               static_cast<uint8_t*>(data) + L::kProgramChunkSize);
    chunk[L::kAuxOutputs] = 1;
    EXPECT_TRUE(provider.SetProgramChunk(chunk.data(), int(chunk.size())));
    EXPECT_EQ(provider.AuxOutputs(), 1);
    provider.SetAuxOutputs(0);
    EXPECT_EQ(provider.AuxOutputs(), 0);
    EXPECT_FALSE(provider.SetBankChunk(chunk.data(), int(chunk.size())));
}

}  // namespace
