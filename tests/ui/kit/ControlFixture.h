// A headless host with one control at a known place and counters of the events it sends.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIControl.h"

namespace vx {

class EventCounter {
  public:
    void watch(UIControl* control) {
        for (unsigned e : {UIControlEventTouchDown, UIControlEventValueChanged, UIControlEventTouchUpInside,
                           UIControlEventTouchUpOutside, UIControlEventTouchCancel})
            control->addTarget(
                this, [this, e](UIControl*) { ++counts_[e]; }, e);
    }
    int operator[](unsigned e) const {
        auto it = counts_.find(e);
        return it == counts_.end() ? 0 : it->second;
    }

  private:
    std::map<unsigned, int> counts_;
};

// Places the control with its top-left at (origin, origin) of the window.
template <class Control>
struct ControlFixture {
    static constexpr double origin = 100;
    HeadlessHost host;
    std::shared_ptr<Control> control;
    EventCounter events;

    template <class... Args>
    explicit ControlFixture(Args&&... args)
        : control(std::make_shared<Control>(std::forward<Args>(args)...)) {
        control->setFrame(
            CGRectMake(origin, origin, control->frame().size.width, control->frame().size.height));
        host.window()->addSubview(control);
        events.watch(control.get());
    }
    // Touch phases at a time, in the control's own coordinates.
    void down(double t, double x, double y) {
        host.inject({t, UITouchPhaseBegan, 1, origin + x, origin + y});
    }
    void move(double t, double x, double y) {
        host.inject({t, UITouchPhaseMoved, 1, origin + x, origin + y});
    }
    void up(double t, double x, double y) { host.inject({t, UITouchPhaseEnded, 1, origin + x, origin + y}); }
    void cancel(double t, double x, double y) {
        host.inject({t, UITouchPhaseCancelled, 1, origin + x, origin + y});
    }
};

}  // namespace vx
