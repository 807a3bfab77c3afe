/*
 * Turns touches on the chord strip into note on and note off reports for the delegate, one chord
 * at a time. setUpScaleTable fills chordTable_, configureKey ties each pad to a table index, and
 * hitKeyboardTest maps a point back to that entry. touchInfo_ lists the touches that selected a
 * chord, and the newest one drives selectChord or silence. noteCount_ keeps a 0/1 flag per note,
 * so the delegate hears only changes of state.
 */
#include "ui/keyboard/R5ScaledChordPad.h"

#include <algorithm>

#include "app/scale/ScaleHost.h"
#include "platform/foundation/HostTime.h"
#include "ui/keyboard/R5ScaledKeyView.h"

namespace vx {

namespace {

// At most the four notes a chord record holds, whatever its count says.
int noteCountOf(const Chord& chord) { return std::clamp(int(chord.Count), 0, 4); }

}  // namespace

// Count must match first, so comparing a's clamped number of notes covers b as well.
bool sameChord(const Chord& a, const Chord& b) {
    if (a.Count != b.Count || a.Key != b.Key) return false;
    for (int i = 0; i < noteCountOf(a); ++i)
        if (a.Notes[i] != b.Notes[i]) return false;
    return true;
}

R5ScaledChordPad::R5ScaledChordPad(const CGRect& frame) : R5ScaledPad(frame) {}

R5ScaledChordPad::~R5ScaledChordPad() = default;

uint64_t R5ScaledChordPad::now() const { return hostTimeNow(); }

void R5ScaledChordPad::setUpScaleTable() {
    chordTable_.clear();
    if (!scale()) return;
    for (int step = 0;; ++step) {
        const Chord chord = scale()->ChordForStep(step, 0);
        // Steps run upward from octave 0, and the first chord rooted above 127 ends the table.
        if (chord.Key > 127) break;
        chordTable_.push_back(chord);
    }
    // Stable sorting keeps chords of equal root in step order.
    std::stable_sort(chordTable_.begin(), chordTable_.end(),
                     [](const Chord& a, const Chord& b) { return a.Key < b.Key; });
}

void R5ScaledChordPad::configureKey(R5ScaledKeyView& key, int index) const {
    const int root = chordTable_[size_t(index)].Key;
    key.setNoteNumber(root);
    // The table index identifies the pad, so hitKeyboardTest finds the exact chord even when two
    // pads share a root.
    key.setNoteIndex(index);
    key.setKeyDown(noteSounding(root));
}

const Chord* R5ScaledChordPad::hitKeyboardTest(CGPoint point) const {
    for (auto& key : keyViews()) {
        if (key->isHidden()) continue;
        // Converting into the key's own coordinates accounts for the base view's scroll, and the
        // first visible key containing the point wins.
        if (!CGRectContainsPoint(key->bounds(), key->convertPointFromView(point, this))) continue;
        const int index = key->noteIndex();
        return index >= 0 && size_t(index) < chordTable_.size() ? &chordTable_[size_t(index)] : nullptr;
    }
    return nullptr;
}

void R5ScaledChordPad::triggerOn(int note, int velocity, uint64_t timeStamp) {
    if (!isMidiNote(note)) return;
    if (velocity == 0) {
        triggerOff(note, timeStamp);
        return;
    }
    int& flag = noteCount_[size_t(note)];
    // This is a 0/1 flag, not a count: a sounding note is not struck again, which is why
    // selectChord releases before it plays.
    if (flag != 0) return;
    flag = 1;
    if (delegate_) delegate_->scaledChordPadNoteOnVelocityTimeStamp(this, note, velocity, timeStamp);
}

void R5ScaledChordPad::triggerOff(int note, uint64_t timeStamp) {
    if (!isMidiNote(note)) return;
    int& flag = noteCount_[size_t(note)];
    if (flag != 1) return;
    flag = 0;
    if (delegate_) delegate_->scaledChordPadNoteOffTimeStamp(this, note, timeStamp);
}

void R5ScaledChordPad::triggerOnChord(const Chord* chord, int velocity, uint64_t timeStamp) {
    if (!chord) return;
    const Chord notes = *chord;  // the chord may be the sounding one, which changes as notes go
    for (int i = 0; i < noteCountOf(notes); ++i) triggerOn(notes.Notes[i], velocity, timeStamp);
}

void R5ScaledChordPad::triggerOffChord(const Chord* chord, uint64_t timeStamp) {
    if (!chord) return;
    const Chord notes = *chord;
    for (int i = 0; i < noteCountOf(notes); ++i) triggerOff(notes.Notes[i], timeStamp);
}

void R5ScaledChordPad::animateKeyboardFor(int note, bool on) {
    for (auto& key : keyViews()) {
        if (key->isHidden() || key->noteNumber() != note) continue;
        // Acts only when the request matches the note's state, so darkening a root that still
        // sounds leaves it lit.
        if (on == noteSounding(note)) key->setKeyDown(on);
        return;
    }
}

void R5ScaledChordPad::selectChord(const Chord& chord, uint64_t t) {
    const Chord next = chord;
    // Old notes go off before new ones come on, all at t, so a note both chords share is sent off
    // and then on again.
    triggerOffChord(&currentChord_, t);
    animateKeyboardFor(currentChord_.Key, false);
    currentChord_ = next;
    triggerOnChord(&next, calcVelocity(0), t);
    animateKeyboardFor(next.Key, true);
}

void R5ScaledChordPad::silence(uint64_t t) {
    triggerOffChord(&currentChord_, t);
    animateKeyboardFor(currentChord_.Key, false);
    currentChord_ = kEmptyChord;
}

void R5ScaledChordPad::followNewestTouch(const UITouch* touch, uint64_t t) {
    const Chord* chord = hitKeyboardTest(touch->locationInView(this));
    if (!chord)
        silence(t);
    else if (!sameChord(*chord, currentChord_))
        selectChord(*chord, t);
}

void R5ScaledChordPad::touchBegan(const std::shared_ptr<UITouch>& touch) {
    const Chord* chord = hitKeyboardTest(touch->locationInView(this));
    // A finger on no chord, or on the chord that already sounds, is ignored for good.
    if (!chord || sameChord(*chord, currentChord_)) return;
    // Touches on no chord or on the sounding one are never listed, so touchMoved and
    // finishTracking skip them later.
    touchInfo_.push_back(touch);
    selectChord(*chord, now());
}

void R5ScaledChordPad::touchMoved(const UITouch* touch) {
    // Only the newest listed finger can change the chord.
    if (touchInfo_.empty() || touchInfo_.back().get() != touch) return;
    followNewestTouch(touch, now());
}

void R5ScaledChordPad::finishTracking(const UITouch* touch) {
    const auto listed =
        std::remove_if(touchInfo_.begin(), touchInfo_.end(),
                       [touch](const std::shared_ptr<UITouch>& t) { return t.get() == touch; });
    if (listed == touchInfo_.end()) return;
    touchInfo_.erase(listed, touchInfo_.end());
    const uint64_t t = now();
    if (touchInfo_.empty()) {
        // Once the last finger is gone, every sounding note is released and every visible pad
        // darkened, not only the current chord's.
        for (int note = 0; note < 128; ++note)
            if (noteSounding(note)) triggerOff(note, t);
        for (auto& key : keyViews())
            if (!key->isHidden()) key->setKeyDown(false);
        currentChord_ = kEmptyChord;
        return;
    }
    const std::shared_ptr<UITouch> newest = touchInfo_.back();
    // E.g. finger A selected one chord, then B another; lifting B plays the chord now under A, or
    // silences the strip if A is over no pad.
    followNewestTouch(newest.get(), t);
}

void R5ScaledChordPad::touchesBegan(const UITouchSet& touches, UIEvent*) {
    for (const auto& touch : touches) touchBegan(touch);
}

void R5ScaledChordPad::touchesMoved(const UITouchSet& touches, UIEvent*) {
    for (const auto& touch : touches) touchMoved(touch.get());
}

void R5ScaledChordPad::touchesEnded(const UITouchSet& touches, UIEvent*) {
    for (const auto& touch : touches) finishTracking(touch.get());
}

void R5ScaledChordPad::touchesCancelled(const UITouchSet& touches, UIEvent*) {
    for (const auto& touch : touches) finishTracking(touch.get());
}

}  // namespace vx
