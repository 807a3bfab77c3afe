// vx_play: the engine on the real audio output, with no interface. Plays notes given on the command
// line through the engine host wrapper's time-stamped queue (and MIDI from the system where the MIDI
// input is hooked in below), then stops after the given time or on SIGINT / SIGTERM, with status 0.
//   vx_play [--bank B --performance P] [--notes "60:100:0.0-1.5,..."] [--seconds S]
//           [--audio auto|jack|pulse|alsa|null] [--buffer FRAMES]
// The first line on stdout names the output in use: "audio: jack, iVelmorantix, 44100 Hz, 512 frames".
// On JACK the client is "iVelmorantix" with the output ports "out_1" and "out_2".

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/audio/IPhoneAudioIO.h"
#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "platform/audio/AudioOutputFactory.h"
#include "platform/foundation/HostTime.h"
#include "platform/foundation/MainQueue.h"
#include "tools/vx_play/MidiInput.h"
#include "tools/vx_play/PlayOptions.h"
#include "tools/vx_render/NoteEvents.h"

namespace {

volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int) { gStopRequested = 1; }

int Fail(const std::string& message, int status = 2) {
    std::fprintf(stderr, "vx_play: %s\n", message.c_str());
    return status;
}

// Notes are queued this far ahead of their time, so the queue holds only what is about to play.
constexpr double kQueueAheadSeconds = 0.25;
// The first note's time 0 lies this far after the start, so it is not late for the first buffers.
constexpr double kStartLeadSeconds = 0.05;
// Without --seconds, the player stops this long after the last note event.
constexpr double kTailSeconds = 1.5;

}  // namespace

int main(int argc, char** argv) {
    PlayOptions options;
    std::string error;
    if (!ParsePlayOptions(argc, argv, options, error)) {
        std::fputs(kPlayUsage, stderr);
        return Fail(error);
    }
    if (options.help) {
        std::fputs(kPlayUsage, stdout);
        return 0;
    }
    std::vector<NoteEvent> notes;
    if (!options.notes.empty() && !ParseNoteList(options.notes, notes, error)) return Fail(error);
    SortNoteEvents(notes);
    if (options.bank >= CVxHost::kBankCount)
        return Fail("bank must be below " + std::to_string(CVxHost::kBankCount));
    if (options.performance >= CVxHost::kPerformancesPerBank)
        return Fail("performance must be below " + std::to_string(CVxHost::kPerformancesPerBank));

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    vx::MainQueue& mainQueue = vx::MainQueue::main();  // this thread pumps it
    // A failed open is reported on stderr by the output, which then runs silent on the null backend.
    IPhoneAudioIO io(options.bufferFrames, 44100.0f, options.backend);
    io.open();
    AppEnvironment::createInstance(io.isOpen() ? io.sampleRate() : 44100.0f);
    AppEnvironment& env = *AppEnvironment::sharedInstance();
    if (options.bank >= 0 || options.performance >= 0) {
        const int bank = options.bank < 0 ? 0 : options.bank;
        const int performance = options.performance < 0 ? 0 : options.performance;
        if (!env.host()->SelectPerformance(bank, performance))
            return Fail(
                "cannot select performance " + std::to_string(bank) + ":" + std::to_string(performance), 1);
    }
    io.setListener(&env);
    std::printf("audio: %s\n", io.output() ? vx::describeAudioOutput(*io.output()).c_str() : "none");
    std::fflush(stdout);

    // ---- System MIDI input hook: start the system's MIDI input here, delivering to `env` (its
    // MidiInputListener), and keep whatever it returns alive until the end of main. ----
    const auto midiInput = VxPlayMidiInput::start(env, io);

    io.start();
    const uint64_t start = vx::hostTimeNow() + vx::secondsToHostTime(kStartLeadSeconds);
    double length = options.seconds;
    if (length < 0 && !notes.empty()) length = notes.back().seconds + kTailSeconds;
    const uint64_t end = length < 0 ? UINT64_MAX : start + vx::secondsToHostTime(length);
    size_t next = 0;
    while (gStopRequested == 0) {
        const uint64_t now = vx::hostTimeNow();
        if (now >= end) break;
        for (; next < notes.size(); ++next) {
            const uint64_t at = start + vx::secondsToHostTime(notes[next].seconds);
            if (at > now + vx::secondsToHostTime(kQueueAheadSeconds)) break;
            env.sendMidi(at, {notes[next].status, notes[next].d1, notes[next].d2});
        }
        mainQueue.runOnce(0.01);
    }
    io.stop();
    mainQueue.runPending();
    io.setListener(nullptr);
    return 0;
}
