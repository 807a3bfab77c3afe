// Wave set-up of a voice: the wave lookup of a slot, the step loader and the sequence set-up at voice
// start. Lookups happen only here (voice start and step changes), never per sample.

#include <cstdlib>

#include "engine/records/OscData.h"
#include "engine/records/PartData.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "engine/tonegen/LinkedStep.h"

namespace {
// Highest wave number for each kind 0..6. The caller must check the kind first, because any other
// value reads outside the array.
int WaveLimit(int kind) {
    static const int limits[7] = {515, 32, 79, 97, 47, 130, 97};
    return limits[kind];
}
// Link 0 and links at or above kSlotCount mean "no step". Every step walk checks links with this
// before following them.
bool ValidLink(int link) { return link > 0 && link < vx::ConstWaveSeqData::kSlotCount; }
}  // namespace

// Parks the slot, rejects sequence numbers and unknown kinds, then clamps the wave by kind. It
// finds the zone from the key-tracked pitch and sets the slot's start, loop, level, pitch and
// increment. A lookup that finds no zone leaves the slot parked on kParkingSample but still
// computes its pitch.
void CVxToneGenerator::SelectWave(int voice, int kind, int wave, int key, int fine, int slot) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    // 1. Park the slot.
    b.slotPosition[slot][lane] = b.slotStart[slot][lane] = int(vxwave::kParkingSample);
    b.slotLoopStart[slot][lane] = b.slotEnd[slot][lane] = int(vxwave::kParkingSample);
    b.slotLoops[slot][lane] = 0;
    b.slotLevelOffset[slot][lane] = 0;
    b.slotIncrement[slot][lane] = 0.0f;
    b.slotFraction[slot][lane] = 0.0f;
    b.startPitchOffset[lane] = 0;
    // 2. No waves for this number or kind: the voice falls silent.
    if (wave < 32 || kind < 0 || kind > 6) {
        b.laneMask &= ~(1u << lane);
        return;
    }
    // 3. Limit by kind.
    if (kind == 1)
        wave = 32;
    else if (wave > WaveLimit(kind))
        wave = WaveLimit(kind);
    // 4. Tracked pitch and zone key.
    const vx::ConstPartData p(b.partData[lane]);
    const vx::ConstOscData o(b.oscData[lane]);
    const int slope = std::abs(int(o.pitchSlope()));
    // Key-tracked pitch in 128ths of a semitone relative to key 60 (7680 = 60 * 128), scaled by
    // the slope entry and doubled. The product wraps through uint32 instead of overflowing int.
    // With no tuning or transpose, key 72 gives 1536 before scaling.
    const int32_t t =
        int32_t(uint32_t(int64_t(b.tuningOffset[lane] + (transpose + key + p.transpose()) * 128 - 7680) *
                         int64_t(PitchSlopeTable[size_t(slope > 100 ? 100 : slope)]) * 2));
    // RetunePart subtracts this value to measure how far a legato note moves.
    b.startPitchOffset[lane] = t >> 16;
    // Zone key: oscillator semitone, step coarse, plus the whole semitones of the tracked pitch (t
    // >> 23 is (t >> 16) / 128), plus 60.
    const int h = o.semitone() + s.slotCoarse[slot] + (t >> 23) + 60;
    // 5..8. Directory entry and zone.
    int e = 0;
    const WaveZonePlayback z = LookupWaveZone(WaveSources, kind, wave, h);
    if (z.found) {
        b.slotPosition[slot][lane] = b.slotStart[slot][lane] = int(z.start);
        b.slotLoopStart[slot][lane] = int(z.loopStart);
        b.slotEnd[slot][lane] = int(z.end);
        b.slotLoops[slot][lane] = z.loops ? 1 : 0;
        b.slotLevelOffset[slot][lane] = CentsToUnits(z.levelCents);
        // Distance from the zone's root in 128ths, plus its fine and sample offsets. A negative
        // rootKey adds no key distance.
        e = (z.rootKey >= 0 ? (h - z.rootKey) * 128 : 0) + CentsToUnits(z.fineCents) + z.samplePitchOffset;
    }
    // 9..10. Wave pitch and pitch sum.
    b.slotWavePitch[slot][lane] = ((t >> 16) & 127) + e;
    s.slotFine[slot] = fine;
    // Detune, oscillator fine and step fine in cents, plus the two pitch modulation sources, each
    // scaled by an oscillator byte and divided by 8.
    s.pitchSum[slot] = CentsToUnits(p.detune()) + CentsToUnits(o.fine()) + CentsToUnits(fine) +
                       (int(*s.ref[kRefPitch1]) * o.s8(vx::ConstOscData::kPitchMod + 1) >> 3) +
                       (int(*s.ref[kRefPitch2]) * o.s8(vx::ConstOscData::kPitchMod + 3) >> 3);
    // Start, current and target are equal, so the slot begins with no glide.
    s.pitchCurrent[slot] = s.pitchStart[slot] = s.pitchTarget[slot] =
        s.pitchSum[slot] + b.slotWavePitch[slot][lane];
    // 11..12. Total pitch and increment.
    ComputeSlotIncrement(voice, slot);
    b.slotFraction[slot][lane] = 0.0f;
}

