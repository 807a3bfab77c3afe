#pragma once
// Drags a kit value control (slide value button, value slider, knob in its linear mode) to an exact value
// as a finger would: down on its centre, held still past the dead time, then moves of one point each whose
// speed adds exactly the distance still missing (the touch model adds (sens x delta / (dt x divisor))^2).
//
//   vx::dragValueControlTo(host, *tempoField, 12000, vx::DragAxis::Up,
//   vx::VMXSlideValueButton::kDragDivisor);

#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/HeadlessHost.h"
#include "ui/kit/VMXValueControl.h"

namespace vx {

enum class DragAxis { Up, Right };

inline void dragValueControlTo(HeadlessHost& host, VMXValueControl& control, int target, DragAxis axis,
                               double divisor, int64_t finger = 7) {
    CGPoint p = control.convertPointToView(control.centerPoint(), nullptr);
    double t = host.now() + 0.01;
    host.inject({t, UITouchPhaseBegan, finger, p.x, p.y});
    t += VMXValueControl::kDeadTime + 0.05;
    host.inject({t, UITouchPhaseMoved, finger, p.x, p.y});  // sets the origin
    const double sens = control.calcLinearSens();
    for (int guard = 0; guard < 64; ++guard) {
        const double missing = target - double(control.fractionalValue());
        if (std::fabs(missing) < 0.25) break;
        const double step = missing > 0 ? 1.0 : -1.0;
        t += sens / (divisor * std::sqrt(std::fabs(missing)));
        if (axis == DragAxis::Up)
            p.y -= step;
        else
            p.x += step;
        host.inject({t, UITouchPhaseMoved, finger, p.x, p.y});
    }
    host.inject({t + 0.05, UITouchPhaseEnded, finger, p.x, p.y});
}

}  // namespace vx
