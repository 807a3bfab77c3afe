// Bank and program files: layout, round trip through the chunk provider, refusals, atomic saves, the
// factory bank path, the backup file, and a seeded mutation loop over the readers.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "FakeChunkProvider.h"
#include "SharedCoreSuite.h"
#include "engine/shell/CVXCore.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using vx::test::ReadAll;
using vx::test::WriteAll;

uint32_t BE32(const std::vector<uint8_t>& v, size_t at) {
    return uint32_t(v[at]) << 24 | uint32_t(v[at + 1]) << 16 | uint32_t(v[at + 2]) << 8 | v[at + 3];
}

class FxFiles : public SharedCoreSuite {
  protected:
    void SetUp() override {
        dir = fs::path(VX_TEST_OUT_DIR) /
              ("fx_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        core().setChunkProvider(&provider);
        core().setCurrentFilePath("", false);
    }
    void TearDown() override {
        core().setChunkProvider(nullptr);
        fs::remove_all(dir);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    FakeChunkProvider provider{3};
    fs::path dir;
};

TEST_F(FxFiles, BankFileRoundTrip) {
    const std::string path = Path("session.vmx");
    ASSERT_TRUE(core().saveFxFile(path.c_str(), false, false));
    EXPECT_EQ(core().GetCurrentFilePath(), "");
    EXPECT_EQ(provider.frees, 1);
    const std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 160u + 11688588u);
    EXPECT_EQ(std::memcmp(bytes.data(), "CcnK", 4), 0);
    EXPECT_EQ(BE32(bytes, 4), 0u);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "FBCh", 4), 0);
    EXPECT_EQ(BE32(bytes, 12), 1u);
    EXPECT_EQ(std::memcmp(bytes.data() + 16, "TZRX", 4), 0);
    EXPECT_EQ(BE32(bytes, 20), 1u);
    EXPECT_EQ(BE32(bytes, 24), 0u);
    for (size_t i = 28; i < 156; ++i) ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(BE32(bytes, 156), 11688588u);
    EXPECT_EQ(std::memcmp(bytes.data() + 160, provider.state.data(), provider.state.size()), 0);

    // A different state is replaced by the file's.
    const std::vector<uint8_t> saved = provider.state;
    FakeChunkProvider::Fill(provider.state, 99);
    ASSERT_TRUE(core().loadFxFile(path.c_str(), false));
    EXPECT_EQ(provider.state, saved);
    EXPECT_EQ(core().GetCurrentFilePath(), path);
    char name[2048] = {};
    core().getCurrentFileName(name, 2048, false);
    EXPECT_EQ(std::string(name), path);
}

TEST_F(FxFiles, ProgramFileIsAHeaderOnly) {
    const std::string path = Path("one.fxp");
    ASSERT_TRUE(core().saveFxFile(path.c_str(), true, true));
    EXPECT_EQ(core().GetCurrentFilePath(), "");  // programs are not remembered
    const std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "FPCh", 4), 0);
    char name[16] = {};
    core().getProgramName(name, 16);
    EXPECT_EQ(std::memcmp(bytes.data() + 28, name, 15), 0);
    for (size_t i = 44; i < 56; ++i) EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(BE32(bytes, 56), 0u);
    const std::vector<uint8_t> before = provider.state;
    EXPECT_TRUE(core().loadFxFile(path.c_str(), true));
    EXPECT_EQ(provider.state, before);
    EXPECT_EQ(provider.sets, 0);
}

