// The audio output: interleaved 32-bit float stereo pulled from a render callback by a backend
// (a device through RtAudio, a timer thread with no device, or an in-memory sink for tests).
//
//   auto out = vx::openAudioOutput(settings);                    // AudioOutputFactory.h
//   out->setRenderCallback(&MySynth::render, &synth);            // before start
//   out->start();
//   ... out->sampleRate(), out->bufferFrames(), out->cpuLoad() ...
//   out->stop();
//
// The callback runs on the backend's render thread with frames <= bufferFrames() (a device may
// hand over fewer), writes 2 x frames samples (left, right, left, ...) and must not allocate,
// wait or do I/O. hostTime is the host time (ns) at which the first frame is due out. While the
// output is stopped, or has no callback, every buffer it still has to deliver is silence.
//
// A backend with a MIDI input of its own (JACK: the client's MIDI port) hands each message that
// arrived during a buffer to the MIDI input callback, on the render thread, just before the render
// callback for that buffer, with its frame in the buffer:
//   out->setMidiInputCallback(&MySynth::midiIn, &synth);   // (context, frame, bytes, length)
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/CpuLoadMeter.h"

namespace vx {

// The tempo and transport state of an inter-app host (JACK transport), where the backend has one.
struct HostTransport {
    bool available = false;  // a host reports a transport at all
    bool playing = false;
    bool hasTempo = false;
    double tempo = 0.0;    // beats per minute, when hasTempo
    bool records = false;  // the transport has a record mode (JACK's has none)
    bool recording = false;
};

// What the app may ask of an inter-app host's transport.
enum class HostTransportCommand { Start, Stop, Rewind, ToggleRecord };

// What a backend tells of its device from a thread of its own.
enum class AudioDeviceEvent {
    HostConnectionChanged,  // the inter-app host (the JACK server) went away or came back
    PeriodChanged,          // the device now runs at bufferFrames() frames a period
};
using AudioDeviceEventCallback = void (*)(void* context, AudioDeviceEvent event);

using AudioRenderCallback = void (*)(void* context, float* interleaved, uint32_t frames, uint64_t hostTime);
// One MIDI message `frame` frames into the buffer the next render callback fills; the bytes live only
// during the call.
using AudioMidiInputCallback = void (*)(void* context, uint32_t frame, const uint8_t* bytes, size_t length);

struct AudioOutputSettings {
    AudioBackend backend = AudioBackend::Automatic;
    uint32_t bufferFrames = 512;
    double preferredSampleRate = 44100.0;     // taken where the device allows it
    std::string clientName = "iVelmorantix";  // the JACK client / PulseAudio stream name
};

inline constexpr uint32_t kAudioOutputChannels = 2;
inline constexpr uint32_t kMinAudioBufferFrames = 16;
inline constexpr uint32_t kMaxAudioBufferFrames = 8192;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Set while stopped; the context must outlive the output or the next setRenderCallback.
    void setRenderCallback(AudioRenderCallback callback, void* context) noexcept;

    // Set while stopped, like the render callback. Backends without a MIDI input never call it.
    void setMidiInputCallback(AudioMidiInputCallback callback, void* context) noexcept {
        midiCallback_ = callback;
        midiContext_ = context;
    }
    virtual bool hasMidiInput() const noexcept { return false; }

    // Called on a backend thread (the JACK client's watcher) when the device changes under the output:
    // the inter-app host went away or came back, or the period changed. The callback only hands the
    // event on (to the main queue): it runs under a lock this setter also takes, so once the setter
    // returns the previous callback has finished and is never called again. Null: none.
    void setDeviceEventCallback(AudioDeviceEventCallback callback, void* context);

    virtual bool start() = 0;  // true when the output runs afterwards
    virtual void stop() = 0;   // returns once the render thread no longer calls the callback
    bool isRunning() const noexcept { return running_.load(std::memory_order_acquire); }

    virtual AudioBackend backend() const noexcept = 0;
    virtual std::string deviceName() const = 0;
    double sampleRate() const noexcept { return sampleRate_.load(std::memory_order_relaxed); }
    uint32_t bufferFrames() const noexcept { return bufferFrames_.load(std::memory_order_relaxed); }
    // The output latency the device reports (ns); 0 where it reports none.
    virtual uint64_t outputLatency() const noexcept { return 0; }
    // The host's transport; safe on the render thread. Backends without one answer "not available".
    virtual HostTransport hostTransport() const noexcept { return {}; }
    // Asks the host to start, stop or rewind its transport (main thread); false where there is no host.
    virtual bool controlHostTransport(HostTransportCommand) { return false; }

    float cpuLoad() const noexcept { return meter_.load(); }
    float maxCpuLoad() const noexcept { return meter_.maxLoad(); }

    // Clamps a requested buffer size to what every backend accepts.
    static uint32_t clampBufferFrames(uint32_t frames) noexcept;

  protected:
    AudioOutput(double sampleRate, uint32_t bufferFrames) noexcept;
    // The render step every backend runs on its render thread: the callback when running,
    // silence otherwise; measures the CPU load. Never allocates or waits.
    void renderInto(float* interleaved, uint32_t frames, uint64_t hostTime) noexcept;
    // Hands one message of the backend's MIDI input to the MIDI input callback while running; false
    // when no callback is set (the backend may pass the message on elsewhere).
    bool deliverMidiInput(uint32_t frame, const uint8_t* bytes, size_t length) noexcept;
    void setRunning(bool running) noexcept { running_.store(running, std::memory_order_release); }
    void setFormat(double sampleRate, uint32_t bufferFrames) noexcept;
    // Tells the device event callback (the backend's own thread).
    void deviceEvent(AudioDeviceEvent event);

  private:
    std::atomic<bool> running_{false};
    AudioRenderCallback callback_ = nullptr;
    void* context_ = nullptr;
    std::mutex deviceEventMutex_;
    AudioDeviceEventCallback deviceEventCallback_ = nullptr;
    void* deviceEventContext_ = nullptr;
    AudioMidiInputCallback midiCallback_ = nullptr;
    void* midiContext_ = nullptr;
    // The device may change them while running (a JACK server that comes back at another rate).
    std::atomic<double> sampleRate_;
    std::atomic<uint32_t> bufferFrames_;
    CpuLoadMeter meter_;
};

}  // namespace vx
