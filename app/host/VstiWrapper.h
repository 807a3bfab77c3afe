// The in-process host of the engine's instrument: owns the engine core and the instrument, queues
// incoming MIDI (time-stamped from MIDI input and the pages, sample-offset from the inter-app host and,
// without a lock on the render thread, from the audio output's own MIDI input),
// delivers the due messages at the start of each audio slice and renders 4 channels of which the first
// 2 are played. As the core's editor and listener it turns engine changes and processed notes into
// named notifications on the main queue (HostNotifications.h).
//
//   VstiWrapper wrapper(44100.0f);                    // build on the main thread (main queue installed)
//   wrapper.enqueueMidiAtTime(0, std::vector<uint8_t>{0x90, 60, 100});  // 0 = now; not on the render thread
//   wrapper.process(io, sliceHostTime, nullptr, outputs, frames);   // render thread
//
// Real-time rules: both queues are lists allocated once (full queue -> the message is dropped and
// counted); the render thread only try-locks them (a busy queue waits for the next slice) and posts
// notifications through a preallocated mailbox. While audio is stopped, time-stamped messages older
// than kStaleNanos are dropped (counted) instead of piling up and bursting out at the next start.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "app/host/QueuedMidiEvent.h"
#include "engine/shell/CPfwAudioPluginListener.h"
#include "engine/shell/CVXEditorBase.h"
#include "platform/foundation/RealtimeMailbox.h"

class AudioIO;
class CVXCore;
class CVxHost;
namespace vst {
class AudioEffectX;
}

class VstiWrapper : public CVXEditorBase, public CPfwAudioPluginListener {
  public:
    static constexpr size_t kTimeQueueCapacity = 1024;
    static constexpr size_t kOffsetQueueCapacity = 256;
    static constexpr uint32_t kMaxSliceFrames = 2048;  // longer calls are rendered in slices of this
    static constexpr uint64_t kStaleNanos = 1'000'000'000;
    static constexpr size_t kNotificationCapacity = 1024;
    static constexpr int kEngineVoices = 32;

    using HostClock = uint64_t (*)();

    // The engine: a core with 32 voices and its instrument at sampleRate.
    explicit VstiWrapper(float sampleRate);
    // Another instrument and no engine core (the host-side logic on its own, for tests).
    VstiWrapper(float sampleRate, std::unique_ptr<vst::AudioEffectX> instrument);
    ~VstiWrapper() override;
    VstiWrapper(const VstiWrapper&) = delete;
    VstiWrapper& operator=(const VstiWrapper&) = delete;

    CVXCore* core() const { return core_.get(); }
    CVxHost* host() const;
    vst::AudioEffectX* instrument() const { return instrument_.get(); }
    float sampleRate() const { return sampleRate_; }
    // A new output rate for the instrument (main thread, while audio is stopped).
    void setSampleRate(float sampleRate);

    // hostTime 0 means now. Empty messages are ignored. false when the message was not queued.
    bool enqueueMidiAtTime(uint64_t hostTime, std::span<const uint8_t> message);
    // A negative offset counts as 0 (the next slice).
    bool enqueueMidiAtOffset(int sampleOffset, std::span<const uint8_t> message);
    // Render thread only, just before process: a message of the audio output's own MIDI input,
    // sampleOffset frames into the next process call. Queued without a lock; counted down across
    // slices like the offset queue and delivered after both other queues' due messages.
    bool receiveMidiAtOffset(int sampleOffset, std::span<const uint8_t> message) noexcept;

    // One slice (render thread): delivers the due messages, then renders into outputs[0..1]
    // (frames samples each). Writes silence when there is no instrument.
    void process(AudioIO* io, uint64_t sliceHostTime, float* const* inputs, float* const* outputs,
                 uint32_t frames) noexcept;

    // Whether the audio output runs (the environment follows the output's states).
    void setAudioRunning(bool running);
    bool audioRunning() const { return audioRunning_.load(std::memory_order_acquire); }

