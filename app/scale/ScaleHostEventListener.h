#pragma once

#include "app/scale/ScaleHostListener.h"

namespace vx {

class NotificationCenter;

// Turns each scale-host change into its named notification, posted synchronously on the calling thread with
// no object and no user info, so that every keyboard, pad and the scale chooser follow the change.
class ScaleHostEventListener final : public ScaleHostListener {
  public:
    // Posts to `center`, or to the default center when none is given.
    explicit ScaleHostEventListener(NotificationCenter* center = nullptr);

    void ScaleChanged() override;
    void KeyChanged() override;
    void OctPositionChanged() override;
    void OctRangeChanged() override;
    void ScaleStepChanged() override;
    void ChordModeChanged() override;

  private:
    void Post(const char* name);
    NotificationCenter& center_;
};

}  // namespace vx
