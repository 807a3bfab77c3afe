// The small types that the step-sequence screen and its rows share: the screen's two modes, what every
// row shows (the tag of the selected function button), one row's part, oscillator and step count, and
// the step parameter a row's sliders show in each view mode.
//
//   row->setViewMode(vx::StepSeqViewMode(button->tag()));
//   row->setLoopMode(vx::isLoopViewMode(mode));
#pragma once

#include <cstdint>

#include "engine/records/WaveSeqParams.h"

namespace vx {

// The step-sequence screen's mode: one row per oscillator of every part, or one mixer row per part.
enum StepSeqScreenMode : int64_t {
    StepSeqScreenModeStep = 0,   // WAVESEQ
    StepSeqScreenModeMixer = 1,  // MIXER
};

// What every row of the step mode shows; the function buttons carry it as their tag.
enum StepSeqViewMode : int64_t {
    StepSeqViewModeNone = -1,  // a row that has shown nothing yet
    StepSeqViewModeWave = 0,
    StepSeqViewModeLevel = 1,
    StepSeqViewModeLoop = 2,  // the waves with the loop range, which a sweep sets
    StepSeqViewModePitch = 3,
    StepSeqViewModeParam = 4,  // the oscillator's essential parameters instead of the steps
};
constexpr int kStepSeqViewModeCount = 5;

// One row of the step mode, in row order: parts ascending, within a part its oscillators ascending.
struct WaveSeqInfo {
    int part = 0;       // 0..7
    int osc = 0;        // 0..3
    int stepCount = 0;  // the sequence's steps when the rows were built
};

constexpr int kStepSeqWindowSteps = 16;  // steps one row shows at once
constexpr int kStepSeqMaxRows = 32;      // 8 parts of 4 oscillators
constexpr int kStepSeqLastEditableStep = 127;

constexpr bool isStepViewMode(int64_t mode) {
    return mode >= StepSeqViewModeWave && mode <= StepSeqViewModePitch;
}
constexpr bool isLoopViewMode(int64_t mode) { return mode == StepSeqViewModeLoop; }

// The step parameter the sliders show in a step view mode (the loop view is index 0, WaveBank); -1 for
// the parameter view and anything else.
constexpr int stepParamForViewMode(int64_t mode) {
    switch (mode) {
        case StepSeqViewModeWave:
            return int(StepParamId::WaveNumber);
        case StepSeqViewModeLevel:
            return int(StepParamId::Level);
        case StepSeqViewModeLoop:
            return int(StepParamId::WaveBank);
        case StepSeqViewModePitch:
            return int(StepParamId::Coarse);
        default:
            return -1;
    }
}

}  // namespace vx
