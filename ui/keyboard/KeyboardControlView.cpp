/*
 * A piano keyboard view for notes 0–127. setupKeyRect computes every key's rectangle in strip
 * coordinates from the view width and keyboardSizeType_. layoutKeyboardViewAnimated shifts
 * baseView_ so bottomNote_ sits at the left edge and sizes the key images and octave labels to
 * match. Touches map to notes through pointToNoteNumber and the KeyTouchTracker, then pass through
 * triggerOn and triggerOff. Those notify the delegate and adjust clickCount_, the per-note hold
 * count that decides which keys are lit, including after a relayout.
 */
#include "ui/keyboard/KeyboardControlView.h"

#include <cstdio>

#include "ui/kit/KitDrawnImages.h"

namespace vx {

namespace {

// Pitch classes 0–11 from C; 1, 3, 6, 8 and 10 are black.
constexpr bool kIsBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
// Tall enough for the 14 pt text (a 12 pt box would cut its tops off).
constexpr double kOctaveLabelHeight = 17;
// The letter passed to whiteKeyImageName; black pitch classes hold 0 and never reach it.
constexpr char kWhiteLetter[12] = {'C', 0, 'D', 0, 'E', 'F', 0, 'G', 0, 'A', 0, 'B'};

// The left edge of a pitch class inside its octave, for white keys w wide.
double keyOffset(int pitchClass, double w) {
    // White keys sit at whole multiples of w, and black keys are shifted by fixed points; with w =
    // 60, pitch class 3 starts at 98 and 4 at 120.
    switch (pitchClass) {
        case 1:
            return 0.5 * w - 3;
        case 2:
            return w;
        case 3:
            return 1.5 * w + 8;
        case 4:
            return 2 * w;
        case 5:
            return 3 * w;
        case 6:
            return 3.5 * w - 3;
        case 7:
            return 4 * w;
        case 8:
            return 4.5 * w + 2;
        case 9:
            return 5 * w;
        case 10:
            return 5.5 * w + 8;
        case 11:
            return 6 * w;
        default:
            return 0;
    }
}

}  // namespace

KeyboardControlView::KeyboardControlView(const CGRect& frame) : UIView(frame) {
    setMultipleTouchEnabled(true);
    setClipsToBounds(true);
    setBackgroundColor(UIColor::clearColor());
    // Every rectangle starts null, and setupKeyRect then overwrites all 128.
    keyRect_.fill(CGRectNull);
    baseView_ = std::make_shared<UIView>(CGRectMake(0, 0, 1, 1));
    // The strip takes no touches, so they reach this view and pointToNoteNumber.
    baseView_->setUserInteractionEnabled(false);
    addSubview(baseView_);
    keys_.reserve(kNoteCount);
    octaveLabels_.reserve(11);
    setupKeyRect();
    layoutKeyboardViewAnimated(false);
}

KeyboardControlView::~KeyboardControlView() { delegate_ = nullptr; }

// Size types 0, 1 and 2 fit 17, 15 and 13 white keys across; any other type gives 0, making every
// key zero-wide.
double KeyboardControlView::calcOneKeyWidth() const {
    const double width = bounds().size.width;
    switch (keyboardSizeType_) {
        case 0:
            return width / 17;
        case 1:
            return width / 15;
        case 2:
            return width / 13;
        default:
            return 0;
    }
}

void KeyboardControlView::setupKeyRect() {
    const CGRect b = bounds();
    const double w = calcOneKeyWidth();
    for (int n = 0; n < kNoteCount; ++n) {
        const int octave = n / 12, pc = n % 12;
        // With w = 60, note 61 (octave 5, pitch class 1) gets x = 7·5·60 + 27 = 2127 and height
        // 175.
        keyRect_[size_t(n)] = CGRectMake(b.origin.x + 7 * octave * w + keyOffset(pc, w), b.origin.y, w,
                                         kIsBlack[pc] ? kBlackKeyHeight : kWhiteKeyHeight);
    }
}

CGRect KeyboardControlView::getKeyboardRect(int note) const {
    if (!validNote(note)) return CGRectNull;
    return keyRect_[size_t(note)];
}

int KeyboardControlView::pointToNoteNumber(CGPoint p) const {
    if (!CGRectContainsPoint(bounds(), p)) return -1;
    // Converts to strip coordinates; y is used as is because layout only ever moves the strip's x.
    const CGPoint strip{p.x - baseView_->frame().origin.x, p.y};
    // Black keys are tested first so they win where they overlap white ones. Notes outside
    // min..max get a null rectangle and are skipped, and the modulo keeps n = -1 at pitch class
    // 11.
    for (bool black : {true, false})
        for (int n = bottomNote_ - 1; n <= bottomNote_ + 127; ++n) {
            const int pc = ((n % 12) + 12) % 12;
            if (kIsBlack[pc] != black) continue;
            const CGRect r = getKeyboardRect(n);
            if (!CGRectIsNull(r) && CGRectContainsPoint(r, strip)) return n;
        }
    return -1;
}

UIImageRef KeyboardControlView::keyboardImage(int note, bool keyOn) const {
    registerKitDrawnImages();
    // Note 127 always uses this fixed image pair instead of its letter's image.
    if (note == 127) return UIImage::imageNamed(keyOn ? "mainkey37_White_On_C2" : "mainkey37_White_C2");
    const int pc = ((note % 12) + 12) % 12;
    if (kIsBlack[pc]) return UIImage::imageNamed(blackKeyImageName(keyOn));
    return UIImage::imageNamed(whiteKeyImageName(kWhiteLetter[pc], keyOn));
}

void KeyboardControlView::layoutSubviews() {
    UIView::layoutSubviews();
    // Width changes w, so the rectangles are rebuilt before the relayout.
    setupKeyRect();
    layoutKeyboardViewAnimated(false);
}

void KeyboardControlView::layoutKeyboardViewAnimated(bool animated) {
    // Everything is hidden first; the loops below unhide only keys and labels that have a
    // rectangle.
    for (const auto& label : octaveLabels_) label->setHidden(true);
    for (const auto& key : keys_) key->setHidden(true);

    const double w = calcOneKeyWidth();
    CGRect base = baseView_->frame();
    // Moves the strip 7/12 of a key width per semitone; bottomNote 48 with w = 60 gives -1680,
    // exactly where C3 lies.
    base.origin.x = -(bottomNote_ * 7.0 / 12.0) * w;
    UIView* strip = baseView_.get();
    if (animated)
        UIView::animateWithDurationAnimations(kShiftSeconds, [strip, base] { strip->setFrame(base); });
    else
        strip->setFrame(base);

    // The image views are made once; later layouts only restyle them.
    if (keys_.empty()) {
        // Black keys lie above the white ones (each in note order): their pictures are clear at the sides,
        // so the white keys show round them while the whole rectangle takes the touch.
        for (int n = 0; n < kNoteCount; ++n) keys_.push_back(std::make_shared<UIImageView>(CGRectZero));
        for (bool black : {false, true})
            for (int n = 0; n < kNoteCount; ++n)
                if (kIsBlack[n % 12] == black) baseView_->addSubview(keys_[size_t(n)]);
    }
    for (int n = 0; n < kNoteCount; ++n) {
        UIImageView* key = keys_[size_t(n)].get();
        key->setImage(keyboardImage(n, false));
        key->setHighlightedImage(keyboardImage(n, true));
        const CGRect r = getKeyboardRect(n);
        key->setFrame(CGRectIsNull(r) ? CGRectZero : r);
        // Highlights come back from clickCount_, so a relayout keeps held keys lit.
        key->setHighlighted(clickCount_[size_t(n)] > 0);
        key->setUserInteractionEnabled(false);
        // The tag is how udpateKeyboard finds a note's image view.
        key->setTag(n);
        key->setHidden(CGRectIsNull(r));
    }
    // One label per C, indexed by octave; note 60 is labelled "C4".
    for (int n = 0; n < kNoteCount; n += 12) {
        const size_t index = size_t(n / 12);
        if (index >= octaveLabels_.size()) {
            auto label = std::make_shared<UILabel>(CGRectZero);
            label->setFont(UIFont::fontWithName("Roboto-Light", 14));
            label->setTextColor(UIColor::darkGrayColor());
            label->setBackgroundColor(UIColor::clearColor());
            label->setTextAlignment(NSTextAlignmentLeft);
            label->setLineBreakMode(NSLineBreakByClipping);
            octaveLabels_.push_back(label);
            baseView_->addSubview(label);
        }
        UILabel* label = octaveLabels_[index].get();
        char text[16];
        std::snprintf(text, sizeof text, "C%d", n / 12 - 1);
        label->setText(text);
        const CGRect r = getKeyboardRect(n);
        // A C outside min..max keeps its label hidden.
        if (CGRectIsNull(r)) continue;
        label->setFrame(CGRectMake(r.origin.x + 4, r.origin.y + 8, r.size.width, kOctaveLabelHeight));
        label->setHidden(false);
        // Keeps the label above the key images added to the same strip.
        baseView_->bringSubviewToFront(label);
    }
}

void KeyboardControlView::setBottomKey(int note, bool animated) {
    // Out-of-range notes and the current bottom note change nothing and trigger no layout.
    if (note < minNoteNumber_ || note > maxNoteNumber_ || note == bottomNote_) return;
    bottomNote_ = note;
    layoutKeyboardViewAnimated(animated);
}

void KeyboardControlView::allNoteOff() {
    // Each note the tracker releases goes through triggerOff, so the delegate hears it and its
    // count drops.
    for (int note : trackingInfo_.allOff()) triggerOff(note);
}

// ---- notes ----

void KeyboardControlView::triggerOn(int note) {
    if (!validNote(note)) return;
    // Every press adds one, so a note held by two fingers needs two offs before its key goes dark.
    if (delegate_) delegate_->noteOn(this, note);
    ++clickCount_[size_t(note)];
    udpateKeyboard(note);
}

void KeyboardControlView::triggerOff(int note) {
    if (!validNote(note)) return;
    // The delegate hears the note-off even when the count is already 0, but the count never goes
    // below 0.
    if (delegate_) delegate_->noteOff(this, note);
    int& count = clickCount_[size_t(note)];
    if (count > 0) {
        --count;
        udpateKeyboard(note);
    }
}

void KeyboardControlView::udpateKeyboard(int note) {
    // Hidden keys are skipped here and get their highlight at the next layout.
    for (const auto& key : keys_)
        if (key->tag() == note && !key->isHidden()) key->setHighlighted(clickCount(note) > 0);
}

// ---- touches ----

void KeyboardControlView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    // A hidden view ignores begins, moves and ends, while cancels are always handled so the
    // tracker lets go of its notes.
    if (isHidden()) return;
    for (const auto& t : touches) handleBegan(t.get());
}

