// Small JACK clients for the tests that run against a JackServer (JackServer.h): a MIDI player that
// writes queued messages at a chosen frame of the next period, and port look-ups.
#pragma once

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// A JACK client with one MIDI output port "out" that plays one queued message per call to send().
class JackMidiOut {
  public:
    explicit JackMidiOut(const char* clientName) {
        jack_status_t st{};
        client_ = jack_client_open(clientName, JackNoStartServer, &st);
        if (!client_) return;
        port_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client_, &JackMidiOut::process, this);
        if (jack_activate(client_) != 0) port_ = nullptr;
    }
    ~JackMidiOut() {
        if (client_) {
            jack_deactivate(client_);
            jack_client_close(client_);
        }
    }
    JackMidiOut(const JackMidiOut&) = delete;
    JackMidiOut& operator=(const JackMidiOut&) = delete;

    bool ok() const { return client_ && port_; }
    jack_client_t* client() const { return client_; }
    std::string portName() const { return jack_port_name(port_); }
    bool connect(const std::string& to) {
        const int r = jack_connect(client_, jack_port_name(port_), to.c_str());
        return r == 0 || r == EEXIST;
    }
    // Queues bytes (at most 16) for the next period at `frame`; waits until the previous one went out.
    // Answers the absolute frame time the message was written at (once written) through sentAt().
    void send(std::vector<uint8_t> bytes, uint32_t frame = 0) {
        while (pending_.load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        length_ = bytes.size() < sizeof(message_) ? bytes.size() : sizeof(message_);
        std::memcpy(message_, bytes.data(), length_);
        frame_ = frame;
        pending_.store(true, std::memory_order_release);
    }
    // Waits until the queued message was written; its absolute frame time.
    jack_nframes_t sentAt() {
        while (pending_.load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return sentAt_.load(std::memory_order_acquire);
    }

  private:
    static int process(jack_nframes_t n, void* arg) {
        auto* self = static_cast<JackMidiOut*>(arg);
        void* buf = jack_port_get_buffer(self->port_, n);
        jack_midi_clear_buffer(buf);
        if (self->pending_.load(std::memory_order_acquire)) {
            const jack_nframes_t at = self->frame_ < n ? self->frame_ : n - 1;
            jack_midi_event_write(buf, at, self->message_, self->length_);
            self->sentAt_.store(jack_last_frame_time(self->client_) + at, std::memory_order_release);
            self->pending_.store(false, std::memory_order_release);
        }
        return 0;
    }
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    uint8_t message_[16] = {};
    size_t length_ = 0;
    jack_nframes_t frame_ = 0;
    std::atomic<jack_nframes_t> sentAt_{0};
    std::atomic<bool> pending_{false};
};

// Every port's full name on the server, seen from `client`.
inline std::vector<std::string> allJackPorts(jack_client_t* client) {
    std::vector<std::string> names;
    const char** ports = jack_get_ports(client, nullptr, nullptr, 0);
    for (size_t i = 0; ports && ports[i]; ++i) names.emplace_back(ports[i]);
    if (ports) jack_free(ports);
    return names;
}
