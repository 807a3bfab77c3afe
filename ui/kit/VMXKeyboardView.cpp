/*
 * Builds and runs an on-screen piano keyboard. A layout pass computes a rectangle for each of the
 * 128 notes, then creates an image view for each playable key inside a non-interactive key bed,
 * with white keys added before black ones so black keys draw on top. Each finger's touches go
 * through the KeyTouchTracker, whose begin, move and end results become triggerOn and triggerOff
 * calls. Those calls notify the delegate with the host time, keep a hold count for each note, and
 * light or unlight the key view. updateKeyRects must run before keyboardRect returns real frames;
 * setupKeyView runs them in that order.
 */
#include "ui/kit/VMXKeyboardView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/HostTime.h"
#include "ui/kit/KitDrawnImages.h"

namespace vx {

namespace {
// The left edge of each pitch class in an octave of white keys w wide: whole keys for the white notes,
// the published fractions (plus 2 pt) for the black ones.
double keyLeft(int pitchClass, double w) {
    // Worked example with w = 50: pitch class 4 (E) starts at 100, and pitch class 1 starts at 50
    // + 2 - 31.1 = 20.9. The default case covers pitch class 11 (B) at 6w.
    switch (pitchClass) {
        case 0:
            return 0;
        case 1:
            return w + 2 - 0.6219512195121951 * w;
        case 2:
            return w;
        case 3:
            return 2 + 1.6463414634146343 * w;
        case 4:
            return 2 * w;
        case 5:
            return 3 * w;
        case 6:
            return 3.3780487804878048 * w + 2;
        case 7:
            return 4 * w;
        case 8:
            return 2 + 4.5 * w;
        case 9:
            return 5 * w;
        case 10:
            return 2 + 5.646341463414634 * w;
        default:
            return 6 * w;
    }
}

// Zero marks a black pitch class; isWhiteKey and keyboardImage test for nonzero, and keyboardImage
// also uses the letter to choose the white key's image.
constexpr char kWhiteLetterOf[12] = {'C', 0, 'D', 0, 'E', 'F', 0, 'G', 0, 'A', 0, 'B'};
}  // namespace

VMXKeyboardView::VMXKeyboardView(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(UIColor::blackColor());
    setMultipleTouchEnabled(true);
    numberOfKeys_ = kNoteCount;
    bottomNote_ = 48;
    clickCount_.fill(0);
    // Until the first layout pass every rectangle is null, so keyboardRect returns CGRectNull and
    // no keys can be built or hit.
    _keyRect.fill(CGRectNull);
    keyBed_ = std::make_shared<UIView>(bounds());
    keyBed_->setBackgroundColor(UIColor::clearColor());
    // The bed takes no touches, so they reach the keyboard's own touch handlers.
    keyBed_->setUserInteractionEnabled(false);
    addSubview(keyBed_);
}

VMXKeyboardView::~VMXKeyboardView() {
    removeKeys();  // fingers still tracked are forgotten: their touches were cancelled when it left the
                   // window
}

bool VMXKeyboardView::isWhiteKey(int note) {
    // The double modulo maps any int into 0..127 before taking the pitch class; for example, -1
    // becomes 127, pitch class 7, a white G.
    const int pc = (note % 128 + 128) % 128 % 12;
    return kWhiteLetterOf[pc] != 0;
}

void VMXKeyboardView::layoutSubviews() {
    UIView::layoutSubviews();
    keyBed_->setFrame(bounds());
    keyBed_->setBounds(bounds());  // the bed's coordinates are the keyboard's
    // Keys are rebuilt from the new bounds on every pass, and every new key starts unlit.
    setupKeyView();
}

void VMXKeyboardView::removeKeys() {
    for (const auto& k : keys_) k->removeFromSuperview();
    keys_.clear();
}

void VMXKeyboardView::updateKeyRects() {
    const CGRect b = bounds();
    const double width = b.size.width, height = b.size.height, top = b.origin.y;
    // Counts the white keys of at least 41 pt that fit, then stretches them: width 1000 gives
    // trunc(24.39) = 24 keys, each 41.67 wide. The negated test also catches NaN.
    const double whole = std::trunc(width * kInverseMinimumWhiteWidth);
    if (!(whole >= 1)) {  // not even one white key fits
        _keyRect.fill(CGRectNull);
        return;
    }
    const double w = width / whole;
    for (int n = 0; n < kNoteCount; ++n) {
        const int pc = n % 12;
        // Each octave is seven white keys wide; note 61 has pitch class 1 in octave 5, so u = 35w.
        // The rectangles are measured from note 0, and keyboardRect shifts them.
        const double u = 7 * w * (n / 12);
        const double h = kWhiteLetterOf[pc] ? height : height * kBlackKeyHeight;
        _keyRect[static_cast<size_t>(n)] = CGRectMake(u + keyLeft(pc, w), top, w, h);
    }
}

CGRect VMXKeyboardView::keyboardRect(int note) const {
    if (!validNote(note)) return CGRectNull;
    const CGRect r = _keyRect[static_cast<size_t>(note)];
    if (CGRectIsNull(r)) return r;
    // Shifts so the bottom note's left edge sits at x = 0; with bottomNote 48 the shift is 28w. An
    // invalid bottom note leaves the rectangles unshifted.
    const double shift = validNote(bottomNote_) ? _keyRect[static_cast<size_t>(bottomNote_)].origin.x : 0;
    return CGRectOffset(r, -shift, 0);
}

UIImageRef VMXKeyboardView::keyboardImage(int note, bool lit) const {
    registerKitDrawnImages();
    // A negative note gives a negative pitch class, which fails the check and gets the black key
    // image.
    const int pc = note % 12;
    if (pc >= 0 && kWhiteLetterOf[pc]) return UIImage::imageNamed(whiteKeyImageName(kWhiteLetterOf[pc], lit));
    return UIImage::imageNamed(blackKeyImageName(lit));
}

void VMXKeyboardView::setupKeyView() {
    removeKeys();
    updateKeyRects();
    keys_.reserve(static_cast<size_t>(std::clamp(numberOfKeys_, 0, kNoteCount)));
    // Two passes, white then black, so the black views are added later and sit above the white
    // ones.
    for (bool white : {true, false}) {
        for (int i = 0; i < numberOfKeys_; ++i) {
            const int note = bottomNote_ + i;
            if (isWhiteKey(note) != white) continue;
            const CGRect frame = keyboardRect(note);
            if (CGRectIsNull(frame)) continue;  // above 127, or no room for keys
            auto key = std::make_shared<UIImageView>(frame);
            key->setHighlightedImage(keyboardImage(note, true));
            key->setImage(keyboardImage(note, false));
            key->setUserInteractionEnabled(false);
            // keyView finds a key by this tag.
            key->setTag(note);
            key->setHighlighted(false);
            keyBed_->addSubview(key);
            keys_.push_back(key);
        }
    }
}

int VMXKeyboardView::pointToNoteNumber(CGPoint p) const {
    if (!CGRectContainsPoint(bounds(), p)) return -1;
    // Black keys are tested first because they overlap white ones; a point on no key returns -1.
    for (bool white : {false, true})
        for (int i = 0; i < numberOfKeys_; ++i) {
            const int note = bottomNote_ + i;
            if (isWhiteKey(note) == white && CGRectContainsPoint(keyboardRect(note), p)) return note;
        }
    return -1;
}

UIImageView* VMXKeyboardView::keyView(int note) const {
    for (const auto& k : keys_)
        if (k->tag() == note) return k.get();
    return nullptr;
}

// ---- notes ----

void VMXKeyboardView::triggerOn(int note) {
    // Invalid notes, such as the -1 from a touch off the keys, are dropped with no delegate call.
    if (!validNote(note)) return;
    if (delegate_) delegate_->keyboardNoteOnVelocityTimeStamp(this, note, kOnVelocity, hostTimeNow());
    ++clickCount_[static_cast<size_t>(note)];
    update(note);
}

void VMXKeyboardView::triggerOff(int note) {
    if (!validNote(note)) return;
    // The note-off always reaches the delegate; the count and the key change only when the note
    // was held, so the count never drops below zero.
    if (delegate_) delegate_->keyboardNoteOffVelocityTimeStamp(this, note, kOffVelocity, hostTimeNow());
    int& count = clickCount_[static_cast<size_t>(note)];
    if (count > 0) {
        --count;
        update(note);
    }
}

void VMXKeyboardView::update(int note) {
    UIImageView* key = keyView(note);
    if (!key) return;
    const bool lit = clickCount(note) > 0;
    // The key's highlight is set only when its state differs from the count.
    if (key->isHighlighted() != lit) key->setHighlighted(lit);
}

// ---- touches ----

void VMXKeyboardView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    for (const auto& t : touches) touchBegan(t.get());
}