// Total pitch in 128ths of a semitone is split into a semitone index and a fine index, and their
// ratios multiply. For total 0 the semitone index is 140. For total -128 the index is (65408 / 128
// + 140) & 255 = 139 and the fine index is 0, which is one semitone lower. Indices above 175 give
// a fixed increment of 8 times the master-tune ratio.
void CVxToneGenerator::ComputeSlotIncrement(int voice, int slot) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    const vx::ConstOscData o(b.oscData[lane]);
    // A negative oscillator bend range selects the global one.
    const int bendRange = o.bendRange() < 0 ? globalBendRange : o.bendRange();
    int ramp = 0;
    if (s.rampAmount != 0) {
        // The magnitude is scaled by (65535 - curve) / 65536 before the sign is restored, so the
        // right shift never acts on a negative value. Curve 0 gives nearly the full amount.
        const int a = std::abs(s.rampAmount) * (65535 - RampCurve[size_t((s.rampPhase >> 8) & 255)]) >> 16;
        ramp = s.rampAmount < 0 ? -a : a;
    }
    const int total = s.pitchCurrent[slot] + s.legatoOffset + bendRange * ctl_.pitchBend + ramp;
    const int semis = ((int(uint16_t(total)) / 128) + 140) & 255;
    if (semis > 175)
        b.slotIncrement[slot][lane] = float(masterTuneRatio * 8.0);
    else
        b.slotIncrement[slot][lane] =
            float(double(masterTuneRatio) * FineRatioTable[total & 127] * SemitoneRatioTable[semis]);
}

// Reads the step that the slot's link names into the slot. An invalid link fades the slot's gain
// to 0 in 16 updates instead of loading anything.
void CVxToneGenerator::LoadStep(int voice, int slot) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    LaneRender r(b, lane);
    const int link = s.slotLink[slot];
    if (!ValidLink(link)) {
        b.slotLevel[slot][lane] = 0.0f;
        r.gainTarget[slot] = 0.0f;
        r.gainStep[slot] = -r.gain[slot] / 16.0f;
        return;
    }
    const auto st = vx::LinkedStep(s.seq, link);
    const int word = st.waveWord();
    int wave = word & 0x3FF;
    const int kind = (word >> 10) & 0xF;
    int coarse = st.coarseByte();
    // A coarse byte above 24 marks the upper wave range: the bias comes off the coarse value and
    // the wave number moves up by kStepWaveSplit.
    if (coarse > 24) {
        coarse -= vx::kCoarseHighWaveBias;
        wave += vx::kStepWaveSplit;
    }
    const int level = st.u8(vx::WaveSeqStepT<const uint8_t>::kLevel);
    s.slotKind[slot] = kind;
    s.slotWave[slot] = wave;
    s.slotCoarse[slot] = coarse;
    // The level is clamped to 99 to stay inside LevelTable.
    b.slotLevel[slot][lane] = LevelTable[size_t(level > 99 ? 99 : level)];
    SelectWave(voice, kind, wave, b.key[lane], st.fine(), slot);
    // Gains are recomputed after SelectWave. For slot 0, or in sequence mode, the gain then
    // restarts at 0 and reaches its target in 4 updates.
    ComputeSlotGains(voice, true);
    if (slot == 0 || r.seqMode) {
        r.gain[slot] = 0.0f;
        r.gainStep[slot] = r.gainTarget[slot] / 4.0f;
    }
}

