/*
 * Keeps the finger-to-note books in a vector searched linearly by touch pointer. begin admits a
 * finger only onto a free key, move reports legato swaps as one Slide, and end and allOff hand
 * back the notes to release.
 */
#include "ui/kit/KeyTouchTracker.h"

#include <algorithm>

namespace vx {

bool KeyTouchTracker::holds(int note) const {
    // The note >= 0 test means -1 is never held, even though fingers off any key store -1.
    return note >= 0 &&
           std::any_of(fingers_.begin(), fingers_.end(), [note](const auto& f) { return f.second == note; });
}

bool KeyTouchTracker::begin(const UITouch* touch, int note) {
    if (note < 0 || holds(note)) return false;
    fingers_.emplace_back(touch, note);
    return true;
}

KeyTouchTracker::Slide KeyTouchTracker::move(const UITouch* touch, int note) {
    auto finger =
        std::find_if(fingers_.begin(), fingers_.end(), [touch](const auto& f) { return f.first == touch; });
    if (finger == fingers_.end() || note == finger->second) return {};
    // Example: a finger on 60 slides onto 62, which another finger holds; note becomes -1 and it
    // answers {true, -1, 60}. A finger already on -1 stays unchanged instead.
    if (holds(note)) note = -1;  // another finger has it
    if (note == finger->second) return {};
    const int old = std::exchange(finger->second, note);
    return {true, note, old};
}

int KeyTouchTracker::end(const UITouch* touch) {
    auto finger =
        std::find_if(fingers_.begin(), fingers_.end(), [touch](const auto& f) { return f.first == touch; });
    if (finger == fingers_.end()) return -1;
    const int note = finger->second;
    fingers_.erase(finger);
    return note;
}

std::vector<int> KeyTouchTracker::allOff() {
    std::vector<int> notes;
    for (const auto& f : fingers_)
        if (f.second >= 0) notes.push_back(f.second);
    fingers_.clear();
    return notes;
}

}  // namespace vx
