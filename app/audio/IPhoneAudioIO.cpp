/*
 * Drives the platform audio output for the app's listener. Opening builds a device through the
 * factory, registers the render, MIDI-input and device-event procs, and records the rate and
 * buffer size the device settled on. Each device buffer is cut into slices of at most 2,048
 * frames; the listener fills two planar channels per slice, and the result is interleaved into the
 * device buffer. Latency is derived from the device's rate and buffer size. Work that reaches the
 * main queue from other threads first checks that the object still exists and that the same device
 * is still open.
 */
#include "app/audio/IPhoneAudioIO.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "app/VMXLocalizedMessage.h"
#include "platform/audio/AudioOutputFactory.h"
#include "platform/audio/AudioSessionNotifications.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/foundation/NotificationCenter.h"

namespace {
// A function-local static, so the slot exists before any caller touches it, whatever the order of
// static initialisation.
std::atomic<IPhoneAudioIO*>& sharedSlot() {
    static std::atomic<IPhoneAudioIO*> slot{nullptr};
    return slot;
}
}  // namespace

// A slot filled by setSharedInstance wins. Otherwise the one static instance, built with the first
// call's arguments, is stored and returned. It is stored again if the slot was cleared with null.
IPhoneAudioIO* IPhoneAudioIO::sharedInstance(uint32_t bufferFrames, float sampleRate) {
    if (IPhoneAudioIO* installed = sharedSlot().load(std::memory_order_acquire)) return installed;
    static IPhoneAudioIO* instance = new IPhoneAudioIO(bufferFrames, sampleRate);
    sharedSlot().store(instance, std::memory_order_release);
    return instance;
}

IPhoneAudioIO* IPhoneAudioIO::existingInstance() { return sharedSlot().load(std::memory_order_acquire); }

void IPhoneAudioIO::setSharedInstance(IPhoneAudioIO* io) {
    sharedSlot().store(io, std::memory_order_release);
}

// Before the output exists, the buffer size is clamped and a non-positive rate becomes 44100.
IPhoneAudioIO::IPhoneAudioIO(uint32_t bufferFrames, float sampleRate, vx::AudioBackend backend,
                             OutputFactory factory)
    : bufferFrames_(vx::AudioOutput::clampBufferFrames(bufferFrames)),
      sampleRate_(sampleRate > 0.0f ? sampleRate : 44100.0f),
      backend_(backend),
      factory_(std::move(factory)),
      session_(std::make_unique<VMXAudioSession>()),
      failureLog_(&std::cerr) {
    session_->setAudioInEnabled(audioInputEnabled_);
    session_->setIo(this);
    session_->setCategory();
    inputBuses_ = static_cast<uint32_t>(session_->retrieveInputBusNumber());
    // One block holds all channels, output channels first and then input channels, each maxSlice_
    // floats long. With 1 output bus, 0 input buses and 2 channels, that is 4,096 floats: channel
    // 0 at offset 0 and channel 1 at offset 2,048.
    store_.assign(static_cast<size_t>(outputBuses_ + inputBuses_) * maxSlice_ * channelCount_, 0.0f);
    for (uint32_t c = 0; c < channelCount_ * outputBuses_; ++c)
        outputChannels_.push_back(store_.data() + c * maxSlice_);
    for (uint32_t c = 0; c < channelCount_ * inputBuses_; ++c)
        inputChannels_.push_back(store_.data() + (channelCount_ * outputBuses_ + c) * maxSlice_);
    // No output is open yet, so this only computes the latency from the requested size and rate
    // and schedules the late refresh.
    applyBufferSize();
    session_->setActive(true);
}

IPhoneAudioIO::~IPhoneAudioIO() {
    // The pending late refresh is released first, because its callback calls refreshLatency on
    // this object.
    lateRefresh_.reset();
    if (output_) {
        output_->stop();
        // Only a destroyed open output tells the listener it stopped; close() on its own sends
        // nothing.
        if (listener()) listener()->ioStateChanged(this, kAudioIOStateStopped);
    }
    close();
}

