// The program, wave-sequence and effect-type randomisers on records and on the edit performance, with
// scripted and seeded random sources.

#include <gtest/gtest.h>

#include <cstring>

#include "RandomTestSupport.h"
#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqParams.h"

using namespace vx;

namespace {

// A program and a part record to randomise (the program zeroed: every byte checked is one it writes).
struct ProgramScratch {
    std::vector<uint8_t> program = std::vector<uint8_t>(ProgramData::kSize, 0);
    std::vector<uint8_t> part = std::vector<uint8_t>(PartData::kSize, 0);
    // The part starts with level 77, bus 50 and mode 0xB6, so each test can tell which part fields
    // the randomiser rewrites (the bass path moves mode to 0xB8) and which it keeps (percussion
    // keeps the mode, and keeps the bus on some draws).
    ProgramScratch() {
        PartData p(part.data());
        p.setLevel(77);
        p.setBus(50);
        p.setMode(0xB6);
    }
    // Each accessor builds a new view over the bytes this struct owns, so a value written through
    // one view is read back through another.
    ProgramData prog() { return ProgramData(program.data()); }
    OscData osc() { return prog().osc(0); }
    PartData partData() { return PartData(part.data()); }
    // The envelope times and levels are separate byte runs; ampEnvelope packs times first and
    // levels after, so one EXPECT_EQ can compare all eight.
    int amp(size_t i) { return osc().u8(OscData::kAmpEnvTimes + i); }
    int ampLevel(size_t i) { return osc().u8(OscData::kAmpEnvLevels + i); }
    // The amplifier envelope: times 1..4, then levels 0..3.
    std::array<int, 8> ampEnvelope() {
        std::array<int, 8> e{};
        for (size_t i = 0; i < 4; ++i) {
            e[i] = amp(i);
            e[4 + i] = ampLevel(i);
        }
        return e;
    }
    // Signed fields such as key tracking, ramp amount and modulation amounts must be read through
    // s8, or values like -39 and -100 would come back as 217 and 156.
    int s8(size_t offset) { return osc().s8(offset); }
};

// Always reads oscillator 0 of the part, the only one the wave-sequence calls in these tests
// randomise.
int StepValue(CVxHost& host, int part, int step, StepParamId id) {
    return host.GetStepParam(part, 0, step, int(id));
}

}  // namespace

TEST(RandomizeProgram, BassStyleScripted) {
    ProgramScratch s;
    // no ramp, semitone, resonance, cutoff, level 2, level 3, times 1-4, key tracking, LFO rate, filter
    // modulation, depth modulation, filter mode, part level
    ScriptedRandom random{1, 0, 98, 39, 49, 0, 59, 39, 0, 49, 39, 79, 0, 199, 1, 18};
    CVxHost::RandomizeProgram(s.prog(), s.partData(), RandomCategory::Make(RandomCategory::Bass), random);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(random.Drawn(), 16);
    EXPECT_EQ(s.osc().semitone(), -12);
    EXPECT_EQ(s.osc().filterResonanceByte(), 0x80 | 1);
    EXPECT_EQ(s.osc().filterCutoff(), 60);
    EXPECT_EQ(s.osc().pitchSlope(), 50);
    EXPECT_EQ(s.ampEnvelope(), (std::array<int, 8>{1, 21, 60, 49, 99, 99, 50, 99}));
    EXPECT_EQ(s.s8(OscData::kFilterKeyTrack), -39);
    EXPECT_EQ(s.osc().u8(OscData::kLfo1 + OscData::kLfoRate), 80);
    EXPECT_EQ(s.osc().u8(OscData::kFilterMod), 4);
    EXPECT_EQ(s.s8(OscData::kFilterMod + 1), -100);
    EXPECT_EQ(s.s8(OscData::kFilterMod + 3), 0);
    EXPECT_EQ(s.s8(OscData::kLfo1 + OscData::kLfoDepthModAmount), 99);
    EXPECT_EQ(s.s8(OscData::kPitchMod + 1), 0);
    EXPECT_EQ(s.osc().level(), 99);
    EXPECT_EQ(s.osc().waveSeq().header().loopEnd(), 15);
    EXPECT_EQ(s.partData().bus(), 102);
    EXPECT_EQ(s.partData().mode(), 0xB8);
    EXPECT_EQ(s.partData().level(), 98);

    ProgramScratch low;  // a semitone draw with bits 0-1 set: two octaves down
    // Only the ramp and semitone draws are scripted. Every later draw returns the default fallback
    // of 0, and the only check is on the octave.
    ScriptedRandom two{1, 3};
    CVxHost::RandomizeProgram(low.prog(), low.partData(), RandomCategory::Make(RandomCategory::Bass3), two);
    EXPECT_EQ(low.osc().semitone(), -24);
}

