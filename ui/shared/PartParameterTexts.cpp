/*
 * Maps part parameter indices to display names from fixed tables, giving an empty string for any
 * index outside a table.
 */
#include "ui/shared/PartParameterTexts.h"

namespace vx {

namespace {

const char* const kFixedScales[] = {"EQUAL TEMP 1", "EQUAL TEMP 2", "PURE MAJOR", "PURE MINOR"};
constexpr int kFixedScaleCount = 4;
const char* const kRootKeys[kRootKeyCount] = {"C",  "C#", "D",  "D#", "E",  "F",
                                              "F#", "G",  "G#", "A",  "A#", "B"};
const char* const kVoiceModes[4] = {"---", "POLYPHONIC", "UNI RETRIG", "UNI LEGATO"};
const char* const kShortVoiceModes[4] = {"---", "POLY", "RETRIG", "LEGATO"};
const char* const kKeyPriorities[4] = {"LOW", "HI", "LAST", "---"};

// Rejects negative indices as well as those at or past the count.
bool within(int index, int count) { return index >= 0 && index < count; }

}  // namespace

std::string scaleName(int scale) {
    if (!within(scale, kScaleCount)) return {};
    if (scale < kFixedScaleCount) return kFixedScales[scale];
    // Scales past the four fixed ones are numbered from 1: scale 4 gives "USER 1" and scale 15
    // "USER 12".
    return "USER " + std::to_string(scale - kFixedScaleCount + 1);
}

std::string rootKeyName(int key) { return within(key, kRootKeyCount) ? kRootKeys[key] : ""; }

std::string voiceModeName(int voiceMode, bool shortNames) {
    if (!within(voiceMode, 4)) return {};
    // The long and short tables share indices, so the same voice mode picks either.
    return shortNames ? kShortVoiceModes[voiceMode] : kVoiceModes[voiceMode];
}

std::string keyPriorityName(int keyPriority) {
    return within(keyPriority, 4) ? kKeyPriorities[keyPriority] : "";
}

}  // namespace vx
