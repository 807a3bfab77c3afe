// The random sound generator's pieces: the category pickers, the program randomiser, the wave-sequence
// randomiser and the effect-type randomiser. Every number comes from the given random source, drawn in the
// order written here.

#include "engine/host/CVxHost.h"
#include "engine/host/HostEngineLock.h"
#include "engine/host/ParamIds.h"
#include "engine/host/RandomSequencePlan.h"

using namespace vx;

namespace {

constexpr int kBusesCAndD = 102;
constexpr uint8_t kBassMode = 0xB8;             // key priority LOW, voice mode UNI RETRIG, bank kind 2
constexpr int kLfoModSource = 4;                // LFO 1 as the filter's modulation source 1
constexpr uint8_t kRandomFilterModeBit = 0x80;  // bit 7 of the resonance byte
constexpr int kLoopEndStep = 15;                // the sixteen steps loop whole
constexpr int kEffectTypeCount = 49;            // the randomiser's types 0..48

// Applies the amplifier envelope: times 1..4 and levels 0..3 (-1 leaves a value as it is).
void SetAmpEnvelope(OscData osc, std::array<int, 4> times, std::array<int, 4> levels) {
    // Each slot is written only when its value is zero or more. For example, times {-1, 30, 30, 5}
    // leaves time 1 as it stands and writes times 2 to 4.
    for (size_t i = 0; i < 4; ++i) {
        if (times[i] >= 0) osc.setU8(OscData::kAmpEnvTimes + i, uint8_t(times[i]));
        if (levels[i] >= 0) osc.setU8(OscData::kAmpEnvLevels + i, uint8_t(levels[i]));
    }
}

// Stores the value as a two's-complement byte, so -100 is written as 0x9C. The signed getters read
// it back as -100.
void SetSigned(OscData osc, size_t offset, int value) { osc.setU8(offset, uint8_t(int8_t(value))); }

// Keeps the resonance in the low seven bits and sets bit 7 from the low bit of one draw. Each call
// therefore uses exactly one number from the source.
void SetFilterModeBit(OscData osc, RandomSource& random) {
    const uint8_t resonance = osc.filterResonanceByte() & 0x7F;
    osc.setFilterResonanceByte((random.Next() & 1) ? resonance | kRandomFilterModeBit : resonance);
}

// LFO 1 rate, the filter's LFO modulation and the LFO's depth modulation, then the filter mode.
void RandomizeModulation(OscData osc, RandomSource& random) {
    // The rate comes out as 1..80 and is drawn first. The two amounts that follow are each
    // -100..99, stored with SetSigned.
    osc.setU8(OscData::kLfo1 + OscData::kLfoRate, uint8_t(random.Below(80) + 1));
    osc.setU8(OscData::kFilterMod, kLfoModSource);
    SetSigned(osc, OscData::kFilterMod + 1, random.Below(200) - 100);
    SetSigned(osc, OscData::kLfo1 + OscData::kLfoDepthModAmount, random.Below(200) - 100);
    // The mode bit is drawn last. Moving any of these draws changes every value drawn after them.
    SetFilterModeBit(osc, random);
}

// The last amplifier times, a pan between buses A and B, the modulation and a part level 50..98.
void RandomizeCommonEnd(OscData osc, PartData part, RandomSource& random) {
    // Times 2 and 3 each come out as 21..60, and time 4 as 0..49. Time 1 and all levels are left
    // as the caller set them.
    const int time2 = 60 - random.Below(40);
    const int time3 = 60 - random.Below(40);
    const int time4 = random.Below(50);
    SetAmpEnvelope(osc, {-1, time2, time3, time4}, {-1, -1, -1, -1});
    // Bus 0..99 is the pan between buses A and B. It stays below kBusesCAndD, which the percussion
    // and bass paths write instead.
    part.setBus(random.Below(100));
    RandomizeModulation(osc, random);
    part.setLevel(uint8_t(random.Below(49) + 50));
}

}  // namespace

// Each of the four slots uses one fraction. A fraction that scales below 1 when multiplied by 8
// (below 1/8) picks Perc, and anything else picks Perc2.
void CVxHost::PickDrumCategories(std::array<RandomCategory, 4>& out, RandomSource& random) {
    for (RandomCategory& c : out)
        c = RandomCategory::Make(int(random.Fraction() * 8) == 0 ? RandomCategory::Perc
                                                                 : RandomCategory::Perc2);
}