TEST_F(FxFiles, RefusedFilesChangeNothing) {
    const std::string path = Path("bank.fxb");
    ASSERT_TRUE(core().saveFxFile(path.c_str(), false, false));
    const std::vector<uint8_t> good = ReadAll(path);
    const std::vector<uint8_t> state = provider.state;

    struct Case {
        const char* what;
        size_t at;
        const char* bytes;
    };
    for (const Case& c : {Case{"id", 16, "TZRY"}, Case{"format", 8, "FPCh"}, Case{"magic", 0, "CcnX"}}) {
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + c.at, c.bytes, 4);
        WriteAll(Path("bad.fxb"), bad);
        EXPECT_FALSE(core().loadFxFile(Path("bad.fxb").c_str(), false)) << c.what;
    }
    // A program file handed to the bank reader.
    ASSERT_TRUE(core().saveFxFile(Path("p.fxp").c_str(), true, false));
    EXPECT_FALSE(core().loadFxFile(Path("p.fxp").c_str(), false));
    // Truncated chunk and truncated header.
    WriteAll(Path("short.fxb"), std::vector<uint8_t>(good.begin(), good.end() - 1));
    EXPECT_FALSE(core().loadFxFile(Path("short.fxb").c_str(), false));
    WriteAll(Path("head.fxb"), std::vector<uint8_t>(good.begin(), good.begin() + 100));
    EXPECT_FALSE(core().loadFxFile(Path("head.fxb").c_str(), false));
    EXPECT_FALSE(core().loadFxFile(Path("missing.fxb").c_str(), false));
    EXPECT_EQ(provider.sets, 0);
    EXPECT_EQ(provider.state, state);
    EXPECT_EQ(core().GetCurrentFilePath(), "");
}

// A forged chunk size is refused from the header alone (file length and limit), and through the stream
// reader it costs no more storage than the bytes that are really there.
TEST_F(FxFiles, ForgedChunkSizeRefused) {
    std::vector<uint8_t> forged(160 + 64, 0);
    std::memcpy(forged.data(), "CcnK", 4);
    std::memcpy(forged.data() + 8, "FBCh", 4);
    std::memcpy(forged.data() + 16, "TZRX", 4);
    for (uint32_t size : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x02000001u, 11688588u, 65u}) {
        forged[156] = uint8_t(size >> 24), forged[157] = uint8_t(size >> 16),
        forged[158] = uint8_t(size >> 8);
        forged[159] = uint8_t(size);
        WriteAll(Path("forged.fxb"), forged);
        EXPECT_FALSE(core().loadFxFile(Path("forged.fxb").c_str(), false)) << size;
        tavo::ivelmorantix::CPfwFile f;
        ASSERT_TRUE(f.Open(Path("forged.fxb").c_str(), tavo::ivelmorantix::CPfwFile::kModeBinaryRead));
        EXPECT_FALSE(core().readFxFile(&f, false, true)) << size;
    }
    EXPECT_EQ(provider.sets, 0);
}

TEST_F(FxFiles, FailedSaveLeavesTheOldFile) {
    const std::string path = Path("keep.fxb");
    WriteAll(path, {1, 2, 3});
    struct NoChunk : FakeChunkProvider {
        int GetBankChunk(void**) override { return 0; }
    } noChunk;
    core().setChunkProvider(&noChunk);  // no chunk to write
    EXPECT_FALSE(core().saveFxFile(path.c_str(), false, true));
    EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(core().GetCurrentFilePath(), "");
    EXPECT_FALSE(core().saveFxFile(Path("no/such/dir.fxb").c_str(), false, true));
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "keep.fxb");
}

TEST_F(FxFiles, FactoryBankPathAndLookup) {
    char text[1024] = {};
    core().getFactoryBankPath(text, 1024, 0);
    EXPECT_STREQ(text, "VELMORANTIX.fxb");
    std::strcpy(text, "/res");
    core().getFactoryBankPath(text, 1024, 0);
    EXPECT_STREQ(text, "/res/VELMORANTIX.fxb");
    std::strcpy(text, "/res/");
    core().getFactoryBankPath(text, 1024, 0);
    EXPECT_STREQ(text, "/res/VELMORANTIX.fxb");
    char small[8] = {};
    core().getFactoryBankPath(small, 8, 0);
    EXPECT_STREQ(small, "VELMORA");

    // Never the working directory: without a resource folder nothing loads.
    core().setResourceDirectory("");
    EXPECT_FALSE(core().loadFactoryBank());
    core().setResourceDirectory(dir.string());
    EXPECT_FALSE(core().loadFactoryBank());  // absent
    ASSERT_TRUE(core().saveFxFile(Path("VELMORANTIX.fxb").c_str(), false, false));
    FakeChunkProvider::Fill(provider.state, 42);
    EXPECT_TRUE(core().loadFactoryBank());
    EXPECT_EQ(core().GetCurrentFilePath(), "");
    EXPECT_EQ(provider.sets, 1);
    core().setResourceDirectory("");
}

