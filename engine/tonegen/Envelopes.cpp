// Voice-start set-up of the envelopes, filter, pitch ramp, levels and LFOs, and the two per-lane periodic
// updates: envelopes, filter and pitch every 434 samples; LFOs, routing, pitch and slot gains every 1,302.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/records/OscData.h"
#include "engine/records/PartData.h"
#include "engine/records/ProgramData.h"
#include "engine/records/RateTimeTable.h"
#include "engine/tonegen/CVxToneGenerator.h"

namespace {
constexpr int kEnvelopePeriod = 434;
constexpr int kModulationPeriod = 1302;
// Clamps to 0..99 so every index given to the rate, level, LFO-rate and ramp-rate tables stays in
// that range, e.g. Lim99(-5) is 0 and Lim99(130) is 99.
int Lim99(int x) { return x < 0 ? 0 : x > 99 ? 99 : x; }
float R(int x) { return EnvelopeRateTable[size_t(Lim99(x))]; }
float L(int x) { return LevelTable[size_t(Lim99(x))]; }
// Caps the cutoff at 1.0 and turns anything below 1e-05, negatives included, into exactly 0, so
// the result is 0 or lies in 1e-05..1.
float LimitCutoff(float c) {
    if (c > 1.0f) c = 1.0f;
    return c < 1e-05f ? 0.0f : c;
}
int S8(const vx::ConstOscData& o, size_t i) { return o.s8(i); }
int U8(const vx::ConstOscData& o, size_t i) { return o.u8(i); }
// The ENV 1 modulation source: half the output, scaled by the velocity factor (0..127).
float Env1Source(float output, int velocityFactor) {
    // Truncates toward zero; e.g. an output of 0.5 with a factor of 100 gives 25.
    return std::trunc(output * 0.5f * float(velocityFactor));
}
}  // namespace

// The offset of joystick slot k in 0..99 parameter units.
static float SlotOffset(const uint8_t* slots, int k) { return float((int(slots[k]) - 64) * 99) / 64.0f; }

// Hands out the address of the lane's own mod entry, so a reference reads each later refresh of
// that source; a voice or source out of range gets ZeroModSource instead, so a stored reference is
// never null.
const float* CVxToneGenerator::GetLaneParamPtr(int voice, int source) const {
    if (voice < 0 || voice >= kMaxVoices || source < 0 || source >= kModSourceCount) return &ZeroModSource;
    return &sound_[voice].mod[source];
}

void CVxToneGenerator::RefreshControllerSources(int voice) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    LaneSound& s = sound_[voice];
    // The key is masked to 0..127 before it indexes the poly aftertouch array.
    const int key = b.key[voice % kVoiceLanes] & 127;
    // Channel and poly aftertouch add up and are capped, e.g. 100 + 50 gives 127.
    const int after = std::min(int(ctl_.channelAftertouch) + int(ctl_.polyAftertouch[key]), 127);
    s.mod[kModAftertouch] = float(after);
    s.mod[kModAftertouchModWheel] = float(std::min(after + int(ctl_.modWheel), 127));
    s.mod[kModModWheel] = float(ctl_.modWheel);
    s.mod[kModMidi1] = float(ctl_.midi1);
    s.mod[kModMidi2] = float(ctl_.midi2);
    s.mod[kModPedal] = float(ctl_.footPedal);
}

