// Test doubles for the engine host wrapper: an instrument that records the MIDI it gets and renders
// a fixed signal, an audio output that reports a chosen latency, and a settable host clock.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/audio/AudioIO.h"
#include "platform/vst/AudioEffect.h"

struct ReceivedMidi {
    int slice;  // index of the render call it arrived before
    int deltaFrames;
    std::vector<uint8_t> bytes;  // the four data bytes as given
};

// Renders 0.25 / -0.5 into channels 1 and 2 and 9.0 into channels 3 and 4 (never to be heard).
class FakeInstrument : public vst::AudioEffectX {
  public:
    FakeInstrument() : vst::AudioEffectX(nullptr, 1, 1) {}
    int processEvents(vst::VstEvents* events) override {
        for (int i = 0; i < events->numEvents; ++i) {
            auto* e = reinterpret_cast<vst::VstMidiEvent*>(events->events[i]);
            received.push_back({renders, e->deltaFrames, {e->midiData, e->midiData + 4}});
        }
        ++eventCalls;
        return 1;
    }
    void processReplacing(float**, float** outputs, int frames) override {
        sliceFrames.push_back(frames);
        scratch[0] = outputs[2];
        scratch[1] = outputs[3];
        for (int k = 0; k < frames; ++k) {
            outputs[0][k] = 0.25f;
            outputs[1][k] = -0.5f;
            outputs[2][k] = 9.0f;
            outputs[3][k] = 9.0f;
        }
        ++renders;
    }
    std::vector<ReceivedMidi> received;
    std::vector<int> sliceFrames;
    float* scratch[2] = {};
    int renders = 0;
    int eventCalls = 0;
};

// An output that only reports a latency.
class LatencyIO : public AudioIO {
  public:
    explicit LatencyIO(uint64_t latencyNanos) : latency_(latencyNanos) {}
    bool open() override { return true; }
    void close() override {}
    bool isOpen() override { return true; }
    void activate() override {}
    void deactivate() override {}
    void start() override {}
    void stop() override {}
    bool isRunning() override { return true; }
    uint64_t latency() override { return latency_; }
    uint64_t outputLatency() override { return 0; }
    void reserved() override {}

  private:
    uint64_t latency_;
};

// The host clock the wrapper reads in these tests.
struct TestClock {
    static inline std::atomic<uint64_t> now{1'000'000'000'000};
    static uint64_t read() { return now.load(); }
};
