// vx_play's MIDI input from the system: the MIDI manager on the system's MIDI services, delivering
// every message to the environment as its MIDI input listener (which drops them while MIDI input is
// switched off). With the audio on JACK the MIDI is JACK MIDI on the same client: the virtual
// destination is its MIDI input port "iVelmorantix:iVELMORANTIX", played sample-accurately, and every
// JACK MIDI source that appears is connected to it. Otherwise the ALSA sequencer where /dev/snd/seq
// exists, else JACK.
// Hot-plug notifications arrive on the main queue, which vx_play's loop pumps.
//
//   const auto midi = VxPlayMidiInput::start(env, io);  // prints "midi: jack, destination ..., N sources"
//   ...                                                  // destroyed before the environment's end
#pragma once

#include <memory>
#include <string>

class AppEnvironment;
class IPhoneAudioIO;

class VxPlayMidiInput {
  public:
    static std::unique_ptr<VxPlayMidiInput> start(AppEnvironment& environment, const IPhoneAudioIO& io);
    ~VxPlayMidiInput();  // disconnects everything, waiting for running callbacks
    VxPlayMidiInput(const VxPlayMidiInput&) = delete;
    VxPlayMidiInput& operator=(const VxPlayMidiInput&) = delete;

    std::string describe() const;

  private:
    struct State;
    explicit VxPlayMidiInput(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};
