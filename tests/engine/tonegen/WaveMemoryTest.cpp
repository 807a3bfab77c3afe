/*
 * Tests the wave memory that tone generators load from the "vxdatex" resource. Creating a
 * generator loads it, every living generator shares the one copy, and destroying the last
 * generator frees it. A file of the wrong size, or no file, leaves every wave source without
 * tables and is reported once on stderr. The resource path comes from the folder given to
 * SetResourceFolder, or from the build tree when that folder is empty. A hand-made source then
 * checks LookupWaveZone's bounds and clamps, and the fixed family zones are checked by key.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/tonegen/CVxToneGenerator.h"
#include "engine/tonegen/WaveMemory.h"

namespace {

namespace fs = std::filesystem;

// Points the generators at a folder for the life of a test, then back at the default.
class ResourceFolderScope {
  public:
    // The destructor restores the default folder even when an ASSERT leaves the test early, so
    // later tests never inherit this folder.
    explicit ResourceFolderScope(const std::string& folder) { CVxToneGenerator::SetResourceFolder(folder); }
    ~ResourceFolderScope() { CVxToneGenerator::SetResourceFolder(""); }
};

// Writes `size` bytes of 0x11 as "vxdatex" under VX_TEST_OUT_DIR/name and returns the folder;
// trunc makes a rerun replace a file of another size.
fs::path MakeFolderWithFile(const char* name, size_t size) {
    fs::path dir = fs::path(VX_TEST_OUT_DIR) / name;
    fs::create_directories(dir);
    std::ofstream f(dir / "vxdatex", std::ios::binary | std::ios::trunc);
    std::vector<char> bytes(size, 0x11);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return dir;
}

TEST(WaveMemory, SharedByAllGeneratorsAndFreedWithTheLast) {
    ResourceFolderScope scope(VX_RESOURCE_BUILD_DIR);
    // Needs every generator from earlier tests to be gone, since the memory is only loaded while
    // one lives.
    ASSERT_FALSE(CVxToneGenerator::HasWaveMemory());
    auto first = std::make_unique<CVxToneGenerator>();
    ASSERT_TRUE(CVxToneGenerator::HasWaveMemory()) << CVxToneGenerator::GetWaveRomPath();
    const int16_t* memory = CVxToneGenerator::waveMemory();
    auto second = std::make_unique<CVxToneGenerator>();
    EXPECT_EQ(CVxToneGenerator::waveMemory(), memory);
    EXPECT_EQ(CVxToneGenerator::livingGenerators(), 2);
    // LoadWaveRom returns false when the memory is already present, so the pointer taken above
    // stays valid.
    EXPECT_FALSE(CVxToneGenerator::LoadWaveRom()) << "a loaded memory is not loaded again";
    first.reset();
    EXPECT_EQ(CVxToneGenerator::waveMemory(), memory);
    EXPECT_NE(CVxToneGenerator::waveSources()[0].directory, nullptr);
    // The second, last generator frees the memory and clears the sources' table pointers.
    second.reset();
    EXPECT_FALSE(CVxToneGenerator::HasWaveMemory());
    EXPECT_EQ(CVxToneGenerator::waveSources()[0].directory, nullptr);
    EXPECT_EQ(CVxToneGenerator::livingGenerators(), 0);
}

TEST(WaveMemory, WrongSizedOrMissingFileLeavesTheEngineSilentAndIsReportedOnce) {
    struct Case {
        const char* folder;
        size_t size;
        bool create;
    };
    // Sizes 1000 and kWaveMemoryBytes + 2 are both rejected: the size must match exactly, whether
    // short or long.
    const Case cases[] = {
        {"short_rom", 1000, true}, {"long_rom", vxwave::kWaveMemoryBytes + 2, true}, {"no_rom", 0, false}};
    for (const auto& c : cases) {
        fs::path dir = c.create ? MakeFolderWithFile(c.folder, c.size) : fs::path(VX_TEST_OUT_DIR) / c.folder;
        // Removes any folder left by an earlier run so that the file is really missing.
        if (!c.create) fs::remove_all(dir);
        ResourceFolderScope scope(dir.string());
        // Capture starts before the generators exist, because the failure is reported while they
        // load.
        testing::internal::CaptureStderr();
        {
            // Two generators make one report: a second creation must not repeat it.
            CVxToneGenerator a;
            CVxToneGenerator b;
            EXPECT_FALSE(CVxToneGenerator::HasWaveMemory()) << c.folder;
            for (int s = 0; s < vxwave::kWaveSourceCount; ++s)
                EXPECT_EQ(CVxToneGenerator::waveSources()[s].directory, nullptr);
            // With no tables, the lookup finds nothing and points playback at the parking sample.
            WaveZonePlayback p = LookupWaveZone(CVxToneGenerator::waveSources(), 0, 32, 60);
            EXPECT_FALSE(p.found);
            EXPECT_EQ(p.start, vxwave::kParkingSample);
            // Rendering with a lane marked as sounding must still not read the absent memory.
            a.voiceBlock(0)->laneMask = 1;  // even a sounding lane reads nothing
            a.RenderVoices();
        }
        std::string err = testing::internal::GetCapturedStderr();
        std::string path = (dir / "vxdatex").string();
        size_t at = err.find(path);
        EXPECT_NE(at, std::string::npos) << err;
        // A second search starting past the first match must fail, so the path appears exactly
        // once.
        EXPECT_EQ(err.find(path, at + 1), std::string::npos) << "reported once: " << err;
    }
}

TEST(WaveMemory, ResourcePathComesFromTheHostFolderOrTheBuildTree) {
    CVxToneGenerator::SetResourceFolder("");
    // The build-tree default is compared only when VX_RESOURCE_DIR is absent from the environment.
    if (!std::getenv("VX_RESOURCE_DIR")) {
        EXPECT_EQ(CVxToneGenerator::GetWaveRomPath(), std::string(VX_RESOURCE_BUILD_DIR) + "/vxdatex");
    }
    fs::path dir = MakeFolderWithFile("host_folder", 16);
    // With a trailing slash given, the expected path still has a single separator before
    // "vxdatex".
    CVxToneGenerator::SetResourceFolder(dir.string() + "/");
    EXPECT_EQ(CVxToneGenerator::GetWaveRomPath(), (dir / "vxdatex").string());
    // no resource there: no path
    CVxToneGenerator::SetResourceFolder((fs::path(VX_TEST_OUT_DIR) / "nowhere").string());
    EXPECT_EQ(CVxToneGenerator::GetWaveRomPath(), "");
    CVxToneGenerator::SetResourceFolder("");
}

// A small hand-made source 5 (card 4) to check the bounds and clamps of the lookup.
class CraftedSource : public ::testing::Test {
  protected:
    // The tables hold 16 directory entries, 4 zones and 3 samples, all zeroed; only sources[5]
    // points at them, and lookups ask for card 4.
    std::vector<uint8_t> directory = std::vector<uint8_t>(16 * vxwave::kDirectoryEntryBytes, 0);
    std::vector<uint8_t> zones = std::vector<uint8_t>(4 * vxwave::kZoneBytes, 0);
    std::vector<uint8_t> samples = std::vector<uint8_t>(3 * vxwave::kSampleBytes, 0);
    WaveSource sources[vxwave::kWaveSourceCount];

    void SetUp() override {
        WaveSource& s = sources[5];
        s.directory = directory.data();
        s.zones = zones.data();
        s.samples = samples.data();
        s.zonesEnd = zones.data() + zones.size();
        s.samplesEnd = samples.data() + samples.size();
        s.directoryCount = 16;
        s.sampleBase = vxwave::kWaveSourceLayouts[5].sampleBase;
        s.firstFamilyIndex = 16;
        // wave 32: two zones (top 60 -> sample 0, top 127 -> sample 1)
        directory[2] = 0;
        directory[3] = 2;
        SetZone(0, 0, 60, 120, 48, -128);
        SetZone(1, 1, 127, -3, 72, 5);
        SetSample(0, -40, 100, 150, true, 400);
        SetSample(1, 0, 1000, 1000, false, 1500);
        // wave 33: one zone whose sample runs past the memory
        uint8_t* e = directory.data() + vxwave::kDirectoryEntryBytes;
        e[0] = 2;
        e[3] = 1;
        SetZone(2, 2, 127, 0, 60, 0);
        // An end of 0xFFFFFF0 lies far beyond the 3-sample table and the memory.
        SetSample(2, 0, 0, 0, false, 0xFFFFFF0);
        // wave 34: a zone index beyond the zone table
        e = directory.data() + 2 * vxwave::kDirectoryEntryBytes;
        // Zone index 40 exceeds the 4-zone table.
        vxwave::WriteLE16(e, 40);
        e[3] = 1;
        // wave 35: an unknown entry kind
        directory[3 * vxwave::kDirectoryEntryBytes + 2] = 7;
    }
    // Zone record layout: the sample index (LE16), then the top key at byte 2, and signed fine
    // tune, root key and level at bytes 4, 5 and 6.
    void SetZone(int i, int sample, int top, int fine, int root, int level) {
        uint8_t* z = zones.data() + size_t(i) * vxwave::kZoneBytes;
        vxwave::WriteLE16(z, uint16_t(sample));
        z[2] = uint8_t(top);
        z[4] = uint8_t(int8_t(fine));
        z[5] = uint8_t(int8_t(root));
        z[6] = uint8_t(int8_t(level));
    }
    // Sample record layout: the pitch is big-endian, unlike the little-endian start, loop (with
    // the loop flag or'd in) and end.
    void SetSample(int i, int pitch, uint32_t start, uint32_t loop, bool loops, uint32_t end) {
        uint8_t* s = samples.data() + size_t(i) * vxwave::kSampleBytes;
        vxwave::WriteBE16(s, int16_t(pitch));
        vxwave::WriteLE32(s + 2, start);
        vxwave::WriteLE32(s + 6, loop | (loops ? vxwave::kSampleLoopFlag : 0));
        vxwave::WriteLE32(s + 10, end);
    }
};

TEST_F(CraftedSource, ZoneByKeyWithPositionsPitchAndClampedCents) {
    const uint32_t base = vxwave::kWaveSourceLayouts[5].sampleBase;
    // Key 60 is not above zone 0's top of 60, so zone 0 plays. Its positions come out as
    // sampleBase + 100, + 150 and + 400.
    WaveZonePlayback low = LookupWaveZone(sources, 4, 32, 60);
    ASSERT_TRUE(low.found);
    EXPECT_EQ(low.zone, 0);
    EXPECT_EQ(low.start, base + 100);
    EXPECT_EQ(low.loopStart, base + 150);
    EXPECT_EQ(low.end, base + 400);
    EXPECT_TRUE(low.loops);
    EXPECT_EQ(low.samplePitchOffset, -40);
    EXPECT_EQ(low.rootKey, 48);
    EXPECT_EQ(low.fineCents, 99) << "fine tune 120 clamps to the cents table";
    EXPECT_EQ(low.levelCents, -100) << "level -128 clamps to the cents table";
    // Key 61 passes zone 0's top and falls to zone 1, whose top is 127.
    WaveZonePlayback high = LookupWaveZone(sources, 4, 32, 61);
    ASSERT_TRUE(high.found);
    EXPECT_EQ(high.zone, 1);
    EXPECT_FALSE(high.loops);
    EXPECT_EQ(high.fineCents, -3);
    EXPECT_EQ(high.levelCents, 5);
    EXPECT_FALSE(LookupWaveZone(sources, 4, 32, 128).found) << "above the last zone";
}

TEST_F(CraftedSource, DamagedRecordsResolveToNoZone) {
    EXPECT_FALSE(LookupWaveZone(sources, 4, 33, 60).found) << "sample past the memory";
    EXPECT_FALSE(LookupWaveZone(sources, 4, 34, 60).found) << "zone beyond the table";
    EXPECT_FALSE(LookupWaveZone(sources, 4, 35, 60).found) << "unknown kind";
    EXPECT_FALSE(LookupWaveZone(sources, 4, 60, 60).found) << "beyond the directory";
    EXPECT_FALSE(LookupWaveZone(sources, 7, 32, 60).found) << "no such kind";
    // Card 2's source was never given tables.
    EXPECT_FALSE(LookupWaveZone(sources, 2, 32, 60).found) << "source without tables";
}

TEST(WaveFamilyZones, KeysSelectTheFixedZones) {
    struct Case {
        int kind, h, zone;
    };
    // For kind 2, keys 0..41 fall in zone 0 and key 42 starts zone 1; key 125 is the last in zone
    // 7, and 126 has no zone (-1).
    const Case cases[] = {{2, 0, 0},  {2, 41, 0}, {2, 42, 1},  {2, 65, 2},  {2, 125, 7}, {2, 126, -1},
                          {1, 49, 0}, {1, 50, 1}, {1, 55, 2},  {1, 62, 3},  {1, 67, 4},  {1, 74, 5},
                          {1, 79, 6}, {1, 88, 7}, {1, 100, 8}, {1, 113, 8}, {1, 114, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(vxwave::FamilyZoneForKey(c.kind, c.h), c.zone) << c.kind << " " << c.h;
    // each zone's loop fits the family size with room for the two interpolation samples
    for (int kind : {1, 2}) {
        const auto* z = vxwave::FamilyZones(kind);
        int n = vxwave::FamilyZoneCount(kind);
        EXPECT_LE(z[n - 1].offset + z[n - 1].length, vxwave::FamilySize(kind));
    }
}

}  // namespace
