#pragma once
// Wave groups and wave sources. An oscillator's wave source is a bank and a wave index: 0..31 name wave
// sequence 0..31 of the bank; 32 and above a single wave of the bank's wave group. Banks 0..10 use group 10
// (the internal waves), banks 11..16 their own group, banks 17..20 none. Every single wave is also kept as
// a one-step pseudo wave sequence: wave w of group g is pseudo sequence first(g) + w - 32.

#include <cstddef>

namespace vx {

constexpr int kWaveSeqsPerBank = 32;
constexpr int kFirstSingleWave = 32;
constexpr int kPseudoWaveSeqCount = 780;
constexpr size_t kWaveNameSize = 11;  // 10 characters and a zero byte

struct WaveGroup {
    int bank;                // the group's bank 10..16
    int waveCount;           // waves 32 .. waveCount - 1 exist
    int singleWaves;         // waveCount - 32
    int firstPseudoWaveSeq;  // pseudo sequence of wave 32
};

constexpr WaveGroup kWaveGroups[] = {
    {10, 516, 484, 0}, {11, 33, 1, 484},   {12, 80, 48, 485}, {13, 98, 66, 533},
    {14, 48, 16, 599}, {15, 131, 99, 615}, {16, 98, 66, 714},
};
constexpr int kWaveGroupCount = 7;

// True for the banks that carry a wave group, 10..16.
constexpr bool IsWaveGroupBank(int bank) { return bank >= 10 && bank <= 16; }

// The wave group a bank's single waves come from: 10 for banks 0..10, the bank itself for 11..16, -1 else.
constexpr int WaveGroupOfBank(int bank) {
    if (bank >= 0 && bank <= 10) return 10;
    if (bank >= 11 && bank <= 16) return bank;
    return -1;
}

// The group's table row; nullptr for a number that is not a group.
constexpr const WaveGroup* FindWaveGroup(int group) {
    return IsWaveGroupBank(group) ? &kWaveGroups[group - 10] : nullptr;
}

// The pseudo sequence of wave w (32..count-1) of a group; -1 when the group or the wave does not exist.
constexpr int PseudoWaveSeqIndex(int group, int wave) {
    const WaveGroup* g = FindWaveGroup(group);
    if (!g || wave < kFirstSingleWave || wave >= g->waveCount) return -1;
    return g->firstPseudoWaveSeq + wave - kFirstSingleWave;
}

struct WaveSource {
    enum Kind { kNone, kSequence, kSingleWave } kind = kNone;
    int bank = -1;
    int sequence = -1;       // kSequence: the bank's wave sequence 0..31
    int group = -1;          // kSingleWave: the wave group
    int wave = -1;           // kSingleWave: the wave number 32..count-1 in the group
    int pseudoWaveSeq = -1;  // kSingleWave: its pseudo sequence 0..779
};

// Resolves (bank, wave index) to a bank wave sequence or a single wave of the bank's group; kNone when the
// bank is not 0..20, the index is negative, the bank has no wave group or the wave does not exist.
constexpr WaveSource ResolveWaveSource(int bank, int index) {
    WaveSource s;
    if (bank < 0 || bank > 20 || index < 0) return s;
    if (index < kWaveSeqsPerBank) {
        s.kind = WaveSource::kSequence;
        s.bank = bank;
        s.sequence = index;
        return s;
    }
    int group = WaveGroupOfBank(bank);
    int pseudo = PseudoWaveSeqIndex(group, index);
    if (pseudo < 0) return s;
    s.kind = WaveSource::kSingleWave;
    s.bank = bank;
    s.group = group;
    s.wave = index;
    s.pseudoWaveSeq = pseudo;
    return s;
}

}  // namespace vx
