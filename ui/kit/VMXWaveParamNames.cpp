/*
 * Maps three integer parameter values to their display names by indexing constant tables sized by
 * the header's counts; each function checks both ends of the range first, so negative or too-large
 * values give an empty string.
 */
#include "ui/kit/VMXWaveParamNames.h"

namespace vx {

namespace {

constexpr const char* kModSources[kModSourceCount] = {
    "LINEAR KEYBOARD", "CENTERED KBD",   "LINEAR VELOCITY", "EXP VELOCITY", "LFO 1",  "LFO 2",     "ENV 1",
    "AFTERTOUCH",      "AFT + MODWHEEL", "MOD WHEEL",       "MIDI 1",       "MIDI 2", "MOD PEDAL",
};
constexpr const char* kLoopDirs[kLoopDirCount] = {"FOR", "B/F"};
constexpr const char* kSnaps[kSnapCount] = {"---",  "1/1",  "1/2",  "1/4",  "1/8",   "1/16",
                                            "1/32", "1/2T", "1/4T", "1/8T", "1/16T", "1/32T",
                                            "1/2D", "1/4D", "1/8D", "1/16D"};

}  // namespace

std::string modSourceString(int source) {
    // Each call builds a new std::string from the table entry.
    return source >= 0 && source < kModSourceCount ? kModSources[source] : "";
}

std::string loopDirString(int direction) {
    return direction >= 0 && direction < kLoopDirCount ? kLoopDirs[direction] : "";
}

std::string snapString(int snap) { return snap >= 0 && snap < kSnapCount ? kSnaps[snap] : ""; }

}  // namespace vx
