/*
 * Describes the eight wave sources from a wave memory and turns a wave kind, wave number and zone
 * key into the sample range a slot plays. FillWaveSources must run first, since LookupWaveZone
 * reads only the pointers, counts and ends it stores. Sources 0 and 1 find their tables through
 * offsets in a header block, 2..4 sit at fixed layout positions, and 5..7 use generated tables
 * with their own ends. Family entries get their zone position by arithmetic, while multisample
 * entries scan their zone records and check every record against the source's ends.
 */
#include "engine/tonegen/WaveMemory.h"

#include <algorithm>

using namespace vxwave;

namespace {

// The stored 32-bit value is doubled into a byte offset and masked, so the result stays within
// what kHeaderOffsetMask allows past the block; a stored 0x100 gives block + 0x200.
const uint8_t* HeaderPointer(const uint8_t* block, int field) {
    uint32_t offset = ReadLE32(block + field);
    return block + ((offset * 2u) & kHeaderOffsetMask);
}

// Keeps zone tuning and level inside the cents table's indices: 150 becomes 99 and -120 becomes
// -100.
int ClampCents(int c) { return std::clamp(c, -100, 99); }

}  // namespace

void FillWaveSources(const int16_t* memory, WaveSource sources[kWaveSourceCount]) {
    // All sources are cleared first, so a null memory returns with every source empty and every
    // later lookup finds nothing.
    for (int s = 0; s < kWaveSourceCount; ++s) sources[s] = WaveSource{};
    if (!memory) return;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(memory);
    const uint8_t* memoryEnd = bytes + kWaveMemoryBytes;
    for (int s = 0; s < kWaveSourceCount; ++s) {
        const WaveSourceLayout& L = kWaveSourceLayouts[s];
        WaveSource& src = sources[s];
        src.sampleBase = L.sampleBase;
        // The layout's wave range is inclusive: waves 10..19 give 10 directory entries.
        src.directoryCount = L.lastWave - L.firstWave + 1;
        if (s <= 1) {
            const uint8_t* block = bytes + L.headerByte;
            src.directory = HeaderPointer(block, kHeaderDirectoryOffset);
            src.zones = HeaderPointer(block, kHeaderZoneOffset);
            src.samples = HeaderPointer(block, kHeaderSampleOffset);
            src.firstFamilyIndex = ReadLE16(block + kHeaderFirstFamily);
            src.zonesEnd = memoryEnd;
            src.samplesEnd = memoryEnd;
        } else if (s <= 4) {
            src.directory = bytes + L.directoryByte;
            src.zones = bytes + L.zoneByte;
            src.samples = bytes + L.sampleTableByte;
            src.firstFamilyIndex = L.firstFamilyIndex;
            src.zonesEnd = memoryEnd;
            src.samplesEnd = memoryEnd;
        } else {
            const CompiledWaveTables& t = GeneratedCardWaveTables(s);
            src.directory = t.directory;
            src.zones = t.zones;
            src.samples = t.samples;
            src.firstFamilyIndex = L.firstFamilyIndex;
            // A generated directory may hold fewer entries than the layout's range, and the count
            // is cut to the entries actually present.
            src.directoryCount = std::min(src.directoryCount, t.directoryBytes / kDirectoryEntryBytes);
            // A missing generated table leaves its end null as well.
            src.zonesEnd = t.zones ? t.zones + t.zoneBytes : nullptr;
            src.samplesEnd = t.samples ? t.samples + t.sampleBytes : nullptr;
        }
    }
}

WaveZonePlayback LookupWaveZone(const WaveSource sources[kWaveSourceCount], int kind, int wave, int h) {
    WaveZonePlayback out;
    int s = SourceForWave(kind, wave);
    // A negative source returns the default result: found is false and every position is the
    // parking sample.
    if (s < 0) return out;
    const WaveSource& src = sources[s];
    int index = DirectoryIndexForWave(kind, wave);
    if (!src.directory || index < 0 || index >= src.directoryCount) return out;
    const uint8_t* entry = src.directory + size_t(index) * kDirectoryEntryBytes;
    int entryKind = DirKind(entry);
    out.entryKind = entryKind;
    if (entryKind == kEntryNineZoneFamily || entryKind == kEntryEightZoneFamily) {
        int z = FamilyZoneForKey(entryKind, h);
        // entryKind is already set here, so a caller can see the entry's kind even when no zone is
        // found.
        if (z < 0 || index < src.firstFamilyIndex) return out;
        const WaveFamilyZone& fz = FamilyZones(entryKind)[z];
        // Example: sampleBase 1000, index 2 above the first family, family size 500, zone offset
        // 30 and lead 4 give start 2034.
        uint64_t start = uint64_t(src.sampleBase) +
                         uint64_t(index - src.firstFamilyIndex) * uint64_t(FamilySize(entryKind)) +
                         uint64_t(fz.offset) + uint64_t(FamilyLead(s));
        uint64_t end = start + uint64_t(fz.length);
        // The two samples the interpolation reads past the end must still lie below the parking
        // sample.
        if (end + 2 > kParkingSample) return out;
        out.found = true;
        out.zone = z;
        out.start = out.loopStart = uint32_t(start);
        out.end = uint32_t(end);
        out.loops = true;
        out.fineCents = ClampCents(fz.fine);
        out.levelCents = ClampCents(fz.level);
        out.rootKey = fz.root;
        return out;
    }
    if (entryKind != kEntryMultisample) return out;
    int first = DirFirstZone(entry), count = DirZoneCount(entry);
    // Zones are taken as sorted by top key: the first zone whose top key reaches h is played. If h
    // lies above every top key, the loop ends with found false.
    for (int i = 0; i < count; ++i) {
        const uint8_t* zone = src.zones + size_t(first + i) * kZoneBytes;
        // A record outside the table ends the lookup with no zone rather than trying later
        // records; the lower test catches an index that wrapped below the table.
        if (zone + kZoneBytes > src.zonesEnd || zone < src.zones) return out;
        if (ZoneTopKey(zone) < h) continue;
        const uint8_t* sample = src.samples + size_t(ZoneSample(zone)) * kSampleBytes;
        if (sample + kSampleBytes > src.samplesEnd) return out;
        uint64_t start = uint64_t(src.sampleBase) + SampleStart(sample);
        uint64_t loopStart = uint64_t(src.sampleBase) + SampleLoopStart(sample);
        uint64_t end = uint64_t(src.sampleBase) + SampleEnd(sample);
        // Every position a slot may reach, plus the two samples the interpolation reads, lies inside.
        if (start >= end || loopStart > end || end + 2 > kWaveMemorySamples) return out;
        out.found = true;
        out.zone = i;
        out.start = uint32_t(start);
        out.loopStart = uint32_t(loopStart);
        out.end = uint32_t(end);
        out.loops = SampleLoops(sample);
        out.fineCents = ClampCents(ZoneFine(zone));
        out.levelCents = ClampCents(ZoneLevel(zone));
        out.rootKey = ZoneRoot(zone);
        out.samplePitchOffset = SamplePitchOffset(sample);
        return out;
    }
    return out;
}
