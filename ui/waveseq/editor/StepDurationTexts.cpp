// The step control's value texts: durations as note values (24 units to a quarter note) with a
// remainder, crossfades the same way up to 499.
#include <array>
#include <cstdio>

#include "ui/waveseq/editor/VMXWaveSeqStepControl.h"

namespace vx {

namespace {

// A note value's length in units and its label. The table runs in ascending units, so the loop
// below ends on the longest value that fits.
struct NoteValue {
    int units;
    const char* text;
};

constexpr std::array<NoteValue, 15> kNoteValues{{
    {2, "1/32T"},
    {3, "1/32"},
    {4, "1/16T"},
    {6, "1/16"},
    {8, "1/8T"},
    {9, "1/16D"},
    {12, "1/8"},
    {16, "1/4T"},
    {18, "1/8D"},
    {24, "1/4"},
    {32, "1/2T"},
    {36, "1/4D"},
    {48, "1/2"},
    {72, "1/2D"},
    {96, "1/1"},
}};

constexpr int kGate = 500;

}  // namespace

std::string VMXWaveSeqStepControl::cookDurationValue(int value) {
    if (value == 0) return "0";
    char text[32];
    // No entry is 1 or less, so 1 shows as a plain number. So do negatives and values past the
    // whole note's 96 units up to 499; 500 and above read GATE.
    if (value == 1 || value > kNoteValues.back().units || value < 0) {
        if (value >= kGate) return "GATE";
        std::snprintf(text, sizeof text, "%d", value);
        return text;
    }
    const NoteValue* bound = nullptr;
    for (const NoteValue& n : kNoteValues)
        if (n.units <= value) bound = &n;
    // Example: 30 takes 1/4 (24 units) and shows "1/4 + 6"; 48 shows "1/2".
    const int rest = value % bound->units;
    if (rest == 0) return bound->text;
    std::snprintf(text, sizeof text, "%s + %d", bound->text, rest);
    return text;
}

std::string VMXWaveSeqStepControl::cookXFadeValue(int value) {
    // Crossfades above 499 show the number, never GATE.
    if (value > kGate - 1) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        return text;
    }
    return cookDurationValue(value);
}

std::string VMXWaveSeqStepControl::getResourceForDuration(int index) {
    if (index < 0 || index >= int(kNoteValues.size())) return "";
    return kNoteValues[size_t(index)].text;
}

}  // namespace vx
