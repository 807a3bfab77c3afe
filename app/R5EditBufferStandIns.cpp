/*
 * Each ScaleHost setter clamps its argument into that setting's range, stores it, and only then
 * calls the matching listener method, so a listener that reads the host inside the callback
 * already sees the new value; with a null listener nothing is notified.
 */
#include "app/R5EditBufferStandIns.h"

#include <algorithm>

namespace vx::session_standin {

void ScaleHost::SetScaleType(int type) {
    scaleType_ = std::clamp(type, 0, kScaleCount - 1);
    if (listener_) listener_->ScaleChanged();
}

void ScaleHost::SetKey(int key) {
    key_ = std::clamp(key, 0, 11);
    if (listener_) listener_->KeyChanged();
}

void ScaleHost::SetOctPosition(int position) {
    octPosition_ = std::clamp(position, 0, 7);
    if (listener_) listener_->OctPositionChanged();
}

void ScaleHost::SetOctRange(int range) {
    octRange_ = std::clamp(range, 1, 4);
    if (listener_) listener_->OctRangeChanged();
}

void ScaleHost::SetScaleStep(int steps) {
    scaleSteps_ = std::clamp(steps, 1, kMaxScaleSteps);
    if (listener_) listener_->ScaleStepChanged();
}

void ScaleHost::SetChordMode(int mode) {
    // Any nonzero mode, negative ones included, turns chord mode on.
    chordMode_ = mode != 0;
    if (listener_) listener_->ChordModeChanged();
}

}  // namespace vx::session_standin
