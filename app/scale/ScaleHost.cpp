/*
 * Holds the play settings, one scale object per type, and per-step tables derived from the current
 * scale. It turns step numbers into notes and placed chords. Changing the type or the step count
 * rebuilds the tables, while key, octave and chord-mode setters only store their value and notify
 * the listener. Each lookup splits a step into an octave carry and a table index, then adds octave
 * and key; chords also pass through PlaceChord, which keeps fixed slots, sorts the notes and drops
 * repeated ones.
 */
#include "app/scale/ScaleHost.h"

#include <algorithm>
#include <utility>

namespace vx {

namespace {
// Matches the four slots of Chord::Notes.
constexpr int kMaxVoices = 4;
}

// Restore relies on this so loaded values cannot index past the tables; e.g. scaleType 40 becomes
// 34 and octRange 0 becomes 1. scaleSteps gets only a lower bound because SetScaleStep caps it by
// the chosen scale's degree count.
ScaleSettings ClampedScaleSettings(const ScaleSettings& settings) {
    ScaleSettings out = settings;
    out.scaleType = std::clamp(settings.scaleType, 0, ScaleHost::kScaleCount - 1);
    out.key = std::clamp(settings.key, 0, 11);
    out.octPosition = std::clamp(settings.octPosition, 0, 7);
    out.octRange = std::clamp(settings.octRange, 1, 4);
    out.scaleSteps = std::max(settings.scaleSteps, 1);
    return out;
}

// All scale objects are created once; changing the type later only changes the index.
ScaleHost::ScaleHost(ScaleHostListener* listener) : listener_(listener) {
    for (int type = 0; type < kScaleCount; ++type) scales_[type] = tavo::vmxapp::scale::CreateScale(type);
    // Built here already, so that a lookup before the first setter never reads an empty table.
    RebuildStepTables();
}

ScaleHost::~ScaleHost() = default;

// Clamping scaleType_ must come first, because GetDegreeCount reads it. The step count resets to
// the new degree count, capped by the last chosen count: after SetScaleStep(5) on Ionian, minor
// 3rd gets 4 steps and Ionian gets 5 again.
void ScaleHost::SetScaleType(int type) {
    scaleType_ = std::clamp(type, 0, kScaleCount - 1);
    scaleSteps_ = std::min(GetDegreeCount(), maxScaleSteps_);
    RebuildStepTables();
    if (listener_) listener_->ScaleChanged();
}

void ScaleHost::SetKey(int key) {
    key_ = key;
    if (listener_) listener_->KeyChanged();
}

void ScaleHost::SetOctPosition(int position) {
    octPosition_ = position;
    if (listener_) listener_->OctPositionChanged();
}

void ScaleHost::SetOctRange(int range) {
    octRange_ = range;
    if (listener_) listener_->OctRangeChanged();
}

// The value also becomes the cap that SetScaleType applies on later type changes.
void ScaleHost::SetScaleStep(int steps) {
    scaleSteps_ = maxScaleSteps_ = std::clamp(steps, 1, GetDegreeCount());
    RebuildStepTables();
    if (listener_) listener_->ScaleStepChanged();
}

void ScaleHost::SetChordMode(bool mode) {
    chordMode_ = mode;
    if (listener_) listener_->ChordModeChanged();
}

// No listener call; only pad chords built afterwards see the new count.
void ScaleHost::SetVoiceCount(int voices) { voiceCount_ = std::clamp(voices, 1, kMaxVoices); }

// The type goes first because SetScaleType resets scaleSteps_; SetScaleStep then restores the
// saved count.
void ScaleHost::Restore(const ScaleSettings& settings) {
    const ScaleSettings s = ClampedScaleSettings(settings);
    SetScaleType(s.scaleType);
    SetKey(s.key);
    SetOctPosition(s.octPosition);
    SetOctRange(s.octRange);
    SetScaleStep(s.scaleSteps);
    SetChordMode(s.chordMode);
}

ScaleSettings ScaleHost::Settings() const {
    return {scaleType_, key_, octPosition_, octRange_, scaleSteps_, chordMode_};
}

int ScaleHost::GetDegreeCount() const { return currentScale().GetDegreeCount(); }

// Keyboard notes and pad chords follow separate orders: each keeps the first scaleSteps_ degrees
// of its order and is then sorted. Example: Ionian with 3 steps keeps keyboard notes {0,7,9},
// chord degrees {0,3,4} and chords with keys 0, 5 and 7.
void ScaleHost::RebuildStepTables() {
    const ScaleConcept& scale = currentScale();
    const int* keyboardOrder = scale.GetKeyboardDegreeOrder();
    const int* chordOrder = scale.GetChordDegreeOrder();
    stepDegrees_.resize(scaleSteps_);
    stepNotes_.resize(scaleSteps_);
    stepChords_.resize(scaleSteps_);
    for (int i = 0; i < scaleSteps_; ++i) {
        stepNotes_[i] = scale.GetDegreeNote(keyboardOrder[i]);
        stepDegrees_[i] = chordOrder[i];
        stepChords_[i] = scale.GetDegreeChord(chordOrder[i]);
    }
    std::sort(stepDegrees_.begin(), stepDegrees_.end());
    std::sort(stepNotes_.begin(), stepNotes_.end());
    // A stable sort, so chords sharing a Key keep their chord-order sequence.
    std::stable_sort(stepChords_.begin(), stepChords_.end(),
                     [](const Chord& a, const Chord& b) { return a.Key < b.Key; });
}

// Example with 5 steps: step -1 gives carry -1 and index 4; step 7 gives carry 1 and index 2.
void ScaleHost::SplitStep(int step, int& carry, int& index) const {
    // Floor division, so that even a negative step stays inside the tables.
    carry = step >= 0 ? step / scaleSteps_ : -((-step + scaleSteps_ - 1) / scaleSteps_);
    index = step - carry * scaleSteps_;
}

// Example: Ionian with 3 steps, key 2, octave 4, step 4 gives carry 1 and index 1, so 60 + 7 + 2 =
// 69.
int ScaleHost::NoteForStep(int step, int octave) const {
    int carry, index;
    SplitStep(step, carry, index);
    return 12 * (octave + carry) + stepNotes_[index] + key_;
}

// The key is added to every slot, but raise is added only to slots not flagged fixed, so raga
// drone notes move with the key alone. Count is clamped to 0..4 before it is used as a loop bound.
Chord ScaleHost::PlaceChord(Chord chord, int raise) const {
    const uint8_t* fixed = currentScale().GetFixedNoteFlags();
    const int count = std::clamp<int>(chord.Count, 0, 4);
    for (int i = 0; i < 4; ++i) chord.Notes[i] = static_cast<int16_t>(chord.Notes[i] + key_);
    chord.Key += key_ + raise;
    for (int i = 0; i < count; ++i)
        if (fixed[i] == 0) chord.Notes[i] = static_cast<int16_t>(chord.Notes[i] + raise);
    // Sort the (at most four) notes in place and drop repeated ones; the places past Count keep stale values.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && chord.Notes[j - 1] > chord.Notes[j]; --j)
            std::swap(chord.Notes[j - 1], chord.Notes[j]);
    // std::unique moves distinct notes of the sorted prefix forward and returns the new end; its
    // distance from the start is the new Count.
    chord.Count = static_cast<int32_t>(std::unique(chord.Notes, chord.Notes + count) - chord.Notes);
    return chord;
}

// Places the unvoiced degree chords from stepChords_, which are ordered by root.
Chord ScaleHost::ChordForStep(int step, int octave) const {
    int carry, index;
    SplitStep(step, carry, index);
    return PlaceChord(stepChords_[index], 12 * (octave + carry));
}

Chord ScaleHost::PadChordForStep(int step, int variation) const {
    return PadChordForStepInOctave(step, variation, octPosition_);
}

Chord ScaleHost::PadChordForStepInOctave(int step, int variation, int octave) const {
    int carry, index;
    SplitStep(step, carry, index);
    // Limits inversions to ±voiceCount_; since voiceCount_ is at most 4, this also keeps the raga
    // drone row (v + 4) within 0..8.
    const int v = std::clamp(variation, -voiceCount_, voiceCount_);
    const Chord voiced = currentScale().GetVoicedChord(stepDegrees_[index], v, voiceCount_);
    // The extra 12 places pad chords one octave above what ChordForStep gives for the same octave.
    return PlaceChord(voiced, 12 * (octave + carry) + 12);
}

}  // namespace vx
