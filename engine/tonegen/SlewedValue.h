#pragma once
// A value the render loop moves sample by sample towards a target that the periodic updates set: the
// envelopes' outputs, the filter coefficients, the slot gains. One lane's value, target and step live in
// three rows of its VoiceBlock; SlewedValue names them together.

// A new target reached in 409.6 samples: the step of a value that slews to each update's target.
constexpr float kSlewDivisor = 409.6f;

// The value used, where it heads and the per-sample step that takes it there.
struct SlewedValue {
    float& value;
    float& target;
    float& step;

    // At v at once, not moving (a voice's start).
    void Hold(float v) const {
        value = target = v;
        step = 0.0f;
    }
    // From the previous target to v over the next 409.6 samples (a periodic update).
    void SlewFromLastTarget(float v) const {
        value = target;
        step = (v - target) / kSlewDivisor;
        target = v;
    }
};