// Eight draws in all. The ramp amount draw of 0 becomes -100, and the resonance and cutoff both
// end at 99.
TEST(RandomizeProgram, PercussionStyleScripted) {
    ProgramScratch s;
    // ramp (amount, time), semitone, resonance, filter mode, part level, bus
    ScriptedRandom random{0, 0, 79, 1, 0, 0, 48, 4};
    CVxHost::RandomizeProgram(s.prog(), s.partData(), RandomCategory::Make(RandomCategory::Perc), random);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(random.Drawn(), 8);
    EXPECT_EQ(s.s8(OscData::kPitchRampAmount), -100);
    EXPECT_EQ(s.osc().u8(OscData::kPitchRampTime), 79);
    EXPECT_EQ(s.osc().semitone(), 0);
    EXPECT_EQ(s.osc().filterResonanceByte(), 99);
    EXPECT_EQ(s.osc().filterCutoff(), 99);
    EXPECT_EQ(s.osc().pitchSlope(), 0);
    EXPECT_EQ(s.ampEnvelope(), (std::array<int, 8>{0, 0, 0, 10, 99, 99, 99, 99}));
    EXPECT_EQ(s.partData().level(), 98);
    EXPECT_EQ(s.partData().bus(), 102);
    EXPECT_EQ(s.partData().mode(), 0xB6) << "percussion keeps the part's mode";

    ProgramScratch other;  // a bus draw with bits 0-1 not both clear keeps the bus
    // The first draw, 1, declines the ramp, as in the bass script, so no ramp pair is drawn and
    // the sixth draw, 5, is the bus draw. Its bits 0-1 are 01, not both clear, so the bus stays
    // 50, while the semitone draw of 0 gives -12.
    ScriptedRandom keep{1, 0, 0, 0, 0, 5};
    CVxHost::RandomizeProgram(other.prog(), other.partData(), RandomCategory::Make(RandomCategory::Perc2),
                              keep);
    EXPECT_EQ(other.partData().bus(), 50);
    EXPECT_EQ(other.osc().semitone(), -12);
}

// The brass path still takes the two ramp draws (0 and 50) but writes a ramp of zero. The
// resonance byte's bit 7 stays clear, unlike the bass result 0x80 | 1.
TEST(RandomizeProgram, BrassStyleScripted) {
    ProgramScratch s;
    // ramp (amount, time), semitone, resonance, cutoff, level 2, time 1, then the common end: times 2-4,
    // bus, LFO rate, filter modulation, depth modulation, filter mode, part level
    ScriptedRandom random{0, 50, 10, 0, 0, 29, 0, 0, 0, 39, 7, 42, 0, 100, 150, 0, 0};
    CVxHost::RandomizeProgram(s.prog(), s.partData(), RandomCategory::Make(RandomCategory::Brass), random);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(s.s8(OscData::kPitchRampAmount), 0) << "brass clears the ramp";
    EXPECT_EQ(s.osc().u8(OscData::kPitchRampTime), 0);
    EXPECT_EQ(s.osc().filterCutoff(), 70);
    EXPECT_EQ(s.ampEnvelope(), (std::array<int, 8>{60, 60, 21, 7, 99, 99, 99, 0}));
    EXPECT_EQ(s.partData().bus(), 42);
    EXPECT_EQ(s.osc().u8(OscData::kLfo1 + OscData::kLfoRate), 1);
    EXPECT_EQ(s.s8(OscData::kFilterMod + 1), 0);
    EXPECT_EQ(s.s8(OscData::kLfo1 + OscData::kLfoDepthModAmount), 50);
    EXPECT_EQ(s.osc().filterResonanceByte() & 0x80, 0);
    EXPECT_EQ(s.partData().level(), 50);
}

