// The engine block: MIDI, clock, periodic updates and voice starts per sample, then every sounding lane
// rendered onto the four buses: slews, interpolated wave reads with loops and hard sync, the two-wave
// crossfade, the four-stage filter or the exciter, the amplitude and the bus mix.

#include <algorithm>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/base/TargetClones.h"
#include "engine/records/ProgramData.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "engine/tonegen/LaneVector.h"

// The voice routine is also built for AVX2 (three-operand forms and one-instruction blends).
#define VX_RENDER_CLONES VX_TARGET_CLONES("avx2")

struct BusAccumulators {
    QuadF bus[4] = {};
};

namespace {
constexpr int kDelayedNotePeriod = 31;
constexpr int kEnvelopeSourcePeriod = 434;
constexpr int kVectorMixPeriod = 1302;
constexpr int kParked = int(vxwave::kParkingSample);

// Flush-to-zero and denormals-are-zero for the render thread (decaying filters and envelopes).
void SetFlushToZero() {
#if defined(__SSE__)
    _mm_setcsr(_mm_getcsr() | 0x8040u);
#endif
}

// One 3-point read of a slot at its position and fraction: the quadratic through the three samples.
inline float ReadSlot(const int16_t* mem, int pos, float x) {
    const float y0 = float(mem[pos]), y1 = float(mem[pos + 1]), y2 = float(mem[pos + 2]);
    const float h = (y2 + y0) * 0.5f - y1;
    return ((y1 - y0) + (x * h - h)) * x + y0;
}

// A slot position that reached its end: a loop wraps as often as the step needs (the position never
// leaves the loop) and answers true; a one-shot slot parks.
inline bool WrapOrPark(VoiceBlock& b, int slot, int lane) {
    const int end = b.slotEnd[slot][lane], loopStart = b.slotLoopStart[slot][lane];
    int& pos = b.slotPosition[slot][lane];
    if (b.slotLoops[slot][lane] && loopStart < end) {
        // Nearly always the step passed the end by less than a loop: no division then.
        const int past = pos - end, length = end - loopStart;
        pos = loopStart + (past < length ? past : past % length);
        return true;
    }
    pos = kParked;
    return false;
}

// The lanes of `reached` (positions at or past their end) that play a one-shot slot park at once, all
// together, and read zero: WrapOrPark's answer for them, without a pass per lane (an empty slot sits
// parked and reaches its end every sample). Answers the lanes left, those whose slot loops.
VX_LANES uint32_t ParkOneShots(VoiceBlock& b, int slot, uint32_t reached, float* value) {
    const LaneI loops =
        (LoadLanes(b.slotLoops[slot]) != 0) & (LoadLanes(b.slotLoopStart[slot]) < LoadLanes(b.slotEnd[slot]));
    const uint32_t park = reached & ~LaneBits(loops);
    if (park) {
        const LaneI sel = LaneSelect(park);
        StoreLanes(b.slotPosition[slot], Choose(sel, SplatI(kParked), LoadLanes(b.slotPosition[slot])));
        StoreLanes(value, Choose(sel, SplatF(0.0f), LoadLanes(value)));
    }
    return reached & ~park;
}

// Reads a slot of all lanes at their positions and advances them; the positions are stored, the
// values returned. Lanes outside `keep` keep their position and fraction.
template <bool kPartial>
VX_LANES LaneF ReadAndAdvance(VoiceBlock& b, int slot, const int16_t* mem, LaneI keep) {
    LaneF y0, y1, y2;
    GatherThree(mem, b.slotPosition[slot], y0, y1, y2);
    const LaneF x = LoadLanes(b.slotFraction[slot]);
    const LaneF h = (y2 + y0) * 0.5f - y1;
    const LaneF value = ((y1 - y0) + (x * h - h)) * x + y0;
    const LaneF t = LoadLanes(b.slotIncrement[slot]) + x;
    const LaneI whole = __builtin_convertvector(t, LaneI);
    const LaneF fraction = t - __builtin_convertvector(whole, LaneF);
    const LaneI before = LoadLanes(b.slotPosition[slot]);
    const LaneI pos = before + whole;
    StoreLanes(b.slotPosition[slot], kPartial ? Choose(keep, pos, before) : pos);
    StoreLanes(b.slotFraction[slot], kPartial ? Choose(keep, fraction, x) : fraction);
    return value;
}

// A slot that sits parked in every lane of `lanes` (a sequence lane between crossfades) reads the parking
// zeros and is parked again after its step: its fraction is all that moves. Does just that and answers
// true; answers false, touching nothing, when a lane of `lanes` is not parked, loops or would leave the
// parking place. Lanes outside `keep` keep their fraction.
template <bool kPartial>
VX_LANES bool AdvanceParkedSlot(VoiceBlock& b, int slot, uint32_t lanes, LaneI keep) {
    const LaneI before = LoadLanes(b.slotPosition[slot]);
    const LaneI end = LoadLanes(b.slotEnd[slot]);
    const LaneF x = LoadLanes(b.slotFraction[slot]);
    const LaneF t = LoadLanes(b.slotIncrement[slot]) + x;
    const LaneI whole = __builtin_convertvector(t, LaneI);
    const LaneI loops = (LoadLanes(b.slotLoops[slot]) != 0) & (LoadLanes(b.slotLoopStart[slot]) < end);
    const LaneI stays = (before == SplatI(kParked)) & (before + whole >= end) & ~loops;
    if ((LaneBits(stays) & lanes) != lanes) return false;
    const LaneF fraction = t - __builtin_convertvector(whole, LaneF);
    StoreLanes(b.slotFraction[slot], kPartial ? Choose(keep, fraction, x) : fraction);
    return true;
}

// A slewed row one sample on, stored for the lanes in `keep`; answers the new values.
template <bool kPartial>
VX_LANES LaneF SlewRow(float* current, const float* target, const float* step, LaneI keep) {
    const LaneF now = LoadLanes(current);
    const LaneF next = SlewLanes(now, LoadLanes(target), LoadLanes(step));
    StoreLanes(current, kPartial ? Choose(keep, next, now) : next);
    return next;
}

// The voice signal of sequence lanes (seqLanes; kPartial: not all lanes): the crossfade gains and the
// two-wave mix slewed, slot 1 read and advanced, both slots weighted by gain, level and crossfade gain.
template <bool kPartial>
__attribute__((always_inline)) inline LaneF SequenceSignal(VoiceBlock& b, const int16_t* mem, LaneF gain0,
                                                           LaneF gain1, const float* value0,
                                                           uint32_t seqLanes) {
    const LaneI seq = LaneSelect(seqLanes);
    const LaneF xf0 =
        SlewRow<kPartial>(b.crossfadeGain[0], b.crossfadeGainTarget[0], b.crossfadeGainStep[0], seq);
    const LaneF xf1 =
        SlewRow<kPartial>(b.crossfadeGain[1], b.crossfadeGainTarget[1], b.crossfadeGainStep[1], seq);
    const LaneF mix = SlewRow<kPartial>(b.mixValue, b.mixTarget, b.mixStep, seq);
    alignas(32) float value1[kVoiceLanes];
    if (AdvanceParkedSlot<kPartial>(b, 1, seqLanes, seq)) {
        StoreLanes(value1, SplatF(0.0f));
    } else {
        StoreLanes(value1, ReadAndAdvance<kPartial>(b, 1, mem, seq));
        uint32_t reached = LaneBits(LoadLanes(b.slotPosition[1]) >= LoadLanes(b.slotEnd[1])) & seqLanes;
        if (reached) reached = ParkOneShots(b, 1, reached, value1);
        for (; reached; reached &= reached - 1) {
            const int lane = __builtin_ctz(reached);
            if (!WrapOrPark(b, 1, lane)) value1[lane] = 0.0f;
        }
    }
    const LaneF a0 = gain0 * LoadLanes(b.slotLevel[0]) * xf0 * LoadLanes(value0);
    const LaneF a1 = gain1 * LoadLanes(b.slotLevel[1]) * xf1 * LoadLanes(value1);
    return (a0 - a1) * mix + a1;
}
}  // namespace

