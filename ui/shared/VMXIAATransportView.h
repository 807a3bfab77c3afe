// VMXIAATransportView: the header bar's transport bar while the app follows an inter-app host (the JACK
// transport): rewind, play/pause, record and the host's button, centred in four equal columns.
//
//   auto bar = std::make_shared<VMXIAATransportView>(CGRectMake(x, 0, 220, 50));   // the shared output
//   auto bar = std::make_shared<VMXIAATransportView>(frame, &io);                  // tests: an output
//   header->addSubview(bar);
//
// The buttons act on touch down and only while a host is connected: rewind moves the transport to its
// start, play/pause starts or stops it, record toggles the record mode. They never change their own look:
// the play button shows pause only once the host reports its transport rolling, which the bar learns by
// asking every 0.1 s while it exists (the timer dies with the bar), and reads it through the host's
// callback record, fetched once.
// A button shows only where it can act: record on a transport with a record mode, the host button when the
// host gives an icon to show. The JACK transport has neither, so its bar holds rewind and play. The shown
// buttons are centred in equal columns; sizeThatFits() gives a bar of the same column width.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIView.h"

class IPhoneAudioIO;

// The host's transport procedures as the bar keeps them: on JACK, a read of the server's transport.
struct HostCallbackInfo {
    // The host's playing and recording state (and the sample time, where asked); false when it cannot tell.
    std::function<bool(bool* isPlaying, bool* isRecording, double* outCurrentSampleInTimeLine)>
        transportStateProc2;
};

class VMXIAATransportView : public UIView {
  public:
    static constexpr double kStatePollSeconds = 0.1;
    // The property told to the listener when the host's transport state changed.
    static constexpr uint32_t kHostTransportStateProperty = 2013;

    // The app's audio output (none when it was never made).
    explicit VMXIAATransportView(const CGRect& frame);
    VMXIAATransportView(const CGRect& frame, IPhoneAudioIO* outputUnit);
    ~VMXIAATransportView() override;

    void layoutSubviews() override;
    // The width that gives each shown button the column it would have in a bar of `size` holding all four.
    CGSize sizeThatFits(CGSize size) const override;
    // The buttons that can act now, left to right.
    std::vector<std::shared_ptr<UIButton>> shownButtons() const;

    void rewindAction(UIControl* sender);
    void togglePlayback(UIControl* sender);
    void toggleRecording(UIControl* sender);
    void launchRemoteApp(UIControl* sender);

    bool iaaStateConnected() const;
    void sendStateToRemoteHost(uint32_t event);
    void goToHost();
    void getHostCallBackInfo();
    void updateStatefromTransportCallBack();
    // A property of the output changed (the poll's report): for the transport state, the update is
    // scheduled on the main queue; other properties are ignored.
    void audioUnitPropertyChangedListener(uint32_t propID);
    void updateTransportControls();
    void updateAppIcon();
    void iaaStateChanged(const vx::Notification& notification);

    IPhoneAudioIO* outputUnit() const { return outputUnit_; }
    void setOutputUnit(IPhoneAudioIO* unit) { outputUnit_ = unit; }
    bool recording() const { return recording_; }
    void setRecording(bool recording) { recording_ = recording; }
    bool playing() const { return playing_; }
    void setPlaying(bool playing) { playing_ = playing; }
    const std::shared_ptr<UIButton>& rewindButton() const { return rewindButton_; }
    const std::shared_ptr<UIButton>& playButton() const { return playButton_; }
    const std::shared_ptr<UIButton>& recordButton() const { return recordButton_; }
    const std::shared_ptr<UIButton>& appButton() const { return appButton_; }
    const std::optional<HostCallbackInfo>& callBackInfo() const { return callBackInfo_; }

  private:
    void setupNotifications();
    void teardownNotifications();
    void setupOutlets();
    // The poll: tells the listener when the host's reported transport differs from the last report.
    void pollHostState();
    // Whether the host's transport has a record mode.
    bool hostRecords() const;
    // Shows the buttons that can act and hides the others; a change asks the bar and its holder to lay out.
    void updateShownButtons();

    bool recording_ = false;
    bool playing_ = false;
    IPhoneAudioIO* outputUnit_ = nullptr;
    std::optional<HostCallbackInfo> callBackInfo_;
    std::optional<std::array<bool, 4>> lastReported_;  // available, playing, records, recording
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<UIButton> rewindButton_, playButton_, recordButton_, appButton_;
    vx::ObserverToken connectionObserver_;
    vx::TimerRef statePoll_;
};
