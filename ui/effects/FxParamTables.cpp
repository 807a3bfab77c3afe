// The effect editor's control layouts: for each of the 35 layout groups, which control each of the twelve
// positions holds, in the phone and in the tablet layout. Built at compile time from two tables that are easy
// to check by eye: each group's controls in knob order, and each group's placement of those knobs.
#include <initializer_list>

#include "ui/effects/FxParamDescriptor.h"

namespace vx {

namespace {

using K = FxControlKind;

// One control of a group as listed in ControlsOfGroup: the effect knob it drives, its kind, an
// inclusive min..max range for knobs, its unit and formatter, and an optional tablet caption.
// Describe turns it into the FxParamDescriptor the editor reads.
struct ControlSpec {
    int knob;
    std::string_view caption;
    FxControlKind kind;
    int min;
    int max;
    std::string_view unit;
    int formatter;
    std::string_view padCaption;  // empty: the tablet shows the phone caption
};

// Unit and formatter default to none and the plain number; the range is inclusive at both ends.
constexpr ControlSpec Knob(int knob, std::string_view caption, int min, int max, std::string_view unit = {},
                           int formatter = kFxFormatPlain) {
    return {knob, caption, K::Knob, min, max, unit, formatter, {}};
}
// Lets a formatter be given without a unit: FxFormatterIndex enumerators convert to int but not to
// string_view, so a call such as Knob(0, "DRY/WET", 0, 100, kFxFormatDryWet) lands here.
constexpr ControlSpec Knob(int knob, std::string_view caption, int min, int max, int formatter) {
    return Knob(knob, caption, min, max, {}, formatter);
}
// Non-knob controls carry zeros for range and formatter; Describe also zeroes min and resolution
// for any kind other than Knob.
constexpr ControlSpec Button(int knob, std::string_view caption) {
    return {knob, caption, K::SourceButton, 0, 0, {}, 0, {}};
}
constexpr ControlSpec Toggle(int knob, std::string_view caption) {
    return {knob, caption, K::Toggle, 0, 0, {}, 0, {}};
}
// Switch and Toggle differ only in kind, and the editor shows both as its on/off toggle; only
// group 17 uses Switch.
constexpr ControlSpec Switch(int knob, std::string_view caption) {
    return {knob, caption, K::Switch, 0, 0, {}, 0, {}};
}
// Returns a copy with the tablet caption set, as in group 24, where the tablet labels knob 0 MOD
// DELAY TIME instead of CHO DELAY TIME.
constexpr ControlSpec OnPad(ControlSpec spec, std::string_view padCaption) {
    spec.padCaption = padCaption;
    return spec;
}

// The amount knob that follows a modulation-source button.
constexpr ControlSpec ModAmount(int knob, std::string_view caption = "MOD AMOUNT") {
    // -15..15 gives 31 values.
    return Knob(knob, caption, -15, 15);
}
constexpr ControlSpec EqLow(int knob, std::string_view caption = "EQ LOW") {
    // -12..12 dB, 25 values; EqHigh has the same range and differs only in its default caption.
    return Knob(knob, caption, -12, 12, "dB");
}
constexpr ControlSpec EqHigh(int knob, std::string_view caption = "EQ HIGH") {
    return Knob(knob, caption, -12, 12, "dB");
}
// 0..100 gives 101 values; SmallDryWet runs 1..11, 11 values, with its own formatter.
constexpr ControlSpec DryWet(int knob) { return Knob(knob, "DRY/WET", 0, 100, kFxFormatDryWet); }
constexpr ControlSpec SmallDryWet(int knob, std::string_view caption = "DRY/WET") {
    return Knob(knob, caption, 1, 11, kFxFormatSmallDryWet);
}
constexpr ControlSpec DelayTime(int knob, std::string_view caption = "DELAY TIME") {
    return Knob(knob, caption, 0, 500, "ms");
}
constexpr ControlSpec Feedback(int knob, std::string_view caption = "FEEDBACK") {
    return Knob(knob, caption, -100, 100);
}

// Up to twelve specs in the order given, with count marking how many are filled; BuildLayout
// searches only the first count.
struct GroupControls {
    std::array<ControlSpec, kFxParamSlotCount> items{};
    int count = 0;
    constexpr GroupControls(std::initializer_list<ControlSpec> list) {
        for (const ControlSpec& spec : list) items[count++] = spec;
    }
};

// Groups 1 to 9, the reverbs; they differ only in the longest pre-delay.
constexpr GroupControls Reverb(int preDelayMax) {
    // The pre-delay knob's resolution follows its maximum: Reverb(375) gives 376 values starting
    // at 0 ms.
    return {DryWet(0),
            Button(1, "MIX MODULATION"),
            ModAmount(2),
            Knob(3, "PRE DELAY", 0, preDelayMax, "ms"),
            Knob(4, "E/R LEVEL", 1, 10),
            Knob(5, "DECAY TIME", 0, 99),
            Knob(6, "HIGH DAMP", 0, 99),
            EqLow(11),
            EqHigh(12)};
}

// Shared by groups 33 and 34; its SIBILANCE MOD caption is the text the editor checks to route
// that one button to the modulation-source list.
constexpr GroupControls Vocoder() {
    return {Button(0, "MODULATOR"),         Knob(1, "SENSITIVITY", 0, 100), Button(2, "CARRIER"),
            Knob(3, "SENSITIVITY", 0, 100), Knob(4, "SIBILANCE", 0, 10),    Button(5, "SIBILANCE MOD"),
            ModAmount(6, "AMOUNT")};
}

// clang-format off
// Each group's controls in knob order.
constexpr GroupControls ControlsOfGroup(int group) {
    // Called from BuildLayout for groups 0..34; group 0 has no controls, so every one of its
    // positions stays empty.
    switch (group) {
        case 0: return {};
        case 2: return Reverb(375);
        case 3: return Reverb(190);
        case 1: case 4: case 5: case 6: case 7: case 8: case 9: return Reverb(400);
        case 10:
            return {DryWet(0), Button(1, "MIX MODULATION"), ModAmount(2), Knob(3, "PRE DELAY", 0, 200, "ms"),
                    Knob(4, "DECAY TIME", 1, 80, "ms", kFxFormatX10), EqLow(5), EqHigh(6)};
        case 11:
            return {DryWet(0), Knob(1, "HOLD TIME", 0, 80, "ms", kFxFormatX10), Button(2, "KEY SOURCE"),
                    Knob(3, "THRESHOLD", 0, 100), Knob(4, "PRE DELAY", 0, 200, "ms"),
                    Knob(5, "DECAY TIME", 1, 80, "ms", kFxFormatX10)};
        // Knob numbers need not be contiguous: group 12 skips 3, 8, 9 and 12, and its placements
        // name only the knobs listed here.
        case 12:
            return {DryWet(0), Button(1, "MIX MODULATION"), ModAmount(2), Button(4, "DELAY TIME MOD"), ModAmount(5),
                    DelayTime(6), Knob(7, "L/R DELAY\nFACTOR", 0, 42, kFxFormatDelayFactor),
                    Button(10, "INPUT LEVEL MOD"), ModAmount(11), Feedback(13)};
        case 13:
            return {SmallDryWet(0), DelayTime(1), Feedback(2), SmallDryWet(3), DelayTime(4), Feedback(5)};
        case 14:
            return {DryWet(0), Button(1, "INPUT LEVEL MOD"), ModAmount(2), Button(4, "MIX MODULATION"), ModAmount(5),
                    DelayTime(6, "DELAY TIME 1"), DelayTime(7, "DELAY TIME 2"), Feedback(8), EqLow(9), EqHigh(10)};
        case 15:
            return {Toggle(1, "FOOTSWITCH"), DelayTime(3, "DELAY LEFT"), DelayTime(4, "DELAY RIGHT"),
                    Knob(5, "LFO RATE", 1, 100, "Hz", kFxFormatModSpeed), Button(6, "LFO RATE MOD"), ModAmount(7),
                    Knob(8, "LFO DEPTH", 0, 100), Knob(9, "LFO SHAPE", -21, 20, kFxFormatLfoShape), EqLow(10),
                    EqHigh(11)};
        case 16:
            return {Toggle(1, "FOOTSWITCH"), DelayTime(2, "DELAY LEFT"), DelayTime(3, "DELAY RIGHT"),
                    Knob(4, "LFO RATE", 0, 100, "Hz", kFxFormatModSpeed), Button(5, "LFO RATE MOD"), ModAmount(6),
                    Knob(7, "LFO DEPTH", 0, 100), Button(8, "LFO DEPTH MOD"), ModAmount(9),
                    Knob(10, "SPLIT POINT", 0, 18, "Hz", kFxFormatSplitPoint)};
        case 17:
            return {Knob(0, "OUTPUT MIX", -10, 10), Switch(1, "FOOTSWITCH"), Knob(3, "TOP DELAY", 0, 200),
                    Knob(4, "RANGE", 0, 100), Knob(5, "RAMP SPEED", 0, 100, kFxFormatRampSpeed),
                    Button(6, "RAMP SPEED MOD"), ModAmount(7), Knob(8, "RESONANCE", -100, 100), EqLow(9),
                    EqHigh(10)};
        case 18:
            return {SmallDryWet(0), Knob(1, "HARMONIC DENSITY", 0, 100), Knob(2, "HOT SPOT", 1, 21),
                    Knob(3, "STEREO WIDTH", 0, 100), Knob(4, "DELAY", 0, 100), EqLow(5), EqHigh(6)};
        case 19:
            return {SmallDryWet(0), Toggle(1, "FOOTSWITCH"), Knob(2, "EDGE", 0, 111), Knob(3, "HOT SPOT", 0, 100),
                    Button(4, "HOT SPOT MOD"), ModAmount(5), Knob(6, "RESONANCE", 0, 100), EqLow(7), EqHigh(8),
                    Knob(9, "LEVEL", 0, 100), Button(10, "LEVEL MOD"), ModAmount(11)};
        case 20:
            return {Knob(0, "DRY/WET", -10, 10, kFxFormatPhaserDryWet), Toggle(1, "FOOTSWITCH"),
                    Knob(2, "CENTER", 0, 100), Knob(3, "LFO RATE", 0, 100, "Hz", kFxFormatCmnRate),
                    Button(4, "LFO RATE MOD"), ModAmount(5), Knob(6, "LFO DEPTH", 0, 100), Button(7, "LFO DEPTH MOD"),
                    ModAmount(8), Feedback(9)};
        case 21:
            return {SmallDryWet(0), Toggle(1, "FOOTSWITCH"), Knob(2, "DEPTH", 0, 15), Knob(4, "ACCELERATION", 1, 15),
                    Button(5, "ROTOR MOD"), Knob(6, "SLOW SPEED", 1, 100, "Hz", kFxFormatCmnRate),
                    Knob(7, "FAST SPEED", 1, 100, "Hz", kFxFormatCmnRate)};
        case 22:
            return {SmallDryWet(0), Button(1, "MIX MODULATION"), ModAmount(2),
                    Knob(3, "LFO RATE", 1, 100, "Hz", kFxFormatCmnRate), Knob(4, "LFO DEPTH", 0, 10),
                    Button(5, "LFO DEPTH MOD"), ModAmount(6), EqLow(7), EqHigh(8)};
        case 23:
            return {Knob(0, "LOW FREQ", 0, 29, "Hz", kFxFormatCommonFreq), Knob(1, "LOW LEVEL", -12, 12, "dB"),
                    Knob(2, "MID FREQ", 0, 100), Button(3, "MID WIDTH MOD"), ModAmount(4, "AMOUNT"),
                    Knob(5, "MID LEVEL", -12, 12, "dB"), Knob(6, "MID WIDTH", 0, 100),
                    Knob(7, "HIGH FREQ", 0, 29, "Hz", kFxFormatCommonFreq), Knob(8, "HIGH LEVEL", -12, 12, "dB")};
        case 24:
            return {OnPad(Knob(0, "CHO DELAY TIME", 0, 50, "ms"), "MOD DELAY TIME"),
                    Knob(1, "LFO RATE", 1, 100, "Hz", kFxFormatCmnRate), Knob(2, "LFO DEPTH", 0, 100), Feedback(3),
                    DryWet(4), Knob(5, "DELAY TIME", 0, 450, "ms"), Toggle(7, "FSW SAMPLE"),
                    Feedback(8, "DELAY FEEDBACK"), EqLow(9, "LOW EQ"), EqHigh(10, "HIGH EQ")};
        case 25:
            return {SmallDryWet(0, "DELAY MIX"), DelayTime(1), Feedback(2, "DELAY FEEDBACK"),
                    Knob(3, "REVERB MIX", 0, 100, kFxFormatDryWet), Knob(4, "PRE DELAY", 0, 150, "ms"),
                    Knob(5, "DECAY TIME", 0, 99), Knob(6, "HF DAMPING", 0, 99)};
        case 26:
            return {SmallDryWet(0, "DELAY MIX"), DelayTime(1), Feedback(2, "DELAY FEEDBACK"),
                    DelayTime(3, "MOD DELAY"), Knob(4, "LFO RATE", 1, 100, kFxFormatCmnRate),
                    Knob(5, "LFO DEPTH", 0, 100), Feedback(6)};
        case 27:
            return {SmallDryWet(0), DelayTime(1), Feedback(2), Knob(3, "EDGE", 1, 111), Knob(4, "HOT SPOT", 1, 100),
                    Knob(5, "RESONANCE", 0, 100), Knob(6, "LEVEL", 0, 100)};
        case 28:
            return {SmallDryWet(0), DelayTime(1), Feedback(2, "DELAY FEEDBACK"), Knob(3, "CENTER", 0, 100),
                    Knob(4, "LFO RATE", 1, 100, "Hz", kFxFormatCmnRate), Knob(5, "LFO DEPTH", 0, 100),
                    OnPad(Feedback(6), "MOD FEEDBACK")};
        case 29:
            return {SmallDryWet(0), DelayTime(1), Feedback(2), Knob(4, "ACCELERATION", 1, 15),
                    OnPad(Button(5, "ROTOR MOD"), "ROTARY MOD"), Knob(6, "SLOW", 1, 100, kFxFormatCmnRate),
                    Knob(7, "FAST", 1, 100, kFxFormatCmnRate)};
        case 30:
            return {SmallDryWet(0), Button(1, "MIX MODULATION"), ModAmount(2), Knob(3, "SHIFT", 1, 100),
                    DelayTime(4, "DELAY LEFT"), DelayTime(5, "DELAY RIGHT")};
        case 31:
            return {SmallDryWet(0), Button(1, "MIX MODULATION"), ModAmount(2, "AMOUNT"),
                    Knob(3, "MAX SHIFT", -12, 12, "steps"), Knob(4, "SHIFT SCALER", 1, 100, "%"),
                    Button(5, "SHIFT SCALE MOD"), ModAmount(6), DelayTime(7, "DELAY RIGHT"),
                    DelayTime(8, "DELAY LEFT"), Knob(9, "FEEDBACK", 0, 100)};
        case 32:
            return {Button(0, "CONTROL SRC"), Knob(1, "SENSITIVITY", 0, 100), Knob(2, "COMP RATIO", 0, 100),
                    Knob(3, "COMP THRESH", 0, 100), Knob(4, "GATE THRESH", 0, 100), Knob(5, "OUTPUT LEVEL", 0, 100)};
        case 33: return Vocoder();
        // Group 34 is group 33 with knobs 7 to 10 appended after the seven vocoder controls,
        // eleven in all, within the twelve items.
        case 34: {
            GroupControls controls = Vocoder();
            for (const ControlSpec& spec : {Knob(7, "STEREO WIDTH", 0, 10), Knob(8, "DELAY TIME", 0, 1000),
                                            Knob(9, "FEEDBACK", 0, 99), Knob(10, "DELAY LEVEL", 0, 100)})
                controls.items[controls.count++] = spec;
            return controls;
        }
    }
    // Reached only for a group outside the switch; a throw is not allowed in constant evaluation,
    // so here it stops the compilation instead of throwing at run time.
    throw "no such group";
}
// clang-format on

// Each group's twelve positions, phone then tablet: the knob number a position holds or "-" for an empty
// one; "^" marks a two-line caption, "<" a caption over this position and the next, ">" no caption.
struct Placement {
    // Each text holds twelve space-separated tokens; in the editor, position n of the phone text
    // lands at column n % 4, row n / 4, and position n of the tablet text at column n % 6, row n /
    // 6.
    std::string_view phone;
    std::string_view pad;
};

// clang-format off
constexpr Placement kReverbPlacement = {"3 5 4 6 11 12 - - 1< 2> - 0", "- - 3 5 4 6 - 11 12 1< 2> 0"};
// Shared by groups 26 to 28, which all list knobs 0 to 6.
constexpr Placement kDelayComboPlacement = {"1 2 - 0 - - - - 3 4 5 6", "- - - 1 2 0 - - 3 4 5 6"};

// Indexed by group. In the reverb phone text, positions 8 and 9 hold 1< and 2>: the MIX MODULATION
// button with one caption spanning it and the next position, and its amount knob with no caption.
// On the phone grid these are row 2, columns 0 and 1, side by side; knob 0, the dry/wet, sits at
// position 11.
constexpr Placement kPlacements[kFxParamGroupCount] = {
    /* 0 */ {"- - - - - - - - - - - -", "- - - - - - - - - - - -"},
    /* 1..9 */ kReverbPlacement, kReverbPlacement, kReverbPlacement, kReverbPlacement, kReverbPlacement,
    kReverbPlacement, kReverbPlacement, kReverbPlacement, kReverbPlacement,
    /* 10 */ {"3 4 - - 5 6 - - 1< 2> - 0", "- - 3 4 5 6 - - - 1< 2> 0"},
    /* 11 */ {"4 5 1 - - - - - 2 3 - 0", "- - - 4 5 1 - - - 2 3 0"},
    /* 12 */ {"6 4< 5> - 10< 11> 7^ 13 1< 2> - 0", "6 4< 5> - 7^ 13 - 10< 11> 1< 2> 0"},
    /* 13 */ {"1 - 2 0 - - - - 4 - 5 3", "- - - 1 2 0 - - - 4 5 3"},
    /* 14 */ {"6 7 - 8 1< 2> 9 10 4< 5> - 0", "- 6 7 8 9 10 - 1< 2> 4< 5> 0"},
    /* 15 */ {"3 4 10 11 5 6< 7> 1 8 9 - -", "- 3 4 5 6< 7> - 10 11 8 9 1"},
    /* 16 */ {"2 3 10 1 4 5< 6> - 7 8< 9> -", "- 2 3 4 5< 6> - 10 1 7 8< 9>"},
    /* 17 */ {"3 4 - 1 5 6< 7> 8 9 10 - 0", "- 3 4 5 6< 7> - 1 9 10 8 0"},
    /* 18 */ {"1^ 2 3 4 5 6 - - - - - 0", "- - 1 2 3 4 - - - 5 6 0"},
    /* 19 */ {"2 3 6 9 4< 5> 7 8 10< 11> 1 0", "2 3 6 9 7 8 4< 5> 10< 11> 1 0"},
    /* 20 */ {"2 3 6 9 4< 5> - 1 7< 8> - 0", "- 2 3 4< 5> 9 - 1 6 7< 8> 0"},
    /* 21 */ {"2 4 - 1 6 7 5 - - - - 0", "- - 2 4 - 1 - - 5 6 7 0"},
    /* 22 */ {"3 4 5< 6> - - 7 8 1< 2> - 0", "- - 3 4 5< 6> - 7 8 1< 2> 0"},
    /* 23 */ {"- - 0 1 6 - 2 5 3< 4> 7 8", "0 1 - 2 6 5 7 8 - - 3< 4>"},
    /* 24 */ {"0 1 2 3 5 8 7 - 9 10 - 4", "0 1 2 3 - - 5 8 7 9 10 4"},
    /* 25 */ {"1 2 - 0 - - - - 4 5 6 3", "- - 1 2 - 0 - - 4 5 6 3"},
    /* 26..28 */ kDelayComboPlacement, kDelayComboPlacement, kDelayComboPlacement,
    /* 29 */ {"1 2 - 0 - - - - 4 6 7 5", "- - - 1 2 0 - - 4 6 7 5"},
    /* 30 */ {"4 5 - 3 - - - - 1< 2> - 0", "- - - 4 5 3 - - - 1< 2> 0"},
    /* 31 */ {"8 7 - 9 4 5< 6> 3 1< 2> - 0", "- 8 7 4 5< 6> - 9 3 1< 2> 0"},
    /* 32 */ {"- - 0 1 - 2 3 4 - - - 5", "- 0 1 2 3 4 - - - - - 5"},
    /* 33 */ {"0 1 2 3 - - - - - 4 5< 6>", "- - 0 1 2 3 - - - 4 5< 6>"},
    /* 34 */ {"0 1 2 3 4 5< 6> - 8 7 9 10", "0 1 2 3 8 9 4 5< 6> - 7 10"},
};
// clang-format on

struct PlacedSlot {
    int knob;  // -1: empty
    FxParamLabelState state;
};

// The twelve slots of a placement text; a malformed text stops the compilation.
constexpr std::array<PlacedSlot, kFxParamSlotCount> ParsePlacement(std::string_view text) {
    // All twelve entries are overwritten, since the final check requires exactly twelve tokens.
    std::array<PlacedSlot, kFxParamSlotCount> slots{};
    size_t at = 0;
    int slot = 0;
    // Reads one token per pass: spaces are skipped, "-" is an empty slot, and otherwise decimal
    // digits form the knob number, followed by at most one mark that sets the caption state. For
    // "10< 11>" the first token gives knob 10 with SpanPair and the second gives knob 11 with
    // Hidden.
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        // Checked before writing, so a thirteenth token stops the compilation instead of writing
        // past the array.
        if (slot == kFxParamSlotCount) throw "more than twelve slots";
        PlacedSlot placed{-1, FxParamLabelState::Above};
        if (text[at] == '-') {
            ++at;
        } else {
            // Accumulates in base ten: "13" gives 1, then 1 * 10 + 3 = 13.
            int knob = 0;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9')
                knob = knob * 10 + (text[at++] - '0');
            placed.knob = knob;
            // A mark must follow the digits with no space between them; any character other than
            // ^, < or > there is rejected.
            if (at < text.size() && text[at] != ' ') {
                switch (text[at++]) {
                    case '^':
                        placed.state = FxParamLabelState::TwoLines;
                        break;
                    case '<':
                        placed.state = FxParamLabelState::SpanPair;
                        break;
                    case '>':
                        placed.state = FxParamLabelState::Hidden;
                        break;
                    default:
                        throw "unknown mark";
                }
            }
        }
        slots[slot++] = placed;
    }
    if (slot != kFxParamSlotCount) throw "fewer than twelve slots";
    return slots;
}

// Turns a spec into a visible descriptor. Example: Knob(4, "E/R LEVEL", 1, 10) gives minValue 1
// and knobResolution 10, so the highest value is 1 + 10 - 1 = 10.
constexpr FxParamDescriptor Describe(const ControlSpec& spec, bool isPad) {
    return {true,
            spec.kind,
            spec.knob,
            isPad && !spec.padCaption.empty() ? spec.padCaption : spec.caption,
            spec.unit,
            spec.kind == K::Knob ? spec.min : 0,
            spec.kind == K::Knob ? spec.max - spec.min + 1 : 0,
            spec.formatter};
}

// Both tables start value-initialised, so an unplaced position is a descriptor with visible false,
// kind Knob and zero fields.
struct Layout {
    FxParamDescriptorTable descriptors{};
    FxParamLabelStateTable states{};
};

// Pairs each group's controls with its phone or tablet placement text.
constexpr Layout BuildLayout(bool isPad) {
    Layout layout;
    for (int group = 0; group < kFxParamGroupCount; ++group) {
        const GroupControls controls = ControlsOfGroup(group);
        const auto slots = ParsePlacement(isPad ? kPlacements[group].pad : kPlacements[group].phone);
        for (int slot = 0; slot < kFxParamSlotCount; ++slot) {
            // The state is stored even for empty positions, which therefore keep Above.
            layout.states[group][slot] = slots[slot].state;
            if (slots[slot].knob < 0) continue;
            // Looks up the placed knob by knob number rather than by position; the loop does not
            // stop early, so if a knob were listed twice the later spec would win.
            int found = -1;
            for (int i = 0; i < controls.count; ++i)
                if (controls.items[i].knob == slots[slot].knob) found = i;
            // A placement that names a knob missing from its group stops the compilation.
            if (found < 0) throw "a placed knob that the group does not have";
            layout.descriptors[group][slot] = Describe(controls.items[found], isPad);
        }
    }
    return layout;
}

// Being constexpr forces BuildLayout, ControlsOfGroup and ParsePlacement to run during
// compilation, which is what turns their throws into build errors.
constexpr Layout kPhoneLayout = BuildLayout(false);
constexpr Layout kPadLayout = BuildLayout(true);

// First effect type of each group; a group runs up to the next group's first type.
constexpr int kFirstTypeOfGroup[kFxParamGroupCount] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 13, 15, 17, 18, 21, 24, 25,
    28, 29, 31, 33, 34, 36, 37, 39, 41, 43, 45, 46, 47, 48, 49, 50, 54,
};

}  // namespace

