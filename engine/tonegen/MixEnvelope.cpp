// The vector mix: the looping mix envelope of a two- or four-oscillator note (run in the lane of
// oscillator A) and the oscillator gains it sets together with the joystick and the mix sources.

#include <algorithm>

#include "engine/records/ProgramData.h"
#include "engine/tonegen/CVxToneGenerator.h"

namespace {
// The mix point each segment starts at (0..2 forward, 3..5 backward, 6 release).
constexpr int kSegmentStartPoint[7] = {0, 1, 2, 3, 2, 1, 3};
// The slope a segment moves by and its sign.
constexpr int kSegmentSlope[7] = {0, 1, 2, 2, 1, 0, 3};
// Backward segments 3..5 subtract their slope from the mix position; every other segment adds it.
constexpr int kSegmentSign[7] = {1, 1, 1, -1, -1, -1, 1};

// Gains are indexed by oscillator 0..3 and scaled so that 1.0 is full level.
struct MixGains {
    float g[4];
};

// Slot 127 counts as 128 so that full deflection is symmetric with 0. With slot 64 and no
// modulation the result equals the coordinate (32768 stays 32768); slot 0 shifts it down by 32768
// and 127 up by 32768. Sources are truncated to int and their products doubled, and the sum is
// clamped, so the result is always 0..65535.
int AxisIndex(int slot, int coordinate, int amount1, float src1, int amount2, float src2) {
    const int j = slot == 127 ? 128 : slot;
    int g = (j * 512 - 65536) + coordinate + (amount1 * int(src1) + amount2 * int(src2)) * 2;
    g = std::clamp(g, -32768, 32767);
    return g + 32768;
}

// Two oscillators: g[2] is hx/65536 and g[0] the rest, with g[1] and g[3] zero. Four oscillators:
// the gains split from the sum and difference of the axes. The fourth gain is the 16-bit
// remainder, so all four sum to 65535 before scaling. Example: hx = hy = 32768 gives d 0 and up
// 65536, hence 16383, 16382, 16383 and 16387, about a quarter each.
MixGains ComputeGains(int oscCount, int hx, int hy) {
    MixGains m{{0, 0, 0, 0}};
    if (oscCount == 2) {
        m.g[2] = float(hx) / 65536.0f;
        m.g[0] = 1.0f - m.g[2];
        return m;
    }
    const int u = std::min(hx + hy, 98302);
    const int up = std::max(u, 32767);
    int d = std::min(hy - hx, 32767);
    // This completes the clamp of the axis difference to -32768..32767.
    if (d < -32767) d = -32768;
    const int a = int((int64_t(98302 - up) * (d + 32768)) >> 16);
    const int b = int((int64_t(98302 - up) * (32767 - d)) >> 16);
    const int c = int((int64_t(up - 32767) * (32767 - d)) >> 16);
    const int dd = (65535 - (a + b + c)) & 0xFFFF;
    m.g[0] = float(a) * 1.5259022e-05f;
    m.g[1] = float(b) * 1.5259022e-05f;
    m.g[2] = float(c) * 1.5259022e-05f;
    m.g[3] = float(dd) * 1.5259022e-05f;
    return m;
}
}  // namespace

void CVxToneGenerator::StartMixSegment(int voice, int segment) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    LaneSound& s = sound_[voice];
    const vx::ConstProgramData prog(b.programData[voice % kVoiceLanes]);
    s.mixSegment = segment;
    if (segment < 0) return;
    // The countdown and the remembered segment time both start at the derived time. The point's
    // coordinate goes in the top byte of a 32-bit accumulator, so slopes can move it in fractions
    // of a step.
    s.mixCountdown = s.mixTime = prog.derivedTime(segment);
    const int point = kSegmentStartPoint[segment];
    s.mixX = uint32_t(prog.mixX(point)) << 24;
    s.mixY = b.oscCount[voice % kVoiceLanes] == 2 ? 0u : uint32_t(prog.mixY(point)) << 24;
}

// Vector-mix gain of a lane's own oscillator: single notes 1.0; the lane of oscillator A starts its mix
// envelope; the other lanes take the gain of the note's start position.
void CVxToneGenerator::ComputeMixGains(int voice) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    const int count = b.oscCount[lane];
    // Single-oscillator lanes and lanes without program data take full gain and run no mix
    // envelope.
    if (count < 2 || !b.programData[lane]) {
        s.mixSegment = -1;
        s.vectorGain = 1.0f;
        return;
    }
    const vx::ConstProgramData prog(b.programData[lane]);
    // Every lane starts segment 0, so that mixX and mixY hold the start position for the gain
    // below. Lanes that do not play oscillator A then drop the envelope, which runs in the A lane
    // only.
    StartMixSegment(voice, 0);
    s.mixRepeats = prog.mixLoop() != 0 ? prog.mixRepeats() : 0;
    if (!b.playsOscA[lane]) s.mixSegment = -1;
    const int hx = AxisIndex(controllerSlots[1], int(s.mixX >> 16), prog.mixMod(1), *s.ref[kRefMixX1],
                             prog.mixMod(3), *s.ref[kRefMixX2]);
    const int hy = AxisIndex(controllerSlots[2], int(s.mixY >> 16), prog.mixMod(5), *s.ref[kRefMixY1],
                             prog.mixMod(7), *s.ref[kRefMixY2]);
    const MixGains m = ComputeGains(count, hx, hy);
    // The lane takes only the gain of its own oscillator from the four computed.
    const int osc = b.osc[lane] & 3;
    s.vectorGain = m.g[osc];
}