TEST_F(FxFiles, BackupFile) {
    const std::string path = Path("backup.vmxall");
    ASSERT_TRUE(core().SaveBackupFile(path.c_str()));
    EXPECT_EQ(ReadAll(path).size(), 71208u);
    const std::vector<uint8_t> saved = provider.program;
    FakeChunkProvider::Fill(provider.program, 77);
    EXPECT_TRUE(core().LoadBackupFile(path.c_str()));
    EXPECT_EQ(provider.program, saved);
    for (size_t n : {71207u, 71209u}) {
        std::vector<uint8_t> b = saved;
        b.resize(n);
        WriteAll(Path("b.vmxall"), b);
        EXPECT_FALSE(core().LoadBackupFile(Path("b.vmxall").c_str())) << n;
    }
}

// What the session's writer saves as the backup: the provider's bytes, or nothing at all (never a
// buffer of the backup's size that the provider did not fill, and never what the vector held before).
TEST_F(FxFiles, BackupChunkCopyIsTheProvidersBytesOrNothing) {
    std::vector<uint8_t> copy{1, 2, 3};
    ASSERT_TRUE(core().CopyBackupChunk(copy));
    EXPECT_EQ(copy, provider.program);

    struct Answer : FakeChunkProvider {
        int size = kProgramSize;
        bool withData = true;
        int GetProgramChunk(void** data) override {
            FakeChunkProvider::GetProgramChunk(data);
            if (!withData) *data = nullptr;
            return size;
        }
    };
    const struct {
        const char* what;
        int size;
        bool withData;
    } refusals[] = {
        {"one byte short", FakeChunkProvider::kProgramSize - 1, true},
        {"one byte long", FakeChunkProvider::kProgramSize + 1, true},
        {"no bytes", FakeChunkProvider::kProgramSize, false},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        Answer answer;
        answer.size = r.size;
        answer.withData = r.withData;
        core().setChunkProvider(&answer);
        std::vector<uint8_t> refused{1, 2, 3};
        EXPECT_FALSE(core().CopyBackupChunk(refused));
        EXPECT_TRUE(refused.empty());
        core().setChunkProvider(&provider);
    }
}

TEST_F(FxFiles, SysExScanAndImport) {
    // Messages of 100 bytes, kinds 3 then 1, repeated past 256 KiB: only the first 262,144 bytes count.
    std::vector<uint8_t> dump;
    for (int i = 0; dump.size() < 300000; ++i) {
        std::vector<uint8_t> m(100, 0x11);
        m[0] = 0xF0, m[1] = uint8_t(i % 2 == 0 ? 3 : 1), m[99] = 0xF7;
        dump.insert(dump.end(), m.begin(), m.end());
    }
    WriteAll(Path("dump.syx"), dump);
    std::vector<int> kinds{9};
    ASSERT_TRUE(core().scanSysExFile(Path("dump.syx").c_str(), &kinds));
    EXPECT_EQ(provider.scannedBytes, 262144);
    ASSERT_EQ(kinds.size(), 1u + 2621u);  // not cleared first; 2,621 whole messages fit
    EXPECT_EQ(kinds[1], 3);
    EXPECT_EQ(kinds[2], 1);

    EXPECT_FALSE(core().importSysExFile(Path("dump.syx").c_str(), 3));  // several messages: kind 16
    EXPECT_TRUE(provider.imported.empty());
    ASSERT_TRUE(core().importSysExFile(Path("dump.syx").c_str(), -1));
    ASSERT_EQ(provider.imported.size(), 2621u);
    EXPECT_EQ(provider.imported.front(), 100100);  // sorted by kind: the kind-1 messages first
    EXPECT_EQ(provider.imported.back(), 300100);

    WriteAll(Path("junk.syx"), std::vector<uint8_t>(50, 0x42));
    EXPECT_FALSE(core().importSysExFile(Path("junk.syx").c_str(), -1));
    EXPECT_FALSE(core().importSysExFile(Path("none.syx").c_str(), -1));
    // User-bank files need the host's export; the stand-in has none.
    EXPECT_FALSE(core().exportUserBankFile(Path("u.bank").c_str(), 0));
    EXPECT_FALSE(core().importUserBankFile(Path("dump.syx").c_str(), 0));
}

