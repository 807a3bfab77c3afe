/*
 * Holds the process-wide audio environment: a wrapper around the instrument engine, a page engine
 * built on its core, and the current sample rate. createInstance builds it once and publishes it
 * through an atomic pointer that sharedInstance reads and tests can swap with exchangeOverride.
 * Audio, MIDI and device-state callbacks are forwarded to the wrapper; each forwarder does nothing
 * when there is no wrapper, and process then outputs silence. MIDI from the device or from MIDI
 * input passes only while input is enabled.
 */
#include "app/host/AppEnvironment.h"

#include <cstring>
#include <mutex>

#include "app/R5EditBuffer.h"
#include "app/audio/IPhoneAudioIO.h"
#include "app/host/AppStartupServices.h"
#include "app/host/PageEngine.h"
#include "app/host/VstiWrapper.h"
#include "engine/host/CVxHost.h"

namespace {

// Gives no page engine when there is no wrapper or its core is null.
std::unique_ptr<vx::PageEngine> makePageEngine(const VstiWrapper* wrapper) {
    CVXCore* core = wrapper != nullptr ? wrapper->core() : nullptr;
    return core != nullptr ? std::make_unique<vx::PageEngine>(*core) : nullptr;
}

std::atomic<AppEnvironment*> sharedEnvironment{nullptr};

// The session object sits below the environment: wherever the environment is part of the program, the shared
// session object reaches the engine of the shared environment (or of the one a test installs).
[[maybe_unused]] const bool sessionCoreSourceInstalled = [] {
    // Runs during static initialization of this file, so the edit buffer's core source is set
    // before any environment exists; the source returns null until one is published.
    R5EditBuffer::setSharedCoreSource([]() -> CVXCore* {
        AppEnvironment* environment = AppEnvironment::sharedInstance();
        return environment != nullptr ? environment->core() : nullptr;
    });
    return true;
}();

}  // namespace

void AppEnvironment::createInstance(float sampleRate, AppStartupServices* services) {
    static std::once_flag once;
    // Later calls do nothing, whatever rate or services they pass. The environment is published
    // before the services run, so they can reach it through sharedInstance; the services run as
    // backend client, then resource fetch, then edit buffer.
    std::call_once(once, [&] {
        auto* environment = new AppEnvironment(sampleRate);
        sharedEnvironment.store(environment, std::memory_order_release);
        if (services == nullptr) return;
        services->prepareBackendClient();
        services->fetchBackendResources();
        services->prepareEditBuffer();
    });
}

AppEnvironment* AppEnvironment::sharedInstance() { return sharedEnvironment.load(std::memory_order_acquire); }

// Returns the previous environment; acq_rel pairs with the acquire load in sharedInstance.
AppEnvironment* AppEnvironment::exchangeOverride(AppEnvironment* environment) {
    return sharedEnvironment.exchange(environment, std::memory_order_acq_rel);
}

AppEnvironment::AppEnvironment(float sampleRate)
    : sampleRate_(sampleRate),
      wrapper_(std::make_unique<VstiWrapper>(sampleRate)),
      pageEngine_(makePageEngine(wrapper_.get())) {}

AppEnvironment::AppEnvironment(float sampleRate, std::unique_ptr<VstiWrapper> wrapper)
    : sampleRate_(sampleRate), wrapper_(std::move(wrapper)), pageEngine_(makePageEngine(wrapper_.get())) {}

AppEnvironment::~AppEnvironment() = default;

CVXCore* AppEnvironment::core() const { return wrapper_ ? wrapper_->core() : nullptr; }
CVxHost* AppEnvironment::host() const { return wrapper_ ? wrapper_->host() : nullptr; }

void AppEnvironment::sendMidi(uint64_t hostTime, const std::vector<uint8_t>& message) {
    if (wrapper_ && !message.empty()) wrapper_->enqueueMidiAtTime(hostTime, message);
}

void AppEnvironment::sendMidiBytes(uint64_t hostTime, const uint8_t* bytes, size_t length) {
    if (wrapper_ && bytes != nullptr && length > 0) wrapper_->enqueueMidiAtTime(hostTime, {bytes, length});
}

void AppEnvironment::process(AudioIO* io, uint64_t hostTime, float* const*, float* const* outputs,
                             uint32_t frames) {
    if (frames == 0) return;
    if (wrapper_) {
        wrapper_->process(io, hostTime, nullptr, outputs, frames);
    } else {
        // Without a wrapper, the first two output channels are filled with zeros.
        std::memset(outputs[0], 0, sizeof(float) * frames);
        std::memset(outputs[1], 0, sizeof(float) * frames);
    }
}

void AppEnvironment::ioStateChanged(AudioIO* io, int state) {
    if (!wrapper_) return;
    // The device decides the rate: before a start, the instrument follows it.
    auto* output = dynamic_cast<IPhoneAudioIO*>(io);
    // Only a configuration change while the output is not running retunes the instrument, e.g. a
    // device switching from 44100 to 48000 Hz before start.
    if (state == kAudioIOStateConfigurationChanged && output != nullptr && !output->isRunning() &&
        output->sampleRate() != sampleRate_) {
        sampleRate_ = output->sampleRate();
        wrapper_->setSampleRate(sampleRate_);
    }
    // The wrapper drops stale time-stamped MIDI while audio is stopped.
    if (state == kAudioIOStateAboutToStart) wrapper_->setAudioRunning(true);
    if (state == kAudioIOStateStopped) wrapper_->setAudioRunning(false);
}

// Host MIDI is not gated by midiInputEnabled, unlike midiFromInput and midiReceived.
void AppEnvironment::midiFromHost(int sampleOffset, std::span<const uint8_t> message) {
    if (wrapper_ && !message.empty()) wrapper_->enqueueMidiAtOffset(sampleOffset, message);
}

void AppEnvironment::midiFromInput(int sampleOffset, std::span<const uint8_t> message) {
    if (wrapper_ && !message.empty() && midiInputEnabled())
        wrapper_->receiveMidiAtOffset(sampleOffset, message);
}

void AppEnvironment::setMidiInputEnabled(bool enabled) {
    bool expected = !enabled;
    // Succeeds only when the flag actually changes, so repeating a state sends nothing; each real
    // change enqueues the all-sound-off message at time 0.
    if (!midiInputEnabled_.compare_exchange_strong(expected, enabled, std::memory_order_acq_rel)) return;
    static constexpr uint8_t kAllSoundOff[3] = {0xB0, 0x78, 0x00};
    if (wrapper_) wrapper_->enqueueMidiAtTime(0, kAllSoundOff);
}

void AppEnvironment::hostInfo(AudioIO*, int kind, double value) {
    // Only tempo info is used; it goes to the engine host when there is one.
    if (kind != kAudioIOHostInfoTempo) return;
    if (CVxHost* h = host()) h->SetTempo(value);
}

void AppEnvironment::midiReceived(uint32_t, uint64_t hostTime, const std::vector<uint8_t>& message) {
    if (wrapper_ && !message.empty() && midiInputEnabled()) wrapper_->enqueueMidiAtTime(hostTime, message);
}

void AppEnvironment::sourceRemoved(uint32_t) {}
