/*
 * Wraps a shared JackClient as an AudioOutput. open creates the client and its two output ports,
 * and the constructor registers the object as the client's audio processor and event observer. The
 * client then calls render each period; render produces interleaved stereo through the base
 * callback and splits it into the two port buffers. Server events feed the base class's format and
 * device events, and the destructor undoes the registrations only after stop, so no period runs
 * into a half-torn object.
 */
#include "platform/audio/JackAudioOutput.h"

#include <cstring>
#include <iostream>

#include "platform/foundation/HostTime.h"

namespace vx {

std::unique_ptr<JackAudioOutput> JackAudioOutput::open(const AudioOutputSettings& settings,
                                                       std::string* error) {
    std::shared_ptr<JackClient> client = JackClient::open(settings.clientName, error, &std::cerr);
    if (!client) return nullptr;
    // Both port names come from kPortNames; when registering them fails, the error is left as the
    // client set it and this reference to the client is released.
    if (!client->setAudioOutputs({kPortNames[0], kPortNames[1]}, error)) return nullptr;
    return std::unique_ptr<JackAudioOutput>(new JackAudioOutput(std::move(client)));
}

JackAudioOutput::JackAudioOutput(std::shared_ptr<JackClient> client)
    : AudioOutput(client->sampleRate(), client->bufferFrames()), client_(std::move(client)) {
    // Sized once for the largest accepted period, so render never allocates on the process thread.
    interleaved_.assign(static_cast<size_t>(kMaxAudioBufferFrames) * kAudioOutputChannels, 0.0f);
    client_->setAudioProcessor(this);
    observer_ = client_->addObserver([this](JackClient::Event event) { serverEvent(event); });
}

JackAudioOutput::~JackAudioOutput() {
    // stop waits for the current cycle to end, so removing the processor afterwards cannot race a
    // running render.
    stop();
    client_->removeObserver(observer_);
    client_->setAudioProcessor(nullptr);
    client_->setAudioOutputs({});  // the client may live on for MIDI
}

bool JackAudioOutput::start() {
    setRunning(true);  // also while the server is gone: the output plays again once it is back
    client_->connectAudioToPlayback();
    return client_->serverRunning();
}

void JackAudioOutput::stop() {
    setRunning(false);
    client_->waitForCycleEnd();
}

std::string JackAudioOutput::deviceName() const { return client_->name(); }

uint64_t JackAudioOutput::outputLatency() const noexcept {
    // Latency frames become host time: 1024 frames at 48000 Hz is about 21.3 ms.
    return secondsToHostTime(static_cast<double>(client_->playbackLatencyFrames()) / sampleRate());
}

HostTransport JackAudioOutput::hostTransport() const noexcept {
    const JackClient::Transport jack = client_->transport();
    HostTransport t;
    t.available = jack.available;
    t.playing = jack.playing;
    // A tempo of zero or less counts as no tempo.
    t.hasTempo = jack.tempo > 0.0;
    t.tempo = jack.tempo;
    return t;
}

bool JackAudioOutput::controlHostTransport(HostTransportCommand command) {
    switch (command) {
        case HostTransportCommand::Start:
            return client_->startTransport();
        case HostTransportCommand::Stop:
            return client_->stopTransport();
        case HostTransportCommand::Rewind:
            return client_->locateTransport(0);
        case HostTransportCommand::ToggleRecord:
            return false;  // the JACK transport does not record
    }
    return false;
}

void JackAudioOutput::serverEvent(JackClient::Event event) {
    switch (event) {
        case JackClient::Event::PortsChanged:
            return;
        case JackClient::Event::BufferSizeChanged:
            // The base format follows the server's new period, so bufferFrames() matches what
            // render receives.
            setFormat(client_->sampleRate(), client_->bufferFrames());
            deviceEvent(AudioDeviceEvent::PeriodChanged);
            return;
        case JackClient::Event::ServerBack:
            // A server that comes back may run at another rate or period.
            setFormat(client_->sampleRate(), client_->bufferFrames());
            deviceEvent(AudioDeviceEvent::HostConnectionChanged);
            return;
        case JackClient::Event::ServerLost:
            deviceEvent(AudioDeviceEvent::HostConnectionChanged);
            return;
    }
}

bool JackAudioOutput::midiIn(uint32_t frame, const uint8_t* bytes, size_t length) noexcept {
    return deliverMidiInput(frame, bytes, length);
}

void JackAudioOutput::render(float* const* outputs, size_t channels, uint32_t frames) noexcept {
    // A period larger than interleaved_ holds, or fewer than two ports, gets silence on every
    // channel instead of overrunning the buffer.
    if (frames > kMaxAudioBufferFrames || channels < kAudioOutputChannels) {
        for (size_t c = 0; c < channels; ++c) std::memset(outputs[c], 0, sizeof(float) * frames);
        return;
    }
    float* buffer = interleaved_.data();
    // The host time points at when this period reaches the speakers: now plus the playback
    // latency.
    renderInto(buffer, frames, hostTimeNow() + outputLatency());
    for (uint32_t k = 0; k < frames; ++k) {
        outputs[0][k] = buffer[2 * k];
        outputs[1][k] = buffer[2 * k + 1];
    }
}

}  // namespace vx
