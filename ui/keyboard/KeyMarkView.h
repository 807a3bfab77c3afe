// KeyMarkView: the small dot on a scaled pad's key that marks the scale's key note in every octave.
#pragma once

#include "platform/uikit/UIView.h"

namespace vx {

class KeyMarkView : public UIView {
  public:
    explicit KeyMarkView(const CGRect& frame);

    bool black() const { return black_; }
    // Stored for the key's colour word; the dot looks the same on both.
    void setBlack(bool black);
    void drawRect(const CGRect& rect) override;

  private:
    bool black_ = false;
};

}  // namespace vx
