// Session, bank and backup files keep what they store: a file loaded and saved again comes back byte for
// byte, the edit-source block among it in the chunk's little-endian order, and stored settings outside their
// ranges, which the engine does not take, are kept as they were stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "effects/EffectSetup.h"
#include "engine/host/StateChunkLayout.h"
#include "engine/records/ByteOrder.h"
#include "tests/engine/chunks/ChunkBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/engine/HostTestSupport.h"
#include "tests/support/engine/PlainPerformance.h"

namespace fs = std::filesystem;
namespace L = vx::statechunk;

namespace {

using vx::test::ReadAll;
using vx::test::WriteAll;

constexpr size_t kBankHeader = 160;
constexpr size_t kSessionBody = kBankHeader + L::kBankBodyShift;  // edit-state body inside a session file
constexpr int kRate = CVxToneGenerator::kEngineRate;

using vx::test::PutFloat;
using vx::test::PutLE;

// The 82 entries of the edit-source block, worked out from the edit performance and the selection: bank
// and index of the performance, then each part's bank, each part's program number (part byte 1,
// sign-extended), each oscillator's wave bank (0xFFFF when invalid) and wave index, part-major.
std::vector<int32_t> ExpectedEditSources(CVxHost& host) {
    std::vector<int32_t> e = {host.settings().currentBank, host.settings().currentPerformance};
    vx::ConstPerformanceData perf = std::as_const(host).editPerformance();
    for (int k = 0; k < 8; ++k) e.push_back(CVxHost::GetPartBank(perf.part(k)));
    for (int k = 0; k < 8; ++k) e.push_back(int8_t(perf.part(k).data()[1]));
    for (int k = 0; k < 8; ++k)
        for (int n = 0; n < 4; ++n) e.push_back(CVxHost::GetOscWaveBank(perf.program(k), n));
    for (int k = 0; k < 8; ++k)
        for (int n = 0; n < 4; ++n) e.push_back(CVxHost::GetOscWaveNumber(perf.program(k).osc(n)));
    return e;
}

// Writes the block at `at`, each entry little-endian, or big-endian as our earlier builds stored it.
void PutEditSources(std::vector<uint8_t>& file, size_t at, const std::vector<int32_t>& entries,
                    bool bigEndian = false) {
    for (size_t i = 0; i < entries.size(); ++i) {
        uint8_t* word = file.data() + at + 4 * i;
        if (bigEndian)
            vx::WriteBE32(word, uint32_t(entries[i]));
        else
            vx::WriteLE32(word, uint32_t(entries[i]));
    }
}

class StoredFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(VX_TEST_OUT_DIR) /
              ("stored_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Saves the session or the backup of the rig's core; the file's bytes.
    std::vector<uint8_t> Save(HostRig& rig, const std::string& name, bool backup = false) const {
        const bool saved = backup ? rig.core->SaveBackupFile(Path(name).c_str())
                                  : rig.core->saveFxFile(Path(name).c_str(), false, false);
        EXPECT_TRUE(saved) << name;
        return ReadAll(Path(name));
    }

    fs::path dir;
};

TEST_F(StoredFiles, KnownEditSourcesLoadAndSaveBackByteForByte) {
    HostRig writer;
    ASSERT_TRUE(writer.host().SelectPerformance(2, 7));
    ASSERT_TRUE(writer.host().SetCurrentPart(3));
    const std::vector<int32_t> sources = ExpectedEditSources(writer.host());
    ASSERT_EQ(sources.size(), 82u);
    EXPECT_EQ(sources[0], 2);
    EXPECT_EQ(sources[1], 7);
    EXPECT_TRUE(std::any_of(sources.begin() + 50, sources.end(), [](int32_t w) { return w > 0; }));

    // The files as the text of the format has them: the engine's own files carry exactly that block.
    std::vector<uint8_t> session = Save(writer, "written.vmx");
    std::vector<uint8_t> backup = Save(writer, "written.vmxall", true);
    ASSERT_EQ(session.size(), kBankHeader + L::kBankChunkSize);
    ASSERT_EQ(backup.size(), L::kProgramChunkSize);
    std::vector<uint8_t> knownSession = session, knownBackup = backup;
    PutEditSources(knownSession, kSessionBody + L::kEditSources, sources);
    PutEditSources(knownBackup, L::kEditSources, sources);
    EXPECT_TRUE(knownSession == session);
    EXPECT_TRUE(knownBackup == backup);

    HostRig reader;
    for (const char* name : {"known.vmx", "known.fxb"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(reader.host().SelectPerformance(0, 0));
        WriteAll(Path(name), knownSession);
        ASSERT_TRUE(reader.core->loadFxFile(Path(name).c_str(), false));
        const auto& entries = reader.host().editSources().entries;
        EXPECT_EQ(std::vector<int32_t>(entries.begin(), entries.end()), sources);
        EXPECT_TRUE(Save(reader, std::string("again-") + name) == knownSession);
    }
    ASSERT_TRUE(reader.host().SelectPerformance(0, 0));
    WriteAll(Path("known.vmxall"), knownBackup);
    ASSERT_TRUE(reader.core->LoadBackupFile(Path("known.vmxall").c_str()));
    EXPECT_TRUE(Save(reader, "again.vmxall", true) == knownBackup);

    // A session saved by our earlier builds holds the block big-endian. The restore derives every entry
    // again from the selection and the edit performance, so the file loads to the same state and saves
    // in the current order.
    std::vector<uint8_t> earlier = knownSession;
    PutEditSources(earlier, kSessionBody + L::kEditSources, sources, true);
    ASSERT_FALSE(earlier == knownSession);
    ASSERT_TRUE(reader.host().SelectPerformance(0, 0));
    WriteAll(Path("earlier.vmx"), earlier);
    ASSERT_TRUE(reader.core->loadFxFile(Path("earlier.vmx").c_str(), false));
    EXPECT_TRUE(Save(reader, "earlier-again.vmx") == knownSession);
}

TEST_F(StoredFiles, AnOscillatorRepointedAfterTheLoadSavesTheBlockARestoreDerives) {
    HostRig writer;
    ASSERT_TRUE(writer.host().SelectPerformance(2, 7));
    vx::ProgramData program = writer.host().editPerformance().program(0);
    const int wave = CVxHost::GetOscWaveNumber(program.osc(0));
    writer.host().SetOscWaveNumber(program, 0, wave == 20 ? 21 : 20);
    ASSERT_NE(CVxHost::GetOscWaveNumber(program.osc(0)), wave);

    // Both files store the sources of the edit performance as it stands, not as it was loaded, so that
    // each loads back to the same state and saves back byte for byte.
    HostRig reader;
    for (const bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "backup" : "session");
        const std::string name = backup ? "edited.vmxall" : "edited.vmx";
        const std::vector<uint8_t> saved = Save(writer, name, backup);
        const size_t block = backup ? L::kEditSources : kSessionBody + L::kEditSources;
        std::vector<uint8_t> known = saved;
        PutEditSources(known, block, ExpectedEditSources(writer.host()));
        EXPECT_TRUE(known == saved);
        ASSERT_TRUE(backup ? reader.core->LoadBackupFile(Path(name).c_str())
                           : reader.core->loadFxFile(Path(name).c_str(), false));
        EXPECT_TRUE(Save(reader, "again-" + name, backup) == saved);
    }
}

// What a note of the plain sine performance sounds like: its frequency, its frequency with the pitch bend
// at the top, and its level.
struct Heard {
    double hz = 0.0;
    double bentHz = 0.0;
    double rms = 0.0;
};

std::vector<float> RenderNote(CVxHost& host, int key, int samples) {
    const int channel = host.GetGlobalMidiChannel();
    host.ProcessMidiMessage(0x90 | channel, key, 100, 0, 0);
    std::vector<float> left;
    float channels[4][32];
    float* outputs[4] = {channels[0], channels[1], channels[2], channels[3]};
    for (int done = 0; done < samples; done += 32) {
        host.ProcessReplacing(nullptr, outputs, 32);
        left.insert(left.end(), channels[0], channels[0] + 32);
    }
    host.ProcessMidiMessage(0x80 | channel, key, 0, 0, 0);
    host.ProcessMidiMessage(0xB0 | channel, 120, 0, 0, 0);
    host.ProcessReplacing(nullptr, outputs, 32);
    return left;
}

Heard Listen(CVxHost& host) {
    constexpr int kSamples = kRate * 2 / 5;
    Heard heard;
    const std::vector<float> plain = RenderNote(host, 69, kSamples);
    heard.hz = MeasuredFrequency(plain, kRate / 10);
    heard.rms = MeasuredRms(plain, kRate / 10, kSamples);
    const int channel = host.GetGlobalMidiChannel();
    host.ProcessMidiMessage(0xE0 | channel, 0x7F, 0x7F, 0, 0);
    heard.bentHz = MeasuredFrequency(RenderNote(host, 69, kSamples), kRate / 10);
    host.ProcessMidiMessage(0xE0 | channel, 0x00, 0x40, 0, 0);
    return heard;
}

// The stored settings the test writes into a session's body.
struct StoredSettings {
    float volume;
    float tune;
    int transpose;
    int bend;
    int controller;  // into all four assignments
};

std::vector<uint8_t> WithSettings(std::vector<uint8_t> session, const StoredSettings& s) {
    PutFloat(session, kSessionBody + L::kMasterVolume, s.volume);
    PutFloat(session, kSessionBody + L::kMasterTune, s.tune);
    PutLE(session, kSessionBody + L::kTranspose, uint32_t(s.transpose));
    PutLE(session, kSessionBody + L::kBendRange, uint32_t(s.bend));
    for (int i = 0; i < 4; ++i)
        PutLE(session, kSessionBody + L::kControllerAssign + 4 * size_t(i), uint32_t(s.controller));
    return session;
}

TEST_F(StoredFiles, OutOfRangeSettingsSurviveALoadAndSaveWhileTheEngineKeepsItsOwn) {
    // A session whose edit performance plays a plain sine on part 0, bent by the global bend range, without
    // effects.
    HostRig writer;
    CVxHost& w = writer.host();
    std::memset(w.editPerformance().data(), 0, vx::PerformanceData::kSize);
    BuildPlainPerformance(w.editPerformance());
    w.editPerformance().program(0).osc(0).setBendRange(-1);  // the global bend range
    w.SetEffectSetupParam(EffectSetupParamId::Fx1Type, 0);
    w.SetEffectSetupParam(EffectSetupParamId::Fx2Type, 0);
    w.RefreshEditBuffer();
    const std::vector<uint8_t> plain = Save(writer, "plain.vmx");

    // The listener's engine: the plain sound, master volume 0.5, the other settings at their defaults.
    HostRig listener;
    CVxHost& h = listener.host();
    WriteAll(Path("plain.vmx"), plain);
    ASSERT_TRUE(listener.core->loadFxFile(Path("plain.vmx").c_str(), false));
    h.SetMasterVolume(0.5f);
    const Heard before = Listen(h);
    ASSERT_NEAR(before.hz, 440.0, 2.0);
    ASSERT_NEAR(before.bentHz / before.hz, std::pow(2.0, 2.0 / 12.0), 0.01);
    ASSERT_GT(before.rms, 1e-3);

    const float nan = std::nanf("");
    const StoredSettings outside[] = {
        {1.5f, 419.9f, 25, 13, 96},
        {-0.01f, 460.1f, -25, -1, -1},
        {nan, nan, 1000, 1 << 20, 0x7FFFFFFF},
    };
    for (const StoredSettings& s : outside) {
        SCOPED_TRACE(testing::Message()
                     << "volume " << s.volume << " tune " << s.tune << " transpose " << s.transpose
                     << " bend " << s.bend << " controller " << s.controller);
        const std::vector<uint8_t> stored = WithSettings(plain, s);
        WriteAll(Path("stored.vmx"), stored);
        ASSERT_TRUE(listener.core->loadFxFile(Path("stored.vmx").c_str(), false));

        const Heard after = Listen(h);
        EXPECT_NEAR(after.hz, before.hz, before.hz * 0.002);
        EXPECT_NEAR(after.bentHz, before.bentHz, before.bentHz * 0.002);
        EXPECT_NEAR(after.rms, before.rms, before.rms * 0.02);
        EXPECT_FLOAT_EQ(h.GetMasterVolume(), 0.5f);
        EXPECT_FLOAT_EQ(h.GetMasterTune(), 440.0f);
        EXPECT_EQ(h.GetTranspose(), 0);
        const int assigned[4] = {1, 2, 16, 17};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(h.GetControllerAssign(i), assigned[i]) << i;

        // Saved again, the file is the one that was loaded.
        EXPECT_TRUE(Save(listener, "saved.vmx") == stored);
    }

    // The same fields within range are taken, and heard: the measurements above would have told.
    const std::vector<uint8_t> inside = WithSettings(plain, {1.0f, 460.0f, 12, 7, 95});
    WriteAll(Path("inside.vmx"), inside);
    ASSERT_TRUE(listener.core->loadFxFile(Path("inside.vmx").c_str(), false));
    const Heard taken = Listen(h);
    EXPECT_NEAR(taken.hz / before.hz, 2.0 * 460.0 / 440.0, 0.005);
    EXPECT_NEAR(taken.bentHz / taken.hz, std::pow(2.0, 7.0 / 12.0), 0.005);
    EXPECT_NEAR(taken.rms / before.rms, 4.0, 0.1);  // the level goes as the volume squared
    for (int i = 0; i < 4; ++i) EXPECT_EQ(h.GetControllerAssign(i), 95) << i;
    EXPECT_TRUE(Save(listener, "inside-again.vmx") == inside);
}

}  // namespace