// One seeded source runs through every kind, 40 runs each, so each kind gets its own draws. A
// fresh ProgramScratch per run resets the part to level 77 and bus 50, and the trace labels any
// failure with the category's name.
TEST(RandomizeProgram, EveryStyleStaysInItsRanges) {
    SeededRandom random(21);
    for (int kind = 0; kind < RandomCategory::KindCount; ++kind) {
        const RandomCategory c = RandomCategory::Make(RandomCategory::Kind(kind));
        for (int run = 0; run < 40; ++run) {
            ProgramScratch s;
            CVxHost::RandomizeProgram(s.prog(), s.partData(), c, random);
            SCOPED_TRACE(c.Name);
            const int semitone = s.osc().semitone();
            if (c.LowOctave)
                EXPECT_TRUE(semitone == -24 || semitone == -12) << semitone;
            else
                EXPECT_TRUE(semitone == 0 || semitone == -12) << semitone;
            EXPECT_LE(s.osc().filterCutoff(), 99);
            EXPECT_GE(s.osc().filterResonanceByte() & 0x7F, 1);
            EXPECT_LE(s.osc().filterResonanceByte() & 0x7F, 99);
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_LE(s.amp(i), 60);
                EXPECT_LE(s.ampLevel(i), 99);
            }
            EXPECT_GE(s.s8(OscData::kPitchRampAmount), -100);
            EXPECT_LT(s.s8(OscData::kPitchRampAmount), 100);
            const int bus = s.partData().bus();
            // A bus is either a value below 100 or the value 102, the one the scripted bass and
            // percussion cases produce.
            EXPECT_TRUE((bus >= 0 && bus < 100) || bus == 102) << bus;
            const int level = s.partData().level();
            EXPECT_GE(level, 50);
            EXPECT_LE(level, 98);
            EXPECT_EQ(s.osc().level(), 99);
        }
    }
}

// DrumSequence gives a new edit performance. The program and part are randomised through a view of
// the host's edit buffer, and that same view then reads the semitone.
static void BassStepsHardAndTunedDown() {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    SeededRandom random(8);
    for (int run = 0; run < 6; ++run) {
        host.NewPerformance(DrumSequence, random);
        const RandomCategory bass = RandomCategory::Make(RandomCategory::Bass);
        PerformanceData perf = host.editPerformance();
        CVxHost::RandomizeProgram(perf.program(0), perf.part(0), bass, random);
        // RandomWaveSeq gives part 0 sixteen steps. Each step has no crossfade and a wave from one
        // of two ranges, 58..62 or 416..426.
        ASSERT_TRUE(host.RandomWaveSeq(0, 0, bass, random));
        const int semitone = perf.program(0).osc(0).semitone();
        EXPECT_TRUE(semitone == -24 || semitone == -12) << semitone;
        ASSERT_EQ(host.GetStepCount(0, 0), 16);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(StepValue(host, 0, i, StepParamId::Crossfade), 0) << i;
            const int wave = StepValue(host, 0, i, StepParamId::WaveNumber);
            EXPECT_TRUE((wave >= 58 && wave <= 62) || (wave >= 416 && wave <= 426)) << wave;
        }
    }
}

// Both categories use part 2 of a WaveSequence performance. Every step level must land in 80..83,
// and the fine tuning in -20..20; brass must keep it at exactly 0.
static void BrassAndVoiceLevelsStayHigh() {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    SeededRandom random(9);
    for (RandomCategory::Kind kind : {RandomCategory::Brass, RandomCategory::Voice}) {
        for (int run = 0; run < 4; ++run) {
            host.NewPerformance(WaveSequence, random);
            const RandomCategory c = RandomCategory::Make(kind);
            ASSERT_TRUE(host.RandomWaveSeq(2, 0, c, random));
            for (int i = 0; i < 16; ++i) {
                const int level = StepValue(host, 2, i, StepParamId::Level);
                EXPECT_GE(level, 80) << c.Name;
                EXPECT_LE(level, 83) << c.Name;
                const int fine = StepValue(host, 2, i, StepParamId::Fine);
                if (kind == RandomCategory::Brass) {
                    EXPECT_EQ(fine, 0) << "only the vocal list detunes";
                }
                EXPECT_GE(fine, -20);
                EXPECT_LE(fine, 20);
            }
        }
    }
}

