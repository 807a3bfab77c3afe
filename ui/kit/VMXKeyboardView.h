// VMXKeyboardView: a self-contained multi-touch piano keyboard. Keys are image views (white keys first,
// black keys above them); each finger plays one note and can slide from key to key; a key is lit while
// any source holds its note; note-on (velocity 100) and note-off (velocity 0) go to the delegate with the
// host time of the MIDI queues (vx::hostTimeNow()).
//
//   auto keys = std::make_shared<vx::VMXKeyboardView>(CGRectMake(0, 0, 1000, 160));
//   keys->setBottomNote(48);   // the leftmost key; takes effect at the next layout pass
//   keys->setDelegate(this);   // keyboardNoteOnVelocityTimeStamp(view, note, velocity, time) ->
//   sendMidi(time, ...)
//
// Layout: as many whole white keys of at least 41 pt as fit, stretched to fill the width (w each); every
// key is w wide, black keys too, and 7/11 of the height; a black key wins where it overlaps a white one.
// A view narrower than 41 pt has no keys. Notes above 127 get no key. A second finger on a held note is
// ignored for good; a finger sliding onto a note another finger holds releases its own and holds nothing
// until it reaches a free key; a new note always sounds before the old one is released. Removing the view
// cancels its touches, and a cancelled touch ends its note, so no note hangs. Keys are rebuilt (unlit) at
// every layout pass; they light again when their note's count changes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIView.h"
#include "ui/kit/KeyTouchTracker.h"

namespace vx {

class VMXKeyboardView;

// Both calls are optional: the defaults do nothing.
class VMXKeyboardViewDelegate {
  public:
    virtual ~VMXKeyboardViewDelegate() = default;
    virtual void keyboardNoteOnVelocityTimeStamp(VMXKeyboardView* keyboard, int note, int velocity,
                                                 uint64_t timeStamp) {
        (void)keyboard, (void)note, (void)velocity, (void)timeStamp;
    }
    virtual void keyboardNoteOffVelocityTimeStamp(VMXKeyboardView* keyboard, int note, int velocity,
                                                  uint64_t timeStamp) {
        (void)keyboard, (void)note, (void)velocity, (void)timeStamp;
    }
};

class VMXKeyboardView : public UIView {
  public:
    static constexpr int kNoteCount = 128;
    static constexpr int kOnVelocity = 100;
    static constexpr int kOffVelocity = 0;
    static constexpr double kInverseMinimumWhiteWidth = 0.024390243902439025;  // 1 / 41
    static constexpr double kBlackKeyHeight = 0.6363636363636364;              // 7 / 11

    explicit VMXKeyboardView(const CGRect& frame);  // initWithFrame:
    ~VMXKeyboardView() override;

    void layoutSubviews() override;
    void setupKeyView();
    void updateKeyRects();
    UIImageRef keyboardImage(int note, bool lit) const;
    CGRect keyboardRect(int note) const;  // CGRectNull outside 0..127
    int pointToNoteNumber(CGPoint p) const;
    static bool isWhiteKey(int note);

    void triggerOn(int note);
    void triggerOff(int note);
    void update(int note);

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void touchBegan(UITouch* touch);
    void touchMoved(UITouch* touch);
    void touchEnded(UITouch* touch);

    const std::vector<std::shared_ptr<UIImageView>>& keys() const { return keys_; }
    int numberOfKeys() const { return numberOfKeys_; }
    void setNumberOfKeys(int n) { numberOfKeys_ = n; }
    int bottomNote() const { return bottomNote_; }
    void setBottomNote(int note) { bottomNote_ = note; }
    VMXKeyboardViewDelegate* delegate() const { return delegate_; }
    void setDelegate(VMXKeyboardViewDelegate* d) { delegate_ = d; }
    int clickCount(int note) const { return note >= 0 && note < kNoteCount ? clickCount_[note] : 0; }
    UIImageView* keyView(int note) const;  // the key of the note, nullptr without one
    size_t trackedTouchCount() const { return trackingInfo.size(); }

  private:
    void removeKeys();
    static bool validNote(int note) { return note >= 0 && note < kNoteCount; }

    std::array<int, kNoteCount> clickCount_{};
    std::array<CGRect, kNoteCount> _keyRect{};
    KeyTouchTracker trackingInfo;  // which finger holds which note
    int numberOfKeys_ = kNoteCount;
    int bottomNote_ = 48;
    VMXKeyboardViewDelegate* delegate_ = nullptr;
    std::vector<std::shared_ptr<UIImageView>> keys_;
    // Holds the key views: adding them to the keyboard itself would ask for another layout pass, and so
    // rebuild the keys (unlit) at every pass after.
    std::shared_ptr<UIView> keyBed_;
};

}  // namespace vx