int CVxToneGenerator::LfoOutput(int voice, int lfo, bool advance) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    LaneSound& s = sound_[voice];
    const vx::ConstOscData o(b.oscData[voice % kVoiceLanes]);
    const size_t base = vx::ConstOscData::lfoOffset(lfo);
    uint16_t& phase = s.lfoPhase[lfo];
    if (advance) {
        const int rateAmount = S8(o, base + vx::ConstOscData::kLfoRateModAmount);
        // The slot 5 term is the joystick offset in integer form: slot 64 adds 0, slot 127 adds
        // (12573 − 6336) / 64 = 97 and slot 0 adds −99.
        int index = s.lfoRate[lfo] + (int(controllerSlots[5]) * 99 - 6336) / 64 +
                    (rateAmount * int(*s.ref[lfo == 0 ? kRefLfo1Rate : kRefLfo2Rate]) >> 7);
        const int d = LfoRateTable[Lim99(index)];
        const uint16_t before = phase;
        // Shape 3 runs the phase backwards, so its saw falls instead of rising.
        if (s.lfoShape[lfo] == 3)
            phase = uint16_t(phase - d);
        else
            phase = uint16_t(phase + d);
        // The random shape takes a new value once per cycle, when bit 15 of the phase goes from 0
        // to 1; the noise register is read before NextNoise moves it on.
        if (s.lfoShape[lfo] == 4 && !(before & 0x8000) && (phase & 0x8000)) {
            const int reg = noise_;
            NextNoise();
            s.lfoRandom[lfo] = (reg >> 7) & 255;
        }
    }
    int w;
    switch (s.lfoShape[lfo]) {
        case 0:
            // A triangle from the signed high byte: 0x00 gives −127, 0x40 gives 0, and 0x80 (−128)
            // gives 256, capped at 255, so 127.
            w = std::max(std::min(2 * std::abs(int(int8_t(phase >> 8))), 255), 1) - 128;
            break;
        case 1:
            // The square is unipolar: 127 in the first half of the cycle and 0 in the second.
            w = (phase & 0x8000) ? 0 : 127;
            break;
        case 2:
        case 3:
            // The saw uses the top 7 bits of the phase, so it runs from 0 to 127.
            w = phase >> 9;
            break;
        default:
            // The held random byte is sign-extended to −128..127.
            w = int(int8_t(s.lfoRandom[lfo]));
            break;
    }
    const int depthAmount = S8(o, base + vx::ConstOscData::kLfoDepthModAmount);
    // lfoDepth carries 16 fraction bits: a full fade of 0x7FFFFF shifts down to 127 before the
    // modulation and the slot 6 offset are added.
    int depth = (s.lfoDepth[lfo] >> 16) +
                (depthAmount * int(*s.ref[lfo == 0 ? kRefLfo1Depth : kRefLfo2Depth]) >> 7) +
                int(SlotOffset(controllerSlots, 6));
    depth = std::clamp(depth, -128, 127);
    // E.g. a depth of 127 and a wave of 127 give 16129 >> 7 = 126.
    return depth * w >> 7;
}

// Shape, sync, rate and the fade step of an LFO from the oscillator record; true when the LFO has neither
// delay nor fade-in. The fade step stays with the lane: the record's derived fade-increment bytes are kept
// by the parameter setter with the same formula, so the render thread never writes the record.
bool CVxToneGenerator::ReadLfoSettings(int voice, int lfo) {
    LaneSound& s = sound_[voice];
    const vx::ConstOscData o(blocks_[voice / kVoiceLanes].oscData[voice % kVoiceLanes]);
    const size_t base = vx::ConstOscData::lfoOffset(lfo);
    const int shapeByte = U8(o, base + vx::ConstOscData::kLfoShape);
    // The low 7 bits select the shape, capped at 4 so any larger value plays the random shape; bit
    // 7 is the sync flag.
    s.lfoShape[lfo] = std::min(shapeByte & 0x7F, 4);
    s.lfoSync[lfo] = (shapeByte >> 7) & 1;
    s.lfoRate[lfo] = Lim99(U8(o, base + vx::ConstOscData::kLfoRate));
    const int amount = U8(o, base + vx::ConstOscData::kLfoAmount);
    const int delay = U8(o, base + vx::ConstOscData::kLfoDelay);
    const int fade = U8(o, base + vx::ConstOscData::kLfoFadeIn);
    // The full depth amount × 0x7FFFFF / 127 is spread over RateTime(fade) updates. For amount 127
    // and a fade time of 100 the step is 83886, and 100 steps give 8388600, which is 127 after the
    // >> 16 in LfoOutput. With no fade, one step is the whole depth. The sum is worked in 64 bits.
    s.lfoFadeStep[lfo] = fade ? int(int64_t(amount) * 0x7FFFFF / (int64_t(vx::RateTime(fade)) * 127))
                              : int(int64_t(amount) * 0x7FFFFF / 127);
    return delay == 0 && fade == 0;
}