// Seeded mutations of valid bank and program files: the readers never crash, never read out of bounds
// (the sanitizers watch), and accept only what the provider accepts.
TEST_F(FxFiles, MutationFuzzOfTheReaders) {
    // A small provider chunk keeps the loop quick: the real engine refuses it, the fake accepts any
    // "VXAL" chunk of its own length only.
    std::vector<uint8_t> bankFile(160, 0);
    std::memcpy(bankFile.data(), "CcnK", 4);
    std::memcpy(bankFile.data() + 8, "FBCh", 4);
    std::memcpy(bankFile.data() + 16, "TZRX", 4);
    bankFile[159] = 200;
    bankFile.resize(360, 0x5A);
    std::memcpy(bankFile.data() + 160, "VXAL", 4);
    std::vector<uint8_t> programFile(60, 0);
    std::memcpy(programFile.data(), "CcnK", 4);
    std::memcpy(programFile.data() + 8, "FPCh", 4);
    std::memcpy(programFile.data() + 16, "TZRX", 4);

    std::mt19937 rng(20261214);
    const std::vector<uint8_t> state = provider.state;
    int accepted = 0;
    for (int iter = 0; iter < 3000; ++iter) {
        const bool isProgram = (iter & 1) != 0;
        std::vector<uint8_t> f = isProgram ? programFile : bankFile;
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 4) {
                case 0:
                    f[rng() % f.size()] = uint8_t(rng());
                    break;
                case 1:
                    f.resize(rng() % (f.size() + 64));
                    break;
                case 2:
                    f.insert(f.begin() + long(rng() % (f.size() + 1)), uint8_t(rng()));
                    break;
                case 3:
                    if (f.size() >= 160) {  // forge the chunk size
                        const size_t at = isProgram ? 56 : 156;
                        for (int k = 0; k < 4; ++k) f[at + size_t(k)] = uint8_t(rng());
                    }
                    break;
            }
            if (f.empty()) f.push_back(0);
        }
        WriteAll(Path("fuzz.bin"), f);
        const bool viaPath = core().loadFxFile(Path("fuzz.bin").c_str(), isProgram);
        tavo::ivelmorantix::CPfwFile file;
        ASSERT_TRUE(file.Open(Path("fuzz.bin").c_str(), tavo::ivelmorantix::CPfwFile::kModeBinaryRead));
        const bool viaStream = core().readFxFile(&file, isProgram, true);
        if (viaPath) ++accepted;
        if (viaPath) {
            EXPECT_TRUE(viaStream) << iter;
        }
    }
    EXPECT_EQ(provider.state, state);  // no mutation produced a full-size bank chunk
    EXPECT_GT(accepted, 0);            // program files with unchanged key bytes still load
}

}  // namespace

