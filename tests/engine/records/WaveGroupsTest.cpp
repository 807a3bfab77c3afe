/*
 * Checks the wave-group table and the lookups built on it. Each group's single waves (index 32 and
 * up) get consecutive pseudo wave sequence numbers, and ResolveWaveSource turns a bank and index
 * into a sequence, a single wave or nothing.
 */
#include <gtest/gtest.h>

#include "engine/records/WaveGroups.h"

using namespace vx;

TEST(WaveGroups, PseudoSequencesAreNumberedWithoutGaps) {
    int next = 0;
    for (const WaveGroup& g : kWaveGroups) {
        EXPECT_EQ(g.singleWaves, g.waveCount - 32) << g.bank;
        EXPECT_EQ(g.firstPseudoWaveSeq, next) << g.bank;
        next += g.singleWaves;
    }
    EXPECT_EQ(next, kPseudoWaveSeqCount);
}

TEST(WaveGroups, BanksAndSources) {
    for (int bank = -1; bank <= 21; ++bank)
        EXPECT_EQ(IsWaveGroupBank(bank), bank >= 10 && bank <= 16) << bank;
    // Bank 0 resolves to group 10, while bank 17 has no group, agreeing with IsWaveGroupBank
    // above.
    EXPECT_EQ(WaveGroupOfBank(0), 10);
    EXPECT_EQ(WaveGroupOfBank(10), 10);
    EXPECT_EQ(WaveGroupOfBank(13), 13);
    EXPECT_EQ(WaveGroupOfBank(17), -1);
    // Bank 10 covers indices 32..515, which are 484 numbers (0..483). Bank 11 has only index 32
    // (484), so bank 12's first single wave is 485.
    EXPECT_EQ(PseudoWaveSeqIndex(12, 32), 485);
    EXPECT_EQ(PseudoWaveSeqIndex(16, 97), 779);
    EXPECT_EQ(PseudoWaveSeqIndex(16, 98), -1);
    EXPECT_EQ(PseudoWaveSeqIndex(11, 31), -1);

    struct Case {
        int bank, index;
        WaveSource::Kind kind;
        int pseudo;
    };
    // Indices below 32 are sequences up to bank 20. Bank 21, a negative index, and an index past
    // the group's last single wave resolve to nothing.
    const Case cases[] = {
        {3, 5, WaveSource::kSequence, -1},   {20, 31, WaveSource::kSequence, -1},
        {4, 32, WaveSource::kSingleWave, 0}, {10, 515, WaveSource::kSingleWave, 483},
        {10, 516, WaveSource::kNone, -1},    {11, 32, WaveSource::kSingleWave, 484},
        {11, 33, WaveSource::kNone, -1},     {17, 32, WaveSource::kNone, -1},
        {21, 0, WaveSource::kNone, -1},      {5, -1, WaveSource::kNone, -1},
    };
    for (const Case& c : cases) {
        WaveSource s = ResolveWaveSource(c.bank, c.index);
        EXPECT_EQ(s.kind, c.kind) << c.bank << "/" << c.index;
        EXPECT_EQ(s.pseudoWaveSeq, c.pseudo) << c.bank << "/" << c.index;
        if (c.kind == WaveSource::kSequence) {
            EXPECT_EQ(s.sequence, c.index);
        }
    }
}
