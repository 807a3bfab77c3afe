/*
 * Checks the static tables the editor reads. One part maps effect types to parameter groups. The
 * other gives, for each slot in the phone and tablet layouts, a descriptor and a caption state.
 * `FirstTypeOfEachGroup` picks one type per group, and the structure test checks the rules every
 * visible slot must keep in both layouts: unique knobs, caption form, allowed units and
 * formatters, pair placement, and matching controls across layouts. `SlotCases` then pins exact
 * values for chosen slots. The remaining tests cover types sharing a group's layout, and empty
 * output for type 0 and for out-of-range slots.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "effects/FxTypeRegistry.h"
#include "ui/effects/FxParamDescriptor.h"

namespace vx {
namespace {

struct Layout {
    const char* name;
    bool isPad;
    // Used only to find the last column of a row, where a spanning pair may not start; the editor
    // layout tests show 4 columns on the phone and 6 on the tablet.
    int columns;  // the editor lays the twelve positions out row by row with this many columns
};
constexpr Layout kLayouts[] = {{"phone", false, 4}, {"tablet", true, 6}};

// One representative effect type per group, found through the type-to-group map.
std::map<int, int> FirstTypeOfEachGroup() {
    std::map<int, int> types;
    // `emplace` does nothing for a key already present, so each group keeps its lowest type; for
    // example, types 10 to 12 all map to group 10 and 10 is kept.
    for (int type = 0; type < kFxTypeCount; ++type) types.emplace(GetFxParamGroup(type), type);
    return types;
}

TEST(FxParamTables, EveryGroupHasEffectTypes) {
    const auto types = FirstTypeOfEachGroup();
    // One entry per group means every group is reached by at least one type.
    ASSERT_EQ(types.size(), static_cast<size_t>(kFxParamGroupCount));
    int previous = 0;
    for (int type = 0; type < kFxTypeCount; ++type) {
        const int group = GetFxParamGroup(type);
        // `previous` starts at 0 and each type may stay in its group or move up by one, so groups
        // form gapless runs with no group skipped.
        EXPECT_TRUE(group == previous || group == previous + 1) << "groups are runs of types, type " << type;
        previous = group;
    }
}

TEST(FxParamTables, TypeToGroup) {
    const struct {
        int type, group;
    } cases[] = {{-100, 0}, {-1, 0},  {0, 0},   {1, 1},   {9, 9},   {10, 10}, {12, 10},  {13, 11},
                 {14, 11},  {15, 12}, {16, 12}, {17, 13}, {18, 14}, {20, 14}, {21, 15},  {23, 15},
                 {24, 16},  {25, 17}, {27, 17}, {28, 18}, {29, 19}, {30, 19}, {31, 20},  {32, 20},
                 {33, 21},  {34, 22}, {35, 22}, {36, 23}, {37, 24}, {38, 24}, {39, 25},  {40, 25},
                 {41, 26},  {42, 26}, {43, 27}, {44, 27}, {45, 28}, {46, 29}, {47, 30},  {48, 31},
                 {49, 32},  {50, 33}, {53, 33}, {54, 34}, {55, 34}, {56, 34}, {1000, 34}};
    for (const auto& c : cases) EXPECT_EQ(GetFxParamGroup(c.type), c.group) << "type " << c.type;
}

// Compares everything except the caption, which is allowed to differ between layouts.
bool SameControl(const FxParamDescriptor& a, const FxParamDescriptor& b) {
    return a.visible == b.visible && a.controlKind == b.controlKind && a.knobIndex == b.knobIndex &&
           a.unit == b.unit && a.minValue == b.minValue && a.knobResolution == b.knobResolution &&
           a.formatterIndex == b.formatterIndex;
}

// Recognises the amount knob that must follow a spanning button: caption "MOD AMOUNT" or "AMOUNT",
// minimum -15, resolution 31.
bool IsAmountKnob(const FxParamDescriptor& d) {
    return d.controlKind == FxControlKind::Knob && (d.caption == "MOD AMOUNT" || d.caption == "AMOUNT") &&
           d.minValue == -15 && d.knobResolution == 31;
}

// Every control once in each layout, the same controls in both, captions and pairs as the editor needs them.
TEST(FxParamTables, StructureOfEveryGroupInBothLayouts) {
    const std::set<std::string_view> units = {"", "ms", "dB", "Hz", "%", "steps"};
    // Source buttons that keep a caption of their own. "SIBILANCE MOD" is allowed both as a pair
    // and alone, so it is checked separately.
    const std::set<std::string_view> captionedButtons = {"KEY SOURCE",  "ROTOR MOD", "ROTARY MOD",
                                                         "CONTROL SRC", "MODULATOR", "CARRIER"};
    // Formatter indexes that no knob may use.
    const std::set<int> unusedFormatters = {3, 4, 6, 7, 8, 9};
    // Counts knobs captioned differently on phone and tablet across all groups' first types;
    // `SlotCases` shows two of the three: type 45 knob 6 and type 46 knob 5.
    int captionDifferences = 0;
    for (const auto& [group, type] : FirstTypeOfEachGroup()) {
        // Index 0 holds the phone's controls and index 1 the tablet's, each keyed by knob number.
        std::map<int, FxParamDescriptor> controls[2];
        for (int l = 0; l < 2; ++l) {
            const Layout& layout = kLayouts[l];
            SCOPED_TRACE(std::string(layout.name) + " group " + std::to_string(group));
            for (int slot = 0; slot < kFxParamSlotCount; ++slot) {
                SCOPED_TRACE("slot " + std::to_string(slot));
                const FxParamDescriptor d = GetFxParamDescriptor(type, slot, layout.isPad);
                const auto state =
                    static_cast<FxParamLabelState>(GetFxParamLabelState(type, slot, layout.isPad));
                if (!d.visible) {
                    EXPECT_TRUE(d.caption.empty() && d.unit.empty());
                    EXPECT_EQ(d.controlKind, FxControlKind::Knob);
                    // OR-ing the four integers gives 0 only if every one is 0, so an empty slot
                    // carries no stray numbers; its state must be `Above`.
                    EXPECT_EQ(d.knobIndex | d.minValue | d.knobResolution | d.formatterIndex, 0);
                    EXPECT_EQ(state, FxParamLabelState::Above);
                    continue;
                }
                // `emplace` returns false when the knob was already seen in this layout, so each
                // knob appears at most once per layout.
                EXPECT_TRUE(controls[l].emplace(d.knobIndex, d).second) << "knob " << d.knobIndex << " twice";
                EXPECT_GE(d.knobIndex, 0);
                // Range 0 to 13 matches the 14 knobs the knob-map test walks.
                EXPECT_LE(d.knobIndex, 13);
                EXPECT_FALSE(d.caption.empty());
                EXPECT_LE(d.caption.size(), 16u);
                for (char c : d.caption)
                    EXPECT_TRUE(c == '\n' || !std::islower(static_cast<unsigned char>(c)));
                EXPECT_TRUE(units.count(d.unit)) << d.unit;
                // Only knobs carry a resolution and formatter; buttons and switches show zeros in
                // `SlotCases` and are not checked here.
                if (d.controlKind == FxControlKind::Knob) {
                    EXPECT_GT(d.knobResolution, 1);
                    EXPECT_GE(d.formatterIndex, 0);
                    EXPECT_LT(d.formatterIndex, kFxFormatterCount);
                    EXPECT_FALSE(unusedFormatters.count(d.formatterIndex));
                }
                // A two-line caption is one that holds a line feed, or the phone's "HARMONIC DENSITY".
                const bool twoLines = d.caption.find('\n') != std::string_view::npos ||
                                      (!layout.isPad && d.caption == "HARMONIC DENSITY");
                // The phone's "HARMONIC DENSITY" has no line feed but still uses two lines; on the
                // tablet it is `Above`.
                EXPECT_EQ(state == FxParamLabelState::TwoLines, twoLines) << d.caption;
                if (state == FxParamLabelState::SpanPair) {
                    EXPECT_EQ(d.controlKind, FxControlKind::SourceButton);
                    // The `ASSERT` stops the case before reading `slot + 1`. Slot 11 is always the
                    // last column in both layouts, so `slot + 1` stays within the twelve slots;
                    // for example, phone slots 3, 7 and 11 are excluded.
                    ASSERT_NE(slot % layout.columns, layout.columns - 1)
                        << "pair runs past the end of its row";
                    const FxParamDescriptor next = GetFxParamDescriptor(type, slot + 1, layout.isPad);
                    EXPECT_TRUE(IsAmountKnob(next)) << next.caption;
                    // The amount knob's own caption is hidden because the pair caption covers it.
                    // For example, phone type 1 has its pair at slot 8 and its hidden amount knob
                    // at slot 9.
                    EXPECT_EQ(GetFxParamLabelState(type, slot + 1, layout.isPad),
                              static_cast<int>(FxParamLabelState::Hidden));
                } else if (d.controlKind == FxControlKind::SourceButton) {
                    EXPECT_TRUE(captionedButtons.count(d.caption) || d.caption == "SIBILANCE MOD")
                        << d.caption;
                }
                if (state == FxParamLabelState::Hidden) {
                    // A hidden caption can only follow a spanning pair, so it is never in slot 0
                    // and `slot - 1` is valid.
                    ASSERT_GT(slot, 0);
                    EXPECT_EQ(GetFxParamLabelState(type, slot - 1, layout.isPad),
                              static_cast<int>(FxParamLabelState::SpanPair));
                }
            }
        }
        // Both layouts must show the same knobs with the same controls, so only slot positions and
        // captions may differ.
        ASSERT_EQ(controls[0].size(), controls[1].size()) << "group " << group;
        for (const auto& [knob, phone] : controls[0]) {
            ASSERT_TRUE(controls[1].count(knob)) << "group " << group << " knob " << knob;
            const FxParamDescriptor& pad = controls[1].at(knob);
            EXPECT_TRUE(SameControl(phone, pad)) << "group " << group << " knob " << knob;
            if (phone.caption != pad.caption) ++captionDifferences;
        }
    }
    EXPECT_EQ(captionDifferences, 3);
}

TEST(FxParamTables, TypesOfOneGroupShareTheirLayout) {
    // Pairs of types from one group: type 200 falls into 54's group and -5 into group 0, so all
    // four compare equal, including the empty layout of group 0.
    for (const auto& [first, last] : {std::pair{10, 12}, {50, 53}, {54, 55}, {54, 200}, {-5, 0}}) {
        for (bool isPad : {false, true}) {
            for (int slot = 0; slot < kFxParamSlotCount; ++slot) {
                const FxParamDescriptor a = GetFxParamDescriptor(first, slot, isPad);
                const FxParamDescriptor b = GetFxParamDescriptor(last, slot, isPad);
                EXPECT_TRUE(SameControl(a, b) && a.caption == b.caption)
                    << first << "/" << last << " slot " << slot;
            }
        }
    }
}

// Expected values for one slot. `minValue`, `resolution` and `formatter` are compared only for
// knobs.
struct SlotCase {
    int type;
    bool isPad;
    int slot;
    FxControlKind kind;
    int knob;
    std::string_view caption;
    std::string_view unit;
    int minValue, resolution, formatter;
    FxParamLabelState state;
};

TEST(FxParamTables, SlotCases) {
    using S = FxParamLabelState;
    using C = FxControlKind;
    const SlotCase cases[] = {
        {1, false, 0, C::Knob, 3, "PRE DELAY", "ms", 0, 401, 0, S::Above},
        {1, true, 2, C::Knob, 3, "PRE DELAY", "ms", 0, 401, 0, S::Above},
        {2, false, 0, C::Knob, 3, "PRE DELAY", "ms", 0, 376, 0, S::Above},
        {3, true, 2, C::Knob, 3, "PRE DELAY", "ms", 0, 191, 0, S::Above},
        {1, false, 8, C::SourceButton, 1, "MIX MODULATION", "", 0, 0, 0, S::SpanPair},
        {1, false, 9, C::Knob, 2, "MOD AMOUNT", "", -15, 31, 0, S::Hidden},
        {1, true, 11, C::Knob, 0, "DRY/WET", "", 0, 101, 1, S::Above},
        {21, false, 9, C::Knob, 9, "LFO SHAPE", "", -21, 42, 12, S::Above},
        {15, false, 6, C::Knob, 7, "L/R DELAY\nFACTOR", "", 0, 43, 10, S::TwoLines},
        {16, true, 4, C::Knob, 7, "L/R DELAY\nFACTOR", "", 0, 43, 10, S::TwoLines},
        {37, false, 0, C::Knob, 0, "CHO DELAY TIME", "ms", 0, 51, 0, S::Above},
        {38, true, 0, C::Knob, 0, "MOD DELAY TIME", "ms", 0, 51, 0, S::Above},
        {45, false, 11, C::Knob, 6, "FEEDBACK", "", -100, 201, 0, S::Above},
        {45, true, 11, C::Knob, 6, "MOD FEEDBACK", "", -100, 201, 0, S::Above},
        {46, false, 11, C::SourceButton, 5, "ROTOR MOD", "", 0, 0, 0, S::Above},
        {46, true, 11, C::SourceButton, 5, "ROTARY MOD", "", 0, 0, 0, S::Above},
        {13, false, 8, C::SourceButton, 2, "KEY SOURCE", "", 0, 0, 0, S::Above},
        {13, false, 9, C::Knob, 3, "THRESHOLD", "", 0, 101, 0, S::Above},
        {14, true, 9, C::SourceButton, 2, "KEY SOURCE", "", 0, 0, 0, S::Above},
        {14, true, 10, C::Knob, 3, "THRESHOLD", "", 0, 101, 0, S::Above},
        {25, false, 3, C::Switch, 1, "FOOTSWITCH", "", 0, 0, 0, S::Above},
        {29, false, 10, C::Toggle, 1, "FOOTSWITCH", "", 0, 0, 0, S::Above},
        {28, false, 0, C::Knob, 1, "HARMONIC DENSITY", "", 0, 101, 0, S::TwoLines},
        {28, true, 2, C::Knob, 1, "HARMONIC DENSITY", "", 0, 101, 0, S::Above},
        {24, true, 7, C::Knob, 10, "SPLIT POINT", "Hz", 0, 19, 13, S::Above},
        {36, false, 2, C::Knob, 0, "LOW FREQ", "Hz", 0, 30, 17, S::Above},
        {48, false, 4, C::Knob, 4, "SHIFT SCALER", "%", 1, 100, 0, S::Above},
        {48, false, 7, C::Knob, 3, "MAX SHIFT", "steps", -12, 25, 0, S::Above},
        {50, false, 10, C::SourceButton, 5, "SIBILANCE MOD", "", 0, 0, 0, S::SpanPair},
        {55, true, 7, C::SourceButton, 5, "SIBILANCE MOD", "", 0, 0, 0, S::SpanPair},
        {55, true, 4, C::Knob, 8, "DELAY TIME", "", 0, 1001, 0, S::Above},
        {49, false, 2, C::SourceButton, 0, "CONTROL SRC", "", 0, 0, 0, S::Above},
        {31, false, 0, C::Knob, 2, "CENTER", "", 0, 101, 0, S::Above},
        {32, true, 11, C::Knob, 0, "DRY/WET", "", -10, 21, 16, S::Above},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.isPad ? " tablet" : " phone") + " slot " +
                     std::to_string(c.slot));
        const FxParamDescriptor d = GetFxParamDescriptor(c.type, c.slot, c.isPad);
        EXPECT_TRUE(d.visible);
        EXPECT_EQ(d.controlKind, c.kind);
        EXPECT_EQ(d.knobIndex, c.knob);
        EXPECT_EQ(d.caption, c.caption);
        EXPECT_EQ(d.unit, c.unit);
        if (c.kind == C::Knob) {
            EXPECT_EQ(d.minValue, c.minValue);
            EXPECT_EQ(d.knobResolution, c.resolution);
            EXPECT_EQ(d.formatterIndex, c.formatter);
        }
        // The state function returns an `int`, so the expected enum is cast to compare.
        EXPECT_EQ(GetFxParamLabelState(c.type, c.slot, c.isPad), static_cast<int>(c.state));
    }
}

TEST(FxParamTables, NoEffectAndSlotsOutsideTheEditorAreEmpty) {
    for (bool isPad : {false, true}) {
        // Walks one slot past each end, -1 and `kFxParamSlotCount`, as well as the valid slots;
        // type 0 and negative types must give nothing anywhere, with state 0.
        for (int slot = -1; slot <= kFxParamSlotCount; ++slot) {
            for (int type : {0, -3}) {
                EXPECT_FALSE(GetFxParamDescriptor(type, slot, isPad).visible);
                EXPECT_EQ(GetFxParamLabelState(type, slot, isPad), 0);
            }
        }
        // A real type must also give nothing outside the slot range.
        EXPECT_FALSE(GetFxParamDescriptor(1, -1, isPad).visible);
        EXPECT_FALSE(GetFxParamDescriptor(1, kFxParamSlotCount, isPad).visible);
        EXPECT_EQ(GetFxParamLabelState(1, kFxParamSlotCount, isPad), 0);
    }
}

}  // namespace
}  // namespace vx