void CVxToneGenerator::ComputeEnvelopeLevels(int voice) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    const vx::ConstOscData o(b.oscData[lane]);
    const int e = b.velocityCurve[lane], c = b.centredKey[lane];
    // The attack index falls as the velocity curve times signed byte 58 grows and moves with
    // joystick slot 8; only the top is capped here, and R clamps the bottom.
    const int a1 =
        std::min(U8(o, 34) + ((-2 * e * S8(o, 58)) >> 8) + int(SlotOffset(controllerSlots, 8)), 99);
    // Key tracking for the second and fourth rates: e.g. a centred key of 12 with byte 58 of 64
    // gives −1536 >> 8 = −6.
    const int k = (-2 * c * S8(o, 59)) >> 8;
    VoiceEnvelope& amp = s.ampEnv;
    amp.rates[0] = R(a1);
    amp.rates[1] = R(U8(o, 35) + k + int(SlotOffset(controllerSlots, 9)));
    amp.rates[2] = R(U8(o, 36));
    amp.rates[3] = R(U8(o, 37) + k + int(SlotOffset(controllerSlots, 10)));
    amp.levels[0] = L(U8(o, 38) + int(SlotOffset(controllerSlots, 7)));
    for (int i = 1; i < 4; ++i) amp.levels[i] = L(U8(o, size_t(38 + i)));
    // ENV 1 uses the same scaling as the amplitude envelope (one factor with >> 7 instead of two
    // with >> 8), and it has five levels where the amplitude has four.
    const int b1 = std::min(U8(o, 24) + ((-(e * S8(o, 68))) >> 7), 99);
    const int k2 = ((-c) * S8(o, 69)) >> 7;
    VoiceEnvelope& env1 = s.env1;
    env1.rates[0] = R(b1);
    env1.rates[1] = R(U8(o, 25) + k2);
    env1.rates[2] = R(U8(o, 26));
    env1.rates[3] = R(U8(o, 27) + k2);
    for (int i = 0; i < 5; ++i) env1.levels[i] = L(U8(o, size_t(28 + i)));
}

void CVxToneGenerator::ComputeFilter(int voice, bool atStart) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    LaneRender r(b, lane);
    const vx::ConstOscData o(b.oscData[lane]);
    const int resByte = U8(o, 67);
    // Bit 7 of byte 67 picks the filter mode and the low 7 bits give its amount; mode 1 also
    // raises the input gain to 1.5.
    s.filterMode = (resByte >> 7) & 1;
    r.inputGain = s.filterMode ? 1.5f : 1.0f;
    const int transposeLimited = std::clamp(b.partTranspose[lane], -128, 127);
    // Key tracking: a centred key plus transpose of 24 with byte 52 of 64 adds 24 × 64 / 16384 =
    // 0.09375 to the level-table value of byte 66 plus joystick slot 3.
    float base = float(b.centredKey[lane] + transposeLimited) * float(U8(o, 52)) * (1.0f / 16384.0f) +
                 L(U8(o, 66) + int(SlotOffset(controllerSlots, 3)));
    if (s.filterMode) base += 0.09375f;
    s.cutoffBase = LimitCutoff(base);
    // Each modulation is the source times a signed byte / 16384, so 127 × 127 moves the cutoff by
    // about 0.98.
    const float cutoff = LimitCutoff(
        s.cutoffBase + float(S8(o, 54) * int(*s.ref[kRefFilter1]) + S8(o, 56) * int(*s.ref[kRefFilter2])) *
                           (1.0f / 16384.0f));
    float g, ap;
    if (s.filterMode) {
        // Mode 1 looks up pole and phase coefficients at cutoff × 8191, clamped to the table, and
        // its resonance gain rises linearly with the amount 0..99.
        const int index = std::clamp(int(cutoff * 8191.0f), 0, kFilterTableSize - 1);
        g = FilterPoleTable[index];
        ap = -ResonancePhaseTable[index];
        const int amount = std::clamp((resByte & 0x7F) + int(SlotOffset(controllerSlots, 4)), 0, 99);
        r.resGain = float(amount) * 0.03348485f + 0.585f;
        r.exAmount = 0.0f;
    } else {
        // Mode 0 has no resonance: g is 1 − cutoff, and the amount goes through the level table to
        // exAmount instead.
        g = 1.0f - cutoff;
        ap = 0.0f;
        r.resGain = 0.0f;
        r.exAmount = L((resByte & 0x7F) + int(SlotOffset(controllerSlots, 4)));
    }
    // At voice start the coefficients are held at their values; later updates slew from the
    // previous target, so a cutoff change does not jump.
    if (atStart) {
        r.g.Hold(g);
        r.ap.Hold(ap);
    } else {
        r.g.SlewFromLastTarget(g);
        r.ap.SlewFromLastTarget(ap);
    }
}

