/*
 * Ties the engine-backed page fixture together: the constructor installs the fixture's own
 * environment as the shared instance and starts audio, and pages, taps and waits are driven
 * through the headless host. Rendering advances its own slice clock, so time-stamped MIDI sent
 * with send() becomes due in a later render(). The destructor undoes the setup in reverse order.
 */
#include "tests/support/EnginePage.h"

#include <algorithm>
#include <cmath>

#include "app/host/VstiWrapper.h"
#include "platform/foundation/HostTime.h"
#include "platform/uikit/UIViewController.h"
#include "tests/support/engine/WaveMemoryKeeper.h"

namespace vx::test {

EnginePage::EnginePage(const DeviceProfile& profile)
    : host(profile),
      environment_(std::make_unique<AppEnvironment>(44100.0f)),
      installed_(std::make_unique<AppEnvironment::SharedInstanceOverride>(environment_.get())) {
    keepWaveMemoryLoaded();
    environment_->wrapper()->setAudioRunning(true);
    host.runPending();
}

EnginePage::~EnginePage() {
    // Pages go first (they may still reach the engine as they disappear), then the engine.
    host.window()->setRootViewController(nullptr);
    host.runPending();
    // The override refers to environment_, so it is removed before the environment it points at is
    // destroyed.
    installed_.reset();
    environment_.reset();
}

void EnginePage::show(const std::shared_ptr<UIViewController>& controller) {
    host.window()->setRootViewController(controller);
    host.runPending();
}

CGPoint centreInWindow(UIView* view) {
    const CGRect b = view->bounds();
    return view->convertPointToView(CGPointMake(CGRectGetMidX(b), CGRectGetMidY(b)), nullptr);
}

void EnginePage::tap(UIView* view) {
    host.window()->layoutIfNeeded();
    host.tap(centreInWindow(view));
    host.runPending();
}

void EnginePage::settle(double seconds) {
    constexpr double kFrame = 1.0 / 60;
    host.window()->layoutIfNeeded();
    const double end = host.now() + seconds;
    // The 1e-9 slack stops rounding from leaving a near-zero extra frame; for example 0.05 s is
    // three 1/60 s frames, not four. With 0 seconds the loop never runs.
    while (host.now() < end - 1e-9) {
        host.advance(std::min(kFrame, end - host.now()));
        host.window()->layoutIfNeeded();
    }
    host.runPending();
    host.window()->layoutIfNeeded();
}

void EnginePage::send(const std::vector<uint8_t>& message) {
    environment_->sendMidi(vx::hostTimeNow(), message);
}

void EnginePage::render(int slices, uint32_t frames) {
    // Zeroed once per call and overwritten by each slice, so only the last slice stays in left_
    // and right_.
    left_.assign(frames, 0.0f);
    right_.assign(frames, 0.0f);
    float* outs[2] = {left_.data(), right_.data()};
    for (int i = 0; i < slices; ++i) {
        // Slices follow each other, and never start before now, so messages stamped now are due.
        sliceTime_ = std::max(sliceTime_, vx::hostTimeNow());
        environment_->process(nullptr, sliceTime_, nullptr, outs, frames);
        // 512 frames at 44100 Hz move the slice clock about 11.6 ms. peak_ keeps growing across
        // calls until resetPeak().
        sliceTime_ += vx::secondsToHostTime(double(frames) / double(environment_->sampleRate()));
        for (uint32_t k = 0; k < frames; ++k)
            peak_ = std::max({peak_, std::fabs(left_[k]), std::fabs(right_[k])});
    }
    host.runPending();
}

float EnginePage::peak() const { return peak_; }

}  // namespace vx::test
