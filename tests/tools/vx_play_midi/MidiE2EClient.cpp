// The JACK end-to-end tests' helper: plays a note into a MIDI input port of the player and records
// the player's audio outputs in the same JACK cycles, so that the note's onset can be measured
// against the frame the MIDI event was written at.
//
//   vx_midi_e2e_client play [--note 69] [--velocity 110] [--at 0.5] [--seconds 1.5] [--frame 300]
//                           [--target iVelmorantix:iVELMORANTIX] [--source iVelmorantix] [--wait 30]
//                           [--level-hz F] [--program P]
//
// Two clients ("vx-e2e-keys" with a MIDI output, "vx-e2e-rec" with two audio inputs) open as soon as
// a server accepts them (waiting up to --wait seconds for one); that moment is time 0. They wait for
// the target port and the source's "out_1" and "out_2", connect (and send the program change of
// --program first), record for --at seconds, write the note on at --frame of its period, hold it --seconds,
// and print one "key value" line per figure:
//   ports_after S         seconds from time 0 until the player's ports were there
//   first_sound_after S   seconds from time 0 until the first recorded sample above 0.001 (-1: none)
//   period N              the server's period in frames
//   onset_delay N         frames from the note's event to the first sample clearly above the noise
//                         before it (can be slightly negative: the engine starts notes per block)
//   pitch HZ              the fundamental of the loudest stretch after the onset
//   rms R                 RMS after the onset
//   xruns N               periods the server reported late while recording, and
//   gaps N                cycles the recorder missed: either moves the audio by whole periods, so
//                         a loaded machine's measurement may be taken again
//   level_before DB / level_after DB   with --level-hz: the level at F Hz in 0.4 s before the note
//                         and in 0.4 s from 0.1 s after it
// Exit status: 0 done, 1 usage, 2 no JACK server, 3 the player's ports never appeared, 4 the server
// refused a connection to them (a port listed before its client was active): said, not measured as
// silence.
#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../../support/PitchMeasure.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int note = 69, velocity = 110;
    double at = 0.5, seconds = 1.5, wait = 30.0, levelHz = 0.0;
    uint32_t frame = 300;
    int program = -1;  // >= 0: a program change on channel 1 first, right after connecting
    std::string target = "iVelmorantix:iVELMORANTIX";
    std::string source = "iVelmorantix";
};

// ---- The two clients ----

struct Keys {
    jack_client_t* client = nullptr;
    jack_port_t* out = nullptr;
    uint8_t message[3] = {};
    size_t length = 3;
    uint32_t frame = 0;
    std::atomic<bool> pending{false};
    std::atomic<jack_nframes_t> sentAt{0};
};

int keysProcess(jack_nframes_t frames, void* arg) {
    auto* k = static_cast<Keys*>(arg);
    void* buf = jack_port_get_buffer(k->out, frames);
    jack_midi_clear_buffer(buf);
    if (k->pending.load(std::memory_order_acquire)) {
        const jack_nframes_t at = std::min<jack_nframes_t>(k->frame, frames - 1);
        jack_midi_event_write(buf, at, k->message, k->length);
        k->sentAt.store(jack_last_frame_time(k->client) + at, std::memory_order_release);
        k->pending.store(false, std::memory_order_release);
    }
    return 0;
}

