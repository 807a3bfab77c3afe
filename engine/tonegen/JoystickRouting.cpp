// Joystick routing: the two axes drive the controller slots of their destinations, some through curves.

#include <algorithm>

#include "engine/tonegen/CVxToneGenerator.h"

// Destinations: 0 "NONE", 1 "MIX ENV X", 2 "MIX ENV Y", 3 "ATTACK", 4 "RELEASE", 5 "CUTOFF",
// 6 "RESONANCE", 7 "OSC A LFO1 RATE", 8 "OSC A LFO1 DEPTH".
enum JoystickDestination : int {
    kJoystickNone = 0,
    kJoystickMixEnvX = 1,
    kJoystickMixEnvY = 2,
    kJoystickAttack = 3,
    kJoystickRelease = 4,
    kJoystickCutoff = 5,
    kJoystickResonance = 6,
    kJoystickLfo1Rate = 7,
    kJoystickLfo1Depth = 8,
};

// Controller slots the voices read (64 = no effect).
enum JoystickSlot : int {
    kSlotNone = 0,
    kSlotVectorX = 1,
    kSlotVectorY = 2,
    kSlotCutoff = 3,
    kSlotResonance = 4,
    kSlotLfo1Rate = 5,
    kSlotLfo1Depth = 6,
    kSlotAmpStartLevel = 7,
    kSlotAttackTime = 8,
    kSlotDecayTime = 9,
    kSlotReleaseTime = 10,
};

// Leaves the outputs untouched when the destination has no entry. Per target, with x in 0..1:
// curve 0 is a + x capped at b (a 0.2, b 0.9, x 0.5 gives 0.7; x 0.8 gives 0.9); curve 1 is a - x
// floored at b and capped at a; curve 2 is a + x² held between a and b; curve 3 is (1 - x)² held
// between a and b; any other type, including the default -1, passes x through.
void JoystickCurveMap::Update(int destination, float x) {
    JoystickCurveEntry* e = Find(destination);
    if (!e) return;
    for (JoystickCurveTarget& t : e->targets) {
        // Ordering the bounds keeps std::clamp's lower-not-above-upper precondition true whichever
        // of a and b is larger.
        const float lo = std::min(t.a, t.b), hi = std::max(t.a, t.b);
        switch (t.curveType) {
            case 0:
                t.output = std::min(t.a + x, t.b);
                break;
            case 1:
                t.output = std::min(std::max(t.a - x, t.b), t.a);
                break;
            case 2:
                t.output = std::clamp(t.a + x * x, lo, hi);
                break;
            case 3:
                t.output = std::clamp((1.0f - x) * (1.0f - x), lo, hi);
                break;
            default:
                t.output = x;
                break;
        }
    }
}

float JoystickCurveMap::GetValue(int destination, int targetIndex, float scale) const {
    const JoystickCurveEntry* e = Find(destination);
    // An out-of-range index or a missing entry yields 0 rather than reading past the target list.
    if (!e || targetIndex < 0 || targetIndex >= int(e->targets.size())) return 0.0f;
    return e->targets[size_t(targetIndex)].output * scale;
}

// Attack and release drive two slots each, the others one. An unknown destination gives count 0,
// which ApplyJoystickAxis ignores, so no slot is written.
JoystickTargets CVxToneGenerator::GetJoystickTargets(int destination) {
    switch (destination) {
        case kJoystickNone:
            return {1, {kSlotNone, 0}};
        case kJoystickMixEnvX:
            return {1, {kSlotVectorX, 0}};
        case kJoystickMixEnvY:
            return {1, {kSlotVectorY, 0}};
        case kJoystickAttack:
            return {2, {kSlotAmpStartLevel, kSlotAttackTime}};
        case kJoystickRelease:
            return {2, {kSlotDecayTime, kSlotReleaseTime}};
        case kJoystickCutoff:
            return {1, {kSlotCutoff, 0}};
        case kJoystickResonance:
            return {1, {kSlotResonance, 0}};
        case kJoystickLfo1Rate:
            return {1, {kSlotLfo1Rate, 0}};
        case kJoystickLfo1Depth:
            return {1, {kSlotLfo1Depth, 0}};
        default:
            return {};
    }
}

void CVxToneGenerator::ApplyJoystickAxis(int value, int destination) {
    const JoystickTargets t = GetJoystickTargets(destination);
    if (t.count == 1) {
        // A one-slot destination takes the axis value directly; only MIX ENV Y is inverted (100
        // becomes 27). NONE writes slot 0.
        controllerSlots[t.slot[0]] = uint8_t(destination == kJoystickMixEnvY ? 127 - value : value);
    } else if (t.count == 2) {
        // Two-slot destinations go through the curves: 127 maps to x 1.0, and each output is
        // scaled by 127 and truncated (0.7 gives 88). Without a curve entry both slots get 0.
        joystickCurves_.Update(destination, float(value) * (1.0f / 127.0f));
        for (int i = 0; i < 2; ++i)
            controllerSlots[t.slot[i]] = uint8_t(int(joystickCurves_.GetValue(destination, i, 127.0f)));
    }
}

void CVxToneGenerator::SetJoystickValue(bool isX, int value) {
    // Out-of-range values are rejected before any state changes.
    if (value < 0 || value > 127) return;
    (isX ? ctl_.joystickX : ctl_.joystickY) = uint8_t(value);
    ApplyJoystickAxis(value, isX ? joystickXDestination : joystickYDestination);
    // The stored value, the slots and the effect source are all updated from the same value, the
    // source normalised to 0..1.
    FxSource(isX ? kFxJoystickX : kFxJoystickY, 0, float(value) * (1.0f / 127.0f));
}

namespace {
// Every slot the other axis's destination does not use goes back to the centre.
void CentreSlotsExcept(uint8_t* slots, int otherDestination) {
    // Only slots 0..10 are visited. Also centred are the slots of the axis's previous destination,
    // unless the other axis uses them too.
    const JoystickTargets keep = CVxToneGenerator::GetJoystickTargets(otherDestination);
    // Example: Y on ATTACK keeps slots 7 and 8; every other slot, including X's old cutoff slot 3,
    // returns to 64.
    for (int s = 0; s < 11; ++s) {
        bool used = false;
        for (int i = 0; i < keep.count; ++i) used = used || keep.slot[i] == s;
        if (!used) slots[s] = 64;
    }
}
}  // namespace

void CVxToneGenerator::SetJoystickXDestination(int destination) {
    // Re-selecting the current destination returns early, so its slots are not re-centred.
    if (destination == joystickXDestination) return;
    CentreSlotsExcept(controllerSlots, joystickYDestination);
    joystickXDestination = destination;
    // The stored axis position is applied at once, so the new destination matches the joystick
    // without waiting for movement.
    ApplyJoystickAxis(ctl_.joystickX, destination);
}

void CVxToneGenerator::SetJoystickYDestination(int destination) {
    if (destination == joystickYDestination) return;
    CentreSlotsExcept(controllerSlots, joystickXDestination);
    joystickYDestination = destination;
    ApplyJoystickAxis(ctl_.joystickY, destination);
}

void CVxToneGenerator::ResetJoystick() {
    // Both axes return to 64, and the effect sources get 64/127 (about 0.504).
    ctl_.joystickX = ctl_.joystickY = 64;
    ApplyJoystickAxis(64, joystickXDestination);
    ApplyJoystickAxis(64, joystickYDestination);
    FxSource(kFxJoystickX, 0, 64.0f / 127.0f);
    FxSource(kFxJoystickY, 0, 64.0f / 127.0f);
}
