// R5Vorta: the XY pad's logic. A pad position (x, y of 0..127) becomes a chord of the play scale: x picks
// one of 2S + 1 steps (two octaves of the scale's S steps and the next octave's first), y one of 2V + 1
// voicings for V voices (the middle band plays the chord as it stands). Each change sends the difference
// to the delegate in ascending note order: notes the new chord shares with the old keep sounding, so
// nothing is sent twice; the release stops every note held.
//
//   R5Vorta vorta;  vorta.setDelegate(page);  vorta.setScale(scaleHost);
//   vorta.pitchPadTouched(0, 64);            // plays the first step's chord
//   vorta.pitchPadTouchReleased(0, 64);      // note-offs of everything it holds
#pragma once

#include <array>
#include <cstddef>

namespace vx {

class R5Vorta;
class ScaleHost;

class R5VortaDelegate {
  public:
    virtual ~R5VortaDelegate() = default;
    virtual void noteOn(R5Vorta* sender, int note) = 0;
    virtual void noteOff(R5Vorta* sender, int note) = 0;
};

class R5Vorta {
  public:
    static constexpr int kNoteCount = 128;

    R5Vorta() = default;
    ~R5Vorta() = default;
    R5Vorta(const R5Vorta&) = delete;
    R5Vorta& operator=(const R5Vorta&) = delete;

    void pitchPadTouched(int x, int y);
    void pitchPadTouchMoved(int x, int y);
    void pitchPadTouchReleased(int x, int y);
    void noteOn(int note);
    void noteOff(int note);

    // The step of a pad x for S steps per octave, and the voicing band of a pad y for V voices.
    static int stepForX(int x, int scaleSteps);
    static int variationForY(int y, int voiceCount);

    // The play scale the pad reads (not owned; the session's scale host). Without one nothing plays.
    ScaleHost* scale() const { return scale_; }
    void setScale(ScaleHost* scale) { scale_ = scale; }
    R5VortaDelegate* delegate() const { return delegate_; }
    void setDelegate(R5VortaDelegate* d) { delegate_ = d; }
    bool isHeld(int note) const { return note >= 0 && note < kNoteCount && stackNotes_[size_t(note)] > 0; }
    const std::array<int, kNoteCount>& stackNotes() const { return stackNotes_; }
    int previousPad0X() const { return previousPad0X_; }
    int previousVariation() const { return previousVariation_; }

  private:
    std::array<int, kNoteCount> stackNotes_{};
    int previousPad0X_ = -1;
    int previousVariation_ = 0;
    ScaleHost* scale_ = nullptr;
    R5VortaDelegate* delegate_ = nullptr;
};

}  // namespace vx
