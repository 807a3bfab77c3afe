/*
 * Turns touches on the note strip into note reports for the delegate, one note per finger.
 * trackingTouches_ and triggerCount_ are parallel lists, with one (note, velocity) entry per
 * tracked touch at the same index. noteCount_ counts the fingers on each note to decide when a key
 * lights or darkens. touchesEnded releases one finger's note, and touchesCancelled releases them
 * all through finishTracking.
 */
#include "ui/keyboard/R5ScaledKeyboardPad.h"

#include "app/scale/ScaleHost.h"
#include "platform/foundation/HostTime.h"
#include "ui/keyboard/R5ScaledKeyView.h"

namespace vx {

namespace {

// Room for ten fingers without reallocation; more still fit.
constexpr size_t kTouchCapacity = 10;

}  // namespace

R5ScaledKeyboardPad::R5ScaledKeyboardPad(const CGRect& frame) : R5ScaledPad(frame) {
    trackingTouches_.reserve(kTouchCapacity);
    triggerCount_.reserve(kTouchCapacity);
}

R5ScaledKeyboardPad::~R5ScaledKeyboardPad() = default;

uint64_t R5ScaledKeyboardPad::now() const { return hostTimeNow(); }

void R5ScaledKeyboardPad::setUpScaleTable() {
    noteTable_.clear();
    if (!scale()) return;
    for (int step = 0;; ++step) {
        const int note = scale()->NoteForStep(step, 0);
        // Notes start at octave 0, and the first step at or above 128 ends the table, so no note
        // is above 127.
        if (note >= 128) break;
        noteTable_.push_back(note);
    }
}

void R5ScaledKeyboardPad::configureKey(R5ScaledKeyView& key, int index) const {
    const int note = noteTable_[size_t(index)];
    key.setNoteNumber(note);
    key.setNoteIndex(0);
    key.setKeyDown(noteCount(note) > 0);
}

void R5ScaledKeyboardPad::lightNote(int note, bool on) {
    // Every visible key of that note follows, unlike setKey, which marks only the first key,
    // hidden or not.
    for (auto& key : keyViews())
        if (!key->isHidden() && key->noteNumber() == note) key->setKeyDown(on);
}

void R5ScaledKeyboardPad::setKey(int note, bool on) {
    for (auto& key : keyViews()) {
        if (key->noteNumber() == note) {
            key->setKeyDown(on);
            return;
        }
    }
}

void R5ScaledKeyboardPad::triggerOn(int note, int velocity, uint64_t timeStamp) {
    if (!isMidiNote(note)) return;
    if (velocity == 0) {
        triggerOff(note, timeStamp);
        return;
    }
    // The count means a second finger on a lit key keeps it lit until both lift.
    ++noteCount_[size_t(note)];
    lightNote(note, true);
    if (delegate_) delegate_->scaledKeyboardNoteOnVelocityTimeStamp(this, note, velocity, timeStamp);
}

void R5ScaledKeyboardPad::triggerOff(int note, uint64_t timeStamp) {
    if (!isMidiNote(note)) return;
    int& count = noteCount_[size_t(note)];
    if (count > 0) --count;
    // E.g. two fingers on 60: the count goes 2, 1, 0 as they lift, and the key darkens only at 0,
    // but each lift sends a note off. The count never drops below 0.
    if (count <= 0) lightNote(note, false);
    if (delegate_) delegate_->scaledKeyboardNoteOffTimeStamp(this, note, timeStamp);
}

CGPoint R5ScaledKeyboardPad::hitKeyboardTest(CGPoint point) const {
    for (auto& key : keyViews()) {
        if (key->isHidden()) continue;
        if (CGRectContainsPoint(key->bounds(), key->convertPointFromView(point, this)))
            return {double(key->noteNumber()), double(calcVelocity(0))};
    }
    return {-1, 0};
}

void R5ScaledKeyboardPad::touchBegan(const std::shared_ptr<UITouch>& touch, uint64_t timeStamp) {
    isTracking_ = true;
    // The touch is listed even over no key, with note -1, so both lists stay index-aligned.
    trackingTouches_.push_back(touch);
    const CGPoint hit = hitKeyboardTest(touch->locationInView(this));
    const Trigger trigger{int(hit.x), int(hit.y)};
    triggerCount_.push_back(trigger);
    triggerOn(trigger.first, trigger.second, timeStamp);
}

void R5ScaledKeyboardPad::touchEnded(const UITouch* touch) {
    const uint64_t t = now();
    // i advances only past other touches, since erasing shifts the next entry into place.
    for (size_t i = 0; i < trackingTouches_.size();) {
        if (trackingTouches_[i].get() != touch) {
            ++i;
            continue;
        }
        const int note = triggerCount_[i].first;
        triggerCount_.erase(triggerCount_.begin() + long(i));
        trackingTouches_.erase(trackingTouches_.begin() + long(i));
        triggerOff(note, t);
    }
}

void R5ScaledKeyboardPad::finishTracking() {
    if (!isTracking_) return;
    const uint64_t t = now();
    // Released in order, oldest first; a delegate may not change the list under the walk.
    const std::vector<Trigger> held = std::move(triggerCount_);
    triggerCount_.clear();
    for (const Trigger& trigger : held) triggerOff(trigger.first, t);
    isTracking_ = false;
}

void R5ScaledKeyboardPad::touchesBegan(const UITouchSet& touches, UIEvent*) {
    // One time stamp serves every touch of the event.
    const uint64_t t = now();
    for (const auto& touch : touches) touchBegan(touch, t);
}

void R5ScaledKeyboardPad::touchesMoved(const UITouchSet&, UIEvent*) {
    if (trackingTouches_.empty()) return;
    const uint64_t t = now();
    // Every tracked finger is tested again, not only those of the event: one that did not move keeps its
    // note.
    for (size_t i = 0; i < trackingTouches_.size() && i < triggerCount_.size(); ++i) {
        const CGPoint hit = hitKeyboardTest(trackingTouches_[i]->locationInView(this));
        const Trigger moved{int(hit.x), int(hit.y)};
        const int old = triggerCount_[i].first;
        if (moved.first == old) continue;
        triggerOn(moved.first, moved.second, t);
        // E.g. a slide from 60 to 62 at t sends 62 on at t and 60 off at t+1. Sliding off every
        // key releases the old note and stores -1.
        triggerOff(old, t + 1);
        triggerCount_[i] = moved;
    }
}

void R5ScaledKeyboardPad::touchesEnded(const UITouchSet& touches, UIEvent*) {
    for (const auto& touch : touches) touchEnded(touch.get());
    // Runs only when the last tracked finger has lifted.
    if (trackingTouches_.empty()) finishTracking();
}

void R5ScaledKeyboardPad::touchesCancelled(const UITouchSet&, UIEvent*) {
    // Cancellation releases every tracked note, whatever touches the event names, and drops all
    // touches.
    finishTracking();
    trackingTouches_.clear();
}

}  // namespace vx
