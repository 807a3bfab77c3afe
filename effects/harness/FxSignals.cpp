/*
 * Builds stereo test signals of a given length, at 31,250 Hz unless told otherwise, and widens a
 * stereo signal into four buses.
 */
#include "effects/harness/FxSignals.h"

#include <cmath>

FxStereo FxImpulse(size_t frames, float amplitude, size_t at) {
    FxStereo s;
    s.resize(frames);
    // An impulse position at or past the end leaves the signal silent.
    if (at < frames) {
        s.left[at] = amplitude;
        s.right[at] = amplitude;
    }
    return s;
}

FxStereo FxSine(double hz, size_t frames, float amplitude, double sampleRate) {
    FxStereo s;
    s.resize(frames);
    const double w = 2.0 * M_PI * hz / sampleRate;
    for (size_t i = 0; i < frames; ++i) {
        float v = amplitude * static_cast<float>(std::sin(w * static_cast<double>(i)));
        s.left[i] = v;
        s.right[i] = v;
    }
    return s;
}

FxStereo FxNoise(size_t frames, float amplitude, uint32_t seed) {
    FxStereo s;
    s.resize(frames);
    // A zero seed would keep the xorshift state at zero forever, so 1 is used instead.
    uint32_t x = seed != 0 ? seed : 1u;
    auto next = [&x]() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // x/2^32 lies in [0,1), so the result lies in [-1,1).
        return static_cast<float>(x) / 4294967296.0f * 2.0f - 1.0f;
    };
    for (size_t i = 0; i < frames; ++i) {
        s.left[i] = amplitude * next();
        // Left and right take successive draws, so the two channels differ.
        s.right[i] = amplitude * next();
    }
    return s;
}

FxStereo FxSilence(size_t frames) {
    FxStereo s;
    s.resize(frames);
    return s;
}

FxBuses FxBusesFromStereo(const FxStereo& in) {
    FxBuses b;
    b.bus[0] = in.left;
    b.bus[1] = in.right;
    b.bus[2].assign(in.size(), 0.0f);
    b.bus[3].assign(in.size(), 0.0f);
    return b;
}