void CVxToneGenerator::ComputeSlotGains(int voice, bool atStart) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    LaneRender r(b, lane);
    const vx::ConstOscData o(b.oscData[lane]);
    const int a1 = S8(o, 61), a2 = S8(o, 63);
    // Headroom falls by 256 for each unit of total amp modulation depth, capped at 127; e.g.
    // depths of 40 and −30 give 32512 − 17920 = 14592.
    const int headroom = 32512 - std::min(std::abs(a1) + std::abs(a2), 127) * 256;
    for (int slot = 0; slot < 2; ++slot) {
        float target = 0.0f;
        if (!b.muted[lane]) {
            const int index = std::clamp(headroom + b.slotLevelOffset[slot][lane] +
                                             (a1 * int(*s.ref[kRefAmp1]) + a2 * int(*s.ref[kRefAmp2])) * 2,
                                         0, 32767);
            // Of the clamped 0..32767 index, the top 7 bits pick the gain-curve entry.
            target = s.levelGain * s.vectorGain * GainCurve[size_t(index >> 8)];
        }
        // At start only the target is stored, for SetupVoiceSound to ramp in; a muted lane later
        // drops to 0 at once, and any other lane slews.
        if (atStart)
            r.gainTarget[slot] = target;
        else if (b.muted[lane])
            r.slotGain(slot).Hold(0.0f);
        else
            r.slotGain(slot).SlewFromLastTarget(target);
    }
}

