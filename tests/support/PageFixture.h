// PageFixture: the base of a page test's fixture — the page under test on the real engine (EnginePage)
// and, by the fixture's own name, the page tests' one tap and one wait, the wait as long as the fixture's
// pages need unless a test says otherwise.
//
//   struct MixPage : vx::test::PageFixture {
//       MixPage() : PageFixture(DeviceProfile::tablet(), 0.5) { page.show(stage); settle(); }
//   };
//   MixPage f;
//   f.tap(f.mix()->tabButton(1));   // laid out, tapped at its centre, the main queue run
//   f.settle(0.1);                  // a tenth of a second of frames
#pragma once

#include "tests/support/EnginePage.h"

namespace vx::test {

class PageFixture {
  public:
    explicit PageFixture(const DeviceProfile& profile = DeviceProfile::tablet(), double settleSeconds = 0.5)
        : page(profile), settleSeconds_(settleSeconds) {}

    EnginePage page;  // first: it outlives everything the fixture builds on it

    void tap(UIView* view) { page.tap(view); }
    void settle() { page.settle(settleSeconds_); }
    void settle(double seconds) { page.settle(seconds); }

  private:
    double settleSeconds_;
};

}  // namespace vx::test