bool IPhoneAudioIO::open() {
    // Calling this again while open does nothing, so a reopen must reset output_ first, as
    // applyBufferSize does.
    if (output_) return true;
    vx::AudioOutputSettings settings;
    settings.backend = backend_;
    settings.bufferFrames = bufferFrames_;
    settings.preferredSampleRate = sampleRate_;
    // The null fallback stays quiet: a failed open is reported here, in the app's words.
    output_ = factory_ ? factory_(settings) : vx::openAudioOutput(settings, nullptr);
    if (!output_) {
        reportOpenFailure("no output opened");
        return false;
    }
    // Falling back to the silent output still counts as opened and returns true, but it is
    // reported as a failure.
    if (backend_ != vx::AudioBackend::Null && output_->backend() == vx::AudioBackend::Null) {
        const auto* null = dynamic_cast<const vx::NullAudioOutput*>(output_.get());
        reportOpenFailure(null ? null->reason() : "no audio device");
    }
    // Later compared with bufferFrames_ to decide whether a new size needs a reopen.
    openedFrames_ = bufferFrames_;
    // The device decides the rate and may round the buffer size; the engine's converter follows.
    sampleRate_ = static_cast<float>(output_->sampleRate());
    output_->setRenderCallback(&IPhoneAudioIO::renderProc, this);
    output_->setMidiInputCallback(&IPhoneAudioIO::midiInputProc, this);
    // Bumped before the device-event proc is registered. Events that arrive after this stamp
    // themselves with the new count, and events queued from an earlier device no longer match it
    // and are dropped.
    openCount_.fetch_add(1, std::memory_order_acq_rel);
    output_->setDeviceEventCallback(&IPhoneAudioIO::propertyListenerProc, this);
    refreshLatency();
    session_->setupAudiobus(output_.get());
    return true;
}

// True only when a real device was asked for and the silent output was handed back instead.
bool IPhoneAudioIO::openFellBackToSilence() const {
    return output_ && backend_ != vx::AudioBackend::Null && output_->backend() == vx::AudioBackend::Null;
}