// Takes one of three set-ups. With no valid first link, both slots get a fixed wave and sequence
// mode is off. A modulation source of 4 or above is placed by PlaceSequence. Otherwise a start
// step is walked by a key or velocity source. Both sequence paths load their slots through
// LoadStep, which depends on the slot links set just before.
void CVxToneGenerator::SetupWaveSource(const uint8_t* oscData, int voice) {
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneSound& s = sound_[voice];
    LaneRender r(b, lane);
    const vx::ConstOscData o(oscData);
    s.seq = oscData + vx::ConstOscData::kWaveSeq;
    const auto hdr = vx::ConstWaveSeqData(s.seq).header();
    const int first = hdr.first();
    if (!ValidLink(first)) {
        r.seqMode = 0;
        s.position = s.selected = 0;
        s.slotCoarse[0] = s.slotCoarse[1] = 0;
        b.slotLevel[0][lane] = b.slotLevel[1][lane] = 0.0f;
        b.mixValue[lane] = b.mixTarget[lane] = 1.0f;
        b.mixStep[lane] = 0.0f;
        r.xf[0] = r.xf[1] = r.xfTarget[0] = r.xfTarget[1] = 0.0f;
        r.gain[1] = 0.0f;
        s.slotLink[0] = s.slotLink[1] = 0;
        // Both slots get kind 0, wave 32 at key 127.
        SelectWave(voice, 0, 32, 127, 0, 0);
        SelectWave(voice, 0, 32, 127, 0, 1);
        return;
    }
    r.seqMode = 1;
    s.loopStartPos = hdr.loopStart();
    s.loopEndPos = hdr.loopEnd();
    s.backAndForth = (hdr.loopByte() >> 7) & 1;
    s.repeats = hdr.loopByte() & 0x7F;
    s.modSource = hdr.modSourceByte() & 0x7F;
    s.modAmount = hdr.modAmount();
    s.goingBack = 0;
    s.modRange = hdr.modRange();
    s.startTime = hdr.startTime();
    s.totalTime = hdr.totalTime();
    if (s.modSource >= 4 && s.modSource < kModSourceCount) {
        // Placed by a time-varying source: both slots load the steps the placement names.
        s.curLink = first;
        s.selected = 0;
        b.slotLevel[0][lane] = b.slotLevel[1][lane] = 0.0f;
        for (int slot = 0; slot < 2; ++slot) {
            // Both link records start at -1, so any step PlaceSequence asks for differs from the
            // loaded one and is loaded below.
            s.wantedLink[slot] = s.loadedLink[slot] = -1;
            s.reload[slot] = 0;
        }
        s.wantedTime = 0;
        PlaceSequence(voice);
        for (int slot = 0; slot < 2; ++slot) {
            if (s.wantedLink[slot] == s.loadedLink[slot]) {
                r.xf[slot] = r.xfTarget[slot] = 0.0f;
            } else {
                r.xf[slot] = r.xfTarget[slot] = 1.0f;
                s.slotLink[slot] = s.wantedLink[slot];
                LoadStep(voice, slot);
                s.loadedLink[slot] = s.wantedLink[slot];
            }
            r.xfStep[slot] = 0.0f;
        }
        // Slot 1 selected means the mix runs from the other end, 1 - xfPos.
        b.mixValue[lane] = b.mixTarget[lane] = s.selected == 1 ? 1.0f - s.xfPos : s.xfPos;
        b.mixStep[lane] = 0.0f;
        return;
    }
    // Time-driven: the start step, walked by a key or velocity source.
    int link = ValidLink(hdr.startLink()) ? hdr.startLink() : first;
    int position = ValidLink(hdr.startLink()) ? hdr.startStep() : 0;
    // Sources 0..3 walk from the start step in the direction of the sign of modAmount * v. The
    // walk stops before a step whose weight reaches |v|, and the 128 guard ends a walk around a
    // cyclic chain.
    if (s.modSource <= 3) {
        const int v = int(sound_[voice].mod[s.modSource]);
        const int dir = s.modAmount * v;
        for (int guard = 0; v != 0 && dir != 0 && guard < 128; ++guard) {
            const auto st = vx::LinkedStep(s.seq, link);
            const int nextLink = dir > 0 ? st.next() : st.prev();
            if (!ValidLink(nextLink)) break;
            if (vx::LinkedStep(s.seq, nextLink).u8(vx::WaveSeqStepT<const uint8_t>::kWeight) >= std::abs(v))
                break;
            link = nextLink;
            position += dir > 0 ? 1 : -1;
        }
    }
    // A modulation-placed sequence starts at its first step and plays forward in time here.
    s.curLink = link;
    s.position = position;
    s.phase = 0;
    const auto st = vx::LinkedStep(s.seq, link);
    s.stepXfade = st.crossfade();
    s.stepDuration = st.duration();
    // A gate step lasts one tick; any other step lasts its duration minus half its crossfade, so
    // duration 40 with crossfade 10 gives 35.
    s.ticksLeft = s.stepDuration == vx::kGateDuration ? 1 : s.stepDuration - s.stepXfade / 2;
    s.lastXfade = 0;
    s.xfPos = 1.0f;
    s.xfDec = 0.0f;
    s.selected = 0;
    b.mixValue[lane] = b.mixTarget[lane] = 1.0f;
    b.mixStep[lane] = 0.0f;
    r.xf[0] = r.xf[1] = r.xfTarget[0] = r.xfTarget[1] = 1.0f;
    r.xfStep[0] = r.xfStep[1] = 0.0f;
    s.slotLink[0] = link;
    // Link 0 is invalid, so LoadStep(voice, 1) fades slot 1 out and only slot 0 sounds at the
    // start.
    s.slotLink[1] = 0;
    LoadStep(voice, 0);
    LoadStep(voice, 1);
}

