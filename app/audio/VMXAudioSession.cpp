/*
 * Keeps the output's reactions to session events, reaching the output through the raw io_ pointer
 * it was given. The constructor subscribes to interruption and route-change notifications sent by
 * this session, and to the app's background and foreground notifications from any sender. An
 * interruption stops a running output and marks it; the end of one restarts only a marked output.
 * Route changes reapply the buffer size. Inter-app host changes restart the output, or stop it in
 * the background.
 */
#include "app/audio/VMXAudioSession.h"

#include "app/R5AppGlobal.h"
#include "app/audio/IPhoneAudioIO.h"
#include "platform/audio/AudioSessionNotifications.h"
#include "platform/foundation/LifeCycleNotifications.h"
#include "platform/foundation/MainQueue.h"

VMXAudioSession::VMXAudioSession() {
    vx::NotificationCenter& center = vx::NotificationCenter::defaultCenter();
    interruptionObserver_ =
        center.addObserver(AVAudioSessionInterruptionNotification, this, [this](const vx::Notification& n) {
            // A notification without a type key gives -1, which matches neither branch and does
            // nothing.
            sessionDidInterrupt(n.userInfo.getInt(AVAudioSessionInterruptionTypeKey, -1));
        });
    routeChangeObserver_ = center.addObserver(AVAudioSessionRouteChangeNotification, this,
                                              [this](const vx::Notification&) { sessionRouteDidChange(); });
    backgroundObserver_ = center.addObserver(UIApplicationDidEnterBackgroundNotification, nullptr,
                                             [this](const vx::Notification&) { appHasGoneInBackground(); });
    foregroundObserver_ = center.addObserver(UIApplicationWillEnterForegroundNotification, nullptr,
                                             [this](const vx::Notification&) { appHasGoneForeground(); });
}

bool VMXAudioSession::retrieveIAAConnection() const {
    return io_ != nullptr && io_->interAppAudioAvailable();
}

void VMXAudioSession::sessionDidInterrupt(int interruptionType) {
    if (io_ == nullptr) return;
    if (interruptionType == kAudioSessionInterruptionBegan) {
        // Only an output that was actually running is marked, so the end of an interruption never
        // starts one that was already stopped.
        if (io_->isRunning()) {
            io_->stop();
            io_->setInterrupted(true);
        }
    } else if (interruptionType == kAudioSessionInterruptionEnded) {
        if (io_->interrupted()) {
            io_->setInterrupted(false);
            setCategory();
            io_->activate();
            io_->start();
        }
    }
}

void VMXAudioSession::sessionRouteDidChange() {
    if (io_ == nullptr) return;
    io_->applyBufferSize();
}

void VMXAudioSession::audioUnitPropertyChanged(int propertyId) {
    if (propertyId != kAudioUnitPropertyInterAppConnected || io_ == nullptr) return;
    if (retrieveIAAConnection()) {
        io_->activate();
        // Stopping first and then starting sends the listener a fresh ConfigurationChanged and
        // AboutToStart for the new host.
        if (io_->isRunning()) io_->stop();
        if (!io_->isRunning()) io_->start();
    } else if (io_->isRunning() && !inForeground_) {
        // A host going away never silences the app while it is in front.
        io_->deactivate();
        io_->stop();
        // The host has just gone, so here only the background-audio setting can allow a restart;
        // Audiobus is never running.
        if (isBackgroundAudioAllowed(io_)) {
            io_->activate();
            io_->start();
        }
    }
    // Posted from either branch, or neither, as long as the property was the inter-app one and io_
    // was set.
    vx::MainQueue::main().async([] {
        vx::NotificationCenter::defaultCenter().post({kInterAppAudioChangedNotification, nullptr, {}});
    });
}

void VMXAudioSession::audiobusConnectionChanged(bool connected) {
    // A repeated flag value changes nothing.
    if (connected == abConnected_) return;
    abConnected_ = connected;
    if (!connected && !inForeground_ && io_ != nullptr && io_->isRunning()) {
        io_->stop();
        io_->deactivate();
    }
}

// Any one of three conditions allows background audio: the setting is on, an inter-app host is
// present, or Audiobus is both connected and running.
bool isBackgroundAudioAllowed(IPhoneAudioIO* io, bool backgroundAudioSetting) {
    if (backgroundAudioSetting) return true;
    if (io != nullptr && io->session().interAppAudioAvailable()) return true;
    return io != nullptr && io->session().abConnected() && io->session().audiobusRunning();
}

bool isBackgroundAudioAllowed(IPhoneAudioIO* io) {
    return isBackgroundAudioAllowed(io, R5AppGlobal::sharedInstance().backgroundAudioEnabled());
}

std::string VMXAudioSession::rerieveRouteChangeReason(int reason) {
    static constexpr const char* kNames[9] = {
        "AVAudioSessionRouteChangeReasonUnknown",
        "AVAudioSessionRouteChangeReasonNewDeviceAvailable",
        "AVAudioSessionRouteChangeReasonOldDeviceUnavailable",
        "AVAudioSessionRouteChangeReasonCategoryChange",
        "AVAudioSessionRouteChangeReasonOverride",
        nullptr,
        "AVAudioSessionRouteChangeReasonWakeFromSleep",
        "AVAudioSessionRouteChangeReasonNoSuitableRouteForCategory",
        "AVAudioSessionRouteChangeReasonRouteConfigurationChange",
    };
    // Index 5 has no name, so it maps to "unknown", as do negative values and values above 8.
    if (reason < 0 || reason > 8 || kNames[reason] == nullptr) return "unknown";
    return kNames[reason];
}
