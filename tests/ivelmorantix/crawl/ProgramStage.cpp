/*
 * Builds and launches the headless program in its own folders. Links are recorded by a
 * RecordingOpener, and audio goes to OnDemandOutput outputs made by the IPhoneAudioIO factory;
 * after launch the stage settles for one second. Touches are passed straight to the HeadlessHost.
 * settle runs pending work, renders a short slice of audio before and after advancing the fake
 * clock, then lays out the window. renderAudio adds each render's new non-finite samples to the
 * stage's own total. The edit state is read and written as the engine's program chunk.
 */
#include "tests/ivelmorantix/crawl/ProgramStage.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/host/CVxHost.h"
#include "ui/main/screen/VMXMainViewController.h"

namespace fs = std::filesystem;

namespace vx::test {

namespace {
// One 1024-frame slice at 44.1 kHz, about 23 ms, rendered at each end of a settle.
constexpr double kSettleAudioSeconds = 1024.0 / 44100.0;
}  // namespace

ProgramStage::ProgramStage(const DeviceProfile& profile, const std::string& name, bool keepFolders)
    : profile_(profile),
      home_(AppHome::Folder{fs::path(VX_TEST_OUT_DIR) / (name + "-" + profile.name), keepFolders}) {
    opener_ = std::make_shared<RecordingOpener>();
    // The opener override is in place before the app is made and launched.
    openerOverride_ = std::make_unique<UIApplication::Override>(opener_, home_.dir());
    io_ = std::make_unique<IPhoneAudioIO>(
        512, 44100.0f, vx::AudioBackend::Null,
        [](const vx::AudioOutputSettings& s) { return std::make_unique<OnDemandOutput>(s.bufferFrames); });
    app_ = std::make_unique<HeadlessApp>(home_.defaultsFile(), HeadlessApp::Options{profile, io_.get()});
    app_->launch();
    settle(1.0);
}

ProgramStage::~ProgramStage() {
    // The app goes first, since it was given a raw pointer to io_.
    app_.reset();
    io_.reset();
}

VMXMainViewController* ProgramStage::main() {
    return dynamic_cast<VMXMainViewController*>(window()->rootViewController());
}

OnDemandOutput* ProgramStage::output() {
    auto* out = io_ ? dynamic_cast<OnDemandOutput*>(io_->output()) : nullptr;
    if (out != lastOutput_) {
        // The program opened its output again (a new buffer size): keep the count of the one that went.
        // Its counts were read while it lived, at the end of each render.
        lastOutput_ = out;
    }
    return out;
}

void ProgramStage::renderAudio(double seconds) {
    OnDemandOutput* out = output();
    if (!out) return;
    // The output's count is cumulative, so only the difference made by this render is added.
    const uint64_t before = out->nonFiniteSamples();
    out->renderSeconds(seconds);
    nonFinite_ += out->nonFiniteSamples() - before;
}

void ProgramStage::settle(double seconds) {
    HeadlessHost& h = host();
    h.runPending();
    // Audio once at once (the MIDI a touch sent is played, and its notifications come) and once when the
    // time has passed.
    renderAudio(kSettleAudioSeconds);
    h.advance(seconds);
    renderAudio(kSettleAudioSeconds);
    h.runPending();
    window()->layoutIfNeeded();
}

void ProgramStage::tap(CGPoint at) { host().tap(at); }

void ProgramStage::press(CGPoint at, double seconds) {
    const double t = now();
    host().play({{t, UITouchPhaseBegan, 1, at.x, at.y}, {t + seconds, UITouchPhaseEnded, 1, at.x, at.y}});
}

void ProgramStage::drag(CGPoint from, CGPoint to) { host().drag(from, to, 0.2, 6); }

std::vector<uint8_t> ProgramStage::editState() {
    CVxHost* engine = app_->environment().host();
    void* data = nullptr;
    // No engine, a size of zero or less, or null data all give an empty state.
    const int size = engine ? engine->GetProgramChunk(&data) : 0;
    if (size <= 0 || !data) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return {bytes, bytes + size};
}

uint64_t ProgramStage::editStateHash() {
    CVxHost* engine = app_->environment().host();
    void* data = nullptr;
    const int size = engine ? engine->GetProgramChunk(&data) : 0;
    // 0 is answered when there is no chunk to hash.
    if (size <= 0 || !data) return 0;
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size_t(size)));
}

void ProgramStage::restoreEditState(const std::vector<uint8_t>& state) {
    CVxHost* engine = app_->environment().host();
    // An empty state leaves the engine as it is; pending work runs either way.
    if (engine && !state.empty()) engine->SetProgramChunk(state.data(), int(state.size()));
    host().runPending();
}

const std::vector<std::string>& ProgramStage::openedLinks() const { return opener_->opened; }

}  // namespace vx::test
