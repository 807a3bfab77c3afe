#include "ui/kit/VMXWaveParamNames.h"

namespace vx {

namespace {

constexpr const char* kModSources[kModSourceCount] = {
    "LINEAR KEYBOARD", "CENTERED KBD",   "LINEAR VELOCITY", "EXP VELOCITY", "LFO 1",  "LFO 2",     "ENV 1",
    "AFTERTOUCH",      "AFT + MODWHEEL", "MOD WHEEL",       "MIDI 1",       "MIDI 2", "MOD PEDAL",
};
constexpr const char* kLoopDirs[kLoopDirCount] = {"FOR", "B/F"};

}  // namespace

std::string modSourceString(int source) {
    return source >= 0 && source < kModSourceCount ? kModSources[source] : "";
}

std::string loopDirString(int direction) {
    return direction >= 0 && direction < kLoopDirCount ? kLoopDirs[direction] : "";
}

}  // namespace vx
