#pragma once

// Test signals and containers for rendering effects offline at 31,250 Hz.

#include <cstddef>
#include <cstdint>
#include <vector>

struct FxStereo {
    std::vector<float> left;
    std::vector<float> right;
    size_t size() const { return left.size(); }
    void resize(size_t frames) {
        left.assign(frames, 0.0f);
        right.assign(frames, 0.0f);
    }
};

// Buses A..D as the processor hands them to an effect (C and D feed the vocoders' inputs 6 and 7).
struct FxBuses {
    std::vector<float> bus[4];
    size_t size() const { return bus[0].size(); }
};

FxStereo FxImpulse(size_t frames, float amplitude = 1.0f, size_t at = 0);
FxStereo FxSine(double hz, size_t frames, float amplitude = 0.5f, double sampleRate = 31250.0);
// Deterministic white noise in -amplitude..amplitude (left and right independent).
FxStereo FxNoise(size_t frames, float amplitude = 0.5f, uint32_t seed = 1);
FxStereo FxSilence(size_t frames);
// A and B from the stereo signal, C and D silent.
FxBuses FxBusesFromStereo(const FxStereo& in);
