// The factory sounds as the host holds them: every part and oscillator names an existing program, wave or
// sequence; names fit; sequences are tempo-true; card banks play their own card; the electric-piano template.

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "content/WaveCatalogue.h"
#include "content/factory/FactoryBuilder.h"
#include "engine/factory/FactoryTables.h"
#include "tests/support/engine/HostTestSupport.h"

using namespace vx;

namespace {

// A step's wave exists in its group.
bool StepWaveExists(ConstWaveSeqStep step) {
    // A null group means the bank has no waves. Numbers below 32 are not counted as waves, and the
    // group's waveCount bounds the number from above.
    const WaveGroup* g = FindWaveGroup(step.waveBank());
    return g != nullptr && step.waveNumber() >= 32 && step.waveNumber() < g->waveCount;
}

// Tempo-true: on the grid of 32nd notes (3 ticks) or of sixteenth triplets (4 ticks), or the gate.
bool TempoTrue(int duration) { return duration == 500 || duration % 3 == 0 || duration % 4 == 0; }

}  // namespace

// Covers the 18 factory banks, 900 performances, each expanded from the store rather than loaded
// into an edit buffer.
TEST(FactoryContent, EveryPartAndOscillatorNamesAnExistingSource) {
    CVxHost& host = SharedHost();
    std::vector<uint8_t> bytes(PerformanceData::kSize);
    int usedParts = 0;
    for (int b = 0; b < 18; ++b) {
        for (int i = 0; i < 50; ++i) {
            SCOPED_TRACE(std::to_string(b) + "/" + std::to_string(i) + " " + host.PerformanceName(b, i));
            host.ExpandStoredPerformance(b, i, bytes.data());
            ConstPerformanceData perf(bytes.data());
            int parts = 0;
            for (int k = 0; k < 8; ++k) {
                ConstPartData part = perf.part(k);
                // Unused parts are skipped, but each performance has to use at least one part.
                if (!part.isUsed()) continue;
                ++parts;
                const int bank = CVxHost::GetPartBank(part);
                ASSERT_GE(bank, 0);
                ASSERT_LE(bank, 17);
                ASSERT_EQ(part.active(), 1);
                ConstProgramData program = perf.program(k);
                // The first 16 bytes of each part's program must match the bank program that the
                // part names.
                ASSERT_EQ(std::memcmp(program.data(), host.BankProgram(bank, part.program()).data(), 16), 0);
                for (int n = 0; n < 4; ++n) {
                    // Only the oscillators the program's structure admits are checked.
                    if (!StructureAdmitsOsc(program.structure(), n)) continue;
                    const int wb = CVxHost::GetOscWaveBank(program, n);
                    const int wi = CVxHost::GetOscWaveNumber(program.osc(n));
                    // Every pair of bank and number has to resolve to some wave source.
                    const vx::WaveSource src = ResolveWaveSource(wb, wi);
                    ASSERT_NE(src.kind, vx::WaveSource::kNone)
                        << "osc " << n << " bank " << wb << " index " << wi;
                    ConstWaveSeqData seq = program.osc(n).waveSeq();
                    const ConstStepList list = StepListOf(seq);
                    ASSERT_GT(list.stepCount(), 0);
                    // The walk follows every linked step of the sequence, not only the first.
                    list.forEachStep([&](int, int link) { ASSERT_TRUE(StepWaveExists(seq.slot(link))); });
                }
            }
            EXPECT_GE(parts, 1);
            usedParts += parts;
        }
    }
    // 900 performances with one part each would make exactly 900, so a count above 900 needs some
    // performances with several parts.
    EXPECT_GT(usedParts, 900);
}