RandomCategory CVxHost::PickRandomCategory(RandomSource& random) {
    static constexpr RandomCategory::Kind kByDraw[7] = {
        RandomCategory::Voice,   RandomCategory::Bass, RandomCategory::Bass2, RandomCategory::Bass3,
        RandomCategory::Random2, RandomCategory::Bell, RandomCategory::Brass};
    // Draws 0..13 halved give 0..6, so each kind owns two of the fourteen draws. For example, a
    // draw of 5 gives 2, which is Bass2.
    const RandomCategory::Kind kind = kByDraw[random.Below(14) / 2];
    RandomCategory c = RandomCategory::Make(kind);
    // The basses sometimes take shorter steps: the shortest first, then the longest.
    if (kind == RandomCategory::Bass) {
        // Both draws are made for every bass kind, whatever the first one gives. Bass takes the
        // shorter minimum one time in ten, and Bass2 and Bass3 one time in four.
        if (random.Below(10) == 0) c.MinDuration = 3;
        if (random.Below(4) == 0) c.MaxDuration = 12;
    } else if (kind == RandomCategory::Bass2 || kind == RandomCategory::Bass3) {
        if (random.Below(4) == 0) c.MinDuration = 3;
        if (random.Below(4) == 0) c.MaxDuration = 12;
    }
    return c;
}

void CVxHost::PickMixedCategories(std::array<RandomCategory, 4>& out, RandomSource& random) {
    // A fraction that doubles to 1 picks Perc2 after one draw. Otherwise PickRandomCategory draws
    // further, so how many numbers a slot uses depends on the kind it gets.
    for (RandomCategory& c : out)
        c = int(random.Fraction() * 2) == 1 ? RandomCategory::Make(RandomCategory::Perc2)
                                            : PickRandomCategory(random);
}

void CVxHost::RandomizeProgram(ProgramData program, PartData part, const RandomCategory& c,
                               RandomSource& random) {
    // With an invalid view, nothing is written and no number is drawn.
    if (!program.valid() || !part.valid()) return;
    OscData osc = program.osc(0);

    // One time in six, a pitch ramp is drawn (amount -100..99, time 0..79). Otherwise the ramp
    // bytes keep their values and no numbers are used.
    if (random.Below(6) == 0) {
        SetSigned(osc, OscData::kPitchRampAmount, random.Below(200) - 100);
        osc.setU8(OscData::kPitchRampTime, uint8_t(random.Below(80)));
    }
    // Low-octave categories sit at -24 three times in four and at -12 otherwise. The rest land on
    // -12 or 0.
    if (c.LowOctave != 0)
        osc.setSemitone((random.Next() & 3) == 0 ? -12 : -24);
    else
        osc.setSemitone(random.Below(2) * 12 - 12);

    osc.setU8(OscData::kPitchMod + 1, 0);
    // Resonance comes out as 1..99 with bit 7 clear. Each branch below then draws the filter mode
    // bit, either directly or through RandomizeModulation.
    osc.setFilterResonanceByte(uint8_t(99 - random.Below(99)));
    osc.setU8(OscData::kFilterKeyTrack, 0);
    osc.setU8(OscData::kFilterMod + 1, 0);
    osc.setU8(OscData::kFilterMod + 3, 0);
    osc.waveSeq().header().setLoopEnd(kLoopEndStep);
    osc.setLevel(99);

    // Any Style not listed here takes the default branch.
    switch (c.Style) {
        case 0:
        case 1:  // percussion: open filter, a gate envelope, no modulation
            osc.setPitchSlope(0);
            osc.setFilterCutoff(99);
            // The gate shape is instant times with all levels at 99 and a release of 10.
            SetAmpEnvelope(osc, {0, 0, 0, 10}, {99, 99, 99, 99});
            SetFilterModeBit(osc, random);
            // The part level is 50..98. One time in four the part moves to buses C and D,
            // otherwise its bus is left alone. The return skips RandomizeCommonEnd, so percussion
            // gets no LFO modulation.
            part.setLevel(uint8_t(random.Below(49) + 50));
            if ((random.Next() & 3) == 0) part.setBus(kBusesCAndD);
            return;
        case 6: {  // brass
            // The ramp is cleared here even when it was drawn above. Those draws were still used
            // up.
            osc.setU8(OscData::kPitchRampAmount, 0);
            osc.setU8(OscData::kPitchRampTime, 0);
            osc.setPitchSlope(50);
            osc.setFilterCutoff(uint8_t(99 - random.Below(30)));
            const int level2 = 99 - random.Below(50);
            // The levels are set before time 1 is drawn, which keeps the draw order cutoff, level
            // 2, time 1. Level 2 is 50..99 and level 3 is 0.
            SetAmpEnvelope(osc, {-1, -1, -1, -1}, {99, 99, level2, 0});
            SetAmpEnvelope(osc, {60 - random.Below(60), -1, -1, -1}, {-1, -1, -1, -1});
            break;
        }
        case 7:
        case 8:
        case 9: {  // basses: mono, on buses C and D, louder
            osc.setPitchSlope(50);
            // Cutoff comes out as 60..99, levels 2 and 3 as 50..99, time 1 as 1..60, times 2 and 3
            // as 21..60, and time 4 as 0..49.
            osc.setFilterCutoff(uint8_t(99 - random.Below(40)));
            const int level2 = 99 - random.Below(50);
            const int level3 = 99 - random.Below(50);
            const int time1 = 60 - random.Below(60);
            const int time2 = 60 - random.Below(40);
            const int time3 = 60 - random.Below(40);
            const int time4 = random.Below(50);
            SetAmpEnvelope(osc, {time1, time2, time3, time4}, {99, 99, level2, level3});
            // Key tracking is -39..0, stored signed.
            SetSigned(osc, OscData::kFilterKeyTrack, -random.Below(40));
            part.setBus(kBusesCAndD);
            part.setMode(kBassMode);
            // Basses set all four times themselves and run the modulation directly, then return
            // with a louder level of 80..98 instead of passing through RandomizeCommonEnd.
            RandomizeModulation(osc, random);
            part.setLevel(uint8_t(random.Below(19) + 80));
            return;
        }
        case 10: {  // bells
            osc.setPitchSlope(50);
            // Bells get a cutoff of 50..99 and set only time 1. RandomizeCommonEnd fills in times
            // 2 to 4.
            osc.setFilterCutoff(uint8_t(99 - random.Below(50)));
            const int level2 = 99 - random.Below(50);
            const int level3 = 99 - random.Below(50);
            const int time1 = 60 - random.Below(60);
            SetAmpEnvelope(osc, {time1, -1, -1, -1}, {99, 99, level2, level3});
            break;
        }
        default: {  // voices and the free mixture
            osc.setPitchSlope(50);
            osc.setFilterCutoff(uint8_t(99 - random.Below(80)));
            // Level 0 is 1..99, so the attack may start anywhere from nearly silent to full.
            const int level0 = 99 - random.Below(99);
            const int level2 = 99 - random.Below(50);
            const int level3 = 99 - random.Below(50);
            const int time1 = 60 - random.Below(60);
            SetAmpEnvelope(osc, {time1, -1, -1, -1}, {level0, 99, level2, level3});
            break;
        }
    }
    // Reached only by the branches that break (brass, bells and default), which share the same
    // ending draws.
    RandomizeCommonEnd(osc, part, random);
}