namespace {

// The core's own provider: the engine host's real chunks.
class RealHostFiles : public SharedCoreSuite {
  protected:
    void SetUp() override {
        core().setChunkProvider(nullptr);
        dir = fs::path(VX_TEST_OUT_DIR) /
              ("real_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // Moves the engine away from the saved state: another performance, other master volume and joystick.
    static void Disturb() {
        core().setBank(5);
        core().setProgram(17, 0);
        core().setParameter(0, kCoreMasterVolume, 0, 0.25f);
        core().setParameter(0, kCoreJoystickX, 0, 0.0f);
    }
    fs::path dir;
};

TEST_F(RealHostFiles, TheHostIsTheDefaultProvider) {
    ASSERT_NE(core().chunkProvider(), nullptr);
    void* data = nullptr;
    EXPECT_EQ(core().chunkProvider()->GetProgramChunk(&data), 71208);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::memcmp(data, "VXAL", 4), 0);
    FakeChunkProvider fake;
    core().setChunkProvider(&fake);
    EXPECT_EQ(core().chunkProvider(), &fake);
    core().setChunkProvider(nullptr);  // back to the host
    EXPECT_NE(core().chunkProvider(), nullptr);
    EXPECT_NE(core().chunkProvider(), &fake);
}

// The edit state through the backup file: saved, disturbed, restored byte for byte.
TEST_F(RealHostFiles, ProgramChunkRoundTripThroughTheBackup) {
    core().setBank(2);
    core().setProgram(7, 0);
    core().setParameter(0, kCoreMasterVolume, 0, 0.75f);
    core().setParameter(0, kCoreJoystickX, 0, 0.5f);
    void* data = nullptr;
    ASSERT_EQ(core().chunkProvider()->GetProgramChunk(&data), 71208);
    const std::vector<uint8_t> before(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + 71208);
    ASSERT_TRUE(core().SaveBackupFile(Path("backup.vmxall").c_str()));
    EXPECT_EQ(ReadAll(Path("backup.vmxall")), before);

    Disturb();
    ASSERT_EQ(core().getBank(), 5);
    ASSERT_TRUE(core().LoadBackupFile(Path("backup.vmxall").c_str()));
    EXPECT_EQ(core().getBank(), 2);
    EXPECT_EQ(core().getProgram(), 7);
    EXPECT_FLOAT_EQ(core().getParameter(0, kCoreMasterVolume), 0.75f);
    ASSERT_EQ(core().chunkProvider()->GetProgramChunk(&data), 71208);
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + 71208), before);

    // A refused backup (wrong magic) leaves the engine where it is.
    std::vector<uint8_t> forged = before;
    forged[0] = 'X';
    WriteAll(Path("forged.vmxall"), forged);
    Disturb();
    EXPECT_FALSE(core().LoadBackupFile(Path("forged.vmxall").c_str()));
    EXPECT_EQ(core().getBank(), 5);
    EXPECT_EQ(core().getProgram(), 17);
}

// The whole state through a bank (session) file written and read by the core on the real engine.
TEST_F(RealHostFiles, BankFileRoundTrip) {
    core().setBank(3);
    core().setProgram(4, 0);
    const std::string path = Path("session.vmx");
    ASSERT_TRUE(core().saveFxFile(path.c_str(), false, true));
    const std::vector<uint8_t> file = ReadAll(path);
    ASSERT_EQ(file.size(), 160u + 11688588u);
    EXPECT_EQ(std::memcmp(file.data() + 160, "VXAL", 4), 0);

    Disturb();
    ASSERT_TRUE(core().loadFxFile(path.c_str(), false));
    EXPECT_EQ(core().GetCurrentFilePath(), path);
    EXPECT_EQ(core().getBank(), 3);
    EXPECT_EQ(core().getProgram(), 4);
    EXPECT_EQ(core().pendingBank(), 3);
    void* data = nullptr;
    ASSERT_EQ(core().getBankChunk(&data), 11688588);
    EXPECT_EQ(std::memcmp(data, file.data() + 160, 11688588), 0);
    core().chunkProvider()->FreeBankChunkBuffer();
}

}  // namespace
