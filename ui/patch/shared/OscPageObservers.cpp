#include "ui/patch/shared/OscPageObservers.h"

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {

void OscPageObservers::start() {
    tokens_.clear();
    auto& center = NotificationCenter::defaultCenter();
    tokens_.push_back(
        center.addObserver(VMXPartOscParameterDidChange, nullptr, [this](const Notification& n) {
            if (n.userInfo.getInt(VMXModifiedOsc, -1) == oscIndex_) refresh_(false);
        }));
    for (const char* name :
         {VMXHostCurrentPartDidChanged, VMXHostEventPerformanceDidChange, VMXHostEventPatchDidChange})
        tokens_.push_back(center.addObserver(name, nullptr, [this](const Notification&) { refresh_(true); }));
    tokens_.push_back(center.addObserver(VMXHostCurrentOscDidChanged, nullptr, [this](const Notification&) {
        CVxHost* host = VMXWaveViewController::getHost();
        if (keepsOsc_ || host == nullptr) return;
        oscIndex_ = host->settings().currentOsc;
        refresh_(true);
    }));
}

void OscPageObservers::refreshSoon() {
    if (firstRefresh_) firstRefresh_->invalidate();
    firstRefresh_ = MainQueue::main().afterCancellable(kFirstRefreshDelay, [this] { refresh_(true); });
}

void OscPageObservers::stop() {
    tokens_.clear();
    if (firstRefresh_) firstRefresh_->invalidate();
    firstRefresh_.reset();
}

OscPageObservers::~OscPageObservers() { stop(); }

}  // namespace vx