// Returns the link of the step after curLink and keeps position, the remaining repeats and the
// direction in step.
int CVxToneGenerator::NextStepLink(int voice) {
    LaneSound& s = sound_[voice];
    const auto st = vx::LinkedStep(s.seq, s.curLink);
    const int next = st.next(), prev = st.prev(), mark = st.loopMark();
    if (!s.goingBack) {
        // A loop mark other than none or start is a loop end. Passing it uses one repeat, and 127
        // repeats loops without end.
        if (mark != vx::kLoopMarkNone && mark != vx::kLoopMarkStart) {
            bool allowed = false;
            if (s.repeats == 127)
                allowed = true;
            else if (s.repeats > 0) {
                --s.repeats;
                allowed = true;
            }
            if (allowed) {
                // Back-and-forth turns only when the loop covers more than one position; otherwise
                // the mark itself is the loop-start link to jump to.
                if (s.loopStartPos != s.loopEndPos && s.backAndForth) {
                    s.goingBack = 1;
                } else if (ValidLink(mark)) {
                    s.position = s.loopStartPos;
                    return mark;
                }
            }
        }
        if (!s.goingBack) {
            if (ValidLink(next)) {
                ++s.position;
                return next;
            }
            // End of the sequence: continue at the loop start position.
            const auto hdr = vx::ConstWaveSeqData(s.seq).header();
            // Walks loopStartPos steps from the first step and stops early at the chain's end.
            int link = hdr.first();
            for (int i = 0; i < s.loopStartPos && ValidLink(vx::LinkedStep(s.seq, link).next()); ++i)
                link = vx::LinkedStep(s.seq, link).next();
            s.position = s.loopStartPos;
            return ValidLink(link) ? link : s.curLink;
        }
    }
    // Going backwards.
    const auto cur = vx::LinkedStep(s.seq, s.curLink);
    // At the loop-start mark or the chain's start, the direction turns forward again.
    if (cur.loopMark() == vx::kLoopMarkStart || !ValidLink(prev)) {
        // The turn at the loop start uses no repeat: forward again from here.
        s.goingBack = 0;
        // A single-step chain stays on its current step.
        if (!ValidLink(next)) return s.curLink;
        ++s.position;
        return next;
    }
    --s.position;
    return prev;
}
