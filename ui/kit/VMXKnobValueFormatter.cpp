/*
 * Turns integer knob values into display strings, with one formatter class for each kind of
 * parameter overriding getValueDisplay. Most clamp the value into range and look it up in a string
 * table, or print it through a small snprintf helper; some first shift the value by offset() or
 * indexOffset_. valueDisplayText falls back to a plain or signed decimal when no formatter is
 * given. makeEffectFormatter maps an effect kind from 1 to 17 to a new formatter and returns
 * nullptr for any other kind.
 */
#include "ui/kit/VMXKnobValueFormatter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/kit/VMXWaveParamNames.h"
#include "ui/kit/ValueTextTables.h"

namespace vx {

namespace {

template <class... Args>
std::string format(const char* fmt, Args... args) {
    // Output longer than 63 characters is cut off by snprintf, which always writes the terminating
    // zero.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

// The entry at the value clamped to the table.
template <size_t N>
std::string clampedEntry(const char* const (&table)[N], int index) {
    // Out-of-range indexes give an end entry: -3 gives table[0], and N + 5 gives table[N - 1].
    return table[std::clamp(index, 0, static_cast<int>(N) - 1)];
}

// "+n", " 0" or "-n".
std::string signedStep(int n) {
    // Zero gets a leading space so it is as wide as "+3" or "-3".
    if (n == 0) return " 0";
    return format(n > 0 ? "+%d" : "-%d", std::abs(n));
}

std::string panText(int value, int centre) {
    // With centre 50, 47 gives "L3", 50 gives "C" and 64 gives "R14".
    if (value < centre) return format("L%d", centre - value);
    if (value == centre) return "C";
    return format("R%d", value - centre);
}

const char* const kSmallDryWet[] = {"DRY", "9/1", "8/2", "7/3", "6/4", "5/5",
                                    "4/6", "3/7", "2/8", "1/9", "WET"};
// Indexed by value + 10 for values -10..10, so 0 selects the middle entry.
const char* const kPhaserDryWet[] = {"-WET", "-1/9", "-2/8", "-3/7", "-4/6", "-5/5", "-6/4",
                                     "-7/3", "-8/2", "-9/1", " DRY", " 9/1", " 8/2", " 7/3",
                                     " 6/4", " 5/5", " 4/6", " 3/7", " 2/8", " 1/9", " WET"};
const char* const kBendRange[] = {"GLOBAL", "OFF", "1", "2", "3",  "4",  "5",
                                  "6",      "7",   "8", "9", "10", "11", "12"};
const char* const kEffectMix[] = {"OFF", "L",   "9/1", "8/2", "7/3", "6/4",
                                  "5/5", "4/6", "3/7", "2/8", "1/9", "R"};
const char* const kEffectDryWet[] = {"OFF", "DRY", "9/1", "8/2", "7/3", "6/4",
                                     "5/5", "4/6", "3/7", "2/8", "1/9", "WET"};
const char* const kDuration[] = {"1/32", "1/16", "3/32", "1/8", "3/16", "1/4", "3/8", "1/2", "3/4", "1/1"};
const char* const kBusNames[] = {"BUS-B", "BUS-C", "C+D", "BUS-D", "ALL", "PATCH"};  // 100..105

}  // namespace

const char* noteNameOf(int value) {
    static const char* const kNames[12] = {"C ", "C#", "D ", "D#", "E ", "F ",
                                           "F#", "G ", "G#", "A ", "A#", "B "};
    // The double modulo keeps negative values in range (-1 gives "B "), and every name is two
    // characters wide.
    return kNames[((value % 12) + 12) % 12];
}

std::string VMXKnobValueFormatter::getValueDisplay(int value) const { return format("%d", value); }

std::string KeyKnobValueFormatter::getValueDisplay(int value) const {
    if (value < 0) return "";
    // For example, 60 gives "C 4", 61 gives "C#4" and 0 gives "C -1"; negative values show
    // nothing.
    return format("%s%d", noteNameOf(value), value / 12 - 1);
}

std::string RootKeyKnobValueFormatter::getValueDisplay(int value) const {
    if (value < 0) return "";
    return noteNameOf(value);
}

std::string PanKnobValueFormatter::getValueDisplay(int value) const { return panText(value, 50); }

// The same as the plain pan text, but centred on 51 instead of 50.
std::string ComplexPanKnobValueFormatter::getValueDisplay(int value) const { return panText(value, 51); }

std::string DryWetKnobValueFormatter::getValueDisplay(int value) const {
    const int v = std::clamp(value, 0, 100);
    if (v == 0) return "DRY";
    if (v == 100) return "WET";
    // For example, 30 gives "70/30"; %2d pads small numbers, so 5 gives "95/ 5".
    return format("%2d/%2d", 100 - v, v);
}

std::string VMXSmallDryWetFormatter::getValueDisplay(int value) const {
    // Values are clamped to 1..11 and shifted to 0..10, so 0 and 1 both give the first entry.
    return kSmallDryWet[std::clamp(value, 1, 11) - 1];
}

std::string ReverbTimeKnobValueFormatter::getValueDisplay(int value) const {
    // The value is in tenths of a second plus 0.2: 0 gives "0.2" and 18 gives "2.0".
    const float seconds = static_cast<float>(value + 2) * 0.1f;
    return format("%0.1f", static_cast<double>(seconds));
}

std::string EarlyRefTimeKnobValueFormatter::getValueDisplay(int value) const {
    // For example, 0 gives "100" and 5 gives "150".
    return format("%d", 10 * value + 100);
}

std::string ModSpeedKnobValueFormatter::getValueDisplay(int value) const {
    return clampedEntry(kRateTexts, value);
}

std::string AttackTimeKnobValueFormatter::getValueDisplay(int value) const {
    // One-to-one up to 10, then steps of two: 11 gives 12 and 20 gives 30.
    return format("%d", value <= 10 ? value : 2 * value - 10);
}

std::string LowFcKnobValueFormatter::getValueDisplay(int value) const {
    if (value < 0 || value > 2) return "";
    // 0, 1 and 2 give 250, 500 and 1000; any other value shows nothing.
    return format("%d", 250 << value);
}

std::string HighFcKnobValueFormatter::getValueDisplay(int value) const {
    if (value < 0 || value > 2) return "";
    // 0, 1 and 2 give 1000, 2000 and 4000; any other value shows nothing.
    return format("%d", 1000 << value);
}

std::string EmphaticPointKnobValueFormatter::getValueDisplay(int value) const {
    return format("%d", value + 1);
}

std::string VMXDelayFactorFormatter::getValueDisplay(int value) const {
    return clampedEntry(kDelayRatioTexts, value);
}

std::string VMXX10Formatter::getValueDisplay(int value) const { return format("%d", 10 * value); }

std::string VMXLfoShapeFormatter::getValueDisplay(int value) const {
    // After subtracting offset(), indexes 0..20 give "TRI+10" through "TRI 0" (index 10) to
    // "TRI-10", and 21..41 give "SIN-10" through "SIN 0" (index 31) to "SIN+10".
    const int index = std::clamp(value - offset(), 0, 41);
    if (index <= 20) return "TRI" + signedStep(10 - index);
    return "SIN" + signedStep(index - 31);
}

std::string VMXCommonFreqValueFormatter::getValueDisplay(int value) const {
    // The offset is added before clamping to the frequency table.
    return clampedEntry(kFrequencyTexts, value + offset());
}

std::string VMXSplitPointFormatter::getValueDisplay(int value) const {
    // Negative values count as 0 before the offset is added.
    return clampedEntry(kFrequencyTexts, std::max(value, 0) + offset());
}

std::string VMXRampSpeedFormatter::getValueDisplay(int value) const {
    return value == 0 ? "MANUAL" : format("%d", value);
}

std::string VMXCmnRateFormatter::getValueDisplay(int value) const { return clampedEntry(kRateTexts, value); }

std::string VMXPhaserDryWetFormatter::getValueDisplay(int value) const {
    // -10 gives the first entry, 0 gives " DRY" and 10 gives the last.
    return kPhaserDryWet[std::clamp(value, -10, 10) + 10];
}

std::string MasterTuneKnobValueFormatter::getValueDisplay(int value) const {
    // The value is in hundredths: 250 gives "2.50" and -5 gives "-0.05".
    return format("%0.2f", static_cast<double>(static_cast<float>(value) * 0.01f));
}

std::string TempoTimesKnobValueFormatter::getValueDisplay(int value) const {
    // Reversed: 0 gives 16 and 16 gives 0.
    return format("%d", 16 - value);
}

std::string VMXFxBusValueFormatter::getValueDisplay(int value) const {
    if (value == 0) return "BUS-A";
    // For example, 25 gives "A:75/B:25"; values from 100 to 105 name the buses in kBusNames, and
    // anything else shows nothing.
    if (value >= 1 && value <= 99) return format("A:%02d/B:%02d", 100 - value, value);
    if (value >= 100 && value <= 105) return kBusNames[value - 100];
    return "";
}

std::string VMXMillisecValueFormatter::getValueDisplay(int value) const { return format("%d ms", value); }

std::string VMXSlopeValueFormatter::getValueDisplay(int value) const {
    // Steps of 0.02: 50 gives "1.00".
    return format("%.2f", static_cast<double>(static_cast<float>(value) * 0.02f));
}

std::string VMXBendRangeFormatter::getValueDisplay(int value) const {
    return clampedEntry(kBendRange, value);
}

std::string VMXEffectMixFormatter::getValueDisplay(int value) const {
    return clampedEntry(kEffectMix, value);
}

std::string VMXEffectDryWetFormatter::getValueDisplay(int value) const {
    return clampedEntry(kEffectDryWet, value);
}

std::string VMXWaveSeqSnapFormatter::getValueDisplay(int value) const {
    // The clamp keeps the index passed to snapString within 0..kSnapCount - 1.
    return snapString(std::clamp(value, 0, kSnapCount - 1));
}

std::string VMXWaveSeqRepeatsFormatter::getValueDisplay(int value) const {
    // Below 1 shows "OFF" and 127 or above shows "INF".
    if (value < 1) return "OFF";
    if (value >= 127) return "INF";
    return format("%d", value);
}

std::string VMXWaveSeqDurationFormatter::getValueDisplay(int value) const {
    return clampedEntry(kDuration, value);
}

std::string VMXUserScaleFormatter::getValueDisplay(int value) const {
    // Clamped to 0..11 and shown one-based, "User 1" to "User 12".
    return format("User %d", std::clamp(value, 0, 11) + 1);
}

std::string VMXTempoFormatter::getValueDisplay(int value) const {
    // Widening to long long lets the most negative int be negated without overflow. The sign is
    // printed separately, so -5 gives "-0.05 BPM" and 12050 gives "120.50 BPM".
    const long long v = value;
    const long long magnitude = v < 0 ? -v : v;
    return format("%s%lld.%02lld BPM", v < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

std::string VMXDisplayIndexFormatter::getValueDisplay(int value) const {
    return format("%d", value + indexOffset_);
}

std::string VMXMorphRepeatsFormatter::getValueDisplay(int value) const {
    // Unlike the wave sequence repeats formatter, this one has no "OFF" case: values below 127
    // print as they are.
    return value >= 127 ? "INF" : format("%d", value);
}

std::string valueDisplayText(const VMXKnobValueFormatter* formatter, int value, int minValue) {
    if (formatter) return formatter->getValueDisplay(value);
    // Without a formatter, a range that goes below zero gets an explicit sign: 5 gives "+5" and 0
    // gives "+0".
    return format(minValue < 0 ? "%+d" : "%d", value);
}

VMXKnobValueFormatterRef makeEffectFormatter(int kind) {
    // Kind 0 and any kind above 17 give nullptr, which valueDisplayText turns into a plain number.
    switch (kind) {
        case 1:
            return std::make_shared<DryWetKnobValueFormatter>();
        case 2:
            return std::make_shared<VMXSmallDryWetFormatter>();
        case 3:
            return std::make_shared<ReverbTimeKnobValueFormatter>();
        case 4:
            return std::make_shared<EarlyRefTimeKnobValueFormatter>();
        case 5:
            return std::make_shared<ModSpeedKnobValueFormatter>();
        case 6:
            return std::make_shared<AttackTimeKnobValueFormatter>();
        case 7:
            return std::make_shared<LowFcKnobValueFormatter>();
        case 8:
            return std::make_shared<HighFcKnobValueFormatter>();
        case 9:
            return std::make_shared<EmphaticPointKnobValueFormatter>();
        case 10:
            return std::make_shared<VMXDelayFactorFormatter>();
        case 11:
            return std::make_shared<VMXX10Formatter>();
        case 12:
            return std::make_shared<VMXLfoShapeFormatter>();
        case 13:
            return std::make_shared<VMXSplitPointFormatter>();
        case 14:
            return std::make_shared<VMXRampSpeedFormatter>();
        case 15:
            return std::make_shared<VMXCmnRateFormatter>();
        case 16:
            return std::make_shared<VMXPhaserDryWetFormatter>();
        case 17:
            return std::make_shared<VMXCommonFreqValueFormatter>();
        default:
            return nullptr;
    }
}

}  // namespace vx
