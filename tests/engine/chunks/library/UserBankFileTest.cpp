// The user-bank library file and the one-bank export, with every file in a temporary home.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "engine/shell/HostStateChunkProvider.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using vx::test::ReadAll;
using vx::test::WriteAll;

// Byte length that SaveUserBankFile writes; LoadUserBankFile refuses a file one byte shorter and
// accepts one 4,096 bytes longer, as ShortOrMissingFilesChangeNothingAndAnyHeaderIsRead checks.
constexpr size_t kLibrarySize = 11617428;
// Byte length of a one-bank export: 16 header bytes, 50 compact performances of 181, 35 compact
// programs of 426, sequence areas up to offset 155,816 and four trailing bytes that hold the bank
// number. ExportUserBank returns this value even when it refuses and writes nothing.
constexpr size_t kExportSize = 155820;

// A digest of everything of banks 18-20 that the library carries: decoded performances, names, programs
// and wave sequences, one hash per record in order.
std::vector<size_t> UserBanks(CVxHost& host) {
    // Equal digests mean every record hashed alike in the same order; a different sequence count
    // in any bank changes the vector's length, so it also makes the digests differ.
    std::vector<size_t> out;
    // Hashes the bytes as a string_view of n characters, so zero bytes inside a record still
    // count.
    auto add = [&out](const void* p, size_t n) {
        out.push_back(std::hash<std::string_view>()(std::string_view(static_cast<const char*>(p), n)));
    };
    std::vector<uint8_t> perf(vx::PerformanceData::kSize);
    for (int bank = 18; bank <= 20; ++bank) {
        for (int i = 0; i < 50; ++i) {
            host.ExpandStoredPerformance(bank, i, perf.data());
            add(perf.data(), perf.size());
            // The name is hashed apart from the record, so a rename alone changes the digest.
            const std::string& name = host.PerformanceName(bank, i);
            add(name.data(), name.size());
        }
        for (int p = 0; p < 35; ++p) add(host.BankProgram(bank, p).data(), vx::ProgramData::kSize);
        // The count is read from the host for each bank rather than fixed.
        for (int s = 0; s < host.BankWaveSeqCount(bank); ++s)
            add(host.BankWaveSeq(bank, s).data(), vx::WaveSeqData::kSize);
    }
    return out;
}

// Both hosts are built once for the whole suite and shared by every test, so banks written in one
// test (such as the target's bank 18 performance 0) stay for later ones; files, by contrast, live
// in a home folder made fresh for each test.
class UserBankFileTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        source_ = new CVxHost(nullptr, 32, [] { return 3u; });
        target_ = new CVxHost(nullptr, 32, [] { return 3u; });
        // A user performance and program of the source's own, so the banks differ from a fresh host's.
        EXPECT_TRUE(source_->SelectPerformance(4, 9));
        EXPECT_TRUE(source_->WritePerformance(19, 7, "Library Test"));
        EXPECT_TRUE(source_->WriteProgram(20, 34, "Library Prog"));
    }
    static void TearDownTestSuite() {
        delete source_;
        delete target_;
    }
    void SetUp() override {
        // The pid and the test name keep concurrent processes and tests out of each other's
        // folders.
        home_ = fs::path(VX_TEST_OUT_DIR) / ("home-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything an earlier run left behind before the folders are made again.
        fs::remove_all(home_);
        fs::create_directories(home_ / "data");
        // HOME and the XDG folders point into the test home, so any path the host builds from them
        // stays inside it; the config folder is not created here.
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
        // The library sits alone in home_/data, which lets the tests count that folder's entries
        // to see that a save leaves no other file.
        library_ = home_ / "data" / "library.cards";
    }
    void TearDown() override { fs::remove_all(home_); }

    static CVxHost* source_;
    static CVxHost* target_;
    fs::path home_;
    fs::path library_;
};
CVxHost* UserBankFileTest::source_ = nullptr;
CVxHost* UserBankFileTest::target_ = nullptr;

