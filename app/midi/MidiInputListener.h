// The MIDI input manager's view of its listener (the engine environment): one complete MIDI
// message at a time with its source's unique id and host time stamp, and the loss of a source.
#pragma once
#include <cstdint>
#include <vector>

class MidiInputListener {
  public:
    virtual ~MidiInputListener() = default;
    // One complete MIDI message (status byte first) from the source sourceUniqueId, stamped with
    // the host time (nanoseconds on the audio output's clock) it arrived at.
    virtual void midiReceived(uint32_t sourceUniqueId, uint64_t hostTime,
                              const std::vector<uint8_t>& message) = 0;
    // The source sourceUniqueId is gone.
    virtual void sourceRemoved(uint32_t sourceUniqueId) = 0;
};
