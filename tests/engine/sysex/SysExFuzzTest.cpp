// A seeded loop over truncated, mutated and spliced dumps: the scanner and the import must neither read
// outside the bytes given nor fail in any other way (the sanitizers watch), refused messages change
// nothing, and the banks keep their sizes. Some mutations are given a fresh checksum so that damaged
// records reach the converters.

#include <gtest/gtest.h>

#include <random>

#include "SysExDumpBuilder.h"
#include "SysExTestHost.h"

using dump::Bytes;

namespace {

struct Seed {
    Bytes message;
    size_t header;  // where the nibbles start
    int weight;     // how often it is picked
};

std::vector<Seed> Seeds() {
    Bytes scales(145);
    for (size_t i = 0; i < scales.size(); ++i) scales[i] = uint8_t(i * 5);
    return {
        {dump::Program(0, 3, dump::FactoryProgram(2, 3)), 7, 20},
        {dump::Performance(1, 4, dump::FactoryPerformance(4, 5)), 7, 20},
        {dump::Global(Bytes(34, 0x21)), 5, 10},
        {dump::ControllerSetup(Bytes(20, 0x11)), 5, 10},
        {dump::UserScales(scales), 5, 10},
        {dump::WaveSeqBank(2, dump::FactoryWaveSeqBank(6)), 6, 6},
        {dump::Message(0x61, {}, Bytes(9, 1)), 5, 4},
        {dump::ProgramBank(4, dump::FactoryProgramBank(11)), 6, 1},
        {dump::PerformanceBank(0, dump::FactoryPerformanceBank(12)), 6, 1},
    };
}

}  // namespace

TEST(SysExFuzz, TruncatedMutatedAndSplicedDumps) {
    CVxHost& host = TestHost();
    const std::vector<Seed> seeds = Seeds();
    std::vector<int> pick;
    for (size_t i = 0; i < seeds.size(); ++i) pick.insert(pick.end(), size_t(seeds[i].weight), int(i));
    std::mt19937 rng(20261214);
    auto below = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    int taken = 0, refused = 0;
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const Seed& seed = seeds[size_t(pick[below(pick.size())])];
        Bytes data = seed.message;
        const int mode = int(below(6));
        if (mode == 0) {  // cut anywhere
            data.resize(below(data.size() + 1));
        } else if (mode <= 2) {  // a few bytes changed anywhere, frame included
            for (size_t n = 1 + below(6); n > 0; --n) data[below(data.size())] = uint8_t(rng());
        } else if (mode == 3) {  // damaged payload with a valid checksum: the converters see it
            for (size_t n = 1 + below(40); n > 0; --n) {
                const size_t at = seed.header + below(data.size() - seed.header - 2);
                data[at] = uint8_t(rng() & (below(4) == 0 ? 0xFF : 0x0F));
            }
            dump::FixChecksum(data, seed.header);
        } else if (mode == 4) {  // two messages spliced, cut and joined
            const Bytes& other = seeds[size_t(pick[below(pick.size())])].message;
            data.resize(below(data.size() + 1));
            data.insert(data.end(), other.begin() + long(below(other.size())), other.end());
        } else {  // the bank and record bytes changed, the rest intact
            if (seed.header > 5) data[5] = uint8_t(below(8));
            if (seed.header > 6) data[6] = uint8_t(below(60));
        }
        Bytes exact(data);  // exactly data.size() bytes on the heap
        uint8_t* p = exact.empty() ? nullptr : exact.data();
        std::vector<SysExEntry> entries;
        const int rc = CVxHost::ScanSysEx(p, int(exact.size()), &entries);
        ASSERT_EQ(rc < 0, entries.empty());
        for (const SysExEntry& e : entries) {
            ASSERT_GE(e.offset, 0);
            ASSERT_LE(size_t(e.offset) + size_t(e.length), exact.size());
            // Each scanned message as the app's import passes it.
            const bool fits = CVxHost::CheckSysExMessage(p + e.offset, e.length, e.kind, -1, -1) ==
                              vx::sysex::Refusal::None;
            ASSERT_EQ(host.ImportSysExMessage(p + e.offset, e.length, e.kind, -1, -1), fits) << iteration;
        }
        // The whole buffer as one message with a random kind, bank and slot, as a caller might pass it.
        // Mostly the message's own destination, as the app passes it; sometimes anything.
        const size_t how = below(10);
        const int kind = how < 5 ? -1 : how == 5 ? 16 : int(below(20)) - 2;
        const int bank = below(2) == 0 ? -1 : int(below(7));
        const int slot = below(2) == 0 ? -1 : int(below(56));
        const bool check =
            CVxHost::CheckSysExMessage(p, int(exact.size()), kind, bank, slot) == vx::sysex::Refusal::None;
        const bool big = exact.size() > 10000;  // fingerprinting after every big refusal would be slow
        ImportFingerprint before;
        if (!check && !big && iteration % 25 == 0) before = Fingerprint(host);
        const bool imported = host.ImportSysExMessage(p, int(exact.size()), kind, bank, slot);
        ASSERT_EQ(imported, check) << iteration;
        if (!check && !before.hashes.empty()) {
            ASSERT_TRUE(Fingerprint(host) == before) << iteration;
        }
        (imported ? taken : refused)++;
        for (int b = vx::kFirstUserBank; b <= vx::kLastUserBank; ++b) ASSERT_EQ(host.BankWaveSeqCount(b), 32);
    }
    // The loop reached both sides.
    EXPECT_GT(taken, 300);
    EXPECT_GT(refused, 300);
    host.ClearTooLongWaveSeqs();
}
