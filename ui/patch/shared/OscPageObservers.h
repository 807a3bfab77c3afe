// OscPageObservers: the oscillator a patch page edits, the notifications that refresh the page while it
// is on screen and its delayed first refresh. A page owns one and forwards its life cycle to it:
//
//   class VMXPitchFilterViewController : public UIViewController, public OscEditingPage {
//       OscPageObservers observers_{[this](bool animated) { updateUIAnimated(animated); }};
//       void viewWillAppear(bool a) override { UIViewController::viewWillAppear(a); observers_.start(); }
//       void viewDidAppear(bool a) override { UIViewController::viewDidAppear(a); observers_.refreshSoon(); }
//       void viewDidDisappear(bool a) override { UIViewController::viewDidDisappear(a); observers_.stop(); }
//       int oscIndex() const override { return observers_.oscIndex(); }   // and the other three
//   };
//
// While started it calls the refresh with:
//   VMXPartOscParameterDidChange   not animated, when "VMXModifiedOsc" is the page's oscillator (any part);
//   VMXHostCurrentPartDidChanged, VMXHostEventPerformanceDidChange, VMXHostEventPatchDidChange   animated;
//   VMXHostCurrentOscDidChanged    takes the engine's current oscillator, then animated — ignored (no call)
//                                  while the page keeps its oscillator (setKeepsOsc(true)).
// refreshSoon() calls the refresh, animated, 0.1 s later on the main queue; stop() and the destruction of
// the owner cancel it, so a page released before then gets no call. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

namespace vx {

class OscPageObservers {
  public:
    using Refresh = std::function<void(bool animated)>;
    static constexpr double kFirstRefreshDelay = 0.1;

    explicit OscPageObservers(Refresh refresh) : refresh_(std::move(refresh)) {}
    ~OscPageObservers();
    OscPageObservers(const OscPageObservers&) = delete;
    OscPageObservers& operator=(const OscPageObservers&) = delete;

    int oscIndex() const { return oscIndex_; }
    void setOscIndex(int index) { oscIndex_ = index; }
    bool keepsOsc() const { return keepsOsc_; }
    void setKeepsOsc(bool keeps) { keepsOsc_ = keeps; }

    void start();        // viewWillAppear: observe the five notifications (again from scratch)
    void refreshSoon();  // viewDidAppear: the animated refresh 0.1 s later
    void stop();         // viewDidDisappear: observe nothing, cancel a pending refresh
    bool isStarted() const { return !tokens_.empty(); }

  private:
    Refresh refresh_;
    int oscIndex_ = 0;
    bool keepsOsc_ = false;
    std::vector<ObserverToken> tokens_;
    TimerRef firstRefresh_;
};

}  // namespace vx
