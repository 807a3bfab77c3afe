#include "tools/vxgen/WaveRomBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "content/WaveCatalogue.h"
#include "content/WaveSynth.h"
#include "engine/tonegen/WaveMemoryLayout.h"
#include "platform/foundation/AtomicFile.h"

namespace vxgen {
namespace {

using namespace vxwave;
using vxcontent::RenderedWave;
using vxcontent::WaveInfo;
using vxcontent::WaveLayout;

// Free sample ranges of a source region.
class SampleSpace {
  public:
    SampleSpace(uint32_t begin, uint32_t end) { free_.push_back({begin, end}); }
    void reserve(uint32_t begin, uint32_t end) {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (auto [b, e] : free_) {
            if (end <= b || begin >= e) {
                out.push_back({b, e});
                continue;
            }
            if (b < begin) out.push_back({b, begin});
            if (end < e) out.push_back({end, e});
        }
        free_ = out;
    }
    bool isFree(uint32_t begin, uint32_t end) const {
        for (auto [b, e] : free_)
            if (begin >= b && end <= e) return true;
        return false;
    }
    // Best fit: the smallest free range that holds `len`; returns the start or UINT32_MAX.
    uint32_t take(uint32_t len) {
        size_t best = free_.size();
        for (size_t i = 0; i < free_.size(); ++i) {
            uint32_t size = free_[i].second - free_[i].first;
            if (size >= len && (best == free_.size() || size < free_[best].second - free_[best].first))
                best = i;
        }
        if (best == free_.size()) return UINT32_MAX;
        uint32_t at = free_[best].first;
        free_[best].first += len;
        return at;
    }
    uint64_t total() const {
        uint64_t t = 0;
        for (auto [b, e] : free_) t += e - b;
        return t;
    }

  private:
    std::vector<std::pair<uint32_t, uint32_t>> free_;
};

struct SourceTables {
    std::vector<uint8_t> directory, zones, samples;
};

int16_t ToSample(float v) {
    float c = std::clamp(v, -1.0f, 1.0f);
    return int16_t(std::lround(c * 32767.0f));
}

template <class F>
void ParallelFor(int count, F f) {
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    std::atomic<int> next{0};
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int i = next++; i < count; i = next++) f(i);
        });
    for (auto& th : pool) th.join();
}

std::vector<vxcontent::CycleZone> CycleZones(int entryKind) {
    std::vector<vxcontent::CycleZone> out;
    const WaveFamilyZone* z = FamilyZones(entryKind);
    for (int i = 0; i < FamilyZoneCount(entryKind); ++i)
        out.push_back({z[i].offset, z[i].length, z[i].root, z[i].topKey, z[i].fine});
    return out;
}

int EntryKind(WaveLayout l) {
    return l == WaveLayout::NineZoneFamily    ? kEntryNineZoneFamily
           : l == WaveLayout::EightZoneFamily ? kEntryEightZoneFamily
                                              : kEntryMultisample;
}

