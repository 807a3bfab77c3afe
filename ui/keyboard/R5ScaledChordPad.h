// R5ScaledChordPad: the strip the mini keyboard shows in chord mode, one pad per chord that the play scale
// builds on its steps (roots from octave 0 up to 127), laid out and scrolled like the keyboard pad's keys.
// One chord sounds at a time: the newest finger that selected a chord decides, sliding it moves from chord
// to chord, lifting it gives the chord back to the previous finger still down. A new chord releases every
// note of the old one before it plays its own, all at one host time, so a shared note is struck again.
// Only the sounding chord's root pad lights; the pad never sends two note-ons (or two note-offs) in a row for
// one note, and notes above 127 are never sent.
//
//   auto pad = std::make_shared<R5ScaledChordPad>(frame);
//   pad->setScale(scaleHost);
//   pad->setDelegate(this);                 // scaledChordPadNoteOnVelocityTimeStamp(...) and the note off
//
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/scale/Chord.h"
#include "ui/keyboard/R5ScaledPad.h"

namespace vx {

class R5ScaledChordPad;
using tavo::vmxapp::scale::Chord;

// What the chord pad reports.
class R5ScaledChordPadDelegate {
  public:
    virtual ~R5ScaledChordPadDelegate() = default;
    virtual void scaledChordPadNoteOnVelocityTimeStamp(R5ScaledChordPad* pad, int note, int velocity,
                                                       uint64_t timeStamp) = 0;
    virtual void scaledChordPadNoteOffTimeStamp(R5ScaledChordPad* pad, int note, uint64_t timeStamp) = 0;
};

// No chord: releasing it sends nothing and it lights no pad.
inline constexpr Chord kEmptyChord{{-1, -1, -1, -1}, 4, -1};

// Same Count, same first Count notes and same Key.
bool sameChord(const Chord& a, const Chord& b);

class R5ScaledChordPad : public R5ScaledPad {
  public:
    explicit R5ScaledChordPad(const CGRect& frame);
    ~R5ScaledChordPad() override;

    R5ScaledChordPadDelegate* delegate() const { return delegate_; }
    void setDelegate(R5ScaledChordPadDelegate* delegate) { delegate_ = delegate; }

    // One chord per pad, ascending by Key.
    const std::vector<Chord>& chordTable() const { return chordTable_; }
    // The sounding chord (a copy), or kEmptyChord.
    const Chord& currentChord() const { return currentChord_; }
    // Whether the pad has that note sounding.
    bool noteSounding(int note) const { return note >= 0 && note < 128 && noteCount_[size_t(note)] != 0; }

    // The chord under a point of the pad, or null.
    const Chord* hitKeyboardTest(CGPoint point) const;
    void triggerOn(int note, int velocity, uint64_t timeStamp);
    void triggerOff(int note, uint64_t timeStamp);
    void triggerOnChord(const Chord* chord, int velocity, uint64_t timeStamp);
    void triggerOffChord(const Chord* chord, uint64_t timeStamp);
    // Lights (when the note sounds) or darkens (when it does not) the first pad of that root.
    void animateKeyboardFor(int note, bool on);

    void touchBegan(const std::shared_ptr<UITouch>& touch);
    void touchMoved(const UITouch* touch);
    void finishTracking(const UITouch* touch);
    // The host clock of the MIDI time stamps.
    virtual uint64_t now() const;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

    // The touches that selected a chord, oldest first.
    const std::vector<std::shared_ptr<UITouch>>& touchInfo() const { return touchInfo_; }

  protected:
    void setUpScaleTable() override;
    int entryCount() const override { return int(chordTable_.size()); }
    void configureKey(R5ScaledKeyView& key, int index) const override;

  private:
    // Releases the sounding chord and plays `chord`, all at time t.
    void selectChord(const Chord& chord, uint64_t t);
    // Releases the sounding chord; nothing sounds afterwards.
    void silence(uint64_t t);
    // The newest listed finger decides again, from where it is now.
    void followNewestTouch(const UITouch* touch, uint64_t t);

    R5ScaledChordPadDelegate* delegate_ = nullptr;
    std::vector<Chord> chordTable_;
    std::vector<std::shared_ptr<UITouch>> touchInfo_;
    std::array<int, 128> noteCount_{};
    Chord currentChord_ = kEmptyChord;
};

}  // namespace vx
