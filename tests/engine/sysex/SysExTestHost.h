/*
 * Gives the sysex tests one engine host shared by all of them and a snapshot of its importable
 * state to compare before and after a dump. TestCore builds the core on its first call, so every
 * test sees whatever banks and settings earlier tests left behind. Fingerprint turns banks,
 * settings and the too-long list into a vector of hashes and values, and two snapshots are equal
 * only when every element matches in order.
 */
#pragma once
// One engine core for the whole test program (building one takes about a second under the sanitizers),
// and a fingerprint of everything a dump import may change: the three user banks, the settings and their
// working copies, the too-long list.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"

inline CVXCore& TestCore() {
    // Allocated once and never deleted, so no destructor runs at program exit.
    static CVXCore* core = new CVXCore(32);
    return *core;
}
inline CVxHost& TestHost() { return *TestCore().host(); }

struct ImportFingerprint {
    std::vector<size_t> hashes;
    bool operator==(const ImportFingerprint& o) const { return hashes == o.hashes; }
};

inline ImportFingerprint Fingerprint(CVxHost& host) {
    ImportFingerprint f;
    // Each region becomes one hash of its raw bytes, so a change to any byte of it almost always
    // changes that entry.
    auto add = [&](const void* p, size_t n) {
        f.hashes.push_back(std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(p), n)));
    };
    std::vector<uint8_t> perf(vx::PerformanceData::kSize);
    for (int bank = vx::kFirstUserBank; bank <= vx::kLastUserBank; ++bank) {
        for (int i = 0; i < CVxHost::kProgramsPerBank; ++i)
            add(host.BankProgram(bank, i).data(), vx::ProgramData::kSize);
        // The count goes in ahead of the sequences so banks holding different numbers of sequences
        // can't match just because their hashes line up.
        f.hashes.push_back(size_t(host.BankWaveSeqCount(bank)));
        for (int i = 0; i < host.BankWaveSeqCount(bank); ++i)
            add(host.BankWaveSeq(bank, i).data(), vx::WaveSeqData::kSize);
        for (int i = 0; i < CVxHost::kPerformancesPerBank; ++i) {
            // Each stored performance is expanded into the one reused buffer and hashed in that
            // form, together with its name.
            host.ExpandStoredPerformance(bank, i, perf.data());
            add(perf.data(), perf.size());
            const std::string& name = host.PerformanceName(bank, i);
            add(name.data(), name.size());
        }
    }
    void* chunk = nullptr;
    const int size = host.GetProgramChunk(&chunk);
    add(chunk, size_t(size));
    // Scaled by 1000 and truncated, so only tune changes that move the thousandths show up.
    f.hashes.push_back(size_t(host.GetMasterTune() * 1000.0f));
    f.hashes.push_back(size_t(host.GetTranspose() + 100));
    for (int i = 0; i < 4; ++i) f.hashes.push_back(size_t(host.GetControllerAssign(i)));
    for (int i = 0; i < 3; ++i) f.hashes.push_back(size_t(host.GetMidiFilter(i)));
    for (int s = 0; s < 12; ++s)
        for (int n = 0; n < 12; ++n) f.hashes.push_back(size_t(host.GetUserScaleTune(s, n) + 1000));
    f.hashes.push_back(host.tooLongWaveSeqFlag());
    add(host.tooLongWaveSeqNames(), sizeof host.tooLongWaveSeqNames());
    return f;
}
