#include "content/factory/FactoryEffects.h"

#include <cstring>

namespace vx::factory {
namespace {

// Effect types (FxType) the factory uses.
enum FxTypeId {
    kNoEffect = 0,
    kMediumHall = 2,
    kLargeHall = 3,
    kSmallRoom = 4,
    kLargeRoom = 5,
    kWetPlate = 7,
    kStereoDelay = 15,
    kPingPongDelay = 16,
    kStereoChorus = 21,
    kOverdrive = 30,
    kRotary = 33,
    kDelayHall = 39,
};

// An eighth note at the clock's default 104.17 BPM.
constexpr int kEighthMs = 288;

using Knobs = int[kEffectKnobCount];

// Knob values by type, in knob order; the reverbs' knob 0 is the wet/dry mix.
void KnobsFor(int type, int* k) {
    std::memset(k, 0, sizeof(int) * kEffectKnobCount);
    switch (type) {
        // Reverbs: mix, mod source, mod amount, pre-delay, E/R level, decay, damping, -, ..., EQ low, EQ
        // high.
        case kMediumHall: {
            const Knobs v = {25, 0, 0, 65, 5, 65, 45, 0, 0, 0, 0, -2, -2, 0};
            std::memcpy(k, v, sizeof v);
            break;
        }
        case kLargeHall: {
            const Knobs v = {32, 0, 0, 120, 5, 72, 40, 0, 0, 0, 0, 0, -2, 0};
            std::memcpy(k, v, sizeof v);
            break;
        }
        case kSmallRoom: {
            const Knobs v = {22, 0, 0, 22, 7, 12, 20, 0, 0, 0, 0, 1, -1, 0};
            std::memcpy(k, v, sizeof v);
            break;
        }
        case kLargeRoom: {
            const Knobs v = {22, 0, 0, 40, 8, 28, 20, 0, 0, 0, 0, 1, -2, 0};
            std::memcpy(k, v, sizeof v);
            break;
        }
        case kWetPlate: {
            const Knobs v = {24, 0, 0, 50, 1, 55, 30, 0, 0, 0, 0, -1, 0, 0};
            std::memcpy(k, v, sizeof v);
            break;
        }
        // Stereo delays: dry/wet, mix mod source and amount, -, input mod, input mod amount, time, ratio,
        // -, -, time mod, time mod amount, -, feedback.
        case kStereoDelay: {
            const Knobs v = {24, 0, 0, 0, 0, 0, kEighthMs, 1, 0, 0, 0, 0, 0, 35};
            std::memcpy(k, v, sizeof v);
            break;
        }
        case kPingPongDelay: {
            const Knobs v = {26, 0, 0, 0, 0, 0, kEighthMs, 0, 0, 0, 0, 0, 0, 40};
            std::memcpy(k, v, sizeof v);
            break;
        }
        // Chorus: -, footswitch, -, left delay, right delay, LFO rate, mod source, mod amount, depth, shape,
        // EQ low, EQ high.
        case kStereoChorus: {
            const Knobs v = {0, 0, 0, 11, 23, 15, 0, 0, 60, 10, 0, 0, 0, 0};
            std::memcpy(k, v, sizeof v);
            break;
        }
        // Overdrive: dry/wet, footswitch, edge, hot spot, mod source, mod amount, resonance, EQ low, EQ high,
        // level.
        case kOverdrive: {
            const Knobs v = {10, 0, 40, 45, 0, 0, 0, 3, -3, 28, 0, 0, 0, 0};
            std::memcpy(k, v, sizeof v);
            break;
        }
        // Rotary: dry/wet, footswitch, depth, -, acceleration, speed source, slow, fast.
        case kRotary: {
            const Knobs v = {10, 0, 9, 0, 4, 12, 25, 70, 0, 0, 0, 0, 0, 0};
            std::memcpy(k, v, sizeof v);
            break;
        }
        // Delay and hall: delay mix, delay time, feedback, reverb mix, pre-delay, decay, damping.
        case kDelayHall: {
            const Knobs v = {5, kEighthMs, 35, 20, 60, 60, 30, 0, 0, 0, 0, 0, 0, 0};
            std::memcpy(k, v, sizeof v);
            break;
        }
        default:
            break;
    }
}

EffectSetup Serial(int fx1, int fx2) {
    EffectSetup s{};
    s.Routing = 1;  // FX1, then FX2
    s.Fx1Type = fx1 + kStoredNoEffect;
    s.Fx2Type = fx2 + kStoredNoEffect;
    s.MixC = 11;
    s.MixD = 11;
    KnobsFor(fx1, s.Fx1Knobs);
    KnobsFor(fx2, s.Fx2Knobs);
    return s;
}

}  // namespace

EffectSetup EffectSetupFor(Fx fx) {
    switch (fx) {
        case Fx::None:
            return Serial(kNoEffect, kNoEffect);
        case Fx::Hall:
            return Serial(kNoEffect, kMediumHall);
        case Fx::LargeHall:
            return Serial(kNoEffect, kLargeHall);
        case Fx::Room:
            return Serial(kNoEffect, kLargeRoom);
        case Fx::Plate:
            return Serial(kNoEffect, kWetPlate);
        case Fx::ChorusHall:
            return Serial(kStereoChorus, kMediumHall);
        case Fx::ChorusRoom:
            return Serial(kStereoChorus, kLargeRoom);
        case Fx::ChorusDelay:
            return Serial(kStereoChorus, kStereoDelay);
        case Fx::DelayHall:
            return Serial(kDelayHall, kNoEffect);
        case Fx::PingPongPlate:
            return Serial(kPingPongDelay, kWetPlate);
        case Fx::RotaryRoom:
            return Serial(kRotary, kSmallRoom);
        case Fx::DriveDelay:
            return Serial(kOverdrive, kStereoDelay);
        case Fx::OverdriveRoom:
            return Serial(kOverdrive, kLargeRoom);
        case Fx::DelayRoom:
            return Serial(kStereoDelay, kSmallRoom);
    }
    return Serial(kNoEffect, kNoEffect);
}

}  // namespace vx::factory