void CVxToneGenerator::SetupLaneModulation(int voice) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    LaneRender r(b, lane);
    // The LFO phases and random values survive the reset of the lane state, so an LFO without sync
    // runs on from the previous note in this lane.
    const uint16_t phases[2] = {s.lfoPhase[0], s.lfoPhase[1]};
    const int randoms[2] = {s.lfoRandom[0], s.lfoRandom[1]};
    s = LaneSound();
    r.Reset();
    s.envDue = sampleClock_ + kEnvelopePeriod;
    s.modDue = sampleClock_ + kModulationPeriod;
    // The block-wide due samples are lowered so the new lane's first updates are not missed when
    // no other lane is due sooner.
    nextEnvelopeDue_ = std::min(nextEnvelopeDue_, s.envDue);
    nextModulationDue_ = std::min(nextModulationDue_, s.modDue);
    s.lfoPhase[0] = phases[0];
    s.lfoPhase[1] = phases[1];
    s.lfoRandom[0] = randoms[0];
    s.lfoRandom[1] = randoms[1];
    const vx::ConstOscData o(b.oscData[lane]);
    const vx::ConstProgramData prog(b.programData[lane]);
    const int v = b.velocity[lane];
    s.mod[kModLinearKeyboard] = float(b.key[lane]);
    s.mod[kModCenteredKeyboard] = float(b.centredKey[lane]);
    s.mod[kModLinearVelocity] = float(v);
    s.mod[kModExpVelocity] = float(b.velocityCurve[lane]);
    RefreshControllerSources(voice);
    // 1. Modulation references.
    static const size_t refBytes[kRefCount] = {11, 13, 20, 22, 48, 50, 53, 55, 60, 62};
    // References must be set before the LFO step, since LfoOutput dereferences them. The
    // oscillator record supplies the first kRefPitch1 + 6 of them, and program bytes 78, 80, 82
    // and 84 supply the four mix references.
    for (int r = 0; r < kRefPitch1 + 6; ++r) s.ref[r] = GetLaneParamPtr(voice, U8(o, refBytes[r]));
    for (int r = 0; r < 4; ++r) s.ref[kRefMixX1 + r] = GetLaneParamPtr(voice, prog.u8(size_t(78 + 2 * r)));
    // 3. LFOs.
    for (int lfo = 0; lfo < 2; ++lfo) {
        const size_t base = vx::ConstOscData::lfoOffset(lfo);
        const int delay = U8(o, base + vx::ConstOscData::kLfoDelay);
        const int fade = U8(o, base + vx::ConstOscData::kLfoFadeIn);
        ReadLfoSettings(voice, lfo);
        if (s.lfoSync[lfo]) s.lfoPhase[lfo] = 0;
        if (delay) {
            s.lfoDelay[lfo] = vx::RateTime(delay);
            // With a delay but no fade-in, the fade lasts one update, and that step adds the full
            // depth (amount × 0x7FFFFF / 127) as soon as the delay has run out.
            s.lfoFade[lfo] = fade ? vx::RateTime(fade) : 1;
            s.lfoDepth[lfo] = 0;
        } else if (fade) {
            s.lfoDelay[lfo] = 0;
            s.lfoFade[lfo] = vx::RateTime(fade);
            s.lfoDepth[lfo] = 0;
        } else {
            s.lfoDelay[lfo] = s.lfoFade[lfo] = 0;
            s.lfoDepth[lfo] = s.lfoFadeStep[lfo];
        }
        // Reads the LFO without advancing it, so the source has a value before the first
        // modulation update.
        s.mod[kModLfo1 + lfo] = float(LfoOutput(voice, lfo, false));
    }
    // 4. Pitch ramp.
    {
        const int r = S8(o, 72);
        // The velocity term is at most 0 for a positive byte and at least 0 for a negative one.
        // E.g. r = 64 and v = 100 give −1728 + 16383 = 14655 >> 8 = 57; with byte 70 of 40 that is
        // 2280 >> 2 = 570.
        const int vp = r < 0 ? v : v - 127;
        s.rampAmount = ((((r * vp + 16383) >> 8) & 255) * S8(o, 70)) >> 2;
        const int time = U8(o, 71);
        // A time of 100 or more gives rate 0, so the phase never ends the ramp. A time of 0 gives
        // 65535, so the ramp is cleared on the second envelope update.
        s.rampRate = time >= 100 ? 0 : time == 0 ? 65535 : RampRateTable[size_t(Lim99(time))];
        s.rampPhase = 0;
    }
    // 5. Level gain.
    {
        const int a = S8(o, 57);
        // The velocity factor never rises above 32767: a = −64 with v = 100 gives 19967 / 32768 ≈
        // 0.61, and a positive a with v = 127 gives about 1.0.
        const int vpp = a < 0 ? v : v - 127;
        s.levelGain = L(U8(o, 73)) * L(vx::ConstPartData(b.partData[lane]).level()) *
                      float(32767 + 2 * a * vpp) * (1.0f / 32768.0f);
    }
    // 7..8. Envelopes: an attack index below 1 skips the attack.
    ComputeEnvelopeLevels(voice);
    const int e = b.velocityCurve[lane];
    // The same attack index as in ComputeEnvelopeLevels, computed again here to choose how the
    // amplitude envelope starts.
    const int a1 =
        std::min(U8(o, 34) + ((-2 * e * S8(o, 58)) >> 8) + int(SlotOffset(controllerSlots, 8)), 99);
    r.amp.Hold(s.ampEnv.Start(a1 < 1));
    const int u = S8(o, 33);
    const int vu = u < 0 ? v : v - 127;
    // u × vu is never positive, so the 32-bit wrap of u × vu × 4 − 1 gives the factor. E.g. u = 64
    // and v = 100 give −6913, which becomes 228; v = 127 gives −1, which becomes 255.
    s.env1VelocityFactor = u == 0 ? 255 : int((uint32_t(u * vu * 4 - 1) >> 8) & 255);
    const int b1 = std::min(U8(o, 24) + ((-(e * S8(o, 68))) >> 7), 99);
    r.env.Hold(s.env1.Start(b1 < 1));
    s.mod[kModEnv1] = Env1Source(r.env.value, s.env1VelocityFactor);
    // 9. Filter. 10. Vector mix.
    ComputeFilter(voice, true);
    ComputeMixGains(voice);
}

