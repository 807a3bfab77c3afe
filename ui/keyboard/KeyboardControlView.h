// KeyboardControlView: the multi-touch piano keyboard of the full keyboard page. All 128 notes lie on a
// strip (`baseView`) of 75 white keys w wide; the view shows a window of 17, 15 or 13 white keys from
// `bottomNote` by shifting the strip (0.5 s when animated). One note per finger, sliding from key to key
// (the finger book-keeping is the kit's KeyTouchTracker); a key is lit while a finger holds it; every C
// is labelled "C-1" .. "C9". It sends no MIDI: the delegate hears note-ons and note-offs.
//
//   auto keys = std::make_shared<vx::KeyboardControlView>(CGRectMake(152, 84, 858, 253));
//   keys->setKeyboardSizeType(1);                 // 15 white keys; takes effect at the next layout
//   keys->setDelegate(page);                      // noteOn(sender, note) / noteOff(sender, note)
//   keys->setBottomKey(48, false);                // C3 at the left edge
//   keys->allNoteOff();                           // every held note off, oldest finger first
//
// Geometry (w = width / 17, 15 or 13): a key of note n lies at 7w x octave + the pitch class's offset
// (black keys: 0.5w - 3, 1.5w + 8, 3.5w - 3, 4.5w + 2, 5.5w + 8), every key w wide, white keys 251 pt
// and black keys 175 pt high; black keys win where they overlap white ones.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "ui/kit/KeyTouchTracker.h"

namespace vx {

class KeyboardControlView;

// Both optional: the defaults do nothing.
class KeyboardControlViewDelegate {
  public:
    virtual ~KeyboardControlViewDelegate() = default;
    virtual void noteOn(KeyboardControlView* sender, int note) { (void)sender, (void)note; }
    virtual void noteOff(KeyboardControlView* sender, int note) { (void)sender, (void)note; }
};

class KeyboardControlView : public UIView {
  public:
    static constexpr int kNoteCount = 128;
    static constexpr double kWhiteKeyHeight = 251;
    static constexpr double kBlackKeyHeight = 175;
    static constexpr double kShiftSeconds = 0.5;

    explicit KeyboardControlView(const CGRect& frame);  // initWithFrame:
    ~KeyboardControlView() override;

    void layoutSubviews() override;
    void setupKeyRect();
    void layoutKeyboardViewAnimated(bool animated);

    // Ignored outside minNoteNumber..maxNoteNumber or when it is the current bottom note.
    void setBottomKey(int note, bool animated);
    void allNoteOff();

    int numberOfKey() const { return kNoteCount; }
    double calcOneKeyWidth() const;
    CGRect getKeyboardRect(int note) const;  // in baseView's coordinates; CGRectNull outside the range
    int pointToNoteNumber(CGPoint p) const;  // in the view's coordinates; -1 on no key
    UIImageRef keyboardImage(int note, bool keyOn) const;

    void triggerOn(int note);
    void triggerOff(int note);
    void udpateKeyboard(int note);

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

    int clickCount(int note) const { return validNote(note) ? clickCount_[size_t(note)] : 0; }
    int minNoteNumber() const { return minNoteNumber_; }
    void setMinNoteNumber(int n) { minNoteNumber_ = n; }
    int maxNoteNumber() const { return maxNoteNumber_; }
    void setMaxNoteNumber(int n) { maxNoteNumber_ = n; }
    int bottomNote() const { return bottomNote_; }
    int keyboardSizeType() const { return keyboardSizeType_; }
    void setKeyboardSizeType(int type) { keyboardSizeType_ = type; }
    KeyboardControlViewDelegate* delegate() const { return delegate_; }
    void setDelegate(KeyboardControlViewDelegate* d) { delegate_ = d; }
    UIView* baseView() const { return baseView_.get(); }
    const std::vector<std::shared_ptr<UIImageView>>& keys() const { return keys_; }
    const std::vector<std::shared_ptr<UILabel>>& octaveLabels() const { return octaveLabels_; }
    const KeyTouchTracker& trackingInfo() const { return trackingInfo_; }
    const std::array<CGRect, kNoteCount>& keyRect() const { return keyRect_; }  // from setupKeyRect

  private:
    bool validNote(int note) const {
        return note >= minNoteNumber_ && note <= maxNoteNumber_ && note >= 0 && note < kNoteCount;
    }
    void handleBegan(UITouch* touch);
    void handleMoved(UITouch* touch);
    void handleEnded(UITouch* touch);

    std::array<int, kNoteCount> clickCount_{};
    std::array<CGRect, kNoteCount> keyRect_{};
    int minNoteNumber_ = 0;
    int maxNoteNumber_ = 127;
    int bottomNote_ = 0;
    int keyboardSizeType_ = 1;
    KeyboardControlViewDelegate* delegate_ = nullptr;
    std::shared_ptr<UIView> baseView_;
    std::vector<std::shared_ptr<UIImageView>> keys_;
    std::vector<std::shared_ptr<UILabel>> octaveLabels_;
    KeyTouchTracker trackingInfo_;
};

}  // namespace vx