    // Counters of what was dropped.
    uint64_t droppedTimeQueueFull() const { return timeQueueFull_.load(std::memory_order_relaxed); }
    uint64_t droppedOffsetQueueFull() const { return offsetQueueFull_.load(std::memory_order_relaxed); }
    uint64_t droppedInputQueueFull() const { return inputQueueFull_.load(std::memory_order_relaxed); }
    uint64_t droppedStale() const { return stale_.load(std::memory_order_relaxed); }
    uint64_t droppedTooLong() const { return tooLong_.load(std::memory_order_relaxed); }
    uint64_t droppedNotifications() const { return mailbox_.dropped(); }
    size_t timeQueueSize() const;
    // A copy of the time-stamped queue as it stands, in delivery order (tests and diagnostics; main thread).
    std::vector<QueuedMidiEvent> timeQueueSnapshot() const;
    size_t offsetQueueSize() const;
    uint32_t largestSlice() const { return largestSlice_; }

    // The clock hostTime 0 and the stale rule read (tests use a fake one).
    void setHostClock(HostClock clock) { clock_ = clock ? clock : defaultClock(); }

    // CVXEditorBase: each posts its notification on the main queue.
    void MasterVolumeDidChange() override;
    void PerformanceDidChange(int bank, int index) override;
    void PatchDidChange(int part, int bank, int index) override;
    void WaveDidChange(int part, int osc, int bank, int index) override;
    void PartParameterDidChange(int part, int index) override;
    void PartPatchParameterDidChange(int part, int index) override;
    void PartOscParameterDidChange(int part, int osc, int index) override;
    void PartWaveSeqParameterDidChange(int part, int osc, int index) override;
    void PartWaveSeqStepParameterDidChange(int part, int osc, int step, int index) override;
    void MasterEffectRoutingParameterDidChange(int index) override;
    void MasterEffectParameterDidChange(int effect, int index) override;
    void PartWaveSeqStepSizeDidChange(int part, int osc) override;
    void CurrentSelectionDidChange(int which) override;
    void JoystickDestinationDidChange() override;
    void PartMuteStatusDidChange() override;

    // CPfwAudioPluginListener: notes and sound-off controllers the engine processed.
    void MidiEventProcessed(CVxPfwAudioPlugin* plugin, int status, int data1, int data2, int deltaFrames,
                            bool isLocal) override;

  private:
    static HostClock defaultClock();
    void postKind(int kind, int v0 = 0, int v1 = 0, int v2 = 0, int v3 = 0) noexcept;
    void deliver(const vx::RealtimeMessage& message);  // main queue
    void repairSelection();                            // main queue, before PerformanceDidChange
    void processSlice(AudioIO* io, uint64_t sliceHostTime, float* const* outputs, uint32_t frames) noexcept;
    void dropStaleLocked(uint64_t now);
    void deliverDue() noexcept;

    float sampleRate_;
    std::unique_ptr<CVXCore> core_;
    std::unique_ptr<vst::AudioEffectX> instrument_;
    mutable std::mutex timeMutex_;
    QueuedMidiEventList timeQueue_{kTimeQueueCapacity};
    mutable std::mutex offsetMutex_;
    QueuedMidiEventList offsetQueue_{kOffsetQueueCapacity};
    uint32_t largestSlice_ = 0;
    std::vector<float> scratch_;  // channels 3 and 4, sized once for the largest slice
    // Render-thread only.
    QueuedMidiEventList inputQueue_{kOffsetQueueCapacity};
    QueuedMidiEventList due_{kTimeQueueCapacity + 2 * kOffsetQueueCapacity};

    HostClock clock_;
    std::atomic<bool> audioRunning_{false};
    std::atomic<uint64_t> timeQueueFull_{0};
    std::atomic<uint64_t> offsetQueueFull_{0};
    std::atomic<uint64_t> inputQueueFull_{0};
    std::atomic<uint64_t> stale_{0};
    std::atomic<uint64_t> tooLong_{0};
    vx::RealtimeMailbox mailbox_;
};