void KeyboardControlView::touchesMoved(const UITouchSet& touches, UIEvent*) {
    if (isHidden()) return;
    for (const auto& t : touches) handleMoved(t.get());
}

void KeyboardControlView::touchesEnded(const UITouchSet& touches, UIEvent*) {
    if (isHidden()) return;
    for (const auto& t : touches) handleEnded(t.get());
}

void KeyboardControlView::touchesCancelled(const UITouchSet& touches, UIEvent*) {
    for (const auto& t : touches) handleEnded(t.get());
}

void KeyboardControlView::handleBegan(UITouch* touch) {
    const int note = pointToNoteNumber(touch->locationInView(this));
    if (!validNote(note)) return;
    // A note sounds only when the tracker accepts this touch for it.
    if (trackingInfo_.begin(touch, note)) triggerOn(note);
}

void KeyboardControlView::handleMoved(UITouch* touch) {
    const KeyTouchTracker::Slide slide =
        trackingInfo_.move(touch, pointToNoteNumber(touch->locationInView(this)));
    if (!slide.changed) return;
    triggerOn(slide.on);  // legato: the new note sounds before the old one stops
    triggerOff(slide.off);
}

// The tracker returns the note this touch held; an invalid result such as -1 is ignored by
// triggerOff.
void KeyboardControlView::handleEnded(UITouch* touch) { triggerOff(trackingInfo_.end(touch)); }

}  // namespace vx
