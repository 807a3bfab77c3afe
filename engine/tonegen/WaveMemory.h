#pragma once
// The process-wide wave memory: its eight wave sources and the lookup of a wave's key zone.
// Every pointer and sample index read from the wave data is bounded before use: a damaged table
// resolves to "no zone" (the slot stays parked and silent), never to a read outside the memory.

#include <cstdint>

#include "engine/tonegen/WaveMemoryLayout.h"

// One wave source: its directory, zone and sample tables, its first family index and sample base.
struct WaveSource {
    const uint8_t* directory = nullptr;
    const uint8_t* zones = nullptr;
    const uint8_t* samples = nullptr;
    uint16_t firstFamilyIndex = 0;
    uint32_t sampleBase = 0;
    int directoryCount = 0;               // entries (the source's wave count)
    const uint8_t* zonesEnd = nullptr;    // first byte past what the zone table may use
    const uint8_t* samplesEnd = nullptr;  // first byte past what the sample table may use
};

// What a wave slot plays for one wave at one zone key.
struct WaveZonePlayback {
    bool found = false;  // false: no zone (the slot stays parked)
    int entryKind = -1;  // 0 multisample, 1 nine-zone family, 2 eight-zone family
    int zone = -1;       // zone number within the wave
    uint32_t start = vxwave::kParkingSample;
    uint32_t loopStart = vxwave::kParkingSample;
    uint32_t end = vxwave::kParkingSample;
    bool loops = false;
    int fineCents = 0;          // zone fine tune, clamped to -100..99 (index of the cents table)
    int levelCents = 0;         // zone level offset, clamped to -100..99
    int rootKey = 0;            // negative: the zone does not follow the keyboard
    int samplePitchOffset = 0;  // pitch units (multisamples only)
};

// Fills the eight sources from an unscrambled memory: sources 0 and 1 from their header blocks,
// 2..4 at their fixed positions, 5..7 from the generated tables. A null memory clears them all.
void FillWaveSources(const int16_t* memory, WaveSource sources[vxwave::kWaveSourceCount]);

// Looks up wave `wave` of wave kind `kind` (0 internal, 1..6 cards) at zone key h. The wave number
// must already be limited to its kind's range; anything outside the tables gives found = false.
WaveZonePlayback LookupWaveZone(const WaveSource sources[vxwave::kWaveSourceCount], int kind, int wave,
                                int h);

// The generated tables of sources 5..7 (directory, zones, samples in the record formats).
struct CompiledWaveTables {
    const uint8_t* directory;
    const uint8_t* zones;
    const uint8_t* samples;
    int directoryBytes;
    int zoneBytes;
    int sampleBytes;
};
const CompiledWaveTables& GeneratedCardWaveTables(int source);  // source 5..7

// The generated name of a wave of group 10..16 (at most 10 characters), or nullptr.
const char* GeneratedWaveName(int group, int wave);