TEST(FactoryContent, SequencesAreTempoTrueAndPlayable) {
    CVxHost& host = SharedHost();
    for (int b = 0; b < 18; ++b) {
        std::set<std::string> names;
        for (int i = 0; i < 32; ++i) {
            ConstWaveSeqData seq = host.BankWaveSeq(b, i);
            SCOPED_TRACE(std::to_string(b) + "/" + std::to_string(i) + " " + seq.name());
            EXPECT_FALSE(seq.name().empty());
            names.insert(seq.name());
            const ConstStepList list = StepListOf(seq);
            // Each of the 32 sequences in each of the 18 banks needs at least two steps and a
            // positive total time.
            EXPECT_GT(list.stepCount(), 1);
            EXPECT_GT(seq.header().totalTime(), 0);
            list.forEachStep([&](int, int link) {
                EXPECT_TRUE(StepWaveExists(seq.slot(link)));
                // For example, 6 passes as a multiple of 3, 8 as a multiple of 4, and 500 as the
                // gate. A duration of 10 fails both grids.
                EXPECT_TRUE(TempoTrue(seq.slot(link).duration())) << seq.slot(link).duration();
                EXPECT_LE(seq.slot(link).level(), 99);
            });
        }
        // The set drops duplicates, so fewer than 32 names means a name repeats.
        EXPECT_EQ(names.size(), 32u) << "bank " << b << " repeats a sequence name";
    }
}

TEST(FactoryContent, NamesFitAndSayWhatTheSoundIs) {
    CVxHost& host = SharedHost();
    for (int b = 0; b < 18; ++b) {
        for (int p = 0; p < 35; ++p) {
            const std::string name = host.BankProgram(b, p).name();
            EXPECT_FALSE(name.empty());
            EXPECT_LE(name.size(), 15u);
            // The "Wave " check applies to the 35 program names of each bank, each of which also
            // has to be non-empty and at most 15 characters long.
            EXPECT_EQ(name.find("Wave "), std::string::npos) << name;  // a real wave name, not a number
        }
        // The 50 performance names per bank must also fit in 15 characters.
        for (int i = 0; i < 50; ++i) EXPECT_LE(host.PerformanceName(b, i).size(), 15u);
    }
}

TEST(FactoryContent, CardBanksPlayTheirOwnCard) {
    CVxHost& host = SharedHost();
    // For card banks 11 to 16, oscillator A of every program, and the first step of its sequence,
    // must sit on the program's own bank.
    for (int b = 11; b <= 16; ++b) {
        int own = 0;
        for (int p = 0; p < 35; ++p) {
            ConstProgramData program = host.BankProgram(b, p);
            if (CVxHost::GetOscWaveBank(program, 0) != b) continue;
            ++own;
            ConstWaveSeqData seq = program.osc(0).waveSeq();
            ConstWaveSeqStep first = seq.slot(seq.header().first());
            EXPECT_EQ(first.waveBank(), b) << "bank " << b << " program " << p;
        }
        // All 35 programs have to count, not just most of them.
        EXPECT_EQ(own, 35) << "bank " << b;
    }
}

TEST(FactoryContent, ElectricPianoTemplate) {
    CVxHost& host = SharedHost();
    ConstProgramData ep = host.BankProgram(6, 9);
    EXPECT_EQ(ep.name(), "EPiano 1 Osc");
    EXPECT_EQ(ep.structure(), kStructureSingle);
    const int wave = CVxHost::GetOscWaveNumber(ep.osc(0));
    // The wave is looked up in the catalogue under bank 10 and must be in the electric-piano
    // category.
    const vxcontent::WaveInfo* info = vxcontent::FindWave(10, wave);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->category, vxcontent::WaveCategory::ElectricPiano);
    ConstWaveSeqData seq = ep.osc(0).waveSeq();
    // Oscillator A holds exactly the one-step pseudo sequence of that wave.
    EXPECT_EQ(
        std::memcmp(seq.data(), host.PseudoWaveSeq(PseudoWaveSeqIndex(10, wave)).data(), WaveSeqData::kSize),
        0);
}