TEST_F(UserBankFileTest, SavedFileHasHeaderBanksAndZeroTail) {
    ASSERT_TRUE(source_->SaveUserBankFile(library_.string()));
    const std::vector<uint8_t> bytes = ReadAll(library_);
    ASSERT_EQ(bytes.size(), kLibrarySize);
    const uint8_t header[16] = {'V', 'M', 'U', 'A', 0x00, 0xB1, 0x44, 0x94, 1, 6, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), header, 16), 0);
    // The last 32 bytes must be zero; ASSERT stops at the first nonzero byte and reports its
    // index.
    for (size_t i = kLibrarySize - 32; i < kLibrarySize; ++i) ASSERT_EQ(bytes[i], 0) << i;
    // Bank 20 program 34 at the bank chunk's program offset: 10,501,966 + 8,726 x (2 x 35 + 34).
    EXPECT_EQ(std::memcmp(bytes.data() + 10501966 + vx::ProgramData::kSize * 104,
                          source_->BankProgram(20, 34).data(), vx::ProgramData::kSize),
              0);
    // Only the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(library_.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(UserBankFileTest, SaveThenLoadGivesTheSameUserBanks) {
    ASSERT_TRUE(source_->SaveUserBankFile(library_.string()));
    // A selection different from the source's; the edit buffer is copied next so the test can show
    // the load does not touch it.
    ASSERT_TRUE(target_->SelectPerformance(2, 3));
    const std::vector<uint8_t> edit(target_->editPerformance().data(),
                                    target_->editPerformance().data() + vx::PerformanceData::kSize);
    // The banks must differ before the load, or the equality after it would prove nothing.
    ASSERT_NE(UserBanks(*target_), UserBanks(*source_));
    ASSERT_TRUE(target_->LoadUserBankFile(library_.string()));
    EXPECT_EQ(UserBanks(*target_), UserBanks(*source_));
    EXPECT_EQ(target_->PerformanceName(19, 7), "Library Test");
    // The edit buffer and the selection are left alone.
    EXPECT_EQ(target_->settings().currentBank, 2);
    EXPECT_EQ(target_->settings().currentPerformance, 3);
    EXPECT_EQ(std::memcmp(target_->editPerformance().data(), edit.data(), edit.size()), 0);
}

TEST_F(UserBankFileTest, ShortOrMissingFilesChangeNothingAndAnyHeaderIsRead) {
    ASSERT_TRUE(source_->SaveUserBankFile(library_.string()));
    std::vector<uint8_t> bytes = ReadAll(library_);
    // The 16 header bytes are replaced, yet the exact-length copy still loads, so the loader does
    // not check the header.
    std::memcpy(bytes.data(), "JUNKJUNKJUNKJUNK", 16);
    std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - 1);
    std::vector<uint8_t> longer = bytes;
    // 4,096 extra bytes of 0x5A past the library's end, which the load accepts.
    longer.resize(bytes.size() + 4096, 0x5A);
    WriteAll(home_ / "short.cards", shorter);
    WriteAll(home_ / "exact.cards", bytes);
    WriteAll(home_ / "long.cards", longer);
    WriteAll(home_ / "empty.cards", {});

    // The target starts from banks of its own, different from the source's.
    ASSERT_TRUE(target_->WritePerformance(18, 0, "Target Own"));
    // own.cards records the target's banks so each accepted case below can first return to them;
    // otherwise the second accepted load would start from the source's banks and pass whatever it
    // did.
    ASSERT_TRUE(target_->SaveUserBankFile((home_ / "own.cards").string()));
    const std::vector<size_t> own = UserBanks(*target_);
    ASSERT_NE(own, UserBanks(*source_));
    for (const char* refused : {"short.cards", "empty.cards", "missing.cards", ""}) {
        // The empty entry becomes an empty path, not home_ / "", which would name the home folder
        // itself.
        const std::string path = *refused ? (home_ / refused).string() : std::string();
        EXPECT_FALSE(target_->LoadUserBankFile(path)) << refused;
        // A refused load must leave every bank as it was, not partly loaded.
        EXPECT_EQ(UserBanks(*target_), own) << refused;
    }
    for (const char* accepted : {"exact.cards", "long.cards"}) {
        ASSERT_TRUE(target_->LoadUserBankFile((home_ / "own.cards").string()));
        EXPECT_TRUE(target_->LoadUserBankFile((home_ / accepted).string())) << accepted;
        EXPECT_EQ(UserBanks(*target_), UserBanks(*source_)) << accepted;
    }
}