void CVxToneGenerator::Render(int /*reserved*/, float** buses, int frames) {
    if (buses == nullptr || frames <= 0) return;
    for (int c = 0; c < 4; ++c)
        if (buses[c] == nullptr) return;
    SetFlushToZero();
    PrepareClock();
    ApplyRequestedVoiceCount();
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kBlockFrames);
        renderSample_ = 0;
        for (int i = 0; i < n; ++i) {
            const int index = done + i;
            // Sample order: MIDI due now, the tempo clock, the periodic passes, then the voices.
            DispatchMidiEvents(index);
            StepClock();
            if (++samplesSinceDelayedNotes_ >= kDelayedNotePeriod) {
                samplesSinceDelayedNotes_ = 0;
                ProcessDelayedNotes();
            }
            ++sampleClock_;
            UpdateVoiceEnvelopes();
            if (++samplesSinceEnvelopeSource_ >= kEnvelopeSourcePeriod) {
                samplesSinceEnvelopeSource_ = 0;
                UpdateEnvelopeModSource(index);
            }
            if (++samplesSinceVectorMix_ >= kVectorMixPeriod) {
                samplesSinceVectorMix_ = 0;
                UpdateVectorMix();
            }
            UpdateVoiceModulation();
            ProcessVoiceStarts();
            RenderVoices();
            ++renderSample_;
            for (int c = 0; c < 4; ++c) buses[c][index] = bus_[c];
        }
        // Every four-lane half of a block with a lane that sounded in this block hands its rows to the scope.
        for (int blk = 0; blk < kVoiceBlocks; ++blk) {
            const uint32_t lanes = lanesRendered_[blk];
            if (!lanes) continue;
            FlushScope(blocks_[blk], (lanes & 0x0Fu ? 0x0Fu : 0u) | (lanes & 0xF0u ? 0xF0u : 0u), n);
            lanesRendered_[blk] = 0;
        }
        // Channels no lane wrote are silent: those that held samples from the previous block are cleared.
        for (int c = 0; c < kChannels; ++c)
            if (((channelsHeld_ & ~channelsWritten_) >> c) & 1u)
                std::memset(channelBlocks_[c], 0, sizeof channelBlocks_[c]);
        for (int c = 0; c < kChannels; ++c)
            if ((channelsWritten_ >> c) & 1u)
                for (int i = 0; i < n; ++i) channelBlocks_[c][i] *= kScopeGain;
        channelsHeld_ = channelsWritten_;
        channelsWritten_ = 0;
        if (bufferManager_) {
            const float* blocks[kChannels];
            for (int c = 0; c < kChannels; ++c) blocks[c] = channelBlocks_[c];
            bufferManager_->Append(blocks, n);
        }
        done += n;
    }
}

