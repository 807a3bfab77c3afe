// Wave-sequence playback in time: per clock tick, the count-down of the current step, the step change into
// the other slot and the crossfade between the two slots. A step lasts its duration in ticks on average:
// each crossfade is shared half and half by the two steps it joins.

#include <cmath>

#include "engine/records/WaveSeqData.h"
#include "engine/tonegen/CVxToneGenerator.h"

namespace {
constexpr int kGateDuration = 500;
constexpr int kPhaseStep = 0, kPhaseCrossfade = 1, kPhaseFinished = 2, kPhaseEnded = -1;
vx::WaveSeqStepT<const uint8_t> Step(const uint8_t* seq, int link) {
  return vx::ConstWaveSeqData(seq).slot(link & 127);
}
int StepLevel(const uint8_t* seq, int link) {
  const int level = Step(seq, link).u8(vx::WaveSeqStepT<const uint8_t>::kLevel);
  return level > 99 ? 99 : level;
}
}  // namespace

void CVxToneGenerator::SequenceTick(int voice) {
  LaneSound& s = m_sound[voice];
  if (!s.seqMode || !s.seq || s.phase == kPhaseEnded) return;
  const float tick = m_tickFraction;
  VoiceBlock& b = *m_blocks[voice / kVoiceLanes];
  const int lane = voice % kVoiceLanes;
  switch (s.phase) {
    case kPhaseStep:
      if (s.stepDuration == kGateDuration) {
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
  LaneSound& s = m_sound[voice];
  VoiceBlock& b = *m_blocks[voice / kVoiceLanes];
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
  const auto st = Step(s.seq, s.curLink);
  s.stepXfade = st.crossfade();
  s.stepDuration = st.duration();
  if (s.stepDuration == kGateDuration) {
    s.ticksLeft = 2;
    b.slotLevel[s.selected][lane] = LevelTable[size_t(StepLevel(s.seq, s.curLink))];
    return;
  }
  s.ticksLeft = s.stepDuration - (s.stepXfade / 2 + s.lastXfade / 2);
  if (s.ticksLeft != 0) return;
  s.phase = kPhaseFinished;
  if (s.stepXfade > 1) return;
  CountDownTick(voice, tick, kPhaseFinished);
}

void CVxToneGenerator::CountDownTick(int voice, float tick, int previousPhase) {
  LaneSound& s = m_sound[voice];
  if (--s.ticksLeft > 0) return;
  int length, next;
  if (!s.goingBack) {
    length = Step(s.seq, s.curLink).crossfade();
    next = NextStepLink(voice);
  } else {
    next = NextStepLink(voice);
    length = Step(s.seq, next).crossfade();
  }
  length &= ~1;
  s.ticksLeft = s.lastXfade = length;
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
  ++m_clockTicks;
  const int voices = m_blocksInUse * kVoiceLanes;
  for (int v = 0; v < voices; ++v) {
    const VoiceBlock& b = *m_blocks[v / kVoiceLanes];
    if (((b.laneMask >> (v % kVoiceLanes)) & 1u) && m_sound[v].seqMode) SequenceTick(v);
  }
}
