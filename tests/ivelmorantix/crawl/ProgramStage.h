// The program as `ivelmorantix` builds it (HeadlessApp: the real engine and factory banks, the headless
// host, the fake clock), launched in a device profile in folders of the test's own, with an audio output
// rendered on demand and links recorded instead of opened. Touches go in at window points; time passes
// only when the stage lets it, and audio is rendered as it passes.
//
//   ProgramStage stage(DeviceProfile::phone(), "crawl");
//   stage.tap({300, 20});
//   stage.settle();                                  // animations over, MIDI played, notifications in
//   std::vector<uint8_t> now = stage.editState();    // the engine's edit state (settings, performance)
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ivelmorantix/HeadlessApp.h"
#include "platform/uikit/UIApplication.h"
#include "tests/ivelmorantix/AppHome.h"
#include "tests/ivelmorantix/crawl/OnDemandOutput.h"
#include "tests/support/RecordingOpener.h"

namespace vx {
class VMXMainViewController;
}

namespace vx::test {

class ProgramStage {
  public:
    // Launched in folders under <test out>/<name>-<profile>, emptied first unless `keepFolders`.
    ProgramStage(const DeviceProfile& profile, const std::string& name, bool keepFolders = false);
    ~ProgramStage();
    ProgramStage(const ProgramStage&) = delete;
    ProgramStage& operator=(const ProgramStage&) = delete;

    HeadlessApp& app() { return *app_; }
    HeadlessHost& host() { return app_->host(); }
    UIWindow* window() { return app_->host().window(); }
    VMXMainViewController* main();
    const std::filesystem::path& folder() const { return home_.dir(); }
    const DeviceProfile& profile() const { return profile_; }
    double now() { return host().now(); }

    // Lets `seconds` pass on the fake clock in short steps, rendering a little audio at each, so that
    // MIDI sent by the pages is played, the engine's notifications arrive and animations end; then lays
    // the window out.
    void settle(double seconds = 0.5);
    // Renders audio now (the output must be open and started; nothing otherwise).
    void renderAudio(double seconds);
    OnDemandOutput* output();
    uint64_t nonFiniteSamples() const { return nonFinite_; }

    // A touch at a window point: a tap, a press held for `seconds`, a drag over 0.2 s in 6 moves.
    void tap(CGPoint at);
    void press(CGPoint at, double seconds);
    void drag(CGPoint from, CGPoint to);

    // The engine's edit state: settings and the edit performance, as a state chunk; or a hash of it.
    std::vector<uint8_t> editState();
    uint64_t editStateHash();
    // Puts an edit state back (the engine's notifications follow).
    void restoreEditState(const std::vector<uint8_t>& state);
    // The addresses the program asked the desktop to open.
    const std::vector<std::string>& openedLinks() const;

  private:
    DeviceProfile profile_;
    AppHome home_;
    std::shared_ptr<RecordingOpener> opener_;
    std::unique_ptr<UIApplication::Override> openerOverride_;
    std::unique_ptr<IPhoneAudioIO> io_;
    std::unique_ptr<HeadlessApp> app_;
    OnDemandOutput* lastOutput_ = nullptr;
    uint64_t nonFinite_ = 0;
};

}  // namespace vx::test
