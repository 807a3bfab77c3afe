/*
 * Holds what the keyboard and chord pads share: a clipped control whose key views sit on a base
 * view that slides sideways to show the scale's octave position. Subclasses supply the table
 * through setUpScaleTable, its size through entryCount and each key's note through configureKey.
 * setupViews calls them in that order, then marks and colours the keys.
 */
#include "ui/keyboard/R5ScaledPad.h"

#include "app/scale/ScaleHost.h"
#include "ui/keyboard/R5ScaledKeyView.h"

namespace vx {

namespace {

constexpr size_t kKeyViewCapacity = 128;

// Kept in 0..11 for negative notes too: -1 gives 11.
int pitchClass(int note) { return ((note % 12) + 12) % 12; }

}  // namespace

bool isBlackKeyNote(int note) {
    switch (pitchClass(note)) {
        case 1:
        case 3:
        case 6:
        case 8:
        case 10:
            return true;
        default:
            return false;
    }
}

R5ScaledPad::R5ScaledPad(const CGRect& frame) : UIControl(frame) {
    setBackgroundColor(UIColor::clearColor());
    setMultipleTouchEnabled(true);
    // Clipping hides the keys scrolled past the pad's edges.
    setClipsToBounds(true);
    keyViews_.reserve(kKeyViewCapacity);
    // The keys lie on a base view that scrolls. It takes no touches itself, so every finger reaches the pad,
    // which hit-tests the keys (also those scrolled outside the base view's own bounds).
    baseView_ = std::make_shared<UIView>(CGRectMake(0, 0, frame.size.width, frame.size.height));
    baseView_->setBackgroundColor(UIColor::clearColor());
    baseView_->setMultipleTouchEnabled(true);
    baseView_->setUserInteractionEnabled(false);
    addSubview(baseView_);
}

R5ScaledPad::~R5ScaledPad() = default;

void R5ScaledPad::setScale(ScaleHost* scale) {
    scale_ = scale;
    setupViews();
}

// This is the number of keys shown across the keyboard bounds: e.g. 7 steps over 2 octaves give
// 15, the last closing the range. It is zero without a scale.
int R5ScaledPad::numberOfKey() const { return scale_ ? scale_->scaleSteps() * scale_->octRange() + 1 : 0; }

double R5ScaledPad::keyWidth() const {
    const int keys = numberOfKey();
    return keys > 0 ? keyboardBoundsRect().size.width / keys : 0;
}

CGRect R5ScaledPad::calcKeyRect2(int index) const {
    const CGRect b = keyboardBoundsRect();
    const double w = keyWidth();
    return CGRectMake(b.origin.x + w * index, b.origin.y, w, b.size.height);
}

double R5ScaledPad::calcOneOctWidth() const { return scale_ ? keyWidth() * scale_->scaleSteps() : 0; }

int R5ScaledPad::calcVelocity(double) const { return kVelocity; }

double R5ScaledPad::scrollOffset(int position) const {
    // E.g. keys 20 wide, 7 steps, 60 entries and a 300-wide pad give a total of 1200. Position 7
    // wants 980, but 1200 - 980 = 220 < 300, so the offset is 900.
    const double total = keyWidth() * entryCount();
    const double desired = calcOneOctWidth() * position;
    // A window that would run past the last key is aligned to end at it.
    return bounds().size.width > total - desired ? total - bounds().size.width : desired;
}

void R5ScaledPad::moveBaseView(double offset) {
    CGRect frame = baseView_->frame();
    frame.origin.x = -offset;
    baseView_->setFrame(frame);
}

void R5ScaledPad::setupViews() {
    setUpScaleTable();
    octPosition_ = scale_ ? scale_->octPosition() : 0;
    moveBaseView(scrollOffset(octPosition_));
    // Key views are reused, and those past the new count stay hidden, which is why hit tests skip
    // hidden keys.
    for (auto& key : keyViews_) key->setHidden(true);
    const int count = entryCount();
    const int scaleKey = scale_ ? scale_->key() : 0;
    for (int i = 0; i < count; ++i) {
        // A new view is made only when the count outgrows the ones already built.
        if (size_t(i) == keyViews_.size()) {
            auto key = std::make_shared<R5ScaledKeyView>(CGRectZero);
            baseView_->addSubview(key);
            keyViews_.push_back(key);
        }
        R5ScaledKeyView& key = *keyViews_[size_t(i)];
        key.setFrame(calcKeyRect2(i));
        key.setHidden(false);
        configureKey(key, i);
        const int note = key.noteNumber();
        // The dot marks every octave of the scale's key note.
        key.setIsKey(pitchClass(note) == pitchClass(scaleKey + 12));
        key.setBlack(isBlackKeyNote(note));
        key.setNeedsDisplay();
    }
}

void R5ScaledPad::reloadKeyboardNoAnim() {
    setupViews();
    if (scale_) moveBaseView(scrollOffset(scale_->octPosition()));
}

void R5ScaledPad::reloadKeyboardAnimated(bool animated) {
    if (!animated) {
        reloadKeyboardNoAnim();
        return;
    }
    // A weak pointer lets the fade-out completion do nothing if the pad is gone by then.
    std::weak_ptr<UIView> weak = weak_from_this();
    UIView::animateWithDurationAnimationsCompletion(
        kFadeOutSeconds, [this] { setAlpha(0); },
        [weak](bool) {
            auto self = std::static_pointer_cast<R5ScaledPad>(weak.lock());
            if (!self) return;
            self->reloadKeyboardNoAnim();
            R5ScaledPad* pad = self.get();
            UIView::animateWithDurationAnimations(kFadeInSeconds, [pad] { pad->setAlpha(1); });
        });
}

void R5ScaledPad::updateDisplay() {
    if (!scale_) return;
    const int position = scale_->octPosition();
    // Only a changed position scrolls, animated; the same position leaves the base view in place.
    if (position != octPosition_) {
        const double offset = scrollOffset(position);
        UIView::animateWithDurationAnimations(kScrollSeconds, [this, offset] { moveBaseView(offset); });
    }
    octPosition_ = position;
}

}  // namespace vx
