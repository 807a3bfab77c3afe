// R5ScaledKeyView: one key (or chord pad) of a scaled pad: an image of a white or black key that shows its
// "On" image while held, with a dot while it plays the scale's key note. It takes no touches: the pad
// hit-tests its keys itself.
#pragma once

#include <memory>

#include "platform/uikit/UIImageView.h"

namespace vx {

class KeyMarkView;

class R5ScaledKeyView : public UIImageView {
  public:
    explicit R5ScaledKeyView(const CGRect& frame);
    ~R5ScaledKeyView() override;

    bool black() const { return black_; }
    void setBlack(bool black);
    bool keyDown() const { return keyDown_; }
    void setKeyDown(bool down);
    bool isKey() const { return isKey_; }
    void setIsKey(bool isKey);
    int noteNumber() const { return noteNumber_; }
    void setNoteNumber(int note) { noteNumber_ = note; }
    int noteIndex() const { return noteIndex_; }
    void setNoteIndex(int index) { noteIndex_ = index; }
    // The dot while isKey, else null.
    KeyMarkView* keyView() const { return keyView_.get(); }

    // "rO5_Key_Black_Off"/"_On" or "rO5_Key_White_Off"/"_On" by the colour, stretched between fixed caps.
    void updateImages();

  private:
    bool black_ = false;
    bool keyDown_ = false;
    bool isKey_ = false;
    int noteNumber_ = 0;
    int noteIndex_ = 0;
    std::shared_ptr<KeyMarkView> keyView_;
};

}  // namespace vx
