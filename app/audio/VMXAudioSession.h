// The audio output's session companion. On this platform there is no system audio session: its
// category and activation are no-ops and nothing interrupts audio, but the output's reactions to an
// interruption, a route change and an inter-app host (JACK) connecting or going away are kept here.
// Audiobus, an inter-app audio router, has no Linux counterpart: its part of the session is the "not
// available" form (never running, no controller, no sender port). The session itself is the real one the
// program's audio output owns; only tests move its Audiobus connection flag.
//
// It observes, for as long as it lives, the application's did-enter-background and
// will-enter-foreground notifications (inForeground follows them) and the audio session's interruption
// and route-change notifications whose object is this session (AudioSessionNotifications.h; its output
// posts a route change when the device's period changes). Main thread only: the output hands the
// device's events to the main queue before they reach the session.
#pragma once
#include <string>

#include "platform/foundation/NotificationCenter.h"

class IPhoneAudioIO;
// The inter-app routing client's controller and sender port: no such client exists here.
class AudiobusController;
class AudiobusSenderPort;
namespace vx {
class AudioOutput;
}

// Posted (no object, no user info) on the main queue after an inter-app host connects or disconnects.
inline constexpr const char* kInterAppAudioChangedNotification = "hoge";
// Interruption types.
inline constexpr int kAudioSessionInterruptionEnded = 0;
inline constexpr int kAudioSessionInterruptionBegan = 1;
// The inter-app connection property identifier.
inline constexpr int kAudioUnitPropertyInterAppConnected = 101;

class VMXAudioSession {
  public:
    VMXAudioSession();
    // Never copied: its observers call back into it.
    VMXAudioSession(const VMXAudioSession&) = delete;
    VMXAudioSession& operator=(const VMXAudioSession&) = delete;

    bool audioInEnabled() const { return audioInEnabled_; }
    void setAudioInEnabled(bool enabled) { audioInEnabled_ = enabled; }
    bool inForeground() const { return inForeground_; }
    bool abConnected() const { return abConnected_; }
    IPhoneAudioIO* io() const { return io_; }
    void setIo(IPhoneAudioIO* io) { io_ = io; }

    // The desktop program starts in front; its delegate says so when it launches in the background.
    void appHasGoneInBackground() { inForeground_ = false; }
    void appHasGoneForeground() { inForeground_ = true; }
    void setCategory() {}
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }
    int retrieveInputBusNumber() const { return 0; }  // audio input is never enabled here
    bool interAppAudioAvailable() const { return retrieveIAAConnection(); }
    // The output runs on an inter-app host: a JACK client with a live server.
    bool retrieveIAAConnection() const;
    // Audiobus is not available: never running.
    bool audiobusRunning() const { return false; }

    void sessionDidInterrupt(int interruptionType);
    void sessionRouteDidChange();
    // The inter-app host connected or went away (property 101; others are ignored). Connected: the
    // output is restarted. Gone while in the background: stopped and deactivated, then started again
    // when background audio is still allowed. Gone while in front: the output keeps running (silent
    // until a server is back), so that a host going away never stops the app the user is playing.
    void audioUnitPropertyChanged(int propertyId);
    void audiobusConnectionChanged(bool connected);
    // Called once the output opened: remembers the output. Audiobus is not available: with no controller
    // and no sender port, its MIDI-input and transport-panel switches never fire.
    void setupAudiobus(vx::AudioOutput* unit) { au_ = unit; }
    vx::AudioOutput* au() const { return au_; }
    // The routing client's objects: always none here.
    AudiobusController* audiobusController() const { return nullptr; }
    AudiobusSenderPort* auWrapper() const { return nullptr; }

    // The name of a route-change reason 0..8; "unknown" for 5 (no such reason) and out of range.
    // Nothing calls it.
    static std::string rerieveRouteChangeReason(int reason);

  private:
    bool audioInEnabled_ = false;
    bool inForeground_ = true;
    bool abConnected_ = false;
    bool active_ = false;
    IPhoneAudioIO* io_ = nullptr;
    vx::AudioOutput* au_ = nullptr;
    vx::ObserverToken interruptionObserver_;
    vx::ObserverToken routeChangeObserver_;
    vx::ObserverToken backgroundObserver_;
    vx::ObserverToken foregroundObserver_;
};

// Whether the audio keeps running when the app goes to the background.
bool isBackgroundAudioAllowed(IPhoneAudioIO* io);
// The same with the "background_audio" setting given (for tests and callers that already read it).
bool isBackgroundAudioAllowed(IPhoneAudioIO* io, bool backgroundAudioSetting);
