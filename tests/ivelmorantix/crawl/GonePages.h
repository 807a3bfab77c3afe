// Pages that are gone but still alive: a controller that neither the window shows (its root and the
// children under it) nor a presentation holds, found among the controllers made while LiveControllers
// tracks them. Such a page is kept by a timer, an observer or an animation that may still call into it;
// calls into one that has died are the sanitizers' to report.
//
//   LiveControllers::Tracking tracking;
//   ... close a page, let the clock run ...
//   EXPECT_EQ(gonePagesStillAlive(window), std::vector<std::string>{});   // {"VMXTempoViewController"}
#pragma once

#include <string>
#include <vector>

class UIWindow;

namespace vx::test {

std::vector<std::string> gonePagesStillAlive(UIWindow* window);

}  // namespace vx::test
