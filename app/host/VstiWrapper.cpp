/*
 * Hosts the instrument inside the app. MIDI reaches it through three queues: a time-stamped one
 * and a sample-offset one, each behind its own mutex, and an input queue filled without a lock on
 * the render thread. process cuts each render call into slices of at most kMaxSliceFrames, gathers
 * each slice's due messages into due_, hands them to the instrument and then renders. Engine
 * callbacks arrive through the editor and listener overrides, are packed into fixed-size mailbox
 * messages and become named notifications in deliver. The stale rule ties enqueueMidiAtTime and
 * setAudioRunning together through the replaceable clock.
 */
#include "app/host/VstiWrapper.h"

#include <algorithm>
#include <cstring>

#include "app/audio/AudioIO.h"
#include "app/host/HostNotifications.h"
#include "effects/FxDenormals.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "engine/shell/CVXVst.h"
#include "platform/foundation/HostTime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/vst/AudioEffect.h"

namespace {

// Mailbox kinds beyond the engine's change kinds.
constexpr int32_t kProcessedMidiMessage = 100;

// A plain function, so that its address fits the HostClock function-pointer type.
uint64_t systemHostTime() { return vx::hostTimeNow(); }

// Far-future stamps stay in the future instead of wrapping round to the past.
constexpr uint64_t saturatingAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

}  // namespace

VstiWrapper::HostClock VstiWrapper::defaultClock() { return &systemHostTime; }

VstiWrapper::VstiWrapper(float sampleRate)
    : sampleRate_(sampleRate),
      scratch_(2 * static_cast<size_t>(kMaxSliceFrames), 0.0f),
      clock_(defaultClock()),
      mailbox_(kNotificationCapacity, [this](const vx::RealtimeMessage& m) { deliver(m); }) {
    core_ = std::make_unique<CVXCore>(kEngineVoices);
    // The raw pointer is adopted by instrument_ at once. The instrument goes through SuspendPlugin
    // before the core is given it, and resume comes only after the rate is set.
    auto* vst = new CVXVst(nullptr, core_.get());
    instrument_.reset(vst);
    core_->setEditor(this);
    SuspendPlugin(vst);
    core_->setInstrument(vst);
    vst->setSampleRate(sampleRate);
    vst->resume();
    // Registered as listener last, once the instrument, its rate and the editor are in place.
    core_->addListener(this);
}

VstiWrapper::VstiWrapper(float sampleRate, std::unique_ptr<vst::AudioEffectX> instrument)
    : sampleRate_(sampleRate),
      instrument_(std::move(instrument)),
      scratch_(2 * static_cast<size_t>(kMaxSliceFrames), 0.0f),
      clock_(defaultClock()),
      mailbox_(kNotificationCapacity, [this](const vx::RealtimeMessage& m) { deliver(m); }) {
    // No core here, so host() returns null, and repairSelection and the MIDI-filter check in
    // MidiEventProcessed find no host.
    if (instrument_) instrument_->setSampleRate(sampleRate);
}

VstiWrapper::~VstiWrapper() {
    // The wrapper is detached as listener and editor before any member goes, so the core has no
    // path back into a wrapper being destroyed.
    if (core_) {
        core_->removeListener(this);
        core_->setEditor(nullptr);
        core_->setInstrument(nullptr);
        // The cast holds because core_ is set only by the first constructor, whose instrument is a
        // CVXVst.
        if (instrument_) core_->removeListener(static_cast<CVXVst*>(instrument_.get()));
    }
    // The instrument is destroyed before the core it was built with.
    instrument_.reset();
    core_.reset();
}

void VstiWrapper::setSampleRate(float sampleRate) {
    // The negated test also rejects NaN, since every comparison with NaN is false. An unchanged
    // rate returns early, so the instrument is not suspended for nothing.
    if (!(sampleRate > 0.0f) || sampleRate == sampleRate_) return;
    sampleRate_ = sampleRate;
    if (core_) {
        auto* vst = static_cast<CVXVst*>(instrument_.get());
        SuspendPlugin(vst);
        vst->setSampleRate(sampleRate);
        vst->resume();
    } else if (instrument_) {
        instrument_->setSampleRate(sampleRate);
    }
}

