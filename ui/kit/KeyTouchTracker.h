// KeyTouchTracker: which finger holds which key on a multi-touch keyboard, shared by the keyboards of the
// kit and of the keyboard page. It only keeps the books; the keyboard sounds and lights the notes it is
// told about, so the rules stay the same on every keyboard:
//   - a finger that lands on no key, or on a key another finger holds, is ignored for its whole life;
//   - a finger sliding onto another key plays the new note before it releases the old one (legato), and
//     onto a key another finger holds it releases its own and holds nothing until it reaches a free key;
//   - a lifted or cancelled finger releases its note; allOff() releases every note, oldest finger first.
//
//   KeyTouchTracker::Slide s = tracker.move(touch, noteUnder(touch));
//   if (s.changed) { triggerOn(s.on); triggerOff(s.off); }   // -1 stands for no note
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class UITouch;

namespace vx {

class KeyTouchTracker {
  public:
    struct Slide {
        bool changed = false;
        int on = -1, off = -1;  // the note to start and the note to stop; -1 for none
    };

    // A finger lands on `note` (-1: no key). True when it is tracked: the caller plays the note.
    bool begin(const UITouch* touch, int note);
    // A tracked finger is now over `note` (-1: no key).
    Slide move(const UITouch* touch, int note);
    // A finger lifts or is cancelled: the note it held (-1 when none, or the finger was not tracked).
    int end(const UITouch* touch);
    // Forgets every finger; answers their notes, oldest finger first, without the -1 of empty ones.
    std::vector<int> allOff();

    bool holds(int note) const;
    bool empty() const { return fingers_.empty(); }
    size_t size() const { return fingers_.size(); }

  private:
    // The tracked fingers (compared by identity only) in the order they landed, and the note each holds.
    std::vector<std::pair<const UITouch*, int>> fingers_;
};

}  // namespace vx