// Lays out one source; returns false with an error when it cannot fit.
bool BuildSource(int s, std::vector<int16_t>& mem,
                 const std::vector<std::pair<uint32_t, uint32_t>>& reservedTables, SourceTables& tables,
                 uint16_t& firstFamilyOut, WaveRomReport& report, std::string& error) {
    const WaveSourceLayout& L = kWaveSourceLayouts[s];
    std::vector<const WaveInfo*> waves;
    for (int n = L.firstWave; n <= L.lastWave; ++n) {
        const WaveInfo* w = vxcontent::FindWave(L.group, n);
        if (!w) {
            error =
                "catalogue lacks a wave of group " + std::to_string(L.group) + " number " + std::to_string(n);
            return false;
        }
        waves.push_back(w);
    }
    const int count = int(waves.size());

    // First family index.
    uint16_t firstFamily = L.firstFamilyIndex;
    if (s <= 1) {
        firstFamily = uint16_t(count);
        for (int i = 0; i < count; ++i)
            if (waves[size_t(i)]->layout != WaveLayout::Multisample) {
                firstFamily = uint16_t(i);
                break;
            }
    }

    SampleSpace space(L.sampleBase, L.sampleLimit);
    for (auto [b, e] : reservedTables) space.reserve(b, e);

    // Families at their fixed positions.
    int familyCount = 0;
    for (int i = 0; i < count; ++i) {
        const WaveInfo& w = *waves[size_t(i)];
        if (w.layout == WaveLayout::Multisample) continue;
        int kind = EntryKind(w.layout);
        if (i < firstFamily) {
            error = std::string("family below the first family index: ") + w.name;
            return false;
        }
        uint32_t pos =
            L.sampleBase + uint32_t(FamilyLead(s)) + uint32_t(i - firstFamily) * uint32_t(FamilySize(kind));
        uint32_t end = pos + uint32_t(FamilySize(kind));
        if (!space.isFree(pos, end)) {
            error = std::string("family collides with other data: ") + w.name;
            return false;
        }
        space.reserve(pos, end);
        ++familyCount;
    }
    {
        std::vector<int> famIdx;
        for (int i = 0; i < count; ++i)
            if (waves[size_t(i)]->layout != WaveLayout::Multisample) famIdx.push_back(i);
        ParallelFor(int(famIdx.size()), [&](int k) {
            int i = famIdx[size_t(k)];
            const WaveInfo& w = *waves[size_t(i)];
            int kind = EntryKind(w.layout);
            uint32_t pos = L.sampleBase + uint32_t(FamilyLead(s)) +
                           uint32_t(i - firstFamily) * uint32_t(FamilySize(kind));
            std::vector<float> wave(size_t(FamilySize(kind)));
            auto zones = CycleZones(kind);
            vxcontent::RenderFamily(w, zones.data(), int(zones.size()), FamilySize(kind), wave.data());
            for (size_t n = 0; n < wave.size(); ++n) mem[pos + n] = ToSample(wave[n]);
        });
    }

    // Multisamples: render, then place every zone; shorten until the source fits.
    std::vector<int> multi;
    for (int i = 0; i < count; ++i)
        if (waves[size_t(i)]->layout == WaveLayout::Multisample) multi.push_back(i);
    std::vector<RenderedWave> rendered(multi.size());
    const uint64_t capacity = space.total();
    // Share the capacity by weight; a wave never gets more than its natural length.
    std::vector<double> weight(multi.size());
    std::vector<int> natural(multi.size());
    ParallelFor(int(multi.size()), [&](int k) {
        const WaveInfo& w = *waves[size_t(multi[size_t(k)])];
        weight[size_t(k)] = vxcontent::BudgetWeight(w);
        natural[size_t(k)] = vxcontent::NaturalLength(w);
    });
    double fill = 0.985;
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::vector<int> budget(multi.size());
        double lo = 0, hi = double(capacity);
        for (int it = 0; it < 60; ++it) {
            double lambda = 0.5 * (lo + hi), sum = 0;
            for (size_t k = 0; k < multi.size(); ++k) sum += std::min(double(natural[k]), lambda * weight[k]);
            (sum > fill * double(capacity) ? hi : lo) = lambda;
        }
        for (size_t k = 0; k < multi.size(); ++k)
            budget[k] = int(std::min(double(natural[k]), lo * weight[k]));
        ParallelFor(int(multi.size()), [&](int k) {
            rendered[size_t(k)] =
                vxcontent::RenderMultisample(*waves[size_t(multi[size_t(k)])], budget[size_t(k)]);
        });
        uint64_t need = 0;
        struct Item {
            size_t wave, zone;
            uint32_t len;
        };
        std::vector<Item> items;
        for (size_t k = 0; k < rendered.size(); ++k)
            for (size_t z = 0; z < rendered[k].zones.size(); ++z) {
                uint32_t len = uint32_t(rendered[k].zones[z].samples.size());
                need += len;
                items.push_back({k, z, len});
            }
        bool fits = need <= capacity;
        std::vector<uint32_t> placed;
        SampleSpace trial = space;
        if (fits) {
            std::vector<size_t> order(items.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return items[a].len > items[b].len; });
            placed.assign(items.size(), UINT32_MAX);
            for (size_t i : order) {
                uint32_t at = trial.take(items[i].len);
                if (at == UINT32_MAX) {
                    fits = false;
                    break;
                }
                placed[i] = at;
            }
        }
        if (std::getenv("VXGEN_VERBOSE"))
            std::fprintf(stderr, "source %d: fill %.3f needs %llu of %llu samples%s\n", s, fill,
                         (unsigned long long)need, (unsigned long long)capacity,
                         fits ? "" : " (does not fit)");
        if (!fits) {
            fill *= std::min(0.97, 0.985 * double(capacity) / double(std::max<uint64_t>(need, 1)));
            continue;
        }
        double scale = fill;
        if (std::getenv("VXGEN_VERBOSE"))
            for (size_t k = 0; k < multi.size(); ++k)
                std::fprintf(stderr, "  %d/%d %-10s budget %6d zones %zu\n", L.group,
                             waves[size_t(multi[k])]->number, waves[size_t(multi[k])]->name, budget[k],
                             rendered[k].zones.size());
        // Write samples and tables.
        report.scale[s] = scale;
        tables.directory.assign(size_t(count) * kDirectoryEntryBytes, 0);
        int zoneIndex = 0, sampleIndex = 0;
        std::map<std::pair<size_t, size_t>, uint32_t> where;
        for (size_t i = 0; i < items.size(); ++i) where[{items[i].wave, items[i].zone}] = placed[i];
        uint32_t used = 0;
        for (int i = 0; i < count; ++i) {
            uint8_t* e = tables.directory.data() + size_t(i) * kDirectoryEntryBytes;
            const WaveInfo& w = *waves[size_t(i)];
            int kind = EntryKind(w.layout);
            e[2] = uint8_t(kind);
            if (kind != kEntryMultisample) {
                e[3] = uint8_t(FamilyZoneCount(kind));
                used += uint32_t(FamilySize(kind));
                continue;
            }
            size_t k = size_t(std::find(multi.begin(), multi.end(), i) - multi.begin());
            const RenderedWave& rw = rendered[k];
            WriteLE16(e, uint16_t(zoneIndex));
            e[3] = uint8_t(rw.zones.size());
            for (size_t z = 0; z < rw.zones.size(); ++z) {
                const auto& zone = rw.zones[z];
                uint32_t at = where[{k, z}];
                for (size_t n = 0; n < zone.samples.size(); ++n) mem[at + n] = ToSample(zone.samples[n]);
                used += uint32_t(zone.samples.size());
                uint8_t zr[kZoneBytes] = {};
                WriteLE16(zr, uint16_t(sampleIndex));
                zr[2] = uint8_t(zone.topKey);
                zr[4] = uint8_t(int8_t(zone.fineCents));
                zr[5] = uint8_t(int8_t(zone.rootKey));
                zr[6] = 0;
                tables.zones.insert(tables.zones.end(), zr, zr + kZoneBytes);
                uint8_t sr[kSampleBytes] = {};
                uint32_t start = at - L.sampleBase;
                WriteBE16(sr, int16_t(zone.pitchOffset));
                WriteLE32(sr + 2, start);
                uint32_t loop = (zone.loops ? start + uint32_t(zone.loopStart) : start) & 0xFFFFFF;
                if (zone.loops) loop |= kSampleLoopFlag;
                WriteLE32(sr + 6, loop);
                WriteLE32(sr + 10, start + uint32_t(zone.end));
                tables.samples.insert(tables.samples.end(), sr, sr + kSampleBytes);
                ++zoneIndex;
                ++sampleIndex;
            }
        }
        report.usedSamples[s] = used;
        report.freeSamples[s] = uint32_t(trial.total());
        report.zones += zoneIndex;
        report.waves += count;
        firstFamilyOut = firstFamily;
        return true;
    }
    error = "source " + std::to_string(s) + " does not fit its region";
    return false;
}