CVxHost* VstiWrapper::host() const { return core_ ? core_->host() : nullptr; }

// ---- Queues ----

bool VstiWrapper::enqueueMidiAtTime(uint64_t hostTime, std::span<const uint8_t> message) {
    if (message.empty()) return false;
    // The clock is read once, so the 0-means-now stamp and the stale test use the same instant.
    const uint64_t now = clock_();
    if (hostTime == 0) hostTime = now;
    const QueuedMidiEvent event = QueuedMidiEvent::make(hostTime, message, 0);
    std::lock_guard<std::mutex> lock(timeMutex_);
    if (!audioRunning()) {
        // Nothing is rendered: keep only what may still be played when audio comes back.
        dropStaleLocked(now);
        // With kStaleNanos at 1e9 and now at 5e9, a message stamped 3.5e9 gives 4.5e9 < 5e9: it is
        // refused and counted in stale_.
        if (saturatingAdd(hostTime, kStaleNanos) < now) {
            stale_.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
    } else if (timeQueue_.full()) {
        // A running render takes even late messages at once: a full queue of stale ones means the
        // output stopped calling (a device gone) and they are worth less than this new one.
        dropStaleLocked(now);
    }
    // insertByTime fails only on a full list; such a loss is counted apart from stale drops.
    if (!timeQueue_.insertByTime(event)) {
        timeQueueFull_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    return true;
}

bool VstiWrapper::enqueueMidiAtOffset(int sampleOffset, std::span<const uint8_t> message) {
    if (message.empty()) return false;
    // The offset queue ignores the time, so it is 0; negative offsets are clamped to 0.
    const QueuedMidiEvent event = QueuedMidiEvent::make(0, message, std::max(sampleOffset, 0));
    // Audio threads only contend here with the render thread's short walk, which never waits itself.
    std::lock_guard<std::mutex> lock(offsetMutex_);
    // Plain append, not insertByTime: offset messages keep their arrival order.
    if (!offsetQueue_.append(event)) {
        offsetQueueFull_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    return true;
}

bool VstiWrapper::receiveMidiAtOffset(int sampleOffset, std::span<const uint8_t> message) noexcept {
    if (message.empty()) return false;
    // Touched only on the render thread, so no lock is taken.
    if (!inputQueue_.append(QueuedMidiEvent::make(0, message, std::max(sampleOffset, 0)))) {
        inputQueueFull_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    return true;
}

void VstiWrapper::dropStaleLocked(uint64_t now) {
    // With a null out, every taken entry counts as lost, so the result is exactly the number of
    // stale entries removed.
    const size_t lost = timeQueue_.extractIf(
        [&](const QueuedMidiEvent& e) { return saturatingAdd(e.hostTime, kStaleNanos) < now; }, nullptr);
    stale_.fetch_add(lost, std::memory_order_relaxed);
}

void VstiWrapper::setAudioRunning(bool running) {
    if (running) {
        // What went stale while audio was stopped is dropped, not played in one burst.
        std::lock_guard<std::mutex> lock(timeMutex_);
        // The queue is cleaned under the lock before running is published, so the first slice does
        // not play messages that went stale while audio was stopped.
        dropStaleLocked(clock_());
    }
    audioRunning_.store(running, std::memory_order_release);
}

size_t VstiWrapper::timeQueueSize() const {
    std::lock_guard<std::mutex> lock(timeMutex_);
    return timeQueue_.size();
}

std::vector<QueuedMidiEvent> VstiWrapper::timeQueueSnapshot() const {
    std::lock_guard<std::mutex> lock(timeMutex_);
    std::vector<QueuedMidiEvent> events;
    events.reserve(timeQueue_.size());
    // A copy made under the lock, so the caller never reads the list while the render thread
    // changes it.
    for (size_t i = 0; i < timeQueue_.size(); ++i) events.push_back(timeQueue_[i]);
    return events;
}

size_t VstiWrapper::offsetQueueSize() const {
    std::lock_guard<std::mutex> lock(offsetMutex_);
    return offsetQueue_.size();
}

// ---- Render ----

void VstiWrapper::process(AudioIO* io, uint64_t sliceHostTime, float* const* /*inputs*/,
                          float* const* outputs, uint32_t frames) noexcept {
    const FxScopedDenormalFlush flushDenormals;
    // The common case: the whole call is one slice.
    if (frames <= kMaxSliceFrames) {
        processSlice(io, sliceHostTime, outputs, frames);
        return;
    }
    // For 5000 frames the slices are 2048, 2048 and 904. At 48000 Hz each 2048-frame slice
    // advances the stamp by 42,666,666 ns, converted to host ticks.
    for (uint32_t done = 0; done < frames;) {
        const uint32_t n = std::min(frames - done, kMaxSliceFrames);
        // Only the two played channels are offset. Channels 3 and 4 always use scratch_, which
        // holds just 2 × kMaxSliceFrames, and that is why longer calls must be sliced.
        float* slice[2] = {outputs[0] + done, outputs[1] + done};
        processSlice(io, sliceHostTime, slice, n);
        done += n;
        sliceHostTime += vx::nanosToHostTime(static_cast<uint64_t>(double(n) * 1e9 / double(sampleRate_)));
    }
}

void VstiWrapper::processSlice(AudioIO* io, uint64_t sliceHostTime, float* const* outputs,
                               uint32_t frames) noexcept {
    // due_ holds the capacity of all three queues together, so extracting into it never loses an
    // entry.
    due_.clear();
    // Sample-offset messages are due within this slice, or counted down by it.
    const auto dueInSlice = [frames](QueuedMidiEvent& e) {
        // Offsets are never negative after enqueue, so the unsigned compare is plain. An offset of
        // 3000 with 1024-frame slices becomes 1976, then 952, and is due in the third slice.
        if (static_cast<uint32_t>(e.sampleOffset) < frames) return true;
        e.sampleOffset -= static_cast<int32_t>(frames);
        return false;
    };
    // 1. The offset queue.
    {
        // A busy mutex means an enqueuer holds it; the queue waits for the next slice instead of
        // blocking the render thread.
        std::unique_lock<std::mutex> lock(offsetMutex_, std::try_to_lock);
        if (lock.owns_lock()) offsetQueue_.extractIf(dueInSlice, &due_);
    }
    // 2. Time-stamped messages whose time plus the output latency falls before the slice's end.
    {
        std::unique_lock<std::mutex> lock(timeMutex_, std::try_to_lock);
        if (lock.owns_lock() && !timeQueue_.empty()) {
            // A null io counts as zero latency.
            const uint64_t latencyTicks = vx::nanosToHostTime(io ? io->latency() : 0);
            const double samplesPerNano = 1e-9 * double(sampleRate_);
            timeQueue_.extractIf(
                [&](const QueuedMidiEvent& e) {
                    const uint64_t at = saturatingAdd(e.hostTime, latencyTicks);
                    // A message already past its time gives 0 ticks and is due in this slice.
                    const uint64_t ticks = at > sliceHostTime ? at - sliceHostTime : 0;
                    // At 48000 Hz with 5 ms latency, a message 20 ms after the slice start lands
                    // 25 ms in, at frame 1200. It stays queued for a 1024-frame slice and is due
                    // in a 2048-frame one.
                    const double sample = double(vx::hostTimeToNanos(ticks)) * samplesPerNano;
                    const uint32_t whole =
                        sample >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(sample);
                    return whole < frames;
                },
                &due_);
        }
    }
    // The audio output's own MIDI input: render thread only, so no lock. Its messages keep the order
    // they arrived in, which is their order in time.
    inputQueue_.extractIf(dueInSlice, &due_);
    // 3. One event per message; longer than 4 bytes (SysEx) is not played here.
    deliverDue();
    // A zero-frame call still delivers the due messages but renders nothing.
    if (frames == 0) return;
    // 4. Four channels, the last two into the scratch.
    largestSlice_ = std::max(largestSlice_, frames);
    if (!instrument_) {
        std::memset(outputs[0], 0, sizeof(float) * frames);
        std::memset(outputs[1], 0, sizeof(float) * frames);
        return;
    }
    // Channels 3 and 4 sit at offsets 0 and frames in scratch_, which fits because frames never
    // exceeds kMaxSliceFrames here.
    float* channels[4] = {outputs[0], outputs[1], scratch_.data(), scratch_.data() + frames};
    instrument_->processReplacing(nullptr, channels, static_cast<int>(frames));
}

void VstiWrapper::deliverDue() noexcept {
    for (size_t i = 0; i < due_.size(); ++i) {
        const QueuedMidiEvent& e = due_[i];
        // Since empty messages are never queued, this rejects only messages over four bytes, such
        // as SysEx; they are consumed and counted.
        if (!e.playable()) {
            tooLong_.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        // Without an instrument, due messages are still consumed, just not played.
        if (!instrument_) continue;
        vst::VstMidiEvent midi = vst::MakeMidiEvent(0, 0, 0, e.sampleOffset);
        // playable() guarantees 1 to 4 bytes, so the copy fits midiData.
        std::memcpy(midi.midiData, e.bytes, e.length);
        // One event per processEvents call; the stack list lives for the whole call.
        vst::VstEvent* list[1] = {&midi};
        vst::VstEvents events;
        events.numEvents = 1;
        events.events = list;
        instrument_->processEvents(&events);
    }
    // Emptied so the next slice starts with no leftovers.
    due_.clear();
}

// ---- Notifications ----

void VstiWrapper::postKind(int kind, int v0, int v1, int v2, int v3) noexcept {
    // Packs the kind and up to four ints into one fixed-size message; values not given stay 0.
    vx::RealtimeMessage m;
    m.kind = kind;
    m.values[0] = v0;
    m.values[1] = v1;
    m.values[2] = v2;
    m.values[3] = v3;
    mailbox_.post(m);
}

// Values go in the order of the notification's keys.
void VstiWrapper::MasterVolumeDidChange() { postKind(::MasterVolumeDidChange); }
void VstiWrapper::PerformanceDidChange(int bank, int index) { postKind(::PerformanceDidChange, bank, index); }
void VstiWrapper::PatchDidChange(int part, int bank, int index) {
    postKind(::PatchDidChange, part, bank, index);
}
void VstiWrapper::WaveDidChange(int part, int osc, int bank, int index) {
    postKind(::WaveDidChange, part, osc, bank, index);
}
void VstiWrapper::MasterEffectRoutingParameterDidChange(int index) {
    postKind(::MasterEffectRoutingParameterDidChange, index);
}
void VstiWrapper::MasterEffectParameterDidChange(int effect, int index) {
    postKind(::MasterEffectParameterDidChange, effect, index);
}
void VstiWrapper::PartParameterDidChange(int part, int index) {
    postKind(::PartParameterDidChange, part, index);
}
void VstiWrapper::PartPatchParameterDidChange(int part, int index) {
    postKind(::PartPatchParameterDidChange, part, index);
}
void VstiWrapper::PartOscParameterDidChange(int part, int osc, int index) {
    postKind(::PartOscParameterDidChange, part, osc, index);
}
void VstiWrapper::PartWaveSeqParameterDidChange(int part, int osc, int index) {
    postKind(::PartWaveSeqParameterDidChange, part, osc, index);
}
void VstiWrapper::PartWaveSeqStepParameterDidChange(int part, int osc, int step, int index) {
    // index goes before step here, unlike the parameter order, to match the notification's keys.
    postKind(::PartWaveSeqStepParameterDidChange, part, osc, index, step);
}
void VstiWrapper::PartWaveSeqStepSizeDidChange(int part, int osc) {
    postKind(::PartWaveSeqStepSizeDidChange, part, osc);
}
void VstiWrapper::CurrentSelectionDidChange(int which) {
    // Values of which other than 0 and 1 post nothing.
    if (which == 0) postKind(::CurrentPartDidChange);
    if (which == 1) postKind(::CurrentOscDidChange);
}
void VstiWrapper::JoystickDestinationDidChange() { postKind(::JoystickDestinationDidChange); }
void VstiWrapper::PartMuteStatusDidChange() { postKind(::PartMuteStatusDidChange); }

void VstiWrapper::MidiEventProcessed(CVxPfwAudioPlugin*, int status, int data1, int data2, int,
                                     bool isLocal) {
    int type;
    // Only the status nibble matters, so every channel is treated alike.
    switch (status & 0xF0) {
        case 0x80:
            type = kHostMidiNoteOff;
            break;
        case 0x90:
            // A note-on with velocity 0 is reported as a note-off.
            type = data2 > 0 ? kHostMidiNoteOn : kHostMidiNoteOff;
            break;
        case 0xB0: {
            // A controller from outside the engine is not reported when the host's MIDI filter 0
            // is nonzero. Without a host it passes.
            if (!isLocal) {
                const CVxHost* h = host();
                if (h != nullptr && h->GetMidiFilter(0) != 0) return;
            }
            // Only controllers 120 and 123 to 127 pass; 64 or 121, for example, are not reported.
            if (data1 != 120 && (data1 < 123 || data1 > 127)) return;
            type = kHostMidiControlChange;
            break;
        }
        default:
            return;
    }
    vx::RealtimeMessage m;
    m.kind = kProcessedMidiMessage;
    m.values[0] = type;
    m.values[1] = data1;
    m.values[2] = data2;
    // Values are ints, so the flag travels as 1 or 0 and deliver turns it back into a bool.
    m.values[3] = isLocal ? 1 : 0;
    mailbox_.post(m);
}

void VstiWrapper::deliver(const vx::RealtimeMessage& m) {
    auto& center = vx::NotificationCenter::defaultCenter();
    // Kind 100 lies outside the engine's change kinds, so it is checked first.
    if (m.kind == kProcessedMidiMessage) {
        center.post(VMXHostEventMIDI, nullptr,
                    {{VMXHostEventMIDIType, m.values[0]},
                     {VMXHostEventMIDIData1, m.values[1]},
                     {VMXHostEventMIDIData2, m.values[2]},
                     {VMXHostEventMIDILocal, m.values[3] != 0}});
        return;
    }
    // Kinds without a notification entry are ignored.
    if (!isHostNotifyKind(m.kind)) return;
    // The selection is repaired before the notification goes out, so observers of
    // PerformanceDidChange see a valid part and osc.
    if (m.kind == ::PerformanceDidChange) repairSelection();
    const HostNotificationEntry& entry = hostNotificationEntry(m.kind);
    center.post(entry.name, nullptr, hostNotificationUserInfo(entry, m.values));
}

void VstiWrapper::repairSelection() {
    CVxHost* h = host();
    if (h == nullptr) return;
    const int part = h->settings().currentPart;
    const int osc = h->settings().currentOsc;
    // Whether the part plays a program (what CVxHost::IsPartUsed answers).
    const bool used = part >= 0 && part < CVxHost::kPartCount && h->editPerformance().part(part).isUsed();
    if (used) {
        // A used part stays current; only an inactive osc falls back to 0.
        if (!h->IsOscActive(part, osc)) h->SetCurrentOsc(0);
    } else {
        h->SetCurrentPart(0);
        h->SetCurrentOsc(0);
    }
}
