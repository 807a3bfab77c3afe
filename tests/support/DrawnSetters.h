// Setters against the kept drawing: a setter that changes what a view shows must ask for it to be drawn
// again (the kept frame then equals a fresh drawing of the window), and the same setter given the value it
// has asks for nothing (no frame is drawn). Each case must change the window's picture, so that a setter
// that forgets to ask shows as old pixels.
//
//   HeadlessHost host;
//   host.window()->addSubview(knob);
//   expectSettersAskToBeDrawn(host, {
//       {"the minimum", [&] { knob->setMinValue(-64); }},
//       {"the hint", [&] { knob->setHintValue(40); }},
//   });
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/ImageDifference.h"

namespace vx::test {

struct DrawnSetter {
    const char* what;
    std::function<void()> set;  // called twice: a new value, then the same one again
};

inline void expectSettersAskToBeDrawn(HeadlessHost& host, const std::vector<DrawnSetter>& setters) {
    host.drawFrame();
    for (const DrawnSetter& setter : setters) {
        SCOPED_TRACE(setter.what);
        const UIImageRef before = host.render();
        setter.set();
        const RetainedFrameCheck check = host.checkRetainedFrame();
        EXPECT_TRUE(check.same()) << "the setter did not ask to be drawn: " << check.describe();
        EXPECT_FALSE(compareImages(*before, *host.render(), 0).same()) << "the case changes nothing shown";
        setter.set();
        EXPECT_FALSE(host.drawFrame()) << "the value it had asked for a frame";
    }
}

}  // namespace vx::test
