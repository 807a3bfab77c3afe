// Wave-sequence playback in time: per clock tick, the count-down of the current step, the step change into
// the other slot and the crossfade between the two slots. A step lasts its duration in ticks on average:
// each crossfade is shared half and half by the two steps it joins.

#include <algorithm>
#include <cmath>

#include "engine/records/WaveSeqData.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "engine/tonegen/LinkedStep.h"

namespace {
constexpr int kPhaseStep = 0, kPhaseCrossfade = 1, kPhaseFinished = 2, kPhaseEnded = -1;
int StepLevel(const uint8_t* seq, int link) {
    const int level = vx::LinkedStep(seq, link).u8(vx::WaveSeqStepT<const uint8_t>::kLevel);
    return level > 99 ? 99 : level;
}
}  // namespace

void CVxToneGenerator::SequenceTick(int voice) {
    stepChangesThisTick_ = 0;
    LaneSound& s = sound_[voice];
    if (!blocks_[voice / kVoiceLanes].seqMode[voice % kVoiceLanes] || !s.seq) return;
    if (s.modSource >= 4 && s.modSource < kModSourceCount) {
        ModSequenceTick(voice);
        return;
    }
    if (s.phase == kPhaseEnded) return;
    const float tick = clock_.tickFraction();
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    switch (s.phase) {
        case kPhaseStep:
            if (s.stepDuration == vx::kGateDuration) {
                b.slotLevel[s.selected][lane] = LevelTable[size_t(StepLevel(s.seq, s.curLink))];
                return;
            }
            if (s.stepDuration == 0) return;
            CountDownTick(voice, tick, kPhaseStep);
            return;
        case kPhaseFinished:
            CountDownTick(voice, tick, kPhaseFinished);
            return;
        case kPhaseCrossfade:
            CrossfadeTick(voice, tick);
            return;
        default:
            return;
    }
}

void CVxToneGenerator::CrossfadeTick(int voice, float tick) {
    LaneSound& s = sound_[voice];
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    s.xfPos = std::fmin(std::fmax(s.xfPos - s.xfDec, 0.0f), 1.0f);
    b.mixTarget[lane] = s.selected == 1 ? s.xfPos : 1.0f - s.xfPos;
    if (s.lastXfade == 0) {
        b.mixValue[lane] = b.mixTarget[lane];
        b.mixStep[lane] = 0.0f;
    } else {
        b.mixStep[lane] = tick * (b.mixTarget[lane] - b.mixValue[lane]) * 2.0f;
    }
    if (--s.ticksLeft > 0) return;
    // The crossfade has ended.
    s.xfPos = 1.0f;
    s.phase = kPhaseStep;
    if (s.curLink <= 0) {
        s.phase = kPhaseEnded;
        return;
    }
    const auto st = vx::LinkedStep(s.seq, s.curLink);
    s.stepXfade = st.crossfade();
    s.stepDuration = st.duration();
    if (s.stepDuration == vx::kGateDuration) {
        s.ticksLeft = 2;
        b.slotLevel[s.selected][lane] = LevelTable[size_t(StepLevel(s.seq, s.curLink))];
        return;
    }
    s.ticksLeft = s.stepDuration - (s.stepXfade / 2 + s.lastXfade / 2);
    if (s.ticksLeft != 0) return;
    s.phase = kPhaseFinished;
    if (s.stepXfade > 1) return;
    // A step that lasts no time is left at once; but a loop of such steps would be walked for ever within
    // this one tick: once every step has had its turn, the walk goes on at the next tick.
    if (stepChangesThisTick_ > vx::WaveSeqData::kMaxSteps) return;
    CountDownTick(voice, tick, kPhaseFinished);
}

void CVxToneGenerator::CountDownTick(int voice, float tick, int previousPhase) {
    LaneSound& s = sound_[voice];
    if (--s.ticksLeft > 0) return;
    int length, next;
    if (!s.goingBack) {
        length = vx::LinkedStep(s.seq, s.curLink).crossfade();
        next = NextStepLink(voice);
    } else {
        next = NextStepLink(voice);
        length = vx::LinkedStep(s.seq, next).crossfade();
    }
    length &= ~1;
    s.ticksLeft = s.lastXfade = length;
    ++stepChangesThisTick_;
    s.selected ^= 1;
    s.curLink = next;
    s.slotLink[s.selected] = next;
    LoadStep(voice, s.selected);
    s.phase = kPhaseCrossfade;
    if (length > 0) {
        s.xfDec = 1.0f / float(length);
        if (previousPhase == kPhaseFinished) CrossfadeTick(voice, tick);
    } else {
        s.xfPos = 0.0f;
        s.xfDec = 1.0f;
        CrossfadeTick(voice, tick);
    }
}

