/*
 * Keeps the effect pages' fixed source-name tables as function-local statics. Each table is built
 * on its first call and returned by reference, so a caller may hold that reference for the life of
 * the program. fxSourceName turns an index into its name, or an empty string when the index is out
 * of range.
 */
#include "ui/effects/FxSourceNames.h"

namespace vx {

const std::vector<std::string>& fxModSourceListNames() {
    static const std::vector<std::string> names = {"NONE",   "WHEEL",  "AT",    "VEL",    "KEY",
                                                   "ENV",    "KEYDN",  "FSW",   "FSWTOG", "PEDAL",
                                                   "MIDI 1", "MIDI 2", "WH+AT", "JOY-X",  "JOY-Y"};
    return names;
}

const std::vector<std::string>& fxModSourceButtonNames() {
    // The button names start as a copy of the list names, so the two tables stay in step. Only
    // entry 8 differs, and its newline splits that title over two lines.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = fxModSourceListNames();
        n[kFxModSourceFootswitchToggle] = "FSW\nTOG";
        return n;
    }();
    return names;
}

const std::vector<std::string>& fxVocoderSourceNames() {
    static const std::vector<std::string> names = {"A", "B", "C", "D"};
    return names;
}

const std::vector<std::string>& fxCompressorSourceNames() {
    static const std::vector<std::string> names = {"NORMAL", "BUS A+B", "BUS C+D", "BUS A",
                                                   "BUS B",  "BUS C",   "BUS D"};
    return names;
}

std::string fxSourceName(const std::vector<std::string>& names, int value) {
    if (value < 0 || static_cast<size_t>(value) >= names.size()) return {};
    return names[static_cast<size_t>(value)];
}

}  // namespace vx