// One update of a pitch glide from start to target: a quarter of the change (arithmetic shift), held at
// the target. jumpWhenSmall: a change too small to give a quarter goes to the target at once.
static void GlideStep(int& current, int start, int target, bool jumpWhenSmall) {
    // The step is a fixed quarter of the whole change and is not taken from the current value.
    // Going from 0 to 10 steps 2, 4, 6, 8, 10; going to −10, the shift rounds down to −3, so the
    // steps are −3, −6, −9 and then −12, which is held at −10. A rise of 1..3 makes d = 0.
    const int d = (target - start) >> 2;
    current += d;
    if ((d == 0 && jumpWhenSmall) || (d > 0 && current > target) || (d < 0 && current < target))
        current = target;
}

void CVxToneGenerator::UpdateLaneEnvelopes(int voice) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    LaneRender r(b, lane);
    // ENV 1 with its modulation source, then the amplitude: a lane whose sound has died away stops.
    s.env1.Advance<HoldLevels>(r.env);
    s.mod[kModEnv1] = Env1Source(r.env.value, s.env1VelocityFactor);
    if (s.ampEnv.Advance<FadeToSilence>(r.amp)) LaneSilent(voice);
    // Filter.
    ComputeFilter(voice, false);
    // Pitch: glide towards the target, the ramp, and both increments.
    for (int slot = 0; slot < 2; ++slot)
        GlideStep(s.pitchCurrent[slot], s.pitchStart[slot], s.pitchTarget[slot], false);
    // A legato key change moves the lane's pitch target; the legato offset glides there the same way, a
    // quarter of the change per update.
    if (b.pitchTarget[lane] != s.legatoTarget) {
        // The glide starts from the offset where it stands, so a key change in mid-glide does not
        // jump.
        s.legatoStart = s.legatoOffset;
        s.legatoTarget = b.pitchTarget[lane];
    }
    GlideStep(s.legatoOffset, s.legatoStart, s.legatoTarget, true);
    // Once the phase would reach 65536, the ramp amount is zeroed, and rate 65535 makes each later
    // update take this branch again.
    if (s.rampPhase + s.rampRate < 65536)
        s.rampPhase += s.rampRate;
    else {
        s.rampAmount = 0;
        s.rampRate = 65535;
    }
    // Only slots that are not parked get a new increment.
    for (int slot = 0; slot < 2; ++slot)
        if (b.slotPosition[slot][lane] != int(vxwave::kParkingSample)) ComputeSlotIncrement(voice, slot);
}

void CVxToneGenerator::LaneSilent(int voice) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneRender r(b, lane);
    r.amp.value = r.amp.target = r.amp.step = 0.0f;
    // In hard sync, oscillator A's lane stays in the lane mask while any of siblings 1..3 still
    // sounds, even though its amplitude is zero.
    if (b.playsOscA[lane] && b.oscCount[lane] > 1 && b.programData[lane] &&
        vx::ConstProgramData(b.programData[lane]).hardSync()) {
        for (int o = 1; o < 4; ++o)
            if (IsLaneSounding(b.sibling[o][lane])) return;
    }
    b.laneMask &= ~(1u << lane);
}

