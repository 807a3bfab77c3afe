// OscPageObservers: the notifications that refresh a page editing one oscillator while it is on screen,
// and its delayed first refresh. The page's base OscEditingPage drives it through the page's life cycle
// once the page follows the engine:
//
//   VMXPitchFilterViewController::VMXPitchFilterViewController() {
//       followEngine([this](bool animated) { updateUIAnimated(animated); });   // start, refreshSoon, stop
//   }
//
// While started it calls the refresh with:
//   VMXPartOscParameterDidChange   not animated, when "VMXModifiedOsc" is the page's oscillator (any part);
//   VMXHostCurrentPartDidChanged, VMXHostEventPerformanceDidChange, VMXHostEventPatchDidChange   animated;
//   VMXHostCurrentOscDidChanged    setOscIndex(the engine's current oscillator), then animated; ignored
//                                  (no call) while the page keeps its oscillator (setKeepsOsc(true)).
// Two pages differ (FILTER, AMP): setRefreshesForAnyOsc(true) refreshes on a parameter change of any
// oscillator, and setPartChangeAnimated(false) refreshes without animation on a change of the current part.
// refreshSoon() calls the refresh, animated, 0.1 s later on the main queue; stop() and the destruction of
// the observers (a member of the page) cancel it, so a page released before then gets no call. start()
// again after stop() observes each name once. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

namespace vx {

class OscEditingPage;

class OscPageObservers {
  public:
    using Refresh = std::function<void(bool animated)>;
    static constexpr double kFirstRefreshDelay = 0.1;

    OscPageObservers(OscEditingPage& page, Refresh refresh) : page_(page), refresh_(std::move(refresh)) {}
    ~OscPageObservers();
    OscPageObservers(const OscPageObservers&) = delete;
    OscPageObservers& operator=(const OscPageObservers&) = delete;

    void setRefreshesForAnyOsc(bool any) { anyOsc_ = any; }
    void setPartChangeAnimated(bool animated) { partChangeAnimated_ = animated; }

    void start();        // viewWillAppear: observe the five notifications (again from scratch)
    void refreshSoon();  // viewDidAppear: the animated refresh 0.1 s later
    void refreshNow() { refresh_(true); }  // viewDidAppear of a page without the delay: at once
    void stop();                           // viewDidDisappear: observe nothing, cancel a pending refresh
    bool isStarted() const { return !tokens_.empty(); }

    // The handlers, one per notification (see above).
    void oscParameterDidChange(const Notification& notification);
    void currentPartDidChange(const Notification& notification);
    void currentOscDidChange(const Notification& notification);
    void performanceDidChange(const Notification& notification);
    void patchDidChange(const Notification& notification);

  private:
    OscEditingPage& page_;
    Refresh refresh_;
    std::vector<ObserverToken> tokens_;
    TimerRef firstRefresh_;
    bool anyOsc_ = false;
    bool partChangeAnimated_ = true;
};

}  // namespace vx