std::string IPhoneAudioIO::openFailureText(const std::string& reason) {
    std::string line = "iVelmorantix: " + VMXLocalizedMessage::getText(LocalizedMessageId::AudioOutputFailed);
    if (!reason.empty()) line += " (" + reason + ")";
    // Newlines in the message or the reason become spaces, so the report stays one log line:
    // "<prefix> (reason)", or just the prefix when the reason is empty.
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

void IPhoneAudioIO::reportOpenFailure(const std::string& reason) {
    if (failureLog_ != nullptr) *failureLog_ << openFailureText(reason) << std::endl;
}

void IPhoneAudioIO::close() {
    if (!output_) return;
    output_->stop();
    // The session forgets the output before it is destroyed.
    session_->setupAudiobus(nullptr);
    output_.reset();
}

void IPhoneAudioIO::start() {
    if (!output_) return;
    // A device that came back (a JACK server restarted) may run at another rate or period.
    if (!output_->isRunning()) {
        sampleRate_ = static_cast<float>(output_->sampleRate());
        refreshLatency();
    }
    if (AudioIOListener* l = listener()) {
        // The listener hears both states before the device starts, so it is configured before the
        // first render call arrives.
        l->ioStateChanged(this, kAudioIOStateConfigurationChanged);
        l->ioStateChanged(this, kAudioIOStateAboutToStart);
    }
    output_->start();
}

void IPhoneAudioIO::stop() {
    if (!output_) return;
    output_->stop();
    if (AudioIOListener* l = listener()) l->ioStateChanged(this, kAudioIOStateStopped);
}

bool IPhoneAudioIO::setBufferSize(uint32_t frames) {
    frames = vx::AudioOutput::clampBufferFrames(frames);
    // The same size changes nothing, but the figures are re-read because the device may have
    // settled since.
    if (frames == bufferFrames_) {
        refreshLatency();
        return false;
    }
    // A running output is stopped and deactivated around the change, then brought back in that
    // reverse order.
    if (isRunning()) {
        stop();
        deactivate();
        bufferFrames_ = frames;
        applyBufferSize();
        activate();
        start();
    } else {
        bufferFrames_ = frames;
        applyBufferSize();
    }
    return true;
}

void IPhoneAudioIO::applyBufferSize() {
    // A stream's buffer size is fixed when it opens: reopen an open output asked for another size,
    // running again if it ran. Not on JACK, whose server alone sets the period: reopening would change
    // nothing there, and while the server is gone it would lose the client that waits for its return.
    if (output_ && openedFrames_ != bufferFrames_ && output_->backend() != vx::AudioBackend::Jack) {
        const bool wasRunning = output_->isRunning();
        output_->stop();
        output_.reset();
        if (open() && wasRunning) output_->start();
    }
    refreshLatency();
    // Devices may settle on their size late: look again one second later.
    lateRefresh_ = vx::MainQueue::main().scheduleTimer(1.0, false, [this](vx::Timer&) { refreshLatency(); });
}

void IPhoneAudioIO::refreshLatency() {
    // Uses the open device's actual figures, or the requested ones when nothing is open.
    const double rate = output_ ? output_->sampleRate() : sampleRate_;
    const uint32_t frames = output_ ? output_->bufferFrames() : bufferFrames_;
    const uint64_t duration = static_cast<uint64_t>(static_cast<double>(frames) / rate * 1e9);
    // Twice one buffer. For example, 512 frames at 44100 Hz gives 11,609,977 ns per buffer, so the
    // latency is 23,219,954 ns.
    const uint64_t latency = duration * 2;
    // The listener hears ConfigurationChanged only when the figure changes, and only later on the
    // main queue, so this can run from any caller.
    if (latency != latency_.load(std::memory_order_acquire)) {
        latency_.store(latency, std::memory_order_release);
        onMainQueue([this] {
            if (AudioIOListener* l = listener()) l->ioStateChanged(this, kAudioIOStateConfigurationChanged);
        });
    }
    outputLatency_.store(output_ ? output_->outputLatency() : 0, std::memory_order_release);
}

bool IPhoneAudioIO::interAppAudioAvailable() const { return output_ && output_->hostTransport().available; }

bool IPhoneAudioIO::sendRemoteControlEvent(uint32_t event) {
    if (!interAppAudioAvailable()) return false;
    switch (event) {
        case kRemoteControlTogglePlayPause:
            return output_->controlHostTransport(output_->hostTransport().playing
                                                     ? vx::HostTransportCommand::Stop
                                                     : vx::HostTransportCommand::Start);
        case kRemoteControlRewind:
            return output_->controlHostTransport(vx::HostTransportCommand::Rewind);
        case kRemoteControlToggleRecord:
            // The short-circuit means a transport without a record mode gets no command and the
            // result is false.
            return output_->hostTransport().records &&
                   output_->controlHostTransport(vx::HostTransportCommand::ToggleRecord);
        default:
            return false;
    }
}

float IPhoneAudioIO::cpuLoad() const { return output_ ? output_->cpuLoad() : 0.0f; }
float IPhoneAudioIO::maxCpuLoad() const { return output_ ? output_->maxCpuLoad() : 0.0f; }

void IPhoneAudioIO::renderProc(void* context, float* interleaved, uint32_t frames, uint64_t hostTime) {
    static_cast<IPhoneAudioIO*>(context)->render(interleaved, frames, hostTime);
}

void IPhoneAudioIO::render(float* interleaved, uint32_t frames, uint64_t hostTime) noexcept {
    AudioIOListener* l = listener();
    // Render calls keep coming while the output is stopped or has no listener, so silence is
    // written over the whole interleaved buffer.
    if (!isRunning() || l == nullptr) {
        // Never leave a device buffer unwritten.
        std::memset(interleaved, 0, sizeof(float) * channelCount_ * frames);
        return;
    }
    // The inter-app host's tempo, once per device buffer.
    const vx::HostTransport transport = output_->hostTransport();
    if (transport.available && transport.hasTempo) l->hostInfo(this, kAudioIOHostInfoTempo, transport.tempo);
    uint64_t sliceTime = hostTime;
    float* out = interleaved;
    // Slices of at most maxSlice_ frames: 5,000 frames render as 2,048, 2,048 and 904, each with
    // its own hostTime.
    for (uint32_t remaining = frames; remaining > 0;) {
        const uint32_t n = std::min(remaining, maxSlice_);
        prepareSlice(n);
        l->process(this, sliceTime, inputChannels_.data(), outputChannels_.data(), n);
        // Only channels 0 and 1 are interleaved into the device buffer.
        for (uint32_t k = 0; k < n; ++k) {
            out[2 * k] = outputChannels_[0][k];
            out[2 * k + 1] = outputChannels_[1][k];
        }
        out += 2 * n;
        remaining -= n;
        // Slice length in ns, in single precision and truncated, as the MIDI scheduling expects.
        sliceTime += static_cast<uint64_t>(static_cast<float>(n) * 1'000'000'000.0f / sampleRate_);
    }
}

void IPhoneAudioIO::midiInputProc(void* context, uint32_t frame, const uint8_t* bytes, size_t length) {
    auto* self = static_cast<IPhoneAudioIO*>(context);
    AudioIOListener* l = self->listener();
    // Empty messages and frames too large for an int are dropped before the listener sees them.
    if (l == nullptr || length == 0 || frame > static_cast<uint32_t>(INT32_MAX)) return;
    l->midiFromInput(static_cast<int>(frame), std::span<const uint8_t>(bytes, length));
}

void IPhoneAudioIO::onMainQueue(std::function<void()> work) const {
    // Only a weak pointer to alive_ is captured. Once the object is destroyed on the main thread,
    // queued work finds it expired and does not run.
    vx::MainQueue::main().async([alive = std::weak_ptr<const bool>(alive_), work = std::move(work)] {
        if (!alive.expired()) work();
    });
}

void IPhoneAudioIO::propertyListenerProc(void* context, vx::AudioDeviceEvent event) {
    auto* self = static_cast<IPhoneAudioIO*>(context);
    // The count is read on the device's thread when the event arrives. If a reopen happens before
    // the queue runs, the counts differ and the event is discarded.
    const uint64_t device = self->openCount_.load(std::memory_order_acquire);
    self->onMainQueue([self, device, event] {
        // self is dereferenced only after onMainQueue's alive check has passed.
        if (self->output_ && device == self->openCount_.load(std::memory_order_acquire))
            self->deviceEventArrived(event);
    });
}

void IPhoneAudioIO::deviceEventArrived(vx::AudioDeviceEvent event) {
    switch (event) {
        case vx::AudioDeviceEvent::HostConnectionChanged:
            // A host connecting or leaving goes to the session as the inter-app connection
            // property, which starts or stops the output.
            session_->audioUnitPropertyChanged(kAudioUnitPropertyInterAppConnected);
            return;
        case vx::AudioDeviceEvent::PeriodChanged:
            // A new period is posted as a route-configuration change with this session as the
            // object. The session's route observer then calls applyBufferSize, which on JACK only
            // re-reads the latency.
            vx::NotificationCenter::defaultCenter().post(
                AVAudioSessionRouteChangeNotification, session_.get(),
                {{AVAudioSessionRouteChangeReasonKey,
                  AVAudioSessionRouteChangeReasonRouteConfigurationChange}});
            return;
    }
}

void IPhoneAudioIO::prepareSlice(uint32_t frames) noexcept {
    // Only the first frames samples of each output channel are cleared, so a listener that writes
    // nothing leaves silence.
    for (float* ch : outputChannels_) std::memset(ch, 0, sizeof(float) * frames);
}

int IPhoneAudioIO::hostMidiMessageLength(uint32_t status) noexcept {
    // Single-byte system realtime statuses.
    switch (status) {
        case 0xF6:
        case 0xF8:
        case 0xFA:
        case 0xFB:
        case 0xFC:
        case 0xFE:
        case 0xFF:
            return 1;
        default:
            break;
    }
    // Channel messages by their high nibble. A value above 0xFF, such as 0x190, shares 0x90's
    // nibble but yields 0. Every other status, including 0xF0, is ignored.
    switch (status & 0xF0) {
        case 0x80:
        case 0x90:
        case 0xA0:
        case 0xB0:
        case 0xE0:
            return status <= 0xFF ? 3 : 0;
        case 0xC0:
        case 0xD0:
            return status <= 0xFF ? 2 : 0;
        default:
            return 0;
    }
}

void IPhoneAudioIO::hostMidiEventProc(void* context, uint32_t status, uint32_t data1, uint32_t data2,
                                      uint32_t sampleOffset) {
    auto* self = static_cast<IPhoneAudioIO*>(context);
    AudioIOListener* l = self ? self->listener() : nullptr;
    if (l == nullptr) return;
    const int length = hostMidiMessageLength(status);
    if (length == 0) return;
    // Data bytes are masked to 7 bits. The bytes live on this stack frame, so the span is valid
    // only during midiFromHost, as the listener's contract states.
    const uint8_t bytes[3] = {static_cast<uint8_t>(status), static_cast<uint8_t>(data1 & 0x7F),
                              static_cast<uint8_t>(data2 & 0x7F)};
    l->midiFromHost(static_cast<int>(sampleOffset),
                    std::span<const uint8_t>(bytes, static_cast<size_t>(length)));
}
