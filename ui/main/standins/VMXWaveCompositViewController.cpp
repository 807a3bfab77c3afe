/*
 * Keeps the editor's content type and shows its name, renaming in place when the type changes.
 */
#include "ui/main/standins/VMXWaveCompositViewController.h"

namespace vx {

namespace {
// The editor each content type shows.
const char* typeName(int type) {
    static constexpr const char* kNames[] = {"WAVE",   "MORPH", "TONE", "OUTPUT", "MOD", "PITCH",
                                             "FILTER", "AMP",   "PAN",  "ENV",    "LFO"};
    // Types outside 0..10 get no name.
    return type >= 0 && type < 11 ? kNames[type] : "";
}
}  // namespace

VMXWaveCompositViewController::VMXWaveCompositViewController(int type)
    : StandInPage(typeName(type), "the current part's oscillator editors"), type_(type) {}

void VMXWaveCompositViewController::setTypeAnimated(int type, bool) {
    type_ = type;
    // Counted on every call, even when the type is unchanged.
    ++typeChanges_;
    setName(typeName(type));
}

}  // namespace vx
