#include "platform/audio/JackAudioOutput.h"

#include <jack/jack.h>
#include <jack/transport.h>

#include <cstring>

#include "platform/foundation/HostTime.h"

namespace vx {

std::unique_ptr<JackAudioOutput> JackAudioOutput::open(const AudioOutputSettings& settings,
                                                       std::string* error) {
    jack_status_t status{};
    jack_client_t* client = jack_client_open(settings.clientName.c_str(), JackNoStartServer, &status);
    if (client == nullptr) {
        if (error) *error = "jack: no server running";
        return nullptr;
    }
    std::unique_ptr<JackAudioOutput> out(
        new JackAudioOutput(client, jack_get_sample_rate(client), jack_get_buffer_size(client)));
    const char* names[kAudioOutputChannels] = {"out_1", "out_2"};
    for (uint32_t c = 0; c < kAudioOutputChannels; ++c) {
        out->ports_[c] = jack_port_register(client, names[c], JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        if (out->ports_[c] == nullptr) {
            if (error) *error = std::string("jack: cannot register port ") + names[c];
            return nullptr;
        }
    }
    if (jack_set_process_callback(client, &JackAudioOutput::process, out.get()) != 0) {
        if (error) *error = "jack: cannot set the process callback";
        return nullptr;
    }
    jack_on_shutdown(client, &JackAudioOutput::shutdown, out.get());
    return out;
}

JackAudioOutput::JackAudioOutput(jack_client_t* client, double sampleRate, uint32_t bufferFrames)
    : AudioOutput(sampleRate, bufferFrames), client_(client) {
    interleaved_.assign(static_cast<size_t>(kMaxAudioBufferFrames) * kAudioOutputChannels, 0.0f);
}

JackAudioOutput::~JackAudioOutput() {
    stop();
    jack_client_close(client_);  // also after a server shutdown, to free the client
}

bool JackAudioOutput::start() {
    if (active_) return true;
    if (serverGone()) return false;
    setRunning(true);
    if (jack_activate(client_) != 0) {
        setRunning(false);
        return false;
    }
    active_ = true;
    // Connect to the first two physical playback ports, where there are any.
    if (const char** targets =
            jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput)) {
        for (uint32_t c = 0; c < kAudioOutputChannels && targets[c] != nullptr; ++c)
            jack_connect(client_, jack_port_name(ports_[c]), targets[c]);
        jack_free(targets);
    }
    return true;
}

void JackAudioOutput::stop() {
    setRunning(false);
    if (active_ && !serverGone()) jack_deactivate(client_);  // returns after the current cycle
    active_ = false;
}

std::string JackAudioOutput::deviceName() const { return jack_get_client_name(client_); }

uint64_t JackAudioOutput::outputLatency() const noexcept {
    jack_latency_range_t range{};
    jack_port_get_latency_range(ports_[0], JackPlaybackLatency, &range);
    return secondsToHostTime(static_cast<double>(range.max) / sampleRate());
}

HostTransport JackAudioOutput::hostTransport() const noexcept {
    HostTransport t;
    if (serverGone()) return t;
    jack_position_t pos{};
    const jack_transport_state_t state = jack_transport_query(client_, &pos);
    t.available = true;
    t.playing = state == JackTransportRolling;
    if ((pos.valid & JackPositionBBT) && pos.beats_per_minute > 0.0) {
        t.hasTempo = true;
        t.tempo = pos.beats_per_minute;
    }
    return t;
}

int JackAudioOutput::process(uint32_t frames, void* arg) noexcept {
    auto* self = static_cast<JackAudioOutput*>(arg);
    float* left = static_cast<float*>(jack_port_get_buffer(self->ports_[0], frames));
    float* right = static_cast<float*>(jack_port_get_buffer(self->ports_[1], frames));
    if (frames > kMaxAudioBufferFrames) {
        std::memset(left, 0, sizeof(float) * frames);
        std::memset(right, 0, sizeof(float) * frames);
        return 0;
    }
    float* buffer = self->interleaved_.data();
    self->renderInto(buffer, frames, hostTimeNow() + self->outputLatency());
    for (uint32_t k = 0; k < frames; ++k) {
        left[k] = buffer[2 * k];
        right[k] = buffer[2 * k + 1];
    }
    return 0;
}

void JackAudioOutput::shutdown(void* arg) noexcept {
    auto* self = static_cast<JackAudioOutput*>(arg);
    self->serverGone_.store(true, std::memory_order_release);
    self->setRunning(false);
    self->hostConnectionChanged();
}

}  // namespace vx
