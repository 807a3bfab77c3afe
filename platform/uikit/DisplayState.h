// Redraw bookkeeping shared by the layers and the hosts: every visible change (a property, a layout or
// display request, an animation) bumps one generation counter; hosts draw a frame only when it moved or
// an animation is running. What a frame draws is what the layers marked (WindowCompositor.h).
#pragma once

#include <cstdint>

class DisplayState {
  public:
    static void markChanged();
    static uint64_t generation();
    static void animationStarted();
    static void animationEnded();
    static int runningAnimations();
};