// What the first half of a lane block's sample hands to the second: the voice signal and the slewed
// filter, allpass and amplitude values.
struct LaneBlockSignal {
    LaneF signal, g, ap, amp;
};

// The first half of one sample of the lanes of a block: slews, wave reads with loops and hard sync, the
// two-wave crossfade. kPartial: some lanes are silent; their state is left exactly as it was.
template <bool kPartial>
__attribute__((always_inline)) inline void CVxToneGenerator::RenderLaneSignal(VoiceBlock& b,
                                                                              LaneBlockSignal& out) {
    const int16_t* mem = WaveMemory;
    const uint32_t active = b.laneMask & kAllLanes;
    const LaneI on = LaneSelect(active);
    // Slews.
    out.g = SlewRow<kPartial>(b.filterCoef, b.filterCoefTarget, b.filterCoefStep, on);
    out.ap = SlewRow<kPartial>(b.allpassCoef, b.allpassCoefTarget, b.allpassCoefStep, on);
    out.amp = SlewRow<kPartial>(b.amplitude, b.amplitudeTarget, b.amplitudeStep, on);
    const LaneF gain0 = SlewRow<kPartial>(b.slotGain[0], b.slotGainTarget[0], b.slotGainStep[0], on);
    const LaneF gain1 = SlewRow<kPartial>(b.slotGain[1], b.slotGainTarget[1], b.slotGainStep[1], on);
    SlewRow<kPartial>(b.env1Output, b.env1OutputTarget, b.env1OutputStep, on);

    // Slot 0 of every lane; positions that reached their end wrap or park, in lane order, and a wrap of
    // oscillator A under hard sync restarts its siblings' slot 0 (a later lane of this block then reads
    // from its loop start in this sample, as every later voice does).
    alignas(32) float value0[kVoiceLanes];
    StoreLanes(value0, ReadAndAdvance<kPartial>(b, 0, mem, on));
    const uint32_t reached = LaneBits(LoadLanes(b.slotPosition[0]) >= LoadLanes(b.slotEnd[0])) & active;
    if (reached) {
        // One-shots park together; the loops wrap lane by lane, visiting only the lanes at their end. A
        // wrap may hard-sync a later lane: restarted below its end it is passed over, pushed to its end
        // by the restart's step it wraps in its turn.
        uint32_t due = ParkOneShots(b, 0, reached, value0);
        const uint32_t wrapping = active & ~(reached & ~due);
        while (due) {
            const int lane = __builtin_ctz(due);
            due &= due - 1;
            if (b.slotPosition[0][lane] < b.slotEnd[0][lane]) continue;
            if (!WrapOrPark(b, 0, lane)) {
                value0[lane] = 0.0f;
                continue;
            }
            if (b.playsOscA[lane] && b.oscCount[lane] > 1 &&
                vx::ConstProgramData(b.programData[lane]).hardSync()) {
                HardSyncSiblings(b, lane, value0);
                const uint32_t later = wrapping & ~((2u << lane) - 1u);
                due |= LaneBits(LoadLanes(b.slotPosition[0]) >= LoadLanes(b.slotEnd[0])) & later;
            }
        }
    }
    LaneF signal = gain0 * LoadLanes(value0);

    // Sequence lanes: slot 1, the crossfade gains and the two-wave mix.
    const uint32_t seqLanes = LaneBits(LoadLanes(b.seqMode) != 0) & active;
    if (seqLanes == kAllLanes)
        signal = SequenceSignal<false>(b, mem, gain0, gain1, value0, seqLanes);
    else if (seqLanes)
        signal = Choose(LaneSelect(seqLanes), SequenceSignal<true>(b, mem, gain0, gain1, value0, seqLanes),
                        signal);
    out.signal = signal;
}

