/*
 * Checks a wave memory and its filled sources for consistency, gathering error messages and counts
 * of readable waves and zones, and can also append a listing of every source, wave and zone. It
 * repeats the bounds arithmetic of LookupWaveZone, but it records each problem and goes on instead
 * of stopping at the first. First the parking region must be all zero. Then each source's
 * directory is walked wave by wave, with family and multisample entries checked in separate ways.
 */
#include "engine/tonegen/WaveMemoryInspector.h"

#include <cstdio>

using namespace vxwave;

namespace {

// snprintf cuts any message longer than 255 characters, so the returned string is always
// terminated.
std::string Format(const char* fmt, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

}  // namespace

WaveInspection InspectWaveMemory(const int16_t* memory, const WaveSource sources[kWaveSourceCount],
                                 std::string* listing) {
    WaveInspection r;
    if (!memory) {
        r.errors.push_back("no wave memory");
        return r;
    }
    // Slots with no zone rest on these samples, so any nonzero value there would sound when the
    // slot should be silent.
    for (uint32_t i = kParkingSample; i < kWaveMemorySamples; ++i)
        if (memory[i] != 0) r.errors.push_back(Format("parking sample %u is not zero", i));
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(memory);
    for (int s = 0; s < kWaveSourceCount; ++s) {
        const WaveSourceLayout& L = kWaveSourceLayouts[s];
        const WaveSource& src = sources[s];
        if (!src.directory || !src.zones || !src.samples) {
            r.errors.push_back(Format("source %d has no tables", s));
            continue;
        }
        // Tables of sources 5..7 are generated outside the memory, so tableInside only checks the
        // in-memory sources 0..4.
        bool inMemory = s <= 4;
        auto tableInside = [&](const uint8_t* p, int size) {
            return !inMemory || (p >= bytes && p + size <= bytes + kWaveMemoryBytes);
        };
        if (listing)
            *listing +=
                Format("source %d: group %d waves %d..%d, sample base %u, first family %u\n", s, L.group,
                       L.firstWave, L.lastWave, src.sampleBase, unsigned(src.firstFamilyIndex));
        for (int wave = L.firstWave; wave <= L.lastWave; ++wave) {
            int index = wave - L.firstWave;
            const uint8_t* e = src.directory + size_t(index) * kDirectoryEntryBytes;
            // The index and the entry's bounds are both checked before DirKind reads the entry.
            if (index >= src.directoryCount || !tableInside(e, kDirectoryEntryBytes)) {
                r.errors.push_back(
                    Format("group %d wave %d: directory entry outside the tables", L.group, wave));
                continue;
            }
            // A wave is counted only when its directory entry can be read.
            ++r.waves;
            int kind = DirKind(e);
            if (kind == kEntryNineZoneFamily || kind == kEntryEightZoneFamily) {
                if (index < src.firstFamilyIndex) {
                    r.errors.push_back(
                        Format("group %d wave %d: family below the first family index", L.group, wave));
                    continue;
                }
                // This is the same start that LookupWaveZone computes, before adding a zone's
                // offset.
                uint64_t base = uint64_t(src.sampleBase) + uint64_t(FamilyLead(s)) +
                                uint64_t(index - src.firstFamilyIndex) * uint64_t(FamilySize(kind));
                if (listing)
                    *listing += Format("  %d/%d family kind %d, %d zones, samples %llu..%llu\n", L.group,
                                       wave, kind, FamilyZoneCount(kind), (unsigned long long)base,
                                       (unsigned long long)(base + uint64_t(FamilySize(kind))));
                for (int z = 0; z < FamilyZoneCount(kind); ++z) {
                    ++r.zones;
                    // The check uses each zone's offset plus length and keeps the same two-sample
                    // interpolation margin as the lookup.
                    uint64_t end = base + uint64_t(FamilyZones(kind)[z].offset + FamilyZones(kind)[z].length);
                    if (end + 2 > kParkingSample)
                        r.errors.push_back(Format("group %d wave %d zone %d: family zone outside the memory",
                                                  L.group, wave, z));
                }
                continue;
            }
            if (kind != kEntryMultisample) {
                r.errors.push_back(Format("group %d wave %d: unknown kind %d", L.group, wave, kind));
                continue;
            }
            int first = DirFirstZone(e), count = DirZoneCount(e);
            if (listing) *listing += Format("  %d/%d multisample, %d zones\n", L.group, wave, count);
            if (count == 0) r.errors.push_back(Format("group %d wave %d: no zones", L.group, wave));
            // The lookup plays the first zone whose top key reaches the played key, so top keys
            // must not decrease from one zone to the next.
            int lastTop = -1;
            for (int i = 0; i < count; ++i) {
                ++r.zones;
                const uint8_t* z = src.zones + size_t(first + i) * kZoneBytes;
                // The zonesEnd test is skipped when zonesEnd is null, and the memory bound is
                // skipped for generated tables.
                if (!tableInside(z, kZoneBytes) || (src.zonesEnd && z + kZoneBytes > src.zonesEnd)) {
                    r.errors.push_back(
                        Format("group %d wave %d zone %d: zone record outside the tables", L.group, wave, i));
                    continue;
                }
                const uint8_t* smp = src.samples + size_t(ZoneSample(z)) * kSampleBytes;
                if (!tableInside(smp, kSampleBytes) ||
                    (src.samplesEnd && smp + kSampleBytes > src.samplesEnd)) {
                    r.errors.push_back(Format("group %d wave %d zone %d: sample record outside the tables",
                                              L.group, wave, i));
                    continue;
                }
                uint64_t start = uint64_t(src.sampleBase) + SampleStart(smp);
                uint64_t loop = uint64_t(src.sampleBase) + SampleLoopStart(smp);
                uint64_t end = uint64_t(src.sampleBase) + SampleEnd(smp);
                bool loops = SampleLoops(smp);
                if (listing) {
                    *listing += Format("    zone %d: top %d root %d fine %d pitch %d, samples %llu..%llu", i,
                                       ZoneTopKey(z), ZoneRoot(z), ZoneFine(z), SamplePitchOffset(smp),
                                       (unsigned long long)start, (unsigned long long)end);
                    *listing += loops ? Format(", loop from %llu\n", (unsigned long long)loop)
                                      : std::string(", one-shot\n");
                }
                if (ZoneTopKey(z) < lastTop)
                    r.errors.push_back(
                        Format("group %d wave %d zone %d: zones out of key order", L.group, wave, i));
                lastTop = ZoneTopKey(z);
                if (start >= end || end + 2 > kParkingSample)
                    r.errors.push_back(Format("group %d wave %d zone %d: sample range outside the memory",
                                              L.group, wave, i));
                // This test is stricter than the lookup, which only asks that loopStart not pass
                // end: here the loop must also start inside [start, end).
                if (loops && (loop < start || loop >= end))
                    r.errors.push_back(
                        Format("group %d wave %d zone %d: loop outside its sample", L.group, wave, i));
                if (start < L.sampleBase)
                    r.errors.push_back(
                        Format("group %d wave %d zone %d: sample before the source base", L.group, wave, i));
            }
            // Without a top key of 127 on the last zone, higher keys find no zone: if the last top
            // is 96, keys 97..127 stay silent.
            if (count > 0 && lastTop != 127)
                r.errors.push_back(Format("group %d wave %d: last zone ends below key 127", L.group, wave));
        }
    }
    return r;
}