void AppendArray(std::ostringstream& o, const char* name, const std::vector<uint8_t>& bytes) {
    o << "const uint8_t " << name << "[" << std::max<size_t>(bytes.size(), 1) << "] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0) o << "\n  ";
        o << int(bytes[i]) << ",";
    }
    if (bytes.empty()) o << "0";
    o << "\n};\n";
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string& error) {
    std::filesystem::path p(path);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    return vx::writeFileAtomically(p, std::string_view(static_cast<const char*>(data), size), &error);
}

bool BuildWaveRom(std::vector<int16_t>& mem, std::string& generated, WaveRomReport& report,
                  std::string& error) {
    mem.assign(kWaveMemorySamples, 0);
    std::ostringstream gen;
    gen << "// Generated by vxgen from the wave catalogue. Do not edit.\n"
           "#include \"engine/tonegen/WaveMemory.h\"\n\nnamespace {\n\n";
    std::vector<SourceTables> all(kWaveSourceCount);
    for (int s = 0; s < kWaveSourceCount; ++s) {
        const WaveSourceLayout& L = kWaveSourceLayouts[s];
        // Table space reserved inside the memory before the samples are placed.
        std::vector<std::pair<uint32_t, uint32_t>> reserved;
        const uint32_t tableRoom = 0x8000;  // samples (64 KB) for the header block and tables of 0 and 1
        if (s <= 1)
            reserved.push_back({L.headerByte / 2, L.headerByte / 2 + tableRoom});
        else if (s <= 4) {
            uint32_t tableEnd = (s == 4) ? 0x780000 : (s == 3 ? 0x700000 : 0x680000);
            reserved.push_back({L.directoryByte / 2, tableEnd / 2});
        }
        SourceTables& t = all[size_t(s)];
        uint16_t firstFamily = 0;
        if (!BuildSource(s, mem, reserved, t, firstFamily, report, error)) return false;
        uint8_t* bytes = reinterpret_cast<uint8_t*>(mem.data());
        if (s <= 1) {
            uint32_t block = L.headerByte;
            uint32_t dirOff = 0x40, zoneOff = dirOff + uint32_t(t.directory.size());
            zoneOff = (zoneOff + 1) & ~1u;
            uint32_t sampOff = (zoneOff + uint32_t(t.zones.size()) + 1) & ~1u;
            uint32_t endOff = sampOff + uint32_t(t.samples.size());
            if (endOff > tableRoom * 2) {
                error = "tables of source " + std::to_string(s) + " overflow their room";
                return false;
            }
            std::memset(bytes + block, 0, 0x40);
            std::memcpy(bytes + block, "VXWAVEMEM", 9);
            WriteLE32(bytes + block + kHeaderDirectoryOffset, dirOff / 2);
            WriteLE16(bytes + block + kHeaderFirstFamily, firstFamily);
            WriteLE32(bytes + block + kHeaderZoneOffset, zoneOff / 2);
            WriteLE32(bytes + block + kHeaderSampleOffset, sampOff / 2);
            std::memcpy(bytes + block + dirOff, t.directory.data(), t.directory.size());
            std::memcpy(bytes + block + zoneOff, t.zones.data(), t.zones.size());
            std::memcpy(bytes + block + sampOff, t.samples.data(), t.samples.size());
        } else if (s <= 4) {
            uint32_t zoneRoom = L.sampleTableByte - L.zoneByte;
            uint32_t dirRoom = L.zoneByte - L.directoryByte;
            uint32_t sampleRoom =
                ((s == 4) ? 0x780000u : (s == 3 ? 0x700000u : 0x680000u)) - L.sampleTableByte;
            if (t.directory.size() > dirRoom || t.zones.size() > zoneRoom || t.samples.size() > sampleRoom) {
                error = "tables of source " + std::to_string(s) + " exceed their fixed room (" +
                        std::to_string(t.zones.size() / kZoneBytes) + " zones, " +
                        std::to_string(t.samples.size() / kSampleBytes) + " samples)";
                return false;
            }
            std::memcpy(bytes + L.directoryByte, t.directory.data(), t.directory.size());
            std::memcpy(bytes + L.zoneByte, t.zones.data(), t.zones.size());
            std::memcpy(bytes + L.sampleTableByte, t.samples.data(), t.samples.size());
        } else {
            std::string prefix = "Source" + std::to_string(s);
            AppendArray(gen, (prefix + "Directory").c_str(), t.directory);
            AppendArray(gen, (prefix + "Zones").c_str(), t.zones);
            AppendArray(gen, (prefix + "Samples").c_str(), t.samples);
        }
    }
    // The parking samples stay zero.
    for (uint32_t i = kParkingSample; i < kWaveMemorySamples; ++i) mem[i] = 0;

    gen << "const CompiledWaveTables kTables[3] = {\n";
    for (int s = 5; s < 8; ++s) {
        const SourceTables& t = all[size_t(s)];
        gen << "  {Source" << s << "Directory, Source" << s << "Zones, Source" << s << "Samples, "
            << t.directory.size() << ", " << t.zones.size() << ", " << t.samples.size() << "},\n";
    }
    gen << "};\n\n";
    // Names of the 780 waves, group by group.
    gen << "struct GroupNames { int group; int count; const char* const* names; };\n";
    for (int g = vxcontent::kFirstWaveGroup; g <= vxcontent::kLastWaveGroup; ++g) {
        gen << "const char* const kNames" << g << "[] = {";
        int n = 0;
        for (const auto& w : vxcontent::WaveCatalogue()) {
            if (w.group != g) continue;
            if (std::strlen(w.name) > 10) {
                error = std::string("wave name longer than 10 characters: ") + w.name;
                return false;
            }
            if (n++ % 8 == 0) gen << "\n  ";
            gen << "\"" << w.name << "\", ";
        }
        gen << "\n};\n";
    }
    gen << "const GroupNames kGroups[7] = {\n";
    for (int g = vxcontent::kFirstWaveGroup; g <= vxcontent::kLastWaveGroup; ++g)
        gen << "  {" << g << ", " << vxcontent::WaveGroupCount(g) - 32 << ", kNames" << g << "},\n";
    gen << "};\n\n} // namespace\n\n"
           "const CompiledWaveTables& GeneratedCardWaveTables(int source) {\n"
           "  static const CompiledWaveTables none = {nullptr, nullptr, nullptr, 0, 0, 0};\n"
           "  return (source >= 5 && source <= 7) ? kTables[source - 5] : none;\n}\n\n"
           "const char* GeneratedWaveName(int group, int wave) {\n"
           "  if (group < 10 || group > 16) return nullptr;\n"
           "  const GroupNames& g = kGroups[group - 10];\n"
           "  return (wave >= 32 && wave - 32 < g.count) ? g.names[wave - 32] : nullptr;\n}\n";
    generated = gen.str();
    return true;
}

}  // namespace vxgen