// The second half: the resonance allpass and four filter stages, the exciter, the amplitude, the bus gains
// (into the bus accumulators) and the oscilloscope channels. It reads and writes only the block's own
// filter state and output, so the halves of all blocks may run as two passes.
template <bool kPartial>
__attribute__((always_inline)) inline void CVxToneGenerator::RenderLaneFilter(VoiceBlock& b,
                                                                              const LaneBlockSignal& in,
                                                                              BusAccumulators& acc) {
    const uint32_t active = b.laneMask & kAllLanes;
    const LaneI on = LaneSelect(active);
    const LaneF g = in.g, ap = in.ap;
    // Filter: the resonance allpass on the last fourth-stage output, then four one-pole stages.
    const LaneF apState = LoadLanes(b.allpassState);
    const LaneF w1 = LoadLanes(b.filterStage[3]) - ap * apState;
    const LaneF y = ap * w1 + apState;
    LaneF x = LoadLanes(b.filterInputGain) * in.signal - LoadLanes(b.resonanceGain) * y;
    x = MinLanes(MaxLanes(x, SplatF(-32767.0f)), SplatF(32767.0f));
    LaneF stages[4];
    for (int st = 0; st < 4; ++st) {
        const LaneF previous = LoadLanes(b.filterStage[st]);
        x = x + g * (previous - x);
        stages[st] = kPartial ? Choose(on, x, previous) : x;
    }
    // Exciter (Q = 0 in resonance mode leaves the previous output).
    const LaneF exPrev = LoadLanes(b.exciterPrev), exDiff = LoadLanes(b.exciterDiff);
    const LaneF d = x - exPrev;
    const LaneF out = exPrev + LoadLanes(b.exciterAmount) * (d - exDiff);
    for (int st = 0; st < 4; ++st) StoreLanes(b.filterStage[st], stages[st]);
    StoreLanes(b.allpassState, kPartial ? Choose(on, w1, apState) : w1);
    StoreLanes(b.exciterPrev, kPartial ? Choose(on, x, exPrev) : x);
    StoreLanes(b.exciterDiff, kPartial ? Choose(on, d, exDiff) : d);

    // Amplitude, buses and the oscilloscope channels. The accumulators take each four-lane half in lane
    // order, and only halves with a sounding lane, so every bus sums its voices in the same order and
    // groups of four whatever the block width.
    LaneF k = out * in.amp;
    if (kPartial) k = Choose(on, k, SplatF(0.0f));
    for (int c = 0; c < 4; ++c) {
        const uint32_t lanes = c < 2 ? active : b.busCDLanes & active;
        if (!lanes) continue;
        const LaneF term = k * LoadLanes(b.busMix[c]);
        if (lanes & 0x0Fu) acc.bus[c] += LowHalf(term);
        if (lanes & 0xF0u) acc.bus[c] += HighHalf(term);
    }
    StoreLanes(b.scopeOut[renderSample_ & (kBlockFrames - 1)], k);
}