const FxParamDescriptorTable kFxParamDescriptorsPhone = kPhoneLayout.descriptors;
const FxParamDescriptorTable kFxParamDescriptorsPad = kPadLayout.descriptors;
const FxParamLabelStateTable kFxParamLabelStatesPhone = kPhoneLayout.states;
const FxParamLabelStateTable kFxParamLabelStatesPad = kPadLayout.states;

// kFirstTypeOfGroup must ascend, since the loop keeps the last group whose first type is at most
// fxType. Type 16 passes the entries up to 15 (group 12) but not 17, so it gives group 12; type 49
// gives group 32; any negative type gives group 0.
FxParamGroup GetFxParamGroup(int fxType) {
    FxParamGroup group = 0;
    for (int g = 1; g < kFxParamGroupCount; ++g)
        if (fxType >= kFirstTypeOfGroup[g]) group = g;
    return group;
}

FxParamDescriptor GetFxParamDescriptor(int fxType, int slot, bool isPad) {
    // The type is not checked here because GetFxParamGroup already clamps it to 0..34; an
    // out-of-range slot gets the empty value-initialised descriptor.
    if (slot < 0 || slot >= kFxParamSlotCount) return {};
    const FxParamDescriptorTable& table = isPad ? kFxParamDescriptorsPad : kFxParamDescriptorsPhone;
    return table[GetFxParamGroup(fxType)][slot];
}

int GetFxParamLabelState(int fxType, int slot, bool isPad) {
    if (slot < 0 || slot >= kFxParamSlotCount) return static_cast<int>(FxParamLabelState::Above);
    const FxParamLabelStateTable& table = isPad ? kFxParamLabelStatesPad : kFxParamLabelStatesPhone;
    return static_cast<int>(table[GetFxParamGroup(fxType)][slot]);
}

}  // namespace vx
