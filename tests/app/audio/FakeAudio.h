// Test doubles for the app's audio output: a listener that records what it is told, and an
// in-memory sink whose host transport the test sets.
#pragma once
#include <utility>
#include <vector>

#include "app/audio/AudioIOListener.h"
#include "platform/audio/FileAudioSink.h"

struct Slice {
    uint64_t hostTime;
    uint32_t frames;
};

// A listener that renders left = 0.25, right = -0.5 and records everything it is told.
struct FakeListener : AudioIOListener {
    void process(AudioIO*, uint64_t hostTime, float* const*, float* const* outputs,
                 uint32_t frames) override {
        slices.push_back({hostTime, frames});
        for (uint32_t k = 0; k < frames; ++k) {
            outputs[0][k] = 0.25f;
            outputs[1][k] = -0.5f;
        }
    }
    void ioStateChanged(AudioIO*, int state) override { states.push_back(state); }
    void midiFromHost(int offset, std::span<const uint8_t> message) override {
        midi.emplace_back(message.begin(), message.end());
        offsets.push_back(offset);
    }
    void midiFromInput(int offset, std::span<const uint8_t> message) override {
        inputMidi.emplace_back(message.begin(), message.end());
        inputOffsets.push_back(offset);
    }
    void setMidiInputEnabled(bool) override {}
    void hostInfo(AudioIO*, int kind, double value) override { infos.emplace_back(kind, value); }

    std::vector<Slice> slices;
    std::vector<int> states;
    std::vector<std::vector<uint8_t>> midi;
    std::vector<int> offsets;
    std::vector<std::vector<uint8_t>> inputMidi;
    std::vector<int> inputOffsets;
    std::vector<std::pair<int, double>> infos;
};

// A sink whose host transport reports a tempo, as a JACK transport master would.
struct TransportSink : vx::FileAudioSink {
    using FileAudioSink::FileAudioSink;
    vx::HostTransport hostTransport() const noexcept override { return transport; }
    vx::HostTransport transport;
};