// One sample of every sounding block, in two passes: first the signals of all blocks in block order (a
// hard-sync wrap may restart a later block's slot), then their filters, whose long dependency chains are
// independent from block to block and so overlap in the processor.
VX_RENDER_CLONES void CVxToneGenerator::RenderVoices() {
    BusAccumulators acc;
    if (WaveMemory) {
        LaneBlockSignal signals[kVoiceBlocks];
        for (int blk = 0; blk < blocksInUse_; ++blk) {
            VoiceBlock& b = blocks_[blk];
            if (!b.laneMask) continue;
            if (b.laneMask == kAllLanes)
                RenderLaneSignal<false>(b, signals[blk]);
            else
                RenderLaneSignal<true>(b, signals[blk]);
        }
        for (int blk = 0; blk < blocksInUse_; ++blk) {
            VoiceBlock& b = blocks_[blk];
            if (!b.laneMask) continue;
            if (b.laneMask == kAllLanes)
                RenderLaneFilter<false>(b, signals[blk], acc);
            else
                RenderLaneFilter<true>(b, signals[blk], acc);
            // The lanes that sounded: the scope rows of their halves are flushed at the end of the engine
            // block.
            lanesRendered_[blk] |= b.laneMask;
        }
    }
    for (int c = 0; c < 4; ++c)
        bus_[c] = std::clamp(
            ((acc.bus[c][0] + acc.bus[c][1]) + (acc.bus[c][2] + acc.bus[c][3])) * kOutputGain, -1.0f, 1.0f);
}

// Adds the block's output of samples 0..frames-1 of the lanes in `lanes` to their oscilloscope channels,
// lane by lane in order, and clears it. The sample-major rows are turned lane-major four by four first.
void CVxToneGenerator::FlushScope(VoiceBlock& b, uint32_t lanes, int frames) {
    alignas(32) float byLane[kVoiceLanes][kBlockFrames];
    for (int quad = 0; quad < kVoiceLanes / 4; ++quad) {
        if (!((lanes >> (4 * quad)) & 0xFu)) continue;
        for (int i = 0; i < kBlockFrames; i += 4) {
            QuadF r[4];
            for (int j = 0; j < 4; ++j) std::memcpy(&r[j], &b.scopeOut[i + j][4 * quad], sizeof r[j]);
            const QuadF t0 = __builtin_shufflevector(r[0], r[1], 0, 4, 1, 5);
            const QuadF t1 = __builtin_shufflevector(r[2], r[3], 0, 4, 1, 5);
            const QuadF t2 = __builtin_shufflevector(r[0], r[1], 2, 6, 3, 7);
            const QuadF t3 = __builtin_shufflevector(r[2], r[3], 2, 6, 3, 7);
            const QuadF column[4] = {
                __builtin_shufflevector(t0, t1, 0, 1, 4, 5), __builtin_shufflevector(t0, t1, 2, 3, 6, 7),
                __builtin_shufflevector(t2, t3, 0, 1, 4, 5), __builtin_shufflevector(t2, t3, 2, 3, 6, 7)};
            for (int l = 0; l < 4; ++l) std::memcpy(&byLane[4 * quad + l][i], &column[l], sizeof column[l]);
        }
    }
    for (int lane = 0; lane < kVoiceLanes; ++lane) {
        if (!((lanes >> lane) & 1u)) continue;
        const int channel = b.channel[lane] & (kChannels - 1);
        float* out = channelBlocks_[channel];
        const float* in = byLane[lane];
        if ((channelsWritten_ >> channel) & 1u) {
            for (int i = 0; i < frames; ++i) out[i] += in[i];
        } else {
            // The first lane of a channel in this block replaces what the channel held.
            for (int i = 0; i < frames; ++i) out[i] = in[i];
            for (int i = frames; i < kBlockFrames; ++i) out[i] = 0.0f;
            channelsWritten_ |= 1u << channel;
        }
    }
    std::memset(b.scopeOut, 0, sizeof(float) * kVoiceLanes * size_t(frames));
}

