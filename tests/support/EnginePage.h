// A page under test on the real engine: a headless host of a device profile (fake clock, scripted
// touches) and a fresh engine environment of its own, answered by AppEnvironment::sharedInstance() while
// the fixture lives, whose notifications arrive on the host's main queue. Audio is rendered on demand,
// as the audio thread would, so MIDI sent by pages or tests sounds and the engine's notifications come.
//
//   vx::test::EnginePage page(DeviceProfile::phone());
//   auto controller = std::make_shared<VMXPartListViewController>();
//   page.show(controller);                          // root of the window, appears
//   page.send({0x90, 60, 100});                     // into the time-stamped queue, now
//   page.render(4);                                 // four 512-frame slices, then the main queue runs
//   EXPECT_GT(page.peak(), 0.01f);
//   page.tap(controller->muteButton());             // laid out, tapped at its centre, the queue run
//   page.settle(0.5);                               // half a second of frames: animations, delayed work
//   page.host.inject({0.1, UITouchPhaseBegan, 1, 100, 200});
//   EXPECT_TRUE(vx::test::writeScreen(page.host, "part-list-page"));
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/host/AppEnvironment.h"
#include "platform/uikit/HeadlessHost.h"

class CVXCore;
class CVxHost;
class UIView;
class UIViewController;

namespace vx::test {

// The centre of a view's bounds in window coordinates (as laid out now).
CGPoint centreInWindow(UIView* view);

class EnginePage {
  public:
    explicit EnginePage(const DeviceProfile& profile = DeviceProfile::tablet());
    ~EnginePage();
    EnginePage(const EnginePage&) = delete;
    EnginePage& operator=(const EnginePage&) = delete;

    HeadlessHost host;  // first: its main queue must outlive the environment's mailbox

    AppEnvironment& environment() { return *environment_; }
    CVXCore* core() const { return environment_->core(); }
    CVxHost* engine() const { return environment_->host(); }

    // Makes the controller the window's root (it appears) and runs the main queue.
    void show(const std::shared_ptr<UIViewController>& controller);

    // The page tests' one tap: the window laid out, a finger down and up 0.05 s later on the view's
    // centre, then what the tap queued on the main queue.
    void tap(UIView* view);
    // The page tests' one wait: `seconds` on the fake clock frame by frame (60 a second), the window laid
    // out before and after each frame as a screen would, then what is queued on the main queue. With 0
    // only the layout and the queue.
    void settle(double seconds);

    // A MIDI message stamped now into the time-stamped queue (as the pages send).
    void send(const std::vector<uint8_t>& message);
    // Renders `slices` slices of `frames` frames (due MIDI is delivered first), then runs the main queue
    // so the engine's notifications reach the pages. Keeps the last slice's two channels.
    void render(int slices = 1, uint32_t frames = 512);
    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }
    float peak() const;  // of the two channels of everything rendered since the last resetPeak()
    void resetPeak() { peak_ = 0.0f; }

  private:
    std::unique_ptr<AppEnvironment> environment_;
    std::unique_ptr<AppEnvironment::SharedInstanceOverride> installed_;
    std::vector<float> left_, right_;
    uint64_t sliceTime_ = 0;
    float peak_ = 0.0f;
};

}  // namespace vx::test
