// R5ScaledKeyboardPad: the mini keyboard's note strip, one key per note of the play scale from the key's
// note in octave 0 up to MIDI note 127. Each finger plays one note at velocity 100; several fingers play
// several notes (two fingers on one key play it twice); a finger that slides onto another key plays the new
// note and then releases the old one a host-clock tick later. The pad makes no MIDI: it reports note on and
// note off, stamped with the host time of the touch event, to its delegate.
//
//   auto pad = std::make_shared<R5ScaledKeyboardPad>(frame);
//   pad->setScale(scaleHost);
//   pad->setDelegate(this);                 // scaledKeyboardNoteOnVelocityTimeStamp(...) and the note off
//   pad->setKey(60, true);                  // light a key from outside (the engine's echo)
//
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ui/keyboard/R5ScaledPad.h"

namespace vx {

class R5ScaledKeyboardPad;

// What the keyboard pad reports; both methods are optional.
class R5ScaledKeyboardPadDelegate {
  public:
    virtual ~R5ScaledKeyboardPadDelegate() = default;
    virtual void scaledKeyboardNoteOnVelocityTimeStamp(R5ScaledKeyboardPad* pad, int note, int velocity,
                                                       uint64_t timeStamp) {
        (void)pad, (void)note, (void)velocity, (void)timeStamp;
    }
    virtual void scaledKeyboardNoteOffTimeStamp(R5ScaledKeyboardPad* pad, int note, uint64_t timeStamp) {
        (void)pad, (void)note, (void)timeStamp;
    }
};

class R5ScaledKeyboardPad : public R5ScaledPad {
  public:
    // (note, velocity) of one tracked touch; note -1 while the touch is over no key.
    using Trigger = std::pair<int, int>;

    explicit R5ScaledKeyboardPad(const CGRect& frame);
    ~R5ScaledKeyboardPad() override;

    R5ScaledKeyboardPadDelegate* delegate() const { return delegate_; }
    void setDelegate(R5ScaledKeyboardPadDelegate* delegate) { delegate_ = delegate; }

    // The strip's notes, ascending, one per key.
    const std::vector<int>& noteTable() const { return noteTable_; }
    // Lights or darkens the first key of that note; the touch counts stay as they are.
    void setKey(int note, bool on);

    // One note: outside 0..127 nothing; velocity 0 releases. Every trigger reaches the delegate, also a
    // note that another finger holds.
    void triggerOn(int note, int velocity, uint64_t timeStamp);
    void triggerOff(int note, uint64_t timeStamp);
    // The note and velocity under a point of the pad: x = note (-1: no key), y = velocity.
    CGPoint hitKeyboardTest(CGPoint point) const;

    void touchBegan(const std::shared_ptr<UITouch>& touch, uint64_t timeStamp);
    void touchEnded(const UITouch* touch);
    // Releases the notes of every tracked touch, oldest first.
    void finishTracking();
    // The host clock of the MIDI time stamps.
    virtual uint64_t now() const;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

    bool isTracking() const { return isTracking_; }
    // The touches being tracked, oldest first, each with its pair in triggerCount.
    const std::vector<std::shared_ptr<UITouch>>& trackingTouches() const { return trackingTouches_; }
    const std::vector<Trigger>& triggerCount() const { return triggerCount_; }
    // Touches now playing a note.
    int noteCount(int note) const { return note >= 0 && note < 128 ? noteCount_[size_t(note)] : 0; }

  protected:
    void setUpScaleTable() override;
    int entryCount() const override { return int(noteTable_.size()); }
    void configureKey(R5ScaledKeyView& key, int index) const override;

  private:
    void lightNote(int note, bool on);

    R5ScaledKeyboardPadDelegate* delegate_ = nullptr;
    std::vector<int> noteTable_;
    std::vector<Trigger> triggerCount_;
    std::array<int, 128> noteCount_{};
    bool isTracking_ = false;
    std::vector<std::shared_ptr<UITouch>> trackingTouches_;
};

}  // namespace vx
