// The app's audio output on the platform audio output (JACK, PulseAudio, ALSA or none): cuts each
// device buffer into slices of at most 2,048 frames, lets the listener render two channels per
// slice, interleaves them, and keeps the latency figures MIDI scheduling uses. MIDI that the output
// receives itself (JACK) goes to the listener with its frame, just before the buffer it falls in.
//
//   IPhoneAudioIO* io = IPhoneAudioIO::sharedInstance(512, 44100.0f);
//   io->setListener(&environment);
//   if (io->open()) io->start();
//   io->setBufferSize(R5AppGlobal::sharedInstance().audioIOBufferSize());
//
// Tests construct their own with an output factory that hands back a FileAudioSink.
//
// Threads: every call here but render and the MIDI procs is the main thread's. What the device tells
// from a thread of its own (the JACK client's watcher: the host going away or coming back, a new
// period) is only handed to the main queue there; the session hears it when the queue runs, if this
// output still exists and the device that told it is still the open one.
#pragma once
#include <atomic>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/audio/AudioIO.h"
#include "app/audio/VMXAudioSession.h"
#include "platform/audio/AudioOutput.h"
#include "platform/foundation/MainQueue.h"

class IPhoneAudioIO : public AudioIO {
  public:
    using OutputFactory = std::function<std::unique_ptr<vx::AudioOutput>(const vx::AudioOutputSettings&)>;

    static constexpr uint32_t kMaxSliceFrames = 2048;
    static constexpr uint32_t kChannelCount = 2;

    // Once per process; later calls return the same object whatever they pass (the one installed with
    // setSharedInstance, when there is one).
    static IPhoneAudioIO* sharedInstance(uint32_t bufferFrames, float sampleRate);
    // The shared output when one was made or installed, else null; never makes one.
    static IPhoneAudioIO* existingInstance();
    // Installs an output made elsewhere (the program's choice of backend, a test's) as the shared one;
    // null: none again. The caller keeps it alive while installed.
    static void setSharedInstance(IPhoneAudioIO* io);

    // factory null: the platform's output chosen by settings.backend (see AudioOutputFactory.h).
    IPhoneAudioIO(uint32_t bufferFrames, float sampleRate,
                  vx::AudioBackend backend = vx::AudioBackend::Automatic, OutputFactory factory = nullptr);
    ~IPhoneAudioIO() override;

    bool open() override;
    void close() override;
    bool isOpen() override { return output_ != nullptr; }
    // Open, but on the silent output in place of the device asked for (no device could be opened).
    bool openFellBackToSilence() const;
    void activate() override { session_->setActive(true); }
    void deactivate() override { session_->setActive(false); }
    void start() override;
    void stop() override;
    bool isRunning() override { return output_ && output_->isRunning(); }
    uint64_t latency() override { return latency_.load(std::memory_order_acquire); }
    uint64_t outputLatency() override { return outputLatency_.load(std::memory_order_acquire); }
    void reserved() override {}

    // Where a failed open is reported, in one line (std::cerr by default; null: nowhere). A failed
    // open is one where no output opens, or only the silent null output although a device was asked.
    void setFailureLog(std::ostream* log) { failureLog_ = log; }
    // The line reported: the app's message for it and the reason.
    static std::string openFailureText(const std::string& reason);

    bool setBufferSize(uint32_t frames);
    void applyBufferSize();
    void refreshLatency();
    void setSessionCategory() { session_->setCategory(); }
    // An inter-app host (the JACK transport) is there to follow.
    bool interAppAudioAvailable() const;
    // The remote-control events the transport bar sends to the inter-app host.
    static constexpr uint32_t kRemoteControlTogglePlayPause = 1;
    static constexpr uint32_t kRemoteControlToggleRecord = 2;
    static constexpr uint32_t kRemoteControlRewind = 3;
    // Play/pause starts or stops the host's transport as it stands now, rewind moves it to frame 0, record
    // toggles the record mode of a transport that has one (the JACK transport has none); any other event
    // changes nothing. False when nothing was sent.
    bool sendRemoteControlEvent(uint32_t event);
    float cpuLoad() const;
    float maxCpuLoad() const;
    uint32_t bufferFrames() const { return bufferFrames_; }
    float sampleRate() const { return sampleRate_; }
    vx::AudioOutput* output() const { return output_.get(); }
    VMXAudioSession& session() const { return *session_; }
    bool interrupted() const { return interrupted_; }
    void setInterrupted(bool interrupted) { interrupted_ = interrupted; }

    // The render step (render thread): frames interleaved stereo frames due at hostTime.
    void render(float* interleaved, uint32_t frames, uint64_t hostTime) noexcept;
    // A MIDI byte triple from the inter-app host, passed on as a message of its status's length.
    static void hostMidiEventProc(void* context, uint32_t status, uint32_t data1, uint32_t data2,
                                  uint32_t sampleOffset);
    // The length of a host MIDI message with this status: 1, 2 or 3, or 0 when it is ignored.
    static int hostMidiMessageLength(uint32_t status) noexcept;

  private:
    static void renderProc(void* context, float* interleaved, uint32_t frames, uint64_t hostTime);
    // A message of the output's own MIDI input (render thread), passed to the listener.
    static void midiInputProc(void* context, uint32_t frame, const uint8_t* bytes, size_t length);
    // The device changed under the output (its own thread): handed to the main queue.
    static void propertyListenerProc(void* context, vx::AudioDeviceEvent event);
    // On the main queue: the session decides what the output does.
    void deviceEventArrived(vx::AudioDeviceEvent event);
    // Runs work on the main queue unless this output is gone by then (any thread).
    void onMainQueue(std::function<void()> work) const;
    void prepareSlice(uint32_t frames) noexcept;
    void reportOpenFailure(const std::string& reason);

    bool audioInputEnabled_ = false;
    uint32_t maxSlice_ = kMaxSliceFrames;
    uint32_t channelCount_ = kChannelCount;
    uint32_t outputBuses_ = 1;
    uint32_t inputBuses_ = 0;
    uint32_t bufferFrames_;
    float sampleRate_;
    vx::AudioBackend backend_;
    OutputFactory factory_;
    std::unique_ptr<vx::AudioOutput> output_;
    uint32_t openedFrames_ = 0;  // the buffer size the open stream was asked for
    std::unique_ptr<VMXAudioSession> session_;
    bool interrupted_ = false;
    std::atomic<uint64_t> latency_{0};
    std::atomic<uint64_t> outputLatency_{0};
    std::vector<float> store_;
    std::vector<float*> outputChannels_;
    std::vector<float*> inputChannels_;
    vx::TimerRef lateRefresh_;
    std::ostream* failureLog_;
    // Which open() the current device came from: events of a device closed since are dropped.
    std::atomic<uint64_t> openCount_{0};
    // Expires with this object; main-queue work checks it before it runs (on the main thread, where
    // the object is destroyed).
    const std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