TEST(RandomWaveSeqOnHost, ScriptedTotalIsEvenedThroughTheSteps) {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    // The shared rig keeps state between tests, so each test starts from a new performance before
    // it relies on the step layout.
    host.NewPerformance(DrumSequence);
    const RandomCategory c = RandomCategory::Make(RandomCategory::Perc2);  // durations 6..24
    // Fifteen steps of 6 and one of 12: 102, shortened to 96 by strategy 0 on the longest step.
    ScriptedRandom random;
    // Each step takes five scripted draws in order: a duration fraction, the list index i (so step
    // i takes list wave i), two fixed draws, and a level draw. For i = 0 the level draw is 104,
    // and 104 mod 100 gives level 4.
    for (int i = 0; i < 16; ++i) {
        const double durationR = i == 4 ? 0.5 : 0.9;                                // 12 for step 4, else 6
        random.Push({Frac(durationR), i, Frac(0.0), Frac(0.1), 6 * (17 + i) + 2});  // levels v mod 100
    }
    // The final draw, 0, picks strategy 0. Fifteen steps of 6 plus one of 12 make 102, and
    // strategy 0 takes 6 off the longest step, step 4, giving 96.
    random.Push(0);
    // The notification log is cleared first, so its last entry belongs to this call.
    rig.editor.clear();
    ASSERT_TRUE(host.RandomWaveSeq(1, 0, c, random));
    EXPECT_EQ(random.Left(), 0u);
    int total = 0;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(StepValue(host, 1, i, StepParamId::Duration), 6) << i;
        EXPECT_EQ(StepValue(host, 1, i, StepParamId::WaveNumber), c.WaveFromList(1, i).wave);
        EXPECT_EQ(StepValue(host, 1, i, StepParamId::Level), (6 * (17 + i) + 2) % 100);
        total += StepValue(host, 1, i, StepParamId::Duration);
    }
    EXPECT_EQ(total, 96);
    // The shortening of step 4 is the last change, reported like every other.
    EXPECT_EQ(rig.editor.log.back(),
              (Notification{PartWaveSeqStepParameterDidChange, {1, 0, 4, int(StepParamId::Duration)}}));

    // Refused addresses change nothing.
    EXPECT_FALSE(host.RandomWaveSeq(5, 0, c, random)) << "an unused part";
    EXPECT_FALSE(host.RandomWaveSeq(8, 0, c, random));
    EXPECT_FALSE(host.RandomWaveSeq(0, 4, c, random));
}

TEST(RandomizeEffectTypes, ScriptedAndSeeded) {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    // Both types are set first, because the shared host carries effect types over from earlier
    // tests.
    host.SetEffectSetupParam(EffectSetupParamId::Fx1Type, 5);
    host.SetEffectSetupParam(EffectSetupParamId::Fx2Type, 7);
    // Each effect takes one draw: below 0.5 keeps the type, 0.5 or above is followed by a type
    // draw scaled onto 0..48. Here 0.49 keeps Fx1 at 5, 0.5 changes Fx2, and 0.999 becomes 48.
    ScriptedRandom skipFirst{Frac(0.49), Frac(0.5), Frac(0.999)};
    host.RandomizeEffectTypes(skipFirst);
    EXPECT_EQ(host.GetEffectSetupParam(EffectSetupParamId::Fx1Type), 5);
    EXPECT_EQ(host.GetEffectSetupParam(EffectSetupParamId::Fx2Type), 48);
    // A draw of 0.7 changes Fx1 and the next draw of 0.0 makes it type 0. Then 0.2 keeps Fx2 at
    // 48, using exactly three draws.
    ScriptedRandom skipSecond{Frac(0.7), Frac(0.0), Frac(0.2)};
    host.RandomizeEffectTypes(skipSecond);
    EXPECT_EQ(host.GetEffectSetupParam(EffectSetupParamId::Fx1Type), 0);
    EXPECT_EQ(host.GetEffectSetupParam(EffectSetupParamId::Fx2Type), 48);
    EXPECT_EQ(skipSecond.Left(), 0u);

    SeededRandom random(4);
    int changed = 0;
    // Two hundred calls give 400 chances to change a type. Each result is either the old type or a
    // type in 0..48, and more than 100 changes are expected.
    for (int run = 0; run < 200; ++run) {
        const int fx1 = host.GetEffectSetupParam(EffectSetupParamId::Fx1Type);
        const int fx2 = host.GetEffectSetupParam(EffectSetupParamId::Fx2Type);
        host.RandomizeEffectTypes(random);
        const int n1 = host.GetEffectSetupParam(EffectSetupParamId::Fx1Type);
        const int n2 = host.GetEffectSetupParam(EffectSetupParamId::Fx2Type);
        EXPECT_TRUE(n1 == fx1 || (n1 >= 0 && n1 <= 48)) << n1;
        EXPECT_TRUE(n2 == fx2 || (n2 >= 0 && n2 <= 48)) << n2;
        changed += (n1 != fx1) + (n2 != fx2);
    }
    EXPECT_GT(changed, 100) << "about half of the draws change a type";
}

// The step values of the bass, brass and vocal categories on the edit performance.
TEST(RandomWaveSeqOnHost, CategoryStepValues) {
    // Both helpers use the shared host, one after the other, and each starts its own new
    // performances.
    BassStepsHardAndTunedDown();
    BrassAndVoiceLevelsStayHigh();
}