void play(Keys& k, uint8_t status, uint8_t note, uint8_t velocity, size_t length = 3) {
    k.message[0] = status;
    k.message[1] = note;
    k.message[2] = velocity;
    k.length = length;
    k.pending.store(true, std::memory_order_release);
    while (k.pending.load(std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

struct Recorder {
    jack_client_t* client = nullptr;
    std::atomic<int> xruns{0};
    std::atomic<int> gaps{0};      // cycles the recorder itself missed
    jack_nframes_t nextFrame = 0;  // process thread
    jack_port_t* in[2] = {};
    std::vector<float> mono;  // sized once
    std::atomic<size_t> length{0};
    std::atomic<bool> recording{false};
    std::atomic<jack_nframes_t> firstFrame{0};
    Clock::time_point firstFrameTime;  // written once, before length becomes non-zero
};

int recProcess(jack_nframes_t frames, void* arg) {
    auto* r = static_cast<Recorder*>(arg);
    if (!r->recording.load(std::memory_order_acquire)) return 0;
    const float* a = static_cast<const float*>(jack_port_get_buffer(r->in[0], frames));
    const float* b = static_cast<const float*>(jack_port_get_buffer(r->in[1], frames));
    if (a == nullptr || b == nullptr) return 0;
    size_t n = r->length.load(std::memory_order_relaxed);
    const jack_nframes_t now = jack_last_frame_time(r->client);
    if (n == 0) {
        r->firstFrame.store(now, std::memory_order_relaxed);
        r->firstFrameTime = Clock::now();
    } else if (now != r->nextFrame) {
        r->gaps.fetch_add(1, std::memory_order_relaxed);
    }
    r->nextFrame = now + frames;
    for (jack_nframes_t i = 0; i < frames && n < r->mono.size(); ++i) r->mono[n++] = 0.5f * (a[i] + b[i]);
    r->length.store(n, std::memory_order_release);
    return 0;
}

jack_client_t* openClient(const char* name, double wait) {
    jack_set_error_function([](const char*) {});
    const auto deadline = Clock::now() + std::chrono::duration<double>(wait);
    for (;;) {
        jack_status_t status{};
        if (jack_client_t* c = jack_client_open(name, JackNoStartServer, &status)) return c;
        if (Clock::now() > deadline) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool portExists(jack_client_t* c, const std::string& name) {
    return jack_port_by_name(c, name.c_str()) != nullptr;
}

// ---- Analysis ----

// The level (dB of RMS) of the component at hz in x[from, from + count), by the Goertzel recurrence.
double levelAt(const std::vector<float>& x, size_t from, size_t count, double hz, double rate) {
    count = std::min(count, x.size() > from ? x.size() - from : 0);
    if (count == 0) return -200.0;
    const double w = 2.0 * M_PI * hz / rate, coeff = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < count; ++i) {
        const double s0 = x[from + i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    const double amplitude = 2.0 * std::sqrt(std::max(power, 0.0)) / double(count);
    return 20.0 * std::log10(amplitude / std::sqrt(2.0) + 1e-12);
}

// Both clients stopped and closed, where a play ends early.
void closeClients(Keys& keys, Recorder& rec) {
    jack_deactivate(keys.client);
    jack_deactivate(rec.client);
    jack_client_close(keys.client);
    jack_client_close(rec.client);
}

int playCommand(const Options& o) {
    Keys keys;
    Recorder rec;
    keys.client = openClient("vx-e2e-keys", o.wait);
    if (!keys.client) {
        std::fprintf(stderr, "play: no JACK server\n");
        return 2;
    }
    const auto t0 = Clock::now();
    rec.client = openClient("vx-e2e-rec", 10.0);
    if (!rec.client) return 2;
    const double rate = jack_get_sample_rate(rec.client);
    rec.mono.assign(static_cast<size_t>(rate * (o.wait + o.at + o.seconds + 1.0)), 0.0f);
    keys.out = jack_port_register(keys.client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    rec.in[0] = jack_port_register(rec.client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    rec.in[1] = jack_port_register(rec.client, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    keys.frame = o.frame;
    jack_set_process_callback(keys.client, keysProcess, &keys);
    jack_set_process_callback(rec.client, recProcess, &rec);
    jack_set_xrun_callback(
        rec.client,
        [](void* arg) {
            auto* r = static_cast<Recorder*>(arg);
            if (r->recording.load(std::memory_order_acquire)) r->xruns.fetch_add(1);
            return 0;
        },
        &rec);
    if (!keys.out || !rec.in[0] || !rec.in[1] || jack_activate(keys.client) || jack_activate(rec.client))
        return 2;

    const std::string outs[2] = {o.source + ":out_1", o.source + ":out_2"};
    const auto deadline = Clock::now() + std::chrono::duration<double>(o.wait);
    while (!(portExists(rec.client, o.target) && portExists(rec.client, outs[0]) &&
             portExists(rec.client, outs[1]))) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "play: no ports %s, %s and %s\n", o.target.c_str(), outs[0].c_str(),
                         outs[1].c_str());
            closeClients(keys, rec);
            return 3;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("ports_after %.3f\n", std::chrono::duration<double>(Clock::now() - t0).count());
    rec.recording.store(true, std::memory_order_release);
    // The player may have connected its MIDI sources itself already (EEXIST).
    const std::string links[3][2] = {{jack_port_name(keys.out), o.target},
                                     {outs[0], jack_port_name(rec.in[0])},
                                     {outs[1], jack_port_name(rec.in[1])}};
    bool connected = true;
    for (const auto& [from, to] : links) {
        const int result = jack_connect(rec.client, from.c_str(), to.c_str());
        if (result != 0 && result != EEXIST) {
            std::fprintf(stderr, "play: the server refused to connect %s to %s (%d)\n", from.c_str(),
                         to.c_str(), result);
            connected = false;
        }
    }
    if (!connected) {
        closeClients(keys, rec);
        return 4;
    }

    if (o.program >= 0) play(keys, 0xC0, static_cast<uint8_t>(o.program), 0, 2);
    std::this_thread::sleep_for(std::chrono::duration<double>(o.at));
    play(keys, 0x90, static_cast<uint8_t>(o.note), static_cast<uint8_t>(o.velocity));
    const jack_nframes_t eventFrame = keys.sentAt.load(std::memory_order_acquire);
    std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
    play(keys, 0x80, static_cast<uint8_t>(o.note), 0);
    rec.recording.store(false, std::memory_order_release);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    jack_deactivate(keys.client);
    jack_deactivate(rec.client);

    const uint32_t period = jack_get_buffer_size(rec.client);
    std::vector<float> x(rec.mono.begin(), rec.mono.begin() + rec.length.load(std::memory_order_acquire));
    jack_client_close(keys.client);
    jack_client_close(rec.client);
    std::printf("period %u\n", period);
    std::printf("xruns %d\n", rec.xruns.load());
    std::printf("gaps %d\n", rec.gaps.load());

    double firstSound = -1;
    for (size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i]) > 0.001f) {
            firstSound = std::chrono::duration<double>(rec.firstFrameTime - t0).count() + double(i) / rate;
            break;
        }
    std::printf("first_sound_after %.3f\n", firstSound);

    // The event's place in the recording, and the onset: the first sample well above the noise in the
    // 0.2 s before the event (from one period before the event, since engine blocks start early).
    const int64_t event = int64_t(eventFrame) - int64_t(rec.firstFrame.load(std::memory_order_relaxed));
    if (event <= 0 || size_t(event) >= x.size()) {
        std::fprintf(stderr, "play: the note fell outside the recording\n");
        return 1;
    }
    const size_t quietFrom = size_t(std::max<int64_t>(0, event - int64_t(0.2 * rate)));
    const size_t quietTo = size_t(std::max<int64_t>(0, event - int64_t(period)));
    float noise = 0.0f;
    for (size_t i = quietFrom; i < quietTo; ++i) noise = std::max(noise, std::fabs(x[i]));
    const float threshold = std::max(1e-4f, 4.0f * noise);
    int64_t onset = -1;
    for (size_t i = quietTo; i < x.size(); ++i)
        if (std::fabs(x[i]) > threshold) {
            onset = int64_t(i);
            break;
        }
    std::printf("onset_delay %lld\n", onset < 0 ? 999999LL : (long long)(onset - event));
    const size_t from = onset < 0 ? size_t(event) : size_t(onset);
    double sum = 0;
    for (size_t i = from; i < x.size(); ++i) sum += double(x[i]) * x[i];
    std::printf("pitch %.2f\n", vx::test::PitchOf(x, from, rate));
    std::printf("rms %.5f\n", x.size() > from ? std::sqrt(sum / double(x.size() - from)) : 0.0);
    if (o.levelHz > 0) {
        const size_t span = size_t(0.4 * rate);
        std::printf("level_before %.1f\n",
                    levelAt(x, size_t(std::max<int64_t>(0, event - int64_t(span))), span, o.levelHz, rate));
        std::printf("level_after %.1f\n",
                    levelAt(x, size_t(event) + size_t(0.1 * rate), span, o.levelHz, rate));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "play") {
        std::fprintf(stderr, "usage: vx_midi_e2e_client play [--note N] [--target PORT] ...\n");
        return 1;
    }
    Options o;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        const char* v = argv[i + 1];
        if (k == "--note")
            o.note = std::atoi(v);
        else if (k == "--velocity")
            o.velocity = std::atoi(v);
        else if (k == "--at")
            o.at = std::atof(v);
        else if (k == "--seconds")
            o.seconds = std::atof(v);
        else if (k == "--frame")
            o.frame = static_cast<uint32_t>(std::atoi(v));
        else if (k == "--wait")
            o.wait = std::atof(v);
        else if (k == "--target")
            o.target = v;
        else if (k == "--source")
            o.source = v;
        else if (k == "--level-hz")
            o.levelHz = std::atof(v);
        else if (k == "--program")
            o.program = std::atoi(v);
        else
            return 1;
    }
    if (o.note < 0 || o.note > 127 || o.velocity < 1 || o.velocity > 127 || o.program > 127) return 1;
    return playCommand(o);
}
