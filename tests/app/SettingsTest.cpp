/*
 * Tests device-generation lookup, the app-wide settings of R5AppGlobal and the edit state that
 * R5EditState keeps in user defaults. Each fixture test gets its own empty directory with a
 * defaults.json path in it. Opening a new UserDefaults on the same file stands for an app restart.
 * R5AppGlobal takes a model string, so per-device defaults are tested without the hardware.
 * R5EditState holds a dictionary in memory that only saveState writes and loadState reads.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/R5AppGlobal.h"
#include "app/R5EditState.h"
#include "platform/foundation/UIDeviceHardware.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/EnvGuard.h"

namespace fs = std::filesystem;

namespace {

// The directory is named after the running test, so tests never share a file. SetUp also wipes
// leftovers that an interrupted earlier run left behind.
struct SettingsFixture : ::testing::Test {
    fs::path dir =
        fs::path(VX_TEST_OUT_DIR) /
        ("settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path file = dir / "defaults.json";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

// Unknown codes, including the empty string, give 0. Generations split inside one major number:
// 3,1 and 3,3 give 3, 3,4 and 3,6 give 4, and 3,7 gives 0. A high major number such as 11 is not a
// higher generation. The constructor with a model must agree with the static lookup.
TEST(UIDeviceHardwareTest, GenerationFromModelCode) {
    const struct {
        const char* model;
        int generation;
    } cases[] = {
        {"iPad1,1", 1},   {"iPad2,5", 2}, {"iPad3,1", 3},  {"iPad3,3", 3}, {"iPad3,4", 4},
        {"iPad3,6", 4},   {"iPad3,7", 0}, {"iPad4,1", 5},  {"iPad5,3", 6}, {"iPad6,3", 0},
        {"iPhone9,1", 0}, {"iPod7,1", 0}, {"iPad11,1", 1}, {"x86_64", 0},  {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIDeviceHardware::generationForModel(c.model), c.generation) << c.model;
        EXPECT_EQ(UIDeviceHardware(c.model).generation(), c.generation) << c.model;
    }
}

// With VX_DEVICE_MODEL unset, the host's own platform code is used, which is non-empty and of
// generation 0. Setting the variable overrides it for each object built afterwards, and
// platformString falls back to the raw code when it knows no other name.
TEST(UIDeviceHardwareTest, ThisLinuxMachineIsGenerationZero) {
    EnvGuard env;
    env.set("VX_DEVICE_MODEL", std::nullopt);
    UIDeviceHardware hw;
    EXPECT_FALSE(hw.platform().empty());
    EXPECT_EQ(hw.generation(), 0);
    env.set("VX_DEVICE_MODEL", "iPad4,2");
    EXPECT_EQ(UIDeviceHardware().platform(), "iPad4,2");
    EXPECT_EQ(UIDeviceHardware().generation(), 5);
    EXPECT_EQ(UIDeviceHardware().platformString(), "iPad Air");
    EXPECT_EQ(UIDeviceHardware("Weird Board 9").platformString(), "Weird Board 9");
}

// With nothing stored, the default follows the generation: 512 frames for generations 1 and 2, 256
// for 4, 128 for 5 and 6, and 256 for generation 0.
TEST_F(SettingsFixture, AudioBufferSizeDefaultsByGeneration) {
    vx::UserDefaults defaults(file);
    const struct {
        const char* model;
        unsigned frames;
    } cases[] = {
        {"iPad1,1", 512}, {"iPad2,5", 512},   {"iPad3,2", 512}, {"iPad3,4", 256}, {"iPad4,1", 128},
        {"iPad5,3", 128}, {"iPhone9,1", 256}, {"iPod7,1", 256}, {"iPad6,3", 256}, {"x86_64", 256},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R5AppGlobal(defaults, c.model).audioIOBufferSize(), c.frames) << c.model;
}

// A stored size wins over the default but becomes an accepted size between 64 and 2048: 0 and -5
// give 64, 100 gives 128, and 100000 or 4096 give 2048. The two generation-0 handheld models raise
// a stored 128 to 256, while x86_64 and the older models keep small sizes.
TEST_F(SettingsFixture, StoredAudioBufferSizeWithPhoneFloorAndAcceptedSizes) {
    vx::UserDefaults defaults(file);
    const struct {
        long long stored;
        const char* model;
        unsigned frames;
    } cases[] = {
        {128, "iPhone9,1", 256},   {128, "iPod7,1", 256}, {128, "iPad4,1", 128}, {128, "iPad1,1", 128},
        {512, "iPhone9,1", 512},   {512, "iPad5,3", 512}, {512, "x86_64", 512},  {256, "iPhone9,1", 256},
        {0, "x86_64", 64},         {-5, "x86_64", 64},    {100, "x86_64", 128},  {100000, "x86_64", 2048},
        {4096, "iPhone9,1", 2048},
    };
    for (const auto& c : cases) {
        // The value comes before the key. Each case overwrites the same key and builds a fresh
        // R5AppGlobal, so no case sees another case's value.
        defaults.setInteger(c.stored, R5AppGlobal::kAudioLatencyKey);
        EXPECT_EQ(R5AppGlobal(defaults, c.model).audioIOBufferSize(), c.frames) << c.stored << " " << c.model;
    }
}

// Absent booleans read as defaults, with network MIDI on and the other two off. A stored NO must
// still beat a default YES after the restart, and it must be stored as a real boolean.
TEST_F(SettingsFixture, BooleanSettingsTellAbsentFromStoredNo) {
    {
        vx::UserDefaults defaults(file);
        R5AppGlobal g(defaults, "x86_64");
        EXPECT_TRUE(g.networkMIDIEnabled());
        EXPECT_FALSE(g.autoLockDisabled());
        EXPECT_FALSE(g.backgroundAudioEnabled());
        g.setNetworkMIDIEnabled(false);
        g.setAutoLockDisabled(true);
        g.setBackgroundAudioEnabled(true);
        g.setAudioIOBufferSize(1024);
    }
    vx::UserDefaults defaults(file);  // a restart
    R5AppGlobal g(defaults, "x86_64");
    EXPECT_FALSE(g.networkMIDIEnabled());
    EXPECT_TRUE(g.autoLockDisabled());
    EXPECT_TRUE(g.backgroundAudioEnabled());
    EXPECT_EQ(g.audioIOBufferSize(), 1024u);
    EXPECT_TRUE(defaults.objectForKey("enable_network_midi")->isBool());
}

TEST_F(SettingsFixture, SharedInstanceReadsTheStandardDefaults) {
    EnvGuard env;
    // The standard defaults are redirected into the test directory and reopened. A single setter
    // on the shared R5AppGlobal must create the file in the app's folder there, and a second
    // reopen shows the value comes back from disk.
    env.set("XDG_CONFIG_HOME", dir.string());
    vx::UserDefaults::standardUserDefaults().reopen();
    R5AppGlobal::sharedInstance().setBackgroundAudioEnabled(true);
    EXPECT_TRUE(fs::exists(dir / "iVelmorantix" / "defaults.json"));
    EXPECT_EQ(&R5AppGlobal::sharedInstance(), &R5AppGlobal::sharedInstance());
    vx::UserDefaults::standardUserDefaults().reopen();
    EXPECT_TRUE(R5AppGlobal::sharedInstance().backgroundAudioEnabled());
}

// Construction fills memory with createDefaultSetting's ten entries but writes nothing, not even
// the settings key, and a setter does not write either.
TEST_F(SettingsFixture, FirstLaunchHoldsTheTenDefaultsAndWritesNothing) {
    vx::UserDefaults defaults(file);
    R5EditState state(defaults);
    EXPECT_EQ(state.dict().size(), 10u);
    EXPECT_EQ(state.dict(), R5EditState::createDefaultSetting());
    EXPECT_EQ(state.mainFileName(), "");
    EXPECT_FALSE(state.isLoadingEditBuffer());
    EXPECT_FALSE(state.isLoadingLibrary());
    EXPECT_EQ(state.scaleType(), 0);
    EXPECT_EQ(state.scaleKey(), 0);
    EXPECT_EQ(state.scalePosition(), 4);
    EXPECT_EQ(state.scaleRange(), 2);
    EXPECT_EQ(state.scaleSteps(), 12);
    EXPECT_TRUE(state.scaleChordMode());
    EXPECT_EQ(state.tempo(), 104.5);
    EXPECT_FALSE(defaults.objectExists(R5EditState::kSettingsKey));
    EXPECT_FALSE(fs::exists(file));
    state.setTempo(90.0);
    EXPECT_FALSE(defaults.objectExists(R5EditState::kSettingsKey));  // setters do not persist
}

// Three stored entries plus the added Tempo give four. Scale position then reads 0, not the
// first-launch default of 4.
TEST_F(SettingsFixture, StoredDictionaryWithoutTempoIsUpgradedOnly) {
    vx::UserDefaults defaults(file);
    defaults.setObject(vx::Dictionary{{"File Name", "/x/a.vmx"}, {"Scale Key", 5}, {"Scale Chord", false}},
                       R5EditState::kSettingsKey);
    R5EditState state(defaults);
    EXPECT_EQ(state.tempo(), 104.5);
    EXPECT_EQ(state.dict().size(), 4u);
    EXPECT_EQ(state.mainFileName(), "/x/a.vmx");
    EXPECT_EQ(state.scaleKey(), 5);
    EXPECT_FALSE(state.scaleChordMode());
    // Missing keys other than "Tempo" stay missing and read as 0 / NO.
    EXPECT_FALSE(state.dict().contains("Scale Steps"));
    EXPECT_EQ(state.scaleSteps(), 0);
    EXPECT_EQ(state.scalePosition(), 0);
    EXPECT_FALSE(state.isLoadingLibrary());
}

// After saveState and a restart, each value keeps its kind: tempo is a double, chord mode a
// boolean and scale type an integer.
TEST_F(SettingsFixture, SavedStateSurvivesARestartWithItsKinds) {
    {
        vx::UserDefaults defaults(file);
        R5EditState state(defaults);
        state.setMainFileName("/home/u/Documents/song.vmx");
        state.setScaleType(3);
        state.setScaleSteps(7);
        state.setScaleChordMode(false);
        state.setTempo(120.0);
        state.saveState();
    }
    vx::UserDefaults defaults(file);
    R5EditState state(defaults);
    EXPECT_EQ(state.mainFileName(), "/home/u/Documents/song.vmx");
    EXPECT_EQ(state.scaleType(), 3);
    EXPECT_EQ(state.scaleSteps(), 7);
    EXPECT_FALSE(state.scaleChordMode());
    EXPECT_EQ(state.tempo(), 120.0);
    EXPECT_TRUE(state.dict().get("Tempo")->isDouble());
    EXPECT_TRUE(state.dict().get("Scale Chord")->isBool());
    EXPECT_TRUE(state.dict().get("Scale Type")->isInt());
}

// The 2 set after saving is discarded because a stored dictionary exists, and the saved 9 returns.
TEST_F(SettingsFixture, LoadStateReplacesMemoryOnlyWhenSomethingIsStored) {
    vx::UserDefaults defaults(file);
    R5EditState state(defaults);
    state.setScaleKey(9);
    state.loadState();  // nothing stored: memory stays
    EXPECT_EQ(state.scaleKey(), 9);
    state.saveState();
    state.setScaleKey(2);
    state.loadState();  // stored: memory replaced
    EXPECT_EQ(state.scaleKey(), 9);
}

// The crash guard: a restore that never finished leaves its flag YES, and the next launch sees it.
TEST_F(SettingsFixture, UnfinishedRestoreIsSeenAtTheNextLaunch) {
    // Mimics a guarded restore. It skips when the flag is already YES; otherwise it saves YES
    // before the work and saves NO after it. crashMidway returns with YES still on disk.
    auto restoreBackup = [](R5EditState& s, bool crashMidway) -> bool {
        s.loadState();
        if (s.isLoadingEditBuffer()) return false;  // skipped
        s.setIsLoadingEditBuffer(true);
        s.saveState();
        if (crashMidway) return true;
        s.setIsLoadingEditBuffer(false);
        s.saveState();
        return true;
    };
    {
        vx::UserDefaults defaults(file);
        R5EditState s(defaults);
        EXPECT_TRUE(restoreBackup(s, /*crashMidway=*/true));
    }
    {
        vx::UserDefaults defaults(file);
        R5EditState s(defaults);
        // The next launch reads the stale YES, so the restore is refused until the flag is cleared
        // and saved.
        EXPECT_TRUE(s.isLoadingEditBuffer());
        EXPECT_FALSE(restoreBackup(s, false));
        s.setIsLoadingEditBuffer(false);  // the fresh session ends the guard
        s.saveState();
    }
    vx::UserDefaults defaults(file);
    R5EditState s(defaults);
    // Once the guard is cleared, a later launch restores and leaves the flag NO.
    EXPECT_TRUE(restoreBackup(s, false));
    EXPECT_FALSE(s.isLoadingEditBuffer());
}

}  // namespace
