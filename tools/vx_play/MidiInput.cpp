/*
 * Builds vx_play's system MIDI input: it opens the system's MIDI services on a backend chosen from
 * the audio output and puts a `MidiManager` on top of them that delivers to the environment.
 * `State` owns both, and the manager holds a reference to the system. So the system is created
 * first and destroyed last, and the listener is cleared before either goes.
 */
#include "tools/vx_play/MidiInput.h"

#include <cstdio>

#include "app/R5AppGlobal.h"
#include "app/audio/IPhoneAudioIO.h"
#include "app/host/AppEnvironment.h"
#include "app/midi/MidiManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/MidiSystem.h"

struct VxPlayMidiInput::State {
    std::unique_ptr<vx::midi::MidiSystem> system;
    std::unique_ptr<MidiManager> manager;
};

std::unique_ptr<VxPlayMidiInput> VxPlayMidiInput::start(AppEnvironment& environment,
                                                        const IPhoneAudioIO& io) {
    // JACK MIDI is asked for only when an audio output exists and runs on JACK; otherwise
    // `MidiBackend::None` is passed.
    const bool onJack = io.output() && io.output()->backend() == vx::AudioBackend::Jack;
    auto s = std::make_unique<State>();
    s->system =
        vx::midi::openSystemMidi(nullptr, onJack ? vx::midi::MidiBackend::Jack : vx::midi::MidiBackend::None);
    // The manager is given `*s->system`, so the system must stay alive as long as the manager
    // does.
    s->manager = std::make_unique<MidiManager>(*s->system, vx::UserDefaults::standardUserDefaults());
    s->manager->setListener(&environment);
    s->manager->setIncludeNetworkSession(R5AppGlobal::sharedInstance().networkMIDIEnabled());
    std::unique_ptr<VxPlayMidiInput> input(new VxPlayMidiInput(std::move(s)));
    std::printf("%s\n", input->describe().c_str());
    std::fflush(stdout);
    return input;
}

VxPlayMidiInput::VxPlayMidiInput(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Teardown runs in reverse order: the listener is detached first, then the manager, then the
// system it refers to.
VxPlayMidiInput::~VxPlayMidiInput() {
    state_->manager->setListener(nullptr);
    state_->manager.reset();
    state_->system.reset();
}

std::string VxPlayMidiInput::describe() const {
    const MidiManager& m = *state_->manager;
    std::string text = std::string("midi: ") + vx::midi::midiBackendName(state_->system->backend());
    // Without a client there is neither a destination nor sources to report.
    if (!m.clientCreated()) return text + ", no MIDI input";
    text += m.virtualDestinationEndpoint() ? ", destination " + m.clientName() : ", no destination";
    return text + ", " + std::to_string(m.connectedSources().size()) + " sources";
}
