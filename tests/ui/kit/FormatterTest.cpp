/*
 * Checks that knob value formatters turn integer values into display strings, mostly through a
 * parameterised table of formatter, value and expected text. Each row holds a factory so every run
 * gets a new formatter, and the failure message names the row and its value. The other tests cover
 * offsets that shift a formatter's lookup, the rising rate table, the effect-kind factory, and the
 * wave interpreter and wave step formatter, which get wave names from a host object passed to
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXKnobValueInterpreter.h"
#include "ui/kit/VMXWaveStepFormatter.h"

namespace vx {
namespace {

// One table row: make builds a new formatter on each run so that offsets cannot carry over between
// rows, and name is used only in the failure message.
struct Case {
    std::function<VMXKnobValueFormatterRef()> make;
    const char* name;
    int value;
    const char* text;
};

// Turns a formatter type into a factory that default-constructs one on each call, which keeps the
// table rows short.
template <class F>
std::function<VMXKnobValueFormatterRef()> mk() {
    return [] { return std::make_shared<F>(); };
}

class FormatterTable : public ::testing::TestWithParam<Case> {};

TEST_P(FormatterTable, GivesItsText) {
    const Case& c = GetParam();
    // The text is compared exactly, leading spaces included, so padded results such as " 1.00"
    // must match in width too.
    EXPECT_EQ(c.make()->getValueDisplay(c.value), c.text) << c.name << " at " << c.value;
}

// The rows mostly cover the edges: negative and too-large values, and the first and last table
// entries along with values past them. Some formatters give an empty string out of range, e.g. key
// at -1 or lowfc at 3, and others stay at the nearest end, e.g. drywet at 140 gives WET and delay
// at 99 repeats 8:7. Key octaves are the value divided by 12, minus 1, so 0 gives C -1, 60 gives C
// 4 and 127 gives G 9, with a space where a sharp would go.
const Case kCases[] = {
    {mk<VMXKnobValueFormatter>(), "base", -7, "-7"},
    {mk<KeyKnobValueFormatter>(), "key", 0, "C -1"},
    {mk<KeyKnobValueFormatter>(), "key", 11, "B -1"},
    {mk<KeyKnobValueFormatter>(), "key", 12, "C 0"},
    {mk<KeyKnobValueFormatter>(), "key", 60, "C 4"},
    {mk<KeyKnobValueFormatter>(), "key", 61, "C#4"},
    {mk<KeyKnobValueFormatter>(), "key", 127, "G 9"},
    {mk<KeyKnobValueFormatter>(), "key", -1, ""},
    {mk<RootKeyKnobValueFormatter>(), "root", 13, "C#"},
    {mk<RootKeyKnobValueFormatter>(), "root", -3, ""},
    {mk<PanKnobValueFormatter>(), "pan", 0, "L50"},
    {mk<PanKnobValueFormatter>(), "pan", 50, "C"},
    {mk<PanKnobValueFormatter>(), "pan", 77, "R27"},
    {mk<ComplexPanKnobValueFormatter>(), "cpan", 51, "C"},
    {mk<ComplexPanKnobValueFormatter>(), "cpan", 50, "L1"},
    {mk<DryWetKnobValueFormatter>(), "drywet", 0, "DRY"},
    {mk<DryWetKnobValueFormatter>(), "drywet", -4, "DRY"},
    {mk<DryWetKnobValueFormatter>(), "drywet", 1, "99/ 1"},
    {mk<DryWetKnobValueFormatter>(), "drywet", 10, "90/10"},
    {mk<DryWetKnobValueFormatter>(), "drywet", 91, " 9/91"},
    {mk<DryWetKnobValueFormatter>(), "drywet", 100, "WET"},
    {mk<DryWetKnobValueFormatter>(), "drywet", 140, "WET"},
    {mk<VMXSmallDryWetFormatter>(), "small", 0, "DRY"},
    {mk<VMXSmallDryWetFormatter>(), "small", 1, "DRY"},
    {mk<VMXSmallDryWetFormatter>(), "small", 2, "9/1"},
    {mk<VMXSmallDryWetFormatter>(), "small", 11, "WET"},
    {mk<VMXSmallDryWetFormatter>(), "small", 20, "WET"},
    {mk<ReverbTimeKnobValueFormatter>(), "reverb", 0, "0.2"},
    {mk<ReverbTimeKnobValueFormatter>(), "reverb", 98, "10.0"},
    {mk<EarlyRefTimeKnobValueFormatter>(), "early", 3, "130"},
    {mk<ModSpeedKnobValueFormatter>(), "modspeed", 0, "FIXED"},
    {mk<ModSpeedKnobValueFormatter>(), "modspeed", 31, " 1.00"},
    {mk<ModSpeedKnobValueFormatter>(), "modspeed", 100, "30.00"},
    {mk<ModSpeedKnobValueFormatter>(), "modspeed", 101, "30.00"},
    {mk<ModSpeedKnobValueFormatter>(), "modspeed", -1, "FIXED"},
    {mk<AttackTimeKnobValueFormatter>(), "attack", 10, "10"},
    {mk<AttackTimeKnobValueFormatter>(), "attack", 11, "12"},
    {mk<LowFcKnobValueFormatter>(), "lowfc", 0, "250"},
    {mk<LowFcKnobValueFormatter>(), "lowfc", 2, "1000"},
    {mk<LowFcKnobValueFormatter>(), "lowfc", 3, ""},
    {mk<LowFcKnobValueFormatter>(), "lowfc", -1, ""},
    {mk<HighFcKnobValueFormatter>(), "highfc", 1, "2000"},
    {mk<HighFcKnobValueFormatter>(), "highfc", 2, "4000"},
    {mk<HighFcKnobValueFormatter>(), "highfc", 9, ""},
    {mk<EmphaticPointKnobValueFormatter>(), "emph", 0, "1"},
    {mk<VMXDelayFactorFormatter>(), "delay", 0, "1:1"},
    {mk<VMXDelayFactorFormatter>(), "delay", 22, "2:1"},
    {mk<VMXDelayFactorFormatter>(), "delay", 42, "8:7"},
    {mk<VMXDelayFactorFormatter>(), "delay", 99, "8:7"},
    {mk<VMXX10Formatter>(), "x10", 7, "70"},
    {mk<VMXLfoShapeFormatter>(), "lfo", -21, "TRI+10"},
    {mk<VMXLfoShapeFormatter>(), "lfo", -11, "TRI 0"},
    {mk<VMXLfoShapeFormatter>(), "lfo", -1, "TRI-10"},
    {mk<VMXLfoShapeFormatter>(), "lfo", 0, "SIN-10"},
    {mk<VMXLfoShapeFormatter>(), "lfo", 10, "SIN 0"},
    {mk<VMXLfoShapeFormatter>(), "lfo", 20, "SIN+10"},
    {mk<VMXLfoShapeFormatter>(), "lfo", 50, "SIN+10"},
    {mk<VMXLfoShapeFormatter>(), "lfo", -40, "TRI+10"},
    {mk<VMXSplitPointFormatter>(), "split", 0, " 160.0"},
    {mk<VMXSplitPointFormatter>(), "split", -5, " 160.0"},
    {mk<VMXSplitPointFormatter>(), "split", 20, "15.00k"},
    {mk<VMXSplitPointFormatter>(), "split", 30, "15.00k"},
    {mk<VMXRampSpeedFormatter>(), "ramp", 0, "MANUAL"},
    {mk<VMXRampSpeedFormatter>(), "ramp", 5, "5"},
    {mk<VMXCmnRateFormatter>(), "rate", 24, " 0.73"},
    {mk<VMXPhaserDryWetFormatter>(), "phaser", -10, "-WET"},
    {mk<VMXPhaserDryWetFormatter>(), "phaser", -30, "-WET"},
    {mk<VMXPhaserDryWetFormatter>(), "phaser", -9, "-1/9"},
    {mk<VMXPhaserDryWetFormatter>(), "phaser", 0, " DRY"},
    {mk<VMXPhaserDryWetFormatter>(), "phaser", 6, " 4/6"},
    {mk<VMXPhaserDryWetFormatter>(), "phaser", 7, " 3/7"},
    {mk<VMXPhaserDryWetFormatter>(), "phaser", 9, " 1/9"},
    {mk<VMXPhaserDryWetFormatter>(), "phaser", 10, " WET"},
    {mk<VMXPhaserDryWetFormatter>(), "phaser", 30, " WET"},
    {mk<VMXCommonFreqValueFormatter>(), "freq", 0, "  20.0"},
    {mk<VMXCommonFreqValueFormatter>(), "freq", -3, "  20.0"},
    {mk<VMXCommonFreqValueFormatter>(), "freq", 17, " 1.00k"},
    {mk<VMXCommonFreqValueFormatter>(), "freq", 40, "15.00k"},
    {mk<MasterTuneKnobValueFormatter>(), "tune", -125, "-1.25"},
    {mk<TempoTimesKnobValueFormatter>(), "times", 4, "12"},
    {mk<VMXFxBusValueFormatter>(), "bus", 0, "BUS-A"},
    {mk<VMXFxBusValueFormatter>(), "bus", 1, "A:99/B:01"},
    {mk<VMXFxBusValueFormatter>(), "bus", 50, "A:50/B:50"},
    {mk<VMXFxBusValueFormatter>(), "bus", 100, "BUS-B"},
    {mk<VMXFxBusValueFormatter>(), "bus", 102, "C+D"},
    {mk<VMXFxBusValueFormatter>(), "bus", 105, "PATCH"},
    {mk<VMXFxBusValueFormatter>(), "bus", 106, ""},
    {mk<VMXFxBusValueFormatter>(), "bus", -1, ""},
    {mk<VMXMillisecValueFormatter>(), "ms", 250, "250 ms"},
    {mk<VMXSlopeValueFormatter>(), "slope", 50, "1.00"},
    {mk<VMXSlopeValueFormatter>(), "slope", -3, "-0.06"},
    {mk<VMXBendRangeFormatter>(), "bend", 0, "GLOBAL"},
    {mk<VMXBendRangeFormatter>(), "bend", 1, "OFF"},
    {mk<VMXBendRangeFormatter>(), "bend", 13, "12"},
    {mk<VMXBendRangeFormatter>(), "bend", 40, "12"},
    {mk<VMXEffectMixFormatter>(), "mix", 1, "L"},
    {mk<VMXEffectMixFormatter>(), "mix", 11, "R"},
    {mk<VMXEffectMixFormatter>(), "mix", -2, "OFF"},
    {mk<VMXEffectDryWetFormatter>(), "fxdw", 1, "DRY"},
    {mk<VMXEffectDryWetFormatter>(), "fxdw", 2, "9/1"},
    {mk<VMXEffectDryWetFormatter>(), "fxdw", 11, "WET"},
    {mk<VMXWaveSeqSnapFormatter>(), "snap", 0, "---"},
    {mk<VMXWaveSeqSnapFormatter>(), "snap", 11, "1/32T"},
    {mk<VMXWaveSeqSnapFormatter>(), "snap", 15, "1/16D"},
    {mk<VMXWaveSeqSnapFormatter>(), "snap", 16, "1/16D"},
    {mk<VMXWaveSeqRepeatsFormatter>(), "repeats", 0, "OFF"},
    {mk<VMXWaveSeqRepeatsFormatter>(), "repeats", -5, "OFF"},
    {mk<VMXWaveSeqRepeatsFormatter>(), "repeats", 1, "1"},
    {mk<VMXWaveSeqRepeatsFormatter>(), "repeats", 126, "126"},
    {mk<VMXWaveSeqRepeatsFormatter>(), "repeats", 127, "INF"},
    {mk<VMXWaveSeqDurationFormatter>(), "duration", 0, "1/32"},
    {mk<VMXWaveSeqDurationFormatter>(), "duration", 9, "1/1"},
    {mk<VMXWaveSeqDurationFormatter>(), "duration", 12, "1/1"},
    {mk<VMXUserScaleFormatter>(), "userscale", 0, "User 1"},
    {mk<VMXUserScaleFormatter>(), "userscale", 11, "User 12"},
    {mk<VMXUserScaleFormatter>(), "userscale", 30, "User 12"},
    {mk<VMXTempoFormatter>(), "tempo", 12050, "120.50 BPM"},
    {mk<VMXTempoFormatter>(), "tempo", 12005, "120.05 BPM"},
    {mk<VMXTempoFormatter>(), "tempo", 2000, "20.00 BPM"},
    {mk<VMXTempoFormatter>(), "tempo", 40000, "400.00 BPM"},
    {mk<VMXMorphRepeatsFormatter>(), "morph", 126, "126"},
    {mk<VMXMorphRepeatsFormatter>(), "morph", 127, "INF"},
};

// Runs GivesItsText once for each kCases row, and each row brings its own make function.
INSTANTIATE_TEST_SUITE_P(AllFormatters, FormatterTable, ::testing::ValuesIn(kCases));

// With an offset of 9, freq shows for 0 what its table holds at 9, which is the split formatter's
// first entry, and split.setOffset(0) still leaves the split offset at 9.
TEST(FormatterFields, OffsetsShiftTheLookup) {
    VMXCommonFreqValueFormatter freq;
    freq.setOffset(9);
    EXPECT_EQ(freq.getValueDisplay(0), " 160.0");
    VMXSplitPointFormatter split;
    split.setOffset(0);  // the split point always starts at 160 Hz
    EXPECT_EQ(split.offset(), 9);
    EXPECT_EQ(split.getValueDisplay(1), " 200.0");
    // The index offset is added to the value, so 0 shows "1" once the offset is 1.
    VMXDisplayIndexFormatter index;
    EXPECT_EQ(index.getValueDisplay(0), "0");
    index.setIndexOffset(1);
    EXPECT_EQ(index.getValueDisplay(0), "1");
    // A new LFO shape formatter's offset is -21, the lowest value in the table rows above, where
    // -21 shows TRI+10.
    EXPECT_EQ(VMXLfoShapeFormatter().offset(), -21);
}

// Each value from 1 to 100 must give a five-character string whose number is strictly greater than
// the one before, so no entry repeats or falls; previous starts at 0, so the first one only has to
// be positive.
TEST(FormatterTables, RateTableRunsUpwardsWithoutRepeats) {
    VMXCmnRateFormatter rate;
    double previous = 0;
    for (int v = 1; v <= 100; ++v) {
        const std::string text = rate.getValueDisplay(v);
        ASSERT_EQ(text.size(), 5u) << v;
        const double hz = std::stod(text);
        EXPECT_GT(hz, previous) << v;
        previous = hz;
    }
}

// Kinds 0 and 18 give no formatter, while every kind from 1 to kEffectFormatterKindCount - 1 gives
// one, and three kinds are then checked against known strings.
TEST(FormatterTables, EffectKindsMapToTheirFormatters) {
    EXPECT_EQ(makeEffectFormatter(0), nullptr);
    EXPECT_EQ(makeEffectFormatter(18), nullptr);
    for (int kind = 1; kind < kEffectFormatterKindCount; ++kind)
        ASSERT_NE(makeEffectFormatter(kind), nullptr);
    EXPECT_EQ(makeEffectFormatter(1)->getValueDisplay(50), "50/50");
    EXPECT_EQ(makeEffectFormatter(16)->getValueDisplay(-10), "-WET");
    EXPECT_EQ(makeEffectFormatter(17)->getValueDisplay(29), "15.00k");
}

// Writes a name built from the bank and wave numbers into out, at most 11 bytes including the
// terminator, and always reports success, so the expected names can be worked out from the inputs.
struct FakeWaveHost {
    bool GetWaveName(int bank, int wave, char* out) {
        std::snprintf(out, 11, "W%d-%d", bank, wave);
        return true;
    }
};

// A raw code holds the bank above the low 16 bits and the wave below them, so 10 * 65536 + 40 is
// bank 10, wave 40 (655400). The expected values put that code at position 8 and bank 11, wave 32
// at position 484, and require position 700 to come back unchanged from a round trip.
TEST(WaveInterpreter, RoundTripsWaveCodes) {
    FakeWaveHost host;
    VMXWaveValueInterpreter<FakeWaveHost> interp(0, &host);
    EXPECT_EQ(interp.resolution(), 780);
    EXPECT_EQ(interp.minValue(), 0);
    const int position = interp.getSerialValue(10 * 65536 + 40);
    EXPECT_EQ(position, 8);
    EXPECT_EQ(interp.getRawValue(position), 655400);
    EXPECT_EQ(interp.getRawValue(484), 11 * 65536 + 32);
    EXPECT_EQ(interp.getSerialValue(interp.getRawValue(700)), 700);
    // The base interpreter returns values unchanged in both directions and has a resolution of
    // 128.
    VMXKnobValueInterpreter identity;
    EXPECT_EQ(identity.getRawValue(17), 17);
    EXPECT_EQ(identity.getSerialValue(17), 17);
    EXPECT_EQ(identity.resolution(), 128);
}

TEST(WaveStepFormatter, NamesTheWaveOfACode) {
    FakeWaveHost host;
    VMXWaveStepFormatter<FakeWaveHost> f(0, &host);
    EXPECT_EQ(f.getValueDisplay(10 * 65536 + 40), "W10-40");
    // With no host, the step formatter shows ERROR instead of a wave name.
    VMXWaveStepFormatter<FakeWaveHost> none(0, nullptr);
    EXPECT_EQ(none.getValueDisplay(10 * 65536 + 40), "ERROR");
}

}  // namespace
}  // namespace vx
