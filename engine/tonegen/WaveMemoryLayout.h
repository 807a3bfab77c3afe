#pragma once
// Layout of the wave memory: its size, the parking samples, where each of the eight wave sources
// keeps its tables and samples, the fixed zone tables of single-cycle families and the byte layouts
// of directory entries, zones and samples. Header-only so that the wave generator writes exactly
// what the engine reads.

#include <cstddef>
#include <cstdint>

namespace vxwave {

constexpr uint32_t kWaveMemoryBytes = 0xD80000;                // 14,155,776
constexpr uint32_t kWaveMemorySamples = kWaveMemoryBytes / 2;  // 7,077,888 signed 16-bit samples
constexpr uint32_t kParkingSample = 7077884;                   // the last four samples, always zero
constexpr int kWaveSourceCount = 8;

// Wave kinds of a directory entry.
constexpr int kEntryMultisample = 0;
constexpr int kEntryNineZoneFamily = 1;
constexpr int kEntryEightZoneFamily = 2;

constexpr int kNineZoneFamilySize = 2427;   // samples per wave of a nine-zone family
constexpr int kEightZoneFamilySize = 1020;  // samples per wave of an eight-zone family

// Record sizes in bytes.
constexpr int kDirectoryEntryBytes = 14;
constexpr int kZoneBytes = 10;
constexpr int kSampleBytes = 14;

// Where a wave source lives. Sources 0 and 1 find their tables through a header block; sources 2..4
// at fixed byte positions; sources 5..7 keep theirs in the program (generated tables).
struct WaveSourceLayout {
    int firstWave;              // first wave number of the source
    int lastWave;               // last wave number (inclusive)
    int group;                  // wave group (bank) 10..16
    uint32_t sampleBase;        // sample index every sample offset counts from
    uint16_t firstFamilyIndex;  // fixed value for sources 2..7 (sources 0 and 1: from the header)
    uint32_t headerByte;        // byte position of the header block (sources 0, 1), else 0
    uint32_t directoryByte;     // fixed table positions (sources 2..4), else 0
    uint32_t zoneByte;
    uint32_t sampleTableByte;
    uint32_t sampleLimit;  // first sample index past the region the source's samples may use
};

constexpr WaveSourceLayout kWaveSourceLayouts[kWaveSourceCount] = {
    {32, 396, 10, 0x000000, 0, 0x200000, 0, 0, 0, 0x180000},
    {397, 515, 10, 0x180000, 0, 0x500000, 0, 0, 0, 0x300000},
    {32, 32, 11, 0x300000, 1, 0, 0x672F7E, 0x672F8C, 0x672FF0, 0x340000},
    {32, 79, 12, 0x340000, 48, 0, 0x6FF658, 0x6FF8F8, 0x6FFCCC, 0x380000},
    {32, 97, 13, 0x380000, 32, 0, 0x77AF50, 0x77B2EC, 0x77B72E, 0x3C0000},
    {32, 47, 14, 0x3C0000, 16, 0, 0, 0, 0, 0x4C0000},
    {32, 130, 15, 0x4C0000, 66, 0, 0, 0, 0, 0x5C0000},
    {32, 97, 16, 0x5C0000, 99, 0, 0, 0, 0, kParkingSample},
};

// Header block of sources 0 and 1: little-endian fields.
constexpr int kHeaderDirectoryOffset = 0x10;      // 32-bit, in 16-bit words from the block start
constexpr int kHeaderFirstFamily = 0x16;          // 16-bit
constexpr int kHeaderZoneOffset = 0x20;           // 32-bit, words
constexpr int kHeaderSampleOffset = 0x28;         // 32-bit, words
constexpr uint32_t kHeaderOffsetMask = 0x1FFFFE;  // pointer = block + (offset x 2 AND mask)

// One zone of a single-cycle family; every zone loops over its whole length.
struct WaveFamilyZone {
    int topKey;
    int fine;  // cents
    int root;
    int level;
    int offset;  // samples within the wave
    int length;  // samples, one cycle
};

constexpr WaveFamilyZone kNineZoneFamilyZones[9] = {
    {49, 20, 35, 0, 0, 512},    {54, 20, 41, 0, 514, 362},  {61, 20, 35, 0, 878, 512},
    {66, 20, 41, 0, 1392, 362}, {73, 20, 47, 0, 1756, 256}, {78, 20, 53, 0, 2014, 181},
    {87, 20, 59, 0, 2197, 128}, {99, 20, 71, 0, 2327, 64},  {113, 20, 83, 0, 2393, 32},
};

constexpr WaveFamilyZone kEightZoneFamilyZones[8] = {
    {41, 14, 35, 0, 0, 512},    {53, 16, 47, 0, 512, 256},  {65, 17, 59, 0, 768, 128},
    {77, 19, 71, 0, 896, 64},   {89, 20, 83, 0, 960, 32},   {101, 22, 95, 0, 992, 16},
    {113, 23, 107, 0, 1008, 8}, {125, 25, 119, 0, 1016, 4},
};

inline int FamilyZoneCount(int entryKind) {
    return entryKind == kEntryNineZoneFamily ? 9 : entryKind == kEntryEightZoneFamily ? 8 : 0;
}
inline const WaveFamilyZone* FamilyZones(int entryKind) {
    return entryKind == kEntryNineZoneFamily    ? kNineZoneFamilyZones
           : entryKind == kEntryEightZoneFamily ? kEightZoneFamilyZones
                                                : nullptr;
}
inline int FamilySize(int entryKind) {
    return entryKind == kEntryNineZoneFamily    ? kNineZoneFamilySize
           : entryKind == kEntryEightZoneFamily ? kEightZoneFamilySize
                                                : 0;
}
// Samples before the first family wave of a source (card sources keep 32 samples clear).
inline int FamilyLead(int source) { return source <= 1 ? 0 : 32; }

// Zone of a family for zone key h, or -1 when h lies above the family's last zone.
inline int FamilyZoneForKey(int entryKind, int h) {
    const WaveFamilyZone* z = FamilyZones(entryKind);
    int n = FamilyZoneCount(entryKind);
    if (!z) return -1;
    // the first zone also covers every key below it
    for (int i = 0; i < n; ++i)
        if (h <= z[i].topKey) return i;
    return -1;
}

// Source of a wave: kind 0 splits at wave 397; card kinds 1..6 are sources 2..7. -1 when none.
inline int SourceForWave(int kind, int wave) {
    if (kind == 0) return wave >= 397 ? 1 : 0;
    if (kind >= 1 && kind <= 6) return kind + 1;
    return -1;
}
inline int DirectoryIndexForWave(int kind, int wave) {
    return (kind == 0 && wave >= 397) ? wave - 397 : wave - 32;
}

// Little-endian and big-endian field access over raw bytes.
inline uint16_t ReadLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int16_t ReadBE16(const uint8_t* p) { return int16_t(uint16_t((p[0] << 8) | p[1])); }
inline void WriteLE16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void WriteLE32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void WriteBE16(uint8_t* p, int16_t v) {
    p[0] = uint8_t(uint16_t(v) >> 8);
    p[1] = uint8_t(uint16_t(v));
}

// WaveDirectoryEntry fields.
inline int DirFirstZone(const uint8_t* e) { return ReadLE16(e); }
inline int DirKind(const uint8_t* e) { return e[2]; }
inline int DirZoneCount(const uint8_t* e) { return e[3]; }

// WaveZone fields.
inline int ZoneSample(const uint8_t* z) { return ReadLE16(z); }
inline int ZoneTopKey(const uint8_t* z) { return z[2]; }
inline int ZoneFine(const uint8_t* z) { return int8_t(z[4]); }
inline int ZoneRoot(const uint8_t* z) { return int8_t(z[5]); }
inline int ZoneLevel(const uint8_t* z) { return int8_t(z[6]); }

// WaveSample fields.
constexpr uint32_t kSampleLoopFlag = 1u << 26;
inline int SamplePitchOffset(const uint8_t* s) { return ReadBE16(s); }
inline uint32_t SampleStart(const uint8_t* s) { return ReadLE32(s + 2); }
inline uint32_t SampleLoopStart(const uint8_t* s) { return ReadLE32(s + 6) & 0xFFFFFF; }
inline bool SampleLoops(const uint8_t* s) { return (ReadLE32(s + 6) & kSampleLoopFlag) != 0; }
inline uint32_t SampleEnd(const uint8_t* s) { return ReadLE32(s + 10); }

}  // namespace vxwave