void VMXKeyboardView::touchesMoved(const UITouchSet& touches, UIEvent*) {
    for (const auto& t : touches) touchMoved(t.get());
}

void VMXKeyboardView::touchesEnded(const UITouchSet& touches, UIEvent*) {
    for (const auto& t : touches) touchEnded(t.get());
}

void VMXKeyboardView::touchesCancelled(const UITouchSet& touches, UIEvent*) {
    // A cancelled touch ends its note just like a lifted finger.
    for (const auto& t : touches) touchEnded(t.get());
}

void VMXKeyboardView::touchBegan(UITouch* touch) {
    const int note = pointToNoteNumber(touch->locationInView(this));
    // The tracker decides whether this finger sounds its note; only a true result sends a note-on.
    if (trackingInfo.begin(touch, note)) triggerOn(note);
}

void VMXKeyboardView::touchMoved(UITouch* touch) {
    const KeyTouchTracker::Slide slide =
        trackingInfo.move(touch, pointToNoteNumber(touch->locationInView(this)));
    if (!slide.changed) return;
    triggerOn(slide.on);  // the new note sounds before the old one is released
    // Either side of the slide may be -1 (off the keys), and triggerOn and triggerOff drop that.
    triggerOff(slide.off);
}

// The tracker returns the note this finger held; triggerOff drops an invalid one.
void VMXKeyboardView::touchEnded(UITouch* touch) { triggerOff(trackingInfo.end(touch)); }

}  // namespace vx