void CVxToneGenerator::ClockTick() {
    const int voices = blocksInUse_ * kVoiceLanes;
    for (int v = 0; v < voices; ++v) {
        const VoiceBlock& b = blocks_[v / kVoiceLanes];
        if (((b.laneMask >> (v % kVoiceLanes)) & 1u) && b.seqMode[v % kVoiceLanes]) SequenceTick(v);
    }
}

// Places a modulation-driven sequence: the wanted time from the source, then a walk through the steps'
// times from the first step; the time falls within a step or within the crossfade of two.
void CVxToneGenerator::PlaceSequence(int voice) {
    LaneSound& s = sound_[voice];
    s.phase = kPhaseStep;
    const int v = s.modSource >= 4 && s.modSource < kModSourceCount ? int(s.mod[s.modSource]) : 0;
    int d = (s.startTime != 0 ? s.startTime + 1 : 0) + ((v * s.modRange) >> 7);
    d = std::min(d, s.totalTime - 1);
    if (d < 0) d = 0;
    s.movedBack = d < s.wantedTime ? 1 : 0;
    // From the first step.
    s.curLink = vx::ConstWaveSeqData(s.seq).header().first() & 127;
    s.position = 0;
    auto cur = vx::LinkedStep(s.seq, s.curLink);
    s.stepXfade = cur.crossfade();
    s.stepDuration = cur.duration();
    s.ticksLeft = s.stepDuration - s.stepXfade / 2;
    s.xfPos = 1.0f;
    s.selected = 0;
    s.wantedLink[0] = s.curLink;
    int g = s.ticksLeft;
    for (int guard = 0; g < d && guard < 128; ++guard) {
        const int next = cur.next();
        if (next <= 0 || next >= vx::ConstWaveSeqData::kSlotCount) break;
        const int other = s.selected ^ 1;
        s.wantedLink[other] = next;
        int u = cur.crossfade();
        if (u < 2) u = 0;
        g += u;
        const auto nextStep = vx::LinkedStep(s.seq, next);
        if (g < d) {
            s.xfPos = 1.0f;
            g += nextStep.duration() - u / 2 - nextStep.crossfade() / 2;
            s.selected = other;
            s.curLink = next;
            ++s.position;
            cur = nextStep;
            continue;
        }
        // Within the crossfade into the next step.
        s.xfPos = u == 0 ? 0.0f : 1.0f - float(g - d) / float(u);
        s.selected = other;
        s.curLink = next;
        ++s.position;
        s.phase = kPhaseCrossfade;
        break;
    }
    s.wantedTime = d;
}

void CVxToneGenerator::ModSequenceTick(int voice) {
    LaneSound& s = sound_[voice];
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    LaneRender r(b, lane);
    const float tick = clock_.tickFraction();
    for (int slot = 0; slot < 2; ++slot) {
        if (!s.reload[slot]) continue;
        r.xfTarget[slot] = 1.0f;
        r.xfStep[slot] = tick * (1.0f - r.xf[slot]);
        s.slotLink[slot] = s.wantedLink[slot];
        LoadStep(voice, slot);
        s.loadedLink[slot] = s.wantedLink[slot];
        s.reload[slot] = 0;
    }
    auto followMix = [&] {
        b.mixTarget[lane] = s.selected == 1 ? 1.0f - s.xfPos : s.xfPos;
        b.mixStep[lane] = (b.mixTarget[lane] - b.mixValue[lane]) * tick;
    };
    if (!s.movedBack) followMix();
    PlaceSequence(voice);
    for (int slot = 0; slot < 2; ++slot) {
        if (s.wantedLink[slot] == s.loadedLink[slot]) continue;
        s.reload[slot] = 1;
        r.xfTarget[slot] = 0.0f;
        r.xfStep[slot] = -tick * r.xf[slot];
    }
    if (s.movedBack) followMix();
}
