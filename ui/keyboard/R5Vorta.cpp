/*
 * Turns XY pad positions into chords of the play scale and keeps a per-note held count so each
 * note-on and note-off reaches the delegate once. Touches and moves both go through
 * pitchPadTouchMoved, which skips a move that keeps the same x and voicing band.
 */
#include "ui/keyboard/R5Vorta.h"

#include <algorithm>
#include <cstddef>

#include "app/scale/ScaleHost.h"

namespace vx {

int R5Vorta::stepForX(int x, int scaleSteps) {
    // For S = 7, x = 64 gives 15 * 64 / 127 = 7; x = 127 gives 15, which is clamped to 14.
    return std::min((2 * scaleSteps + 1) * x / 127, 2 * scaleSteps);
}

int R5Vorta::variationForY(int y, int voiceCount) {
    // For V = 3: y = 0 gives -3, y = 64 gives 448 / 127 - 3 = 0, and y = 127 gives 4, which is
    // clamped to 3.
    return std::clamp((2 * voiceCount + 1) * y / 127 - voiceCount, -voiceCount, voiceCount);
}

void R5Vorta::pitchPadTouched(int x, int y) { pitchPadTouchMoved(x, y); }

void R5Vorta::pitchPadTouchMoved(int x, int y) {
    if (scale_ == nullptr) return;
    const int variation = variationForY(y, scale_->voiceCount());
    if (x == previousPad0X_ && variation == previousVariation_) return;
    previousPad0X_ = x;
    previousVariation_ = variation;
    const Chord chord = scale_->PadChordForStep(stepForX(x, scale_->scaleSteps()), variation);
    std::array<bool, kNoteCount> wanted{};
    const int count = std::clamp(static_cast<int>(chord.Count), 0, static_cast<int>(std::size(chord.Notes)));
    for (int i = 0; i < count; ++i)
        if (chord.Notes[i] >= 0 && chord.Notes[i] < kNoteCount) wanted[size_t(chord.Notes[i])] = true;
    // Ascending order. A note already held returns early in noteOn, so notes shared with the last
    // chord are not resent.
    for (int note = 0; note < kNoteCount; ++note) {
        if (wanted[size_t(note)])
            noteOn(note);
        else
            noteOff(note);
    }
}

void R5Vorta::pitchPadTouchReleased(int, int) {
    for (int note = 0; note < kNoteCount; ++note) noteOff(note);
    // x = -1 matches no pad x, so the next touch replays even at the same spot.
    previousPad0X_ = -1;
}

void R5Vorta::noteOn(int note) {
    if (note < 0 || note >= kNoteCount || stackNotes_[size_t(note)] != 0) return;
    if (delegate_) delegate_->noteOn(this, note);
    stackNotes_[size_t(note)] = 1;
}

void R5Vorta::noteOff(int note) {
    if (note < 0 || note >= kNoteCount || stackNotes_[size_t(note)] <= 0) return;
    for (int i = 0; i < stackNotes_[size_t(note)]; ++i)
        if (delegate_) delegate_->noteOff(this, note);
    stackNotes_[size_t(note)] = 0;
}

}  // namespace vx