TEST(FactoryContent, ZarBankIsAllSequences) {
    CVxHost& host = SharedHost();
    int longOnes = 0;
    for (int i = 0; i < 32; ++i) {
        ConstWaveSeqData seq = host.BankWaveSeq(17, i);
        // Every bank 17 sequence has more than two steps, and at least four of them have more than
        // 16.
        EXPECT_GT(StepListOf(seq).stepCount(), 2) << i;
        longOnes += StepListOf(seq).stepCount() > 16;
    }
    EXPECT_GE(longOnes, 4);
    // Oscillator A of every bank 17 program uses a number below 32, the range in which BankWaveSeq
    // holds this bank's sequences.
    for (int p = 0; p < 35; ++p)
        EXPECT_LT(CVxHost::GetOscWaveNumber(host.BankProgram(17, p).osc(0)), 32) << p;
}

TEST(FactoryContent, TablesAreGeneratedDeterministically) {
    // Building the tables again from the recipes gives the bytes compiled into the engine.
    const vx::factory::FactoryTables tables = vx::factory::BuildFactoryTables(vx::factory::FactoryRecipes());
    for (int b = 0; b < 18; ++b) {
        EXPECT_EQ(std::memcmp(tables.performances[size_t(b)].data(), FactoryPerformanceTable(b),
                              tables.performances[size_t(b)].size()),
                  0)
            << b;
        EXPECT_EQ(std::memcmp(tables.programs[size_t(b)].data(), FactoryProgramTable(b),
                              tables.programs[size_t(b)].size()),
                  0)
            << b;
    }
    for (int t = 0; t < 16; ++t)
        EXPECT_EQ(std::memcmp(tables.hardwareWaveSeqs[size_t(t)].data(), FactoryHardwareWaveSeqTable(t),
                              HardwareWaveSeqBank::kSize),
                  0)
            << t;
    EXPECT_EQ(std::memcmp(tables.zarWaveSeqs.data(), FactoryZarWaveSeqTable(), ConvertedWaveSeqBank::kSize),
              0);
    // An index one past the last table answers null.
    EXPECT_EQ(FactoryPerformanceTable(18), nullptr);
    EXPECT_EQ(FactoryHardwareWaveSeqTable(16), nullptr);
}

TEST(FactoryContent, EffectsSuitTheSoundAndReachTheProcessor) {
    HostRig rig;
    CVxHost& host = rig.host();
    struct Case {
        int bank, index, fx1, fx2;
    } cases[] = {
        {3, 0, 0, 3},   // a pad stack: large hall
        {6, 2, 21, 5},  // tine electric piano: chorus into a large room
        {6, 4, 33, 4},  // drawbar organ: rotary speaker into a small room
        {5, 0, 39, 0},  // sync lead: delay and hall
        {3, 35, 0, 3},  // pad and glass layer: large hall
        {9, 0, 16, 7},  // house loop: ping-pong delay into a plate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(host.PerformanceName(c.bank, c.index));
        ASSERT_TRUE(host.SelectPerformance(c.bank, c.index));
        const EffectSetup& fx = host.effectSetup();
        // Every case expects routing 1 and MixC 11.
        EXPECT_EQ(fx.Routing, 1);
        // The setup stores each type 2 above the type pending in the processor, so the tine
        // piano's chorus, 21, is stored as 23.
        EXPECT_EQ(fx.Fx1Type - 2, c.fx1);
        EXPECT_EQ(fx.Fx2Type - 2, c.fx2);
        EXPECT_EQ(fx.MixC, 11);
        EXPECT_EQ(host.effects().PendingType(0), c.fx1);
        EXPECT_EQ(host.effects().PendingType(1), c.fx2);
    }
    // The delay falls on the eighth note of the default tempo.
    ASSERT_TRUE(host.SelectPerformance(9, 0));
    // The stored delay knob is 288, and MapEffectKnob maps knob 6 of type 16 to 23.
    EXPECT_EQ(host.effectSetup().Fx1Knobs[6], 288);
    EXPECT_EQ(CVxHost::MapEffectKnob(16, 6), 23);
}