// A save that cannot be completed reports failure and leaves the previous library whole.
TEST_F(UserBankFileTest, FailedSaveKeepsTheOldFile) {
    // The target's banks, not the source's, make the old file, so a save that got through would
    // change its bytes.
    ASSERT_TRUE(target_->SaveUserBankFile(library_.string()));
    const std::vector<uint8_t> old = ReadAll(library_);

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 1 << 20;  // writes past 1 MiB fail
    // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with it
    // ignored the write fails with EFBIG instead, and the save can report it.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved1 = source_->SaveUserBankFile(library_.string());
    // Limit and signal are restored before any check, so later writes are not cut at 1 MiB.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved1);
    // The old file is byte for byte the same and is still the folder's only entry, so the failed
    // save left no partial or extra file.
    EXPECT_EQ(ReadAll(library_), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(library_.parent_path()), fs::directory_iterator()), 1);

    // A missing parent folder is not created by the save.
    EXPECT_FALSE(source_->SaveUserBankFile((home_ / "no-such-folder" / "library.cards").string()));
    EXPECT_FALSE(fs::exists(home_ / "no-such-folder"));
    EXPECT_FALSE(source_->SaveUserBankFile(""));
}

TEST_F(UserBankFileTest, ExportRefusalsWriteNothing) {
    std::vector<uint8_t> out(kExportSize + 1, 0xAB);
    struct Case {
        int bank;
        void* out;
        int capacity;
    };
    // Banks 3 and -1 lie outside the user banks 0..2; these two, a null output and a capacity one
    // byte short must each be refused.
    const Case cases[] = {{3, out.data(), int(kExportSize)},
                          {-1, out.data(), int(kExportSize)},
                          {0, nullptr, int(kExportSize)},
                          {0, out.data(), int(kExportSize) - 1}};
    for (const Case& c : cases) {
        // On refusal too, the return value is the full export size.
        EXPECT_EQ(source_->ExportUserBank(c.bank, c.out, c.capacity), int(kExportSize))
            << c.bank << " " << c.capacity;
        // The whole buffer, including the spare byte, must still hold 0xAB.
        for (uint8_t b : out) ASSERT_EQ(b, 0xAB);
    }
}

TEST_F(UserBankFileTest, ExportHoldsTheBankInCompactForm) {
    std::vector<uint8_t> out(kExportSize + 1, 0xAB);
    // The capacity is one byte larger than needed; that spare byte must stay 0xAB.
    ASSERT_EQ(source_->ExportUserBank(1, out.data(), int(out.size())), int(kExportSize));
    EXPECT_EQ(out[kExportSize], 0xAB) << "nothing written past the export";
    const uint8_t header[16] = {'V', 'X', 'r', 'a', 0x00, 0x02, 0x60, 0xAC, 1, 6, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(out.data(), header, 16), 0);
    EXPECT_EQ(CVxHost::CheckUserBankExport(out.data()), int(kExportSize));
    // The last four bytes hold the bank number: 1 here, the bank passed to ExportUserBank, with
    // the other three zero.
    EXPECT_EQ(out[155816], 1);
    EXPECT_EQ(out[155817] | out[155818] | out[155819], 0);

    // Performance 7 of bank 19: head and each part's first 18 bytes.
    std::vector<uint8_t> perf(vx::PerformanceData::kSize);
    // User bank 1 of the export holds host bank 19, so bank 19's performance 7 is the one
    // compared.
    ASSERT_TRUE(source_->ExpandStoredPerformance(19, 7, perf.data()));
    // Compact performances start after the 16-byte header, 181 bytes each (37 head bytes plus 8
    // parts of 18): performance 7 starts at 16 + 1,267 = 1,283.
    const uint8_t* compact = out.data() + 16 + 181 * 7;
    EXPECT_EQ(std::memcmp(compact, perf.data(), 37), 0);
    vx::ConstPerformanceData p(perf.data());
    for (int k = 0; k < 8; ++k) EXPECT_EQ(std::memcmp(compact + 37 + 18 * k, p.part(k).data(), 18), 0) << k;
    // Program 5: bytes 0..89 and each oscillator's first 84 bytes.
    vx::ProgramData program = source_->BankProgram(19, 5);
    // Programs follow the 50 performances at 16 + 50 x 181 = 9,066, each 426 bytes (90 plus 4
    // oscillators of 84); program 5 starts at 11,196.
    const uint8_t* cp = out.data() + 9066 + 426 * 5;
    EXPECT_EQ(std::memcmp(cp, program.data(), 90), 0);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(std::memcmp(cp + 90 + 84 * n, program.osc(n).data(), 84), 0) << n;
    // Sequence 2: header, 128 slots then 128 zero slots, 7 name characters and a zero.
    vx::WaveSeqData seq = source_->BankWaveSeq(19, 2);
    // Sequences follow the 35 programs at 9,066 + 35 x 426 = 23,976: 16-byte headers from the
    // start, 4,096-byte slot areas from 512, and 8-byte names from 131,584 = 512 + 32 x 4,096,
    // ending at 155,816 where the bank number begins.
    const uint8_t* bank = out.data() + 23976;
    EXPECT_EQ(std::memcmp(bank + 16 * 2, seq.data(), 16), 0);
    const uint8_t* area = bank + 512 + 4096 * 2;
    EXPECT_EQ(std::memcmp(area, seq.slots(), 128 * 16), 0);
    // Only the first 128 slots are filled; the rest of each 4,096-byte area is zero.
    for (int i = 128 * 16; i < 4096; ++i) ASSERT_EQ(area[i], 0) << i;
    const uint8_t* name = bank + 131584 + 8 * 2;
    EXPECT_EQ(std::memcmp(name, seq.data() + vx::WaveSeqData::kName, 7), 0);
    EXPECT_EQ(name[7], 0);
}