void CVxToneGenerator::UpdateVectorMix() {
    for (int v = 0; v < blocksInUse_ * kVoiceLanes; ++v) {
        VoiceBlock& b = blocks_[v / kVoiceLanes];
        const int lane = v % kVoiceLanes;
        // Lanes outside the block's mask are skipped and keep their gains.
        if (!((b.laneMask >> lane) & 1u)) continue;
        LaneSound& s = sound_[v];
        if (b.oscCount[lane] < 2) {
            s.vectorGain = 1.0f;
            continue;
        }
        if (!b.playsOscA[lane] || !b.programData[lane]) continue;
        const vx::ConstProgramData prog(b.programData[lane]);
        if (s.mixSegment >= 0) {
            const int seg = s.mixSegment;
            const int slope = kSegmentSlope[seg];
            // Each segment's slope is added with its sign. Going through int64 and back to uint32
            // wraps the position modulo 2^32.
            s.mixX = uint32_t(int64_t(s.mixX) + int64_t(kSegmentSign[seg]) * prog.slopeX(slope));
            s.mixY = uint32_t(int64_t(s.mixY) + int64_t(kSegmentSign[seg]) * prog.slopeY(slope));
            const int now = prog.derivedTime(seg);
            // If the segment time changes mid-segment, the remaining countdown is rescaled in
            // proportion, but only when that shortens it. Example: 100 left of 200, new time 100,
            // gives 50.
            if (now != s.mixTime && s.mixTime > 0) {
                const int scaled = int(int64_t(s.mixCountdown) * now / s.mixTime);
                if (scaled < s.mixCountdown) {
                    s.mixCountdown = scaled;
                    s.mixTime = now;
                }
            }
            // The post-decrement ends the segment when the countdown was 1 or less.
            if (s.mixCountdown-- <= 1) {
                const int mode = prog.mixLoop();
                int next = seg + 1;
                bool hold = false;
                if (seg == 6)
                    next = -1;
                else if (seg == 2) {
                    if (mode == 0 || s.mixRepeats == 0)
                        hold = true;
                    else {
                        if (s.mixRepeats != 127) --s.mixRepeats;
                        // The end of segment 2 loops back: modes 1..3 go to segment 0..2 and
                        // higher modes go to backward segment 3. A repeat count of 127 is never
                        // decremented.
                        next = mode <= 3 ? mode - 1 : 3;
                    }
                } else if ((mode == 4 && seg == 5) || (mode == 5 && seg == 4) || (mode == 6 && seg == 3)) {
                    // A backward loop ends at segment 5, 4 or 3 (modes 4, 5, 6) and jumps back to
                    // segment 0, 1 or 2. Any other segment simply advances, so segment 5 otherwise
                    // runs on into release.
                    next = mode - 4;
                }
                if (hold) {
                    s.mixRepeats = 0;
                    // When holding, a released amp envelope enters release segment 6. Otherwise
                    // the position parks at point 3 and the envelope stops.
                    next = sound_[v].ampEnv.released() ? 6 : -1;
                    if (next == -1) {
                        s.mixX = uint32_t(prog.mixX(3)) << 24;
                        s.mixY = b.oscCount[lane] == 2 ? 0u : uint32_t(prog.mixY(3)) << 24;
                    }
                }
                if (next >= 0)
                    StartMixSegment(v, next);
                else
                    s.mixSegment = -1;
            }
        }
        const int hx = AxisIndex(controllerSlots[1], int(s.mixX >> 16), prog.mixMod(1), *s.ref[kRefMixX1],
                                 prog.mixMod(3), *s.ref[kRefMixX2]);
        const int hy = b.oscCount[lane] == 2
                           ? 0
                           : AxisIndex(controllerSlots[2], int(s.mixY >> 16), prog.mixMod(5),
                                       *s.ref[kRefMixY1], prog.mixMod(7), *s.ref[kRefMixY2]);
        const MixGains m = ComputeGains(b.oscCount[lane], hx, hy);
        // The A lane sets the gains of the whole note: its own from g[0], and each sibling o from
        // g[o]. Sibling indices outside 0..kMaxVoices-1 are skipped.
        s.vectorGain = m.g[0];
        for (int o = 1; o < 4; ++o) {
            const int sib = b.sibling[o][lane];
            if (sib < 0 || sib >= kMaxVoices) continue;
            sound_[sib].vectorGain = m.g[o];
        }
    }
}
