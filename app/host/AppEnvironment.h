// The app's single environment object: the audio output's listener (renders slices through the
// engine host wrapper) and the MIDI input's listener, owner of VstiWrapper, and the pages' way to the
// engine core and to send MIDI.
//
//   AppEnvironment::createInstance(44100.0f);               // once, on the main thread
//   AppEnvironment* env = AppEnvironment::sharedInstance();
//   env->core()->...;                                       // the engine core
//   env->pageEngine()->SetCurrentPart(2);                   // the engine as the pages see it
//   env->sendMidi(0, {0x90, 60, 100});                      // into the time-stamped queue, now
//   io->setListener(env); midiManager.setListener(env);
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/audio/AudioIOListener.h"
#include "app/midi/MidiInputListener.h"
#include "platform/foundation/SharedInstanceOverride.h"

class AppStartupServices;
class CVXCore;
class CVxHost;
class VstiWrapper;
namespace vx {
class PageEngine;
}

class AppEnvironment : public AudioIOListener, public MidiInputListener {
  public:
    // Once per process: creates the environment (and the engine), then prepares the backend client,
    // starts its resource download and prepares the session object through `services` (none: the
    // engine alone, as the tools run it). Later calls do nothing.
    static void createInstance(float sampleRate, AppStartupServices* services = nullptr);
    // The environment made by createInstance, or null before it.
    static AppEnvironment* sharedInstance();

    // Tests: while it lives, sharedInstance() answers `environment` (a fresh engine per page test, whose
    // notifications go to that test's main queue); the previous answer comes back when it dies.
    using SharedInstanceOverride = vx::SharedInstanceOverride<AppEnvironment>;

    explicit AppEnvironment(float sampleRate);
    // An environment around a wrapper built elsewhere (tests: a fake instrument); null: no wrapper.
    AppEnvironment(float sampleRate, std::unique_ptr<VstiWrapper> wrapper);
    ~AppEnvironment() override;
    AppEnvironment(const AppEnvironment&) = delete;
    AppEnvironment& operator=(const AppEnvironment&) = delete;

    CVXCore* core() const;
    CVxHost* host() const;
    // What the pages reach of the engine; null without an engine.
    vx::PageEngine* pageEngine() const { return pageEngine_.get(); }
    VstiWrapper* wrapper() const { return wrapper_.get(); }
    float sampleRate() const { return sampleRate_; }
    bool midiInputEnabled() const { return midiInputEnabled_.load(std::memory_order_acquire); }

    void sendMidi(uint64_t hostTime, const std::vector<uint8_t>& message);
    void sendMidiBytes(uint64_t hostTime, const uint8_t* bytes, size_t length);

    // AudioIOListener.
    void process(AudioIO* io, uint64_t hostTime, float* const* inputs, float* const* outputs,
                 uint32_t frames) override;
    void ioStateChanged(AudioIO* io, int state) override;
    void midiFromHost(int sampleOffset, std::span<const uint8_t> message) override;
    // MIDI input that the audio output receives itself (JACK): played sample-accurately, dropped like
    // every MIDI input while it is switched off.
    void midiFromInput(int sampleOffset, std::span<const uint8_t> message) override;
    void setMidiInputEnabled(bool enabled) override;
    void hostInfo(AudioIO* io, int kind, double value) override;

    // MidiInputListener.
    void midiReceived(uint32_t sourceUniqueId, uint64_t hostTime,
                      const std::vector<uint8_t>& message) override;
    void sourceRemoved(uint32_t sourceUniqueId) override;

  private:
    friend SharedInstanceOverride;
    static AppEnvironment* exchangeOverride(AppEnvironment* instance);  // the previous answer
    float sampleRate_;
    std::atomic<bool> midiInputEnabled_{true};  // switched on the main thread, read on MIDI threads
    std::unique_ptr<VstiWrapper> wrapper_;
    std::unique_ptr<vx::PageEngine> pageEngine_;  // around the wrapper's core, gone before it
};