bool CVxHost::RandomWaveSeq(int part, int osc, const RandomCategory& category, RandomSource& random) {
    // Bad addresses and unused parts are refused before the lock is taken and before anything is
    // drawn.
    if (part < 0 || part >= kPartCount || osc < 0 || osc >= kOscCount || !IsPartUsed(part)) return false;
    HostEngineLock lock(*this);
    // The whole plan is drawn before any step is written, so the writes below use no random
    // numbers.
    RandomSequencePlan plan = DrawRandomSequence(category, random);
    std::array<int, RandomCategory::kStepCount> durations{};
    for (int i = 0; i < RandomCategory::kStepCount; ++i) {
        const RandomStep& s = plan.steps[size_t(i)];
        SetStepParamEx(part, osc, i, int(StepParamId::Level), s.level, true);
        SetStepParamEx(part, osc, i, int(StepParamId::Duration), s.duration, true);
        SetStepParamEx(part, osc, i, int(StepParamId::WaveNumber), s.wave, true);
        SetStepParamEx(part, osc, i, int(StepParamId::Coarse), s.coarse, true);
        SetStepParamEx(part, osc, i, int(StepParamId::Crossfade), s.crossfade, true);
        // Without withFine, each step keeps the fine value it already had.
        if (plan.withFine) SetStepParamEx(part, osc, i, int(StepParamId::Fine), s.fine, true);
        durations[size_t(i)] = s.duration;
    }
    // The duration changes are applied after all sixteen steps are written, replacing the
    // durations set in the loop for the steps they name.
    for (const DurationChange& change :
         EvenDurations(durations, category.MinDuration, category.MaxDuration, plan.strategy))
        SetStepParamEx(part, osc, change.step, int(StepParamId::Duration), change.duration, true);
    return true;
}

void CVxHost::RandomizeEffectTypes(RandomSource& random) {
    for (int index : {int(EffectSetupParamId::Fx1Type), int(EffectSetupParamId::Fx2Type)}) {
        // A fraction of one half or more makes the sum truncate to 1, so each slot is randomised
        // about half the time. A skipped slot uses only this one draw.
        if (int(random.Fraction() + 0.5) != 1) continue;
        // The scaled fraction truncates to a type of 0..48.
        SetEffectSetupParam(index, int(random.Fraction() * kEffectTypeCount));
    }
}