// Oscillator A of a hard-synced note wrapped its slot 0 loop: every sibling whose slot 0 loops restarts it
// at its loop start. A sibling that is a later sounding lane of the same block has already been read in
// this sample; it is read again from its loop start (value0 of the block) and advanced.
void CVxToneGenerator::HardSyncSiblings(VoiceBlock& b, int lane, float* value0) {
    for (int o = 1; o < 4; ++o) {
        const int sib = b.sibling[o][lane];
        if (sib < 0 || sib >= kMaxVoices || (b.oscCount[lane] == 2 && o != 2)) continue;
        VoiceBlock& sb = blocks_[sib / kVoiceLanes];
        const int sl = sib % kVoiceLanes;
        if (!sb.slotLoops[0][sl]) continue;
        sb.slotPosition[0][sl] = sb.slotLoopStart[0][sl];
        sb.slotFraction[0][sl] = 0.0f;
        if (&sb != &b || sl <= lane || !((b.laneMask >> sl) & 1u)) continue;
        value0[sl] = ReadSlot(WaveMemory, b.slotPosition[0][sl], 0.0f);
        const float t = b.slotIncrement[0][sl];
        const int whole = int(t);
        b.slotFraction[0][sl] = t - float(whole);
        b.slotPosition[0][sl] += whole;
    }
}

// ---- Display queries ----

int CVxToneGenerator::GetActiveVoiceCount(int part) const {
    int count = 0;
    for (int v = 0; v < blocksInUse_ * kVoiceLanes; ++v) {
        const VoiceBlock& b = blocks_[v / kVoiceLanes];
        const int lane = v % kVoiceLanes;
        if (((b.laneMask >> lane) & 1u) && b.playsOscA[lane] && b.part[lane] == part) ++count;
    }
    return count;
}

int CVxToneGenerator::GetActiveOscVoiceCount(int part, int oscillator) const {
    int count = 0;
    for (int v = 0; v < blocksInUse_ * kVoiceLanes; ++v) {
        const VoiceBlock& b = blocks_[v / kVoiceLanes];
        const int lane = v % kVoiceLanes;
        if (((b.laneMask >> lane) & 1u) && b.part[lane] == part && b.osc[lane] == oscillator) ++count;
    }
    return count;
}

int CVxToneGenerator::GetVoiceMixPosition(int i, int part) const {
    for (int v = 0; v < blocksInUse_ * kVoiceLanes; ++v) {
        const VoiceBlock& b = blocks_[v / kVoiceLanes];
        const int lane = v % kVoiceLanes;
        if (!(((b.laneMask >> lane) & 1u) && b.playsOscA[lane] && b.part[lane] == part)) continue;
        if (i-- == 0) return int((sound_[v].mixX >> 24) & 255) | int(((sound_[v].mixY >> 24) & 255) << 8);
    }
    return 0;
}

int CVxToneGenerator::GetVoiceWaveSeqStep(int i, int part, int oscillator) const {
    for (int v = 0; v < blocksInUse_ * kVoiceLanes; ++v) {
        const VoiceBlock& b = blocks_[v / kVoiceLanes];
        const int lane = v % kVoiceLanes;
        if (!(((b.laneMask >> lane) & 1u) && b.part[lane] == part && b.osc[lane] == oscillator)) continue;
        if (i-- == 0) return sound_[v].position;
    }
    return 0;
}
