// The diagram's boxes, type by type. Types with the same shape of diagram share a row builder; only the
// stage captions differ between them.
#include "ui/effects/FxPathBoxes.h"

#include <initializer_list>

namespace vx {

namespace {

using Row = std::array<FxPathBox, kFxPathBoxCount>;

// Every box built here is visible; only the lit flag is optional. The frame is origin (x, y) and
// size (w, h).
constexpr FxPathBox Box(std::string_view label, double x, double y, double w, double h, bool lit = false) {
    return {true, lit, label, {{x, y}, {w, h}}};
}

// The two mixers sit at the same x, above and below the stages, at y 26 and y 180.
constexpr FxPathBox UpperDryWet() { return Box("D/W", 186, 26, 50, 24); }
constexpr FxPathBox LowerDryWet() { return Box("D/W", 186, 180, 50, 24); }

// First makes all eight slots invisible, then copies the given boxes into slots 0, 1, 2 and so on
// in the order given. An empty list therefore yields a fully invisible row.
constexpr Row RowOf(std::initializer_list<FxPathBox> boxes) {
    Row row{};
    for (FxPathBox& b : row) b = {false, false, "", {}};
    int i = 0;
    for (const FxPathBox& b : boxes) row[static_cast<size_t>(i++)] = b;
    return row;
}

// One stage across both channels, between the two dry/wet mixers.
constexpr Row SharedStage(std::string_view stage) {
    // A single 136 x 88 box spans y 72 to 160, covering both channel rows between the mixers.
    return RowOf({UpperDryWet(), LowerDryWet(), Box(stage, 60, 72, 136, 88)});
}

// One stage per channel behind an always-lit EQ; the modulated types add the MOD box.
constexpr Row StagePerChannel(std::string_view stage, bool modulated) {
    // The slot order is EQ, EQ, upper stage, lower stage, upper mixer, lower mixer, so slot 6 is
    // free for MOD.
    Row row =
        RowOf({Box("EQ", 44, 26, 36, 24, true), Box("EQ", 44, 180, 36, 24, true), Box(stage, 106, 72, 90, 24),
               Box(stage, 106, 136, 90, 24), UpperDryWet(), LowerDryWet()});
    // MOD sits at y 104, between the two stage rows (72 and 136).
    if (modulated) row[6] = Box("MOD", 44, 104, 56, 24);
    return row;
}

// A delay and a second stage, each across both channels.
constexpr Row DelayAndStage(std::string_view second) {
    return RowOf(
        {UpperDryWet(), LowerDryWet(), Box("DELAY", 80, 72, 116, 24), Box(second, 80, 136, 116, 24)});
}

// A delay into a second stage that takes the lower half.
constexpr Row DelayIntoStage(std::string_view second) {
    // The second stage, 40 high from y 170, takes the place of the lower mixer, so this shape has
    // no lower dry/wet box.
    return RowOf({UpperDryWet(), Box("DELAY", 80, 72, 116, 24), Box(second, 80, 170, 116, 40)});
}

// Two stages of one kind with both mixers. x lets the compressor (86) start further left than
// pitch shift (106).
constexpr Row PairedStages(std::string_view stage, double x) {
    return RowOf({Box(stage, x, 72, 90, 24), Box(stage, x, 136, 90, 24), UpperDryWet(), LowerDryWet()});
}

// Slot 0 and any type not assigned below keep the empty row from the first loop.
constexpr FxPathBoxTable MakeFxPathBoxes() {
    FxPathBoxTable t{};
    for (Row& row : t) row = RowOf({});
    for (int type = 1; type <= 9; ++type) t[type] = SharedStage("EQ/REVERB");
    for (int type = 10; type <= 12; ++type) t[type] = SharedStage("EQ/EARLY REF");
    // The chained assignment gives types 13 and 14 identical rows; the same holds for every pair
    // below.
    t[13] = t[14] = SharedStage("EQ/GATE REV");
    t[15] = t[16] = StagePerChannel("DELAY", false);
    t[17] = SharedStage("DUAL MONO DELAY");
    for (int type = 18; type <= 20; ++type) t[type] = SharedStage("EQ/MULTI DELAY");
    for (int type = 21; type <= 24; ++type) t[type] = StagePerChannel("CHORUS", true);
    for (int type = 25; type <= 27; ++type) t[type] = StagePerChannel("FLANGER", true);
    t[28] = StagePerChannel("EXCITER", false);
    t[29] = t[30] = SharedStage("EQ/DIST");
    // The same boxes as StagePerChannel("PHASER", true) without the two EQs, with MOD moved to
    // slot 4.
    t[31] = t[32] = RowOf({Box("PHASER", 106, 72, 90, 24), Box("PHASER", 106, 136, 90, 24), UpperDryWet(),
                           LowerDryWet(), Box("MOD", 44, 104, 56, 24)});
    t[33] = SharedStage("EQ/ROTARY SP");
    t[34] = t[35] = StagePerChannel("PAN", true);
    // The EQ type has only its two tall EQ boxes, with no stage and no mixers.
    t[36] = RowOf({Box("EQ", 80, 18, 116, 40), Box("EQ", 80, 170, 116, 40)});
    t[37] = t[38] = DelayAndStage("CHO/FLA");
    t[39] = t[40] = DelayAndStage("REVERB");
    t[41] = DelayIntoStage("CHORUS");
    t[42] = DelayIntoStage("FLANGER");
    t[43] = DelayAndStage("DISTORTION");
    t[44] = DelayAndStage("OVERDRIVE");
    t[45] = DelayIntoStage("PHASER");
    t[46] = DelayIntoStage("ROTARY");
    t[47] = PairedStages("PITCH SHIFT", 106);
    t[48] = SharedStage("PITCH SHIFT");
    t[49] = PairedStages("COMPRESSOR", 86);
    // The small vocoders have one shared box and no mixers; this matches their routes, which have
    // no dry line.
    for (int type = 50; type <= 53; ++type) t[type] = RowOf({Box("VOCODER", 60, 72, 136, 88)});
    t[54] = t[55] =
        RowOf({UpperDryWet(), LowerDryWet(), Box("VOCODER", 40, 26, 80, 24), Box("VOCODER", 40, 180, 80, 24),
               Box("DLY", 140, 72, 60, 24), Box("DLY", 140, 136, 60, 24)});
    return t;
}

// Returned for any type outside the table, so callers always get eight invisible boxes rather than
// an invalid reference.
constexpr Row kNoBoxes = RowOf({});

}  // namespace

// Builds a fresh copy with the same contents as kFxPathBoxes.
FxPathBoxTable BuildFxPathBoxes() { return MakeFxPathBoxes(); }

// constinit requires constant initialization, so the table is filled before any dynamic
// initializer or view can read it.
constinit const FxPathBoxTable kFxPathBoxes = MakeFxPathBoxes();

// Negative and too-large types both fall back to the empty row.
const std::array<FxPathBox, kFxPathBoxCount>& fxPathBoxesOf(int fxType) {
    if (fxType < 0 || fxType >= kFxPathTypeCount) return kNoBoxes;
    return kFxPathBoxes[static_cast<size_t>(fxType)];
}

}  // namespace vx