void CVxToneGenerator::UpdateLaneModulation(int voice) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    const vx::ConstOscData o(b.oscData[lane]);
    // Routing, envelope levels and controller sources are refreshed before the LFOs, whose rate
    // and depth read references into the mod array.
    ComputeLaneRouting(voice);
    ComputeEnvelopeLevels(voice);
    RefreshControllerSources(voice);
    for (int lfo = 0; lfo < 2; ++lfo) {
        // An LFO without delay and fade-in plays at the (re-read) full depth at once.
        if (ReadLfoSettings(voice, lfo)) s.lfoDepth[lfo] = s.lfoFadeStep[lfo];
        // The delay counts down first and the fade only after it: a delay time of 10 with a fade
        // of 1 stays silent for 10 updates and adds the full depth on the 11th.
        if (s.lfoDelay[lfo] >= 1)
            --s.lfoDelay[lfo];
        else if (s.lfoFade[lfo] > 0) {
            --s.lfoFade[lfo];
            s.lfoDepth[lfo] += s.lfoFadeStep[lfo];
        }
        s.mod[kModLfo1 + lfo] = float(LfoOutput(voice, lfo, true));
    }
    ComputeFilter(voice, false);
    const vx::ConstPartData p(b.partData[lane]);
    // Pitch modulation is the source times a signed byte >> 3, so 127 × 127 adds 2016 units.
    const int sum = CentsToUnits(p.detune()) + CentsToUnits(o.fine()) +
                    (S8(o, 49) * int(*s.ref[kRefPitch1]) >> 3) + (S8(o, 51) * int(*s.ref[kRefPitch2]) >> 3);
    for (int slot = 0; slot < 2; ++slot) {
        s.pitchSum[slot] = sum + CentsToUnits(s.slotFine[slot]);
        // Each slot's glide restarts from the previous target toward the new sum;
        // UpdateLaneEnvelopes then steps between them.
        s.pitchCurrent[slot] = s.pitchStart[slot] = s.pitchTarget[slot];
        s.pitchTarget[slot] = s.pitchSum[slot] + b.slotWavePitch[slot][lane];
    }
    const int a = S8(o, 57);
    const int vpp = a < 0 ? b.velocity[lane] : b.velocity[lane] - 127;
    s.levelGain = L(U8(o, 73)) * L(p.level()) * float(32767 + 2 * a * vpp) * (1.0f / 32768.0f);
    ComputeSlotGains(voice, false);
    // Runs only in oscillator A's lane and only when the part's voice mode is 1.
    if (b.playsOscA[lane] && p.voiceMode() == 1) FreeFinishedOscillators(voice);
}

// A lane plays while it sounds and either runs a sequence or its slot 0 is not parked.
bool CVxToneGenerator::IsLanePlaying(int voice) const {
    if (!IsLaneSounding(voice)) return false;
    const VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    return b.seqMode[lane] || b.slotPosition[0][lane] != int(vxwave::kParkingSample);
}

// In the lane of oscillator A of a polyphonic note: oscillators that still sound but play nothing are
// freed; when no oscillator of the note plays any more, the whole note is freed.
void CVxToneGenerator::FreeFinishedOscillators(int voice) {
    const VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    int siblings[4];
    // The siblings are copied before any FreeVoice call, so every later step works from the same
    // list; numbers out of range are skipped.
    for (int o = 0; o < 4; ++o) siblings[o] = b.sibling[o][lane];
    bool playing = IsLanePlaying(voice);
    for (int o = 1; o < 4; ++o) {
        const int sib = siblings[o];
        if (sib < 0 || sib >= kMaxVoices) continue;
        if (IsLanePlaying(sib))
            playing = true;
        else if (IsLaneSounding(sib))
            FreeVoice(sib);
    }
    if (playing) return;
    for (int o = 1; o < 4; ++o)
        if (siblings[o] >= 0 && siblings[o] < kMaxVoices) FreeVoice(siblings[o]);
    FreeVoice(voice);
}

// The per-lane updates run on the sample clock (advanced by Render): a lane's update falls due a fixed number
// of samples after its start and then every period; only samples at or after the earliest due sample visit
// the lanes.
void CVxToneGenerator::UpdateVoiceEnvelopes() {
    // Comparing with the earliest due sample spares a scan of the lanes on most calls; with no
    // sounding lane the scan answers INT64_MAX, and nothing runs until a voice start lowers it.
    if (sampleClock_ >= nextEnvelopeDue_)
        nextEnvelopeDue_ =
            RunDueLaneUpdates(&LaneSound::envDue, kEnvelopePeriod, &CVxToneGenerator::UpdateLaneEnvelopes);
}

