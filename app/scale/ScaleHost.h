#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/scale/Chord.h"
#include "app/scale/KeyboardScaleType.h"
#include "app/scale/ScaleConcept.h"
#include "app/scale/ScaleHostListener.h"

namespace vx {

using tavo::vmxapp::scale::Chord;
using tavo::vmxapp::scale::ScaleConcept;

// The six settings of the play scale that the session saves and restores.
struct ScaleSettings {
    int scaleType = 0;
    int key = 0;
    int octPosition = 4;
    int octRange = 2;
    int scaleSteps = 12;
    bool chordMode = false;
};

// The settings with every field brought into its range: type 0..34, key 0..11, octave position 0..7, octave
// range 1..4, steps at least 1. A damaged or old saved state can then never divide by zero or index past the
// scales.
ScaleSettings ClampedScaleSettings(const ScaleSettings& settings);

// The play scale shared by every scale-aware note source: scale type, key, octave position and range, steps
// per octave, chord mode and the pitch pad's voice count, with the step tables derived from them. Every
// setter stores, rebuilds what depends on it, then tells the listener, also when the value is unchanged. The
// session object (R5EditBuffer) owns the one host of the app, resets, saves and restores it; the keyboards,
// pads and the scale chooser are given a pointer to it. Main thread only.
class ScaleHost {
  public:
    static constexpr int kScaleCount = tavo::vmxapp::scale::kKeyboardScaleTypeCount;

    // The listener is not owned and may be null. The step tables are built for the initial settings; nothing
    // is reported.
    explicit ScaleHost(ScaleHostListener* listener);
    ~ScaleHost();
    ScaleHost(const ScaleHost&) = delete;
    ScaleHost& operator=(const ScaleHost&) = delete;

    // Scale type 0..34 (clamped); the steps become min(degree count, maxScaleSteps). Reports ScaleChanged
    // only.
    void SetScaleType(int type);
    void SetKey(int key);
    void SetOctPosition(int position);
    void SetOctRange(int range);
    // Steps per octave, at least 1 and at most the current scale's degree count; also becomes maxScaleSteps.
    void SetScaleStep(int steps);
    void SetChordMode(bool mode);
    // Voices of the pitch-pad chord, 1..4 (clamped). Not reported.
    void SetVoiceCount(int voices);

    // Applies saved settings, clamped, through the six setters in the order type, key, octave position,
    // octave range, steps, chord mode; each reports.
    void Restore(const ScaleSettings& settings);
    ScaleSettings Settings() const;

    // Degree count of the current scale.
    int GetDegreeCount() const;

    // The scaled keyboard pad's MIDI note of a step: 12 x (octave + carry) + the step's semitone + key.
    int NoteForStep(int step, int octave) const;
    // The scaled chord pad's chord of a step, sorted, without repeated notes.
    Chord ChordForStep(int step, int octave) const;
    // The pitch pad's voiced chord of a step at the octave position.
    Chord PadChordForStep(int step, int variation) const;
    // The pitch pad's voiced chord of a step, one octave above `octave`; variation is kept within
    // -voiceCount..voiceCount.
    Chord PadChordForStepInOctave(int step, int variation, int octave) const;

    ScaleHostListener* listener() const { return listener_; }
    const ScaleConcept& scale(int type) const { return *scales_[type]; }
    const ScaleConcept& currentScale() const { return *scales_[scaleType_]; }
    int scaleType() const { return scaleType_; }
    int key() const { return key_; }
    int octPosition() const { return octPosition_; }
    int octRange() const { return octRange_; }
    int scaleSteps() const { return scaleSteps_; }
    int maxScaleSteps() const { return maxScaleSteps_; }
    bool chordMode() const { return chordMode_; }
    int voiceCount() const { return voiceCount_; }
    // Degrees of the used chord steps, ascending.
    const std::vector<int>& stepDegrees() const { return stepDegrees_; }
    // Semitones of the used keyboard steps, ascending.
    const std::vector<int>& stepNotes() const { return stepNotes_; }
    // Degree chords of the used chord steps, ascending by Key.
    const std::vector<Chord>& stepChords() const { return stepChords_; }

  private:
    void RebuildStepTables();
    // Splits a step into its octave carry and its index below scaleSteps.
    void SplitStep(int step, int& carry, int& index) const;
    // Adds key to every note and the root, raises the notes that are not fixed and the root by `raise`, then
    // sorts the notes and drops repeated ones.
    Chord PlaceChord(Chord chord, int raise) const;

    ScaleHostListener* listener_;
    std::array<std::unique_ptr<ScaleConcept>, kScaleCount> scales_;
    int scaleType_ = 0;
    int key_ = 0;
    int octPosition_ = 4;
    int octRange_ = 2;
    int scaleSteps_ = 12;
    int maxScaleSteps_ = 12;
    bool chordMode_ = false;
    int voiceCount_ = 1;
    std::vector<int> stepDegrees_;
    std::vector<int> stepNotes_;
    std::vector<Chord> stepChords_;
};

}  // namespace vx
