/*
 * Keeps the step screen's mode and shows "MIXER" for mode 1 and "WAVESEQ" for any other value.
 */
#include "ui/main/standins/VMXMainStepSeqViewController.h"

namespace vx {

namespace {
const char* modeName(int mode) { return mode == 1 ? "MIXER" : "WAVESEQ"; }
}  // namespace

VMXMainStepSeqViewController::VMXMainStepSeqViewController()
    : StandInPage(modeName(0), "step sequences of the parts, or their mixer rows") {}

void VMXMainStepSeqViewController::setMode(int mode) {
    mode_ = mode;
    setName(modeName(mode));
}

void VMXMainStepSeqViewController::setModeAnimated(int mode, bool) {
    if (mode == mode_) return;
    // Counts only switches that change the mode; setMode alone is not counted.
    ++modeSwitches_;
    setMode(mode);
}

}  // namespace vx
