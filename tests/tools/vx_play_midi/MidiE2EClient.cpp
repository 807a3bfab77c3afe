// The end-to-end MIDI test's helper, two commands:
//
//   vx_midi_e2e_client send --note 69 --velocity 100 --seconds 1.5 [--target iVELMORANTIX] [--wait 10]
//       A JACK client with one MIDI output port: waits for an input port whose name ends in
//       ":<target>", connects to it, plays the note for the given time and releases it.
//   vx_midi_e2e_client pitch FILE.wav
//       Prints "<frequency Hz> <rms>" of the loudest stretch of a WAV file (PCM 16/24/32 or float),
//       the fundamental found with a normalized difference function.
//
// Exit status: 0 done, 1 usage or file error, 2 no JACK server, 3 target never appeared.
#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// ---- send ------------------------------------------------------------------------------------

struct Sender {
    jack_port_t* out = nullptr;
    std::atomic<int> pending{0};  // bytes queued in `message`, taken by the process thread
    uint8_t message[3] = {};
};

int process(jack_nframes_t frames, void* arg) {
    auto* s = static_cast<Sender*>(arg);
    void* buf = jack_port_get_buffer(s->out, frames);
    jack_midi_clear_buffer(buf);
    int n = s->pending.load(std::memory_order_acquire);
    if (n > 0) {
        jack_midi_event_write(buf, 0, s->message, static_cast<size_t>(n));
        s->pending.store(0, std::memory_order_release);
    }
    return 0;
}

void queue(Sender& s, uint8_t a, uint8_t b, uint8_t c) {
    while (s.pending.load(std::memory_order_acquire) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.message[0] = a;
    s.message[1] = b;
    s.message[2] = c;
    s.pending.store(3, std::memory_order_release);
    while (s.pending.load(std::memory_order_acquire) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string findTarget(jack_client_t* client, const std::string& target) {
    const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
    std::string found;
    const std::string suffix = ":" + target;
    for (size_t i = 0; ports && ports[i]; ++i) {
        std::string name = ports[i];
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found = name;
    }
    if (ports) jack_free(ports);
    return found;
}

int send(int argc, char** argv) {
    int note = 69, velocity = 100;
    double seconds = 1.5, wait = 10.0;
    std::string target = "iVELMORANTIX";
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        if (k == "--note")
            note = std::atoi(argv[i + 1]);
        else if (k == "--velocity")
            velocity = std::atoi(argv[i + 1]);
        else if (k == "--seconds")
            seconds = std::atof(argv[i + 1]);
        else if (k == "--wait")
            wait = std::atof(argv[i + 1]);
        else if (k == "--target")
            target = argv[i + 1];
        else
            return 1;
    }
    if (note < 0 || note > 127 || velocity < 1 || velocity > 127) return 1;
    jack_status_t status{};
    jack_client_t* client = jack_client_open("vx-midi-sender", JackNoStartServer, &status);
    if (!client) {
        std::fprintf(stderr, "send: no JACK server\n");
        return 2;
    }
    Sender s;
    s.out = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client, process, &s);
    if (!s.out || jack_activate(client) != 0) {
        jack_client_close(client);
        return 2;
    }
    std::string port;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait);
    while ((port = findTarget(client, target)).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int rc = 0;
    if (port.empty()) {
        std::fprintf(stderr, "send: no MIDI input port ending in :%s\n", target.c_str());
        rc = 3;
    } else if (jack_connect(client, jack_port_name(s.out), port.c_str()) != 0) {
        std::fprintf(stderr, "send: cannot connect to %s\n", port.c_str());
        rc = 3;
    } else {
        std::printf("send: connected to %s\n", port.c_str());
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        queue(s, 0x90, static_cast<uint8_t>(note), static_cast<uint8_t>(velocity));
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        queue(s, 0x80, static_cast<uint8_t>(note), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    jack_deactivate(client);
    jack_client_close(client);
    return rc;
}

// ---- pitch -----------------------------------------------------------------------------------

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool readWav(const char* path, std::vector<float>& mono, double& rate) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4))
        return false;
    int format = 0, channels = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= d.size()) {
        uint32_t len = le32(&d[at + 4]);
        size_t body = at + 8;
        if (len > d.size() - body) len = static_cast<uint32_t>(d.size() - body);
        if (!std::memcmp(&d[at], "fmt ", 4) && len >= 16) {
            format = le16(&d[body]);
            channels = le16(&d[body + 2]);
            rate = le32(&d[body + 4]);
            bits = le16(&d[body + 14]);
            if (format == 0xFFFE && len >= 26) format = le16(&d[body + 24]);
        } else if (!std::memcmp(&d[at], "data", 4) && channels > 0 && bits % 8 == 0 && bits > 0) {
            const size_t bytes = bits / 8, frame = bytes * channels, frames = len / frame;
            mono.assign(frames, 0.0f);
            for (size_t i = 0; i < frames; ++i)
                for (int c = 0; c < channels; ++c) {
                    const uint8_t* p = &d[body + i * frame + c * bytes];
                    float v = 0;
                    if (format == 3 && bits == 32)
                        std::memcpy(&v, p, 4);
                    else if (format == 1 && bits == 16)
                        v = int16_t(le16(p)) / 32768.0f;
                    else if (format == 1 && bits == 24)
                        v = int32_t(le32(p - 1) & 0xFFFFFF00u) / 2147483648.0f;
                    else if (format == 1 && bits == 32)
                        v = int32_t(le32(p)) / 2147483648.0f;
                    else
                        return false;
                    mono[i] += v / channels;
                }
            return rate > 0;
        }
        at = body + len + (len & 1);
    }
    return false;
}

