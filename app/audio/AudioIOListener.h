// The audio output's view of its owner (the engine environment): renders slices, hears state
// changes, MIDI and tempo from the inter-app host, and switches MIDI input.
#pragma once
#include <cstdint>
#include <span>

class AudioIO;

// States passed to AudioIOListener::ioStateChanged.
enum AudioIOState : int {
    kAudioIOStateConfigurationChanged = 2,  // also sent first on start
    kAudioIOStateAboutToStart = 3,
    kAudioIOStateStopped = 4,
};

// hostInfo kinds.
inline constexpr int kAudioIOHostInfoTempo = 1;  // the inter-app host's tempo in BPM

class AudioIOListener {
  public:
    virtual ~AudioIOListener() = default;
    // Renders one slice into 2 output channels of at least frames samples (render thread).
    virtual void process(AudioIO* io, uint64_t hostTime, float* const* inputs, float* const* outputs,
                         uint32_t frames) = 0;
    virtual void ioStateChanged(AudioIO* io, int state) = 0;
    // A MIDI message from the inter-app host (render thread; the bytes live only during the call).
    virtual void midiFromHost(int sampleOffset, std::span<const uint8_t> message) = 0;
    // A MIDI message from the output's own MIDI input (the JACK client's MIDI port), sampleOffset
    // frames into the next process call: render thread, just before it; nothing may lock or wait.
    virtual void midiFromInput(int sampleOffset, std::span<const uint8_t> message) = 0;
    virtual void setMidiInputEnabled(bool enabled) = 0;
    virtual void hostInfo(AudioIO* io, int kind, double value) = 0;
};