void CVxToneGenerator::UpdateVoiceModulation() {
    if (sampleClock_ >= nextModulationDue_)
        nextModulationDue_ =
            RunDueLaneUpdates(&LaneSound::modDue, kModulationPeriod, &CVxToneGenerator::UpdateLaneModulation);
}

// Runs the update of every sounding lane whose due sample has come and moves that due sample a period
// on; answers the earliest due sample of the sounding lanes.
int64_t CVxToneGenerator::RunDueLaneUpdates(int64_t LaneSound::*due, int period,
                                            void (CVxToneGenerator::*update)(int)) {
    int64_t next = INT64_MAX;
    for (int v = 0; v < blocksInUse_ * kVoiceLanes; ++v) {
        if (!IsLaneSounding(v)) continue;
        int64_t& at = sound_[v].*due;
        if (at <= sampleClock_) {
            // The next due sample counts from the present clock, so an update that runs late does
            // not cause a burst of catch-up updates. A lane silenced by its own update still
            // counts toward next, which at most wakes one scan early.
            at = sampleClock_ + period;
            (this->*update)(v);
        }
        next = std::min(next, at);
    }
    return next;
}

void CVxToneGenerator::UpdateEnvelopeModSource(int sampleIndex) {
    float sum = 0.0f;
    for (int blk = 0; blk < blocksInUse_; ++blk) {
        const VoiceBlock& b = blocks_[blk];
        for (int lane = 0; lane < kVoiceLanes; ++lane)
            if ((b.laneMask >> lane) & 1u)
                sum += (b.slotGain[0][lane] + b.slotGain[1][lane]) * b.amplitude[lane];
    }
    FxSource(5, sampleIndex, std::clamp(sum * 32.0f, 0.0f, 256.0f) / 256.0f);
}

// ---- The voice-start and release seam of note handling ----

void CVxToneGenerator::SetupVoiceSound(int record) {
    VoiceBlock& b = blocks_[record / kVoiceLanes];
    const int lane = record % kVoiceLanes;
    // Lane state is built before the lane joins the mask, and the wave source is set after it.
    SetupLaneModulation(record);
    b.laneMask |= 1u << lane;
    SetupWaveSource(b.oscData[lane], record);
    LaneRender r(b, lane);
    ComputeSlotGains(record, true);
    for (int slot = 0; slot < 2; ++slot) {
        r.gain[slot] = 0.0f;
        // Each slot gain starts at 0 and steps a sixteenth of its target, so it reaches the target
        // after 16 steps; slot 1 stays silent unless the lane runs a sequence.
        r.gainStep[slot] = r.gainTarget[slot] / 16.0f;
    }
    if (!r.seqMode) r.gainTarget[1] = r.gainStep[1] = 0.0f;
}

void CVxToneGenerator::ReleaseLaneEnvelopes(int voice) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    LaneRender r(b, lane);
    // An idle amplitude envelope makes release a no-op, so a second release or one after
    // FadeOutLane changes nothing.
    if (s.ampEnv.stage == EnvelopeStage::Idle) return;
    s.ampEnv.Release(r.amp.value);
    s.env1.Release(r.env.value);
    // The mix segment is started once, for oscillator A of a note with more than one oscillator,
    // and only when none is running.
    if (b.playsOscA[lane] && s.mixSegment == -1 && b.oscCount[lane] > 1) StartMixSegment(voice, 6);
}

bool CVxToneGenerator::FadeOutLane(int voice) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    LaneRender r(b, lane);
    // False only when the lane is already idle and out of the mask.
    if (s.ampEnv.stage == EnvelopeStage::Idle && !((b.laneMask >> lane) & 1u)) return false;
    s.ampEnv.stage = EnvelopeStage::Idle;
    r.amp.target = 0.0f;
    // A linear ramp to zero over 32 steps: a value of 0.8 gets a step of −0.025.
    r.amp.step = -r.amp.value / 32.0f;
    return true;
}
