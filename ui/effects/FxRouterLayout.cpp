/*
 * Looks up element frames in a constant table indexed by the element's enum value. Each entry
 * holds a tablet frame and a phone frame for each routing mode. fxRouterFrame picks the entry,
 * then the device class, then the mode. The output label has its own function, since it has no
 * enum entry.
 */
#include "ui/effects/FxRouterLayout.h"

#include <array>

namespace vx {

namespace {

struct Frames {
    CGRect pad[2];    // parallel, series
    CGRect phone[2];  // parallel, series
};

constexpr CGRect R(double x, double y, double w, double h) { return {{x, y}, {w, h}}; }
// Used where an element sits in the same place in both modes; only Fx2Button and the MIX marks
// move with the mode.
constexpr Frames Same(CGRect pad, CGRect phone) { return {{pad, pad}, {phone, phone}}; }

// clang-format off
constexpr std::array<Frames, kFxRouterElementCount> kFrames = {{
    /* RoutingLabel   */ Same(R(20, 100, 120, 20), R(30, 40, 70, 16)),
    /* SeriesSwitch   */ Same(R(32, 146, 120, 20), R(10, 80, 120, 16)),
    /* ParallelSwitch */ Same(R(32, 172, 120, 20), R(10, 106, 120, 16)),
    /* Fx1Button      */ Same(R(250, 60, 82, 32), R(120, 40, 62, 32)),
    /* Fx2Button      */ {{R(250, 198, 82, 32), R(538, 60, 82, 32)}, {R(120, 100, 62, 32), R(225, 40, 62, 32)}},
    /* CKnob          */ Same(R(426, 94, 50, 50), R(147, 153, 50, 50)),
    /* DKnob          */ Same(R(426, 170, 50, 50), R(269, 153, 50, 50)),
    /* CLabel         */ Same(R(388, 96, 84, 12), R(95, 173, 40, 12)),
    /* DLabel         */ Same(R(388, 172, 84, 12), R(217, 173, 40, 12)),
    /* CModLabel      */ Same(R(386, 150, 84, 12), R(0, 0, 0, 0)),
    /* DModLabel      */ Same(R(386, 227, 84, 12), R(0, 0, 0, 0)),
    /* MixCMark       */ {{R(0, 0, 0, 0), R(0, 0, 0, 0)}, {R(220, 100, 62, 14), R(120, 100, 62, 14)}},
    /* MixDMark       */ {{R(0, 0, 0, 0), R(0, 0, 0, 0)}, {R(220, 116, 62, 14), R(120, 116, 62, 14)}},
    /* Mod3Button     */ Same(R(20, 60, 100, 30), R(140, 60, 100, 30)),
    /* Mod4Button     */ Same(R(20, 198, 100, 30), R(140, 160, 100, 30)),
    /* Mod3AmountKnob */ Same(R(130, 50, 50, 50), R(250, 50, 50, 50)),
    /* Mod4AmountKnob */ Same(R(130, 188, 50, 50), R(250, 150, 50, 50)),
    /* Mod3Label      */ Same(R(20, 37, 100, 21), R(20, 60, 120, 26)),
    /* Mod4Label      */ Same(R(20, 175, 100, 21), R(20, 160, 120, 26)),
    /* InputA         */ Same(R(178, 57, 80, 12), R(95, 36, 80, 12)),
    /* InputB         */ Same(R(178, 83, 80, 12), R(95, 66, 80, 12)),
    /* InputC         */ Same(R(178, 195, 80, 12), R(95, 94, 80, 12)),
    /* InputD         */ Same(R(178, 221, 80, 12), R(95, 125, 80, 12)),
}};
// clang-format on

}  // namespace

CGRect fxRouterFrame(FxRouterElement element, bool pad, int mode) {
    const int i = static_cast<int>(element);
    // Out-of-range values, Count included, give CGRectZero, the frame meaning not shown.
    if (i < 0 || i >= kFxRouterElementCount) return CGRectZero;
    const Frames& f = kFrames[static_cast<size_t>(i)];
    // Any value other than parallel reads the series column: Fx2Button on a tablet in mode 5 gives
    // (538, 60, 82, 32).
    const int m = mode == kFxRoutingParallel ? 0 : 1;
    return pad ? f.pad[m] : f.phone[m];
}

// The tablet frame's right edge, 714, is where FxRouterBg's arrows into the output end.
CGRect fxRouterOutputLabelFrame(bool pad) { return pad ? R(634, 57, 80, 12) : R(251, 37, 80, 12); }

}  // namespace vx