TEST_F(UserBankFileTest, HeaderCheckAndImportAcceptNothingElse) {
    std::vector<uint8_t> out(kExportSize);
    ASSERT_EQ(source_->ExportUserBank(0, out.data(), int(out.size())), int(kExportSize));
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
    };
    const Case cases[] = {{"byte 15", 15, 1},       {"byte 12", 12, 1}, {"version 6 -> 7", 9, 7},
                          {"version 1 -> 2", 8, 2}, {"magic", 3, 'A'},  {"length", 7, 0xAD}};
    for (const Case& c : cases) {
        // Only the 16 header bytes are copied, so the check must decide from the header alone;
        // each case changes a single byte.
        std::vector<uint8_t> forged(out.begin(), out.begin() + 16);
        forged[c.at] = c.value;
        EXPECT_EQ(CVxHost::CheckUserBankExport(forged.data()), 0) << c.what;
    }
    // A null header is refused with 0 as well.
    EXPECT_EQ(CVxHost::CheckUserBankExport(nullptr), 0);
    EXPECT_EQ(CVxHost::GetUserBankHeaderSize(), 16);

    const std::vector<size_t> before = UserBanks(*source_);
    // Even a valid export is not taken by ImportUserBank: it returns 0 and the banks stay
    // unchanged.
    EXPECT_EQ(source_->ImportUserBank(2, out.data(), int(out.size())), 0);
    EXPECT_EQ(UserBanks(*source_), before);
}

// The core's user-bank file operations reach the host through its chunk provider.
TEST_F(UserBankFileTest, CoreWritesAndChecksExportFiles) {
    CVXCore core(32);
    // The provider wraps source_, so the core's exports and imports act on the source's banks.
    HostStateChunkProvider provider(*source_);
    core.setChunkProvider(&provider);
    const fs::path file = home_ / "bank.vxra";
    ASSERT_TRUE(core.exportUserBankFile(file.c_str(), 2));
    const std::vector<uint8_t> bytes = ReadAll(file);
    ASSERT_EQ(bytes.size(), kExportSize);
    // The trailing bank byte records bank 2, the one passed to exportUserBankFile.
    EXPECT_EQ(bytes[155816], 2);

    const std::vector<size_t> before = UserBanks(*source_);
    EXPECT_TRUE(core.importUserBankFile(file.c_str(), 0));  // read and checked; the import takes nothing
    EXPECT_EQ(UserBanks(*source_), before);
    std::vector<uint8_t> damaged = bytes;
    // Byte 15 set to 1 is one of the header changes that CheckUserBankExport refuses, so
    // readUserBank must fail on it.
    damaged[15] = 1;
    WriteAll(file, damaged);
    tavo::ivelmorantix::CPfwFile in;
    ASSERT_TRUE(in.Open(file.c_str(), tavo::ivelmorantix::CPfwFile::kModeBinaryRead));
    EXPECT_FALSE(core.readUserBank(&in, 0, true));
    // A bank outside the user banks is refused before anything is written: the old file stays.
    for (int bank : {3, -1}) {
        EXPECT_FALSE(core.exportUserBankFile(file.c_str(), bank)) << bank;
        EXPECT_EQ(ReadAll(file), damaged) << bank;
    }
}

}  // namespace
