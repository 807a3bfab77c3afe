// Where the effect routing control puts its elements: one frame per element, device class and routing
// mode (parallel, series), in the coordinates of the element's section view (the modulation section or
// the routing diagram). A zero frame means the element is not shown there.
//
//   CGRect f = vx::fxRouterFrame(FxRouterElement::Fx2Button, /*pad=*/true, /*mode=*/1);   // (538, 60, 82,
//   32)
#pragma once

#include "platform/graphics/Geometry.h"

namespace vx {

enum class FxRouterElement : int {
    RoutingLabel,
    SeriesSwitch,
    ParallelSwitch,
    Fx1Button,
    Fx2Button,
    CKnob,
    DKnob,
    CLabel,
    DLabel,
    CModLabel,  // "Mix Mod C" under the C knob (tablet)
    DModLabel,  // "Mix Mod D" under the D knob (tablet)
    MixCMark,   // phone
    MixDMark,   // phone
    Mod3Button,
    Mod4Button,
    Mod3AmountKnob,
    Mod4AmountKnob,
    Mod3Label,  // "Mix C Mod"
    Mod4Label,  // "Mix D Mod"
    InputA,
    InputB,
    InputC,
    InputD,
    Count
};

inline constexpr int kFxRouterElementCount = static_cast<int>(FxRouterElement::Count);

// Routing modes, as effect-setup field 0 holds them.
inline constexpr int kFxRoutingParallel = 0;
inline constexpr int kFxRoutingSeries = 1;

// The modulation section's width on a tablet (the routing diagram takes the rest).
inline constexpr double kFxRouterPadModSectionWidth = 230;

// The frame of an element; mode 0 parallel, any other value series.
CGRect fxRouterFrame(FxRouterElement element, bool pad, int mode);

// The output label (80 x 12, right-aligned) and the height of the phone's view tabs.
CGRect fxRouterOutputLabelFrame(bool pad);
inline constexpr double kFxRouterTabHeight = 28;

}  // namespace vx
