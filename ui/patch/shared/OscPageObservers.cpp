/*
 * Subscribes a page to five engine notifications while it is on screen. Each notification becomes
 * a call to the page's refresh callback, with the animation flag chosen per notification. start
 * keeps the registration tokens in tokens_. stop clears them and cancels the pending delayed first
 * refresh, and the destructor calls stop, so no timer callback fires after the observers are
 * destroyed.
 */
#include "ui/patch/shared/OscPageObservers.h"

#include "app/host/HostNotifications.h"
#include "ui/patch/shared/OscEditingPage.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

OscPageObservers::~OscPageObservers() { stop(); }

void OscPageObservers::start() {
    // Clearing first means a repeated start registers each name only once.
    tokens_.clear();
    auto& center = NotificationCenter::defaultCenter();
    auto observe = [&](const char* name, void (OscPageObservers::*handler)(const Notification&)) {
        tokens_.push_back(center.addObserver(
            name, nullptr, [this, handler](const Notification& n) { (this->*handler)(n); }));
    };
    observe(VMXPartOscParameterDidChange, &OscPageObservers::oscParameterDidChange);
    observe(VMXHostCurrentPartDidChanged, &OscPageObservers::currentPartDidChange);
    observe(VMXHostCurrentOscDidChanged, &OscPageObservers::currentOscDidChange);
    observe(VMXHostEventPerformanceDidChange, &OscPageObservers::performanceDidChange);
    observe(VMXHostEventPatchDidChange, &OscPageObservers::patchDidChange);
}

void OscPageObservers::refreshSoon() {
    // Invalidating the earlier timer keeps a repeated refreshSoon from refreshing twice.
    if (firstRefresh_) firstRefresh_->invalidate();
    firstRefresh_ = MainQueue::main().afterCancellable(kFirstRefreshDelay, [this] { refresh_(true); });
}

void OscPageObservers::stop() {
    tokens_.clear();
    if (firstRefresh_) firstRefresh_->invalidate();
    firstRefresh_.reset();
}

// The part in the notice is not compared: a change to the same oscillator elsewhere redraws too.
void OscPageObservers::oscParameterDidChange(const Notification& notification) {
    // The -1 default means a notice without VMXModifiedOsc never matches an oscillator index, so
    // only anyOsc_ observers redraw for it.
    if (anyOsc_ || notification.userInfo.getInt(VMXModifiedOsc, -1) == page_.oscIndex()) refresh_(false);
}

void OscPageObservers::currentPartDidChange(const Notification&) { refresh_(partChangeAnimated_); }

void OscPageObservers::currentOscDidChange(const Notification&) {
    PageEngine* host = engineHost();
    // A page pinned to one column, or an app with no engine host, leaves both the index and the
    // view untouched.
    if (page_.keepsOsc() || host == nullptr) return;
    page_.setOscIndex(host->GetCurrentOsc());
    refresh_(true);
}

void OscPageObservers::performanceDidChange(const Notification&) { refresh_(true); }

void OscPageObservers::patchDidChange(const Notification&) { refresh_(true); }

}  // namespace vx