int pitch(const char* path) {
    std::vector<float> x;
    double rate = 0;
    if (!readWav(path, x, rate)) {
        std::fprintf(stderr, "pitch: cannot read %s\n", path);
        return 1;
    }
    const size_t win = 8192;
    if (x.size() < win) {
        std::printf("0 0\n");
        return 0;
    }
    size_t best = 0;
    double bestEnergy = -1;
    for (size_t s = 0; s + win <= x.size(); s += win / 4) {
        double e = 0;
        for (size_t i = 0; i < win; ++i) e += double(x[s + i]) * x[s + i];
        if (e > bestEnergy) bestEnergy = e, best = s;
    }
    const double rms = std::sqrt(bestEnergy / win);
    const size_t minLag = static_cast<size_t>(rate / 2000.0), maxLag = static_cast<size_t>(rate / 30.0);
    const size_t n = win - maxLag;
    std::vector<double> dn(maxLag + 1, 0.0);
    double running = 0;
    for (size_t lag = 1; lag <= maxLag; ++lag) {
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            double diff = double(x[best + i]) - x[best + i + lag];
            sum += diff * diff;
        }
        running += sum;
        dn[lag] = running > 0 ? sum * lag / running : 1.0;  // cumulative-mean normalized
    }
    size_t lag = 0;
    for (size_t l = std::max<size_t>(minLag, 2); l < maxLag; ++l)
        if (dn[l] < 0.2) {
            while (l + 1 < maxLag && dn[l + 1] < dn[l]) ++l;
            lag = l;
            break;
        }
    if (lag == 0) {
        lag = minLag;
        for (size_t l = minLag; l < maxLag; ++l)
            if (dn[l] < dn[lag]) lag = l;
    }
    double a = dn[lag - 1], b = dn[lag], c = dn[lag + 1];
    double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
    std::printf("%.2f %.5f\n", rate / (lag + shift), rms);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "send") return send(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "pitch") return pitch(argv[2]);
    std::fprintf(stderr, "usage: vx_midi_e2e_client send [--note N ...] | pitch FILE.wav\n");
    return 1;
}
