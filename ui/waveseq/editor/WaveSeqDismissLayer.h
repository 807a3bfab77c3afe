// WaveSeqDismissLayer: the clear button the wave-sequence editor lays over itself while a side panel is
// open. It keeps the event of the touch that ended on it, so that its action can tell where the tap was
// (a tap on the strip leaves the step wave browser open).
#pragma once

#include <optional>

#include "platform/uikit/UIButton.h"

namespace vx {

class WaveSeqDismissLayer : public UIButton {
  public:
    explicit WaveSeqDismissLayer(const CGRect& frame) : UIButton(frame) {}

    // The event of the last touch that ended on the layer (valid during its touch-up action).
    UIEvent* lastEvent() { return lastEvent_ ? &*lastEvent_ : nullptr; }

    void touchesEnded(const UITouchSet& touches, UIEvent* event) override {
        if (event) lastEvent_.emplace(*event);
        UIButton::touchesEnded(touches, event);
    }

  private:
    std::optional<UIEvent> lastEvent_;
};

}  // namespace vx
