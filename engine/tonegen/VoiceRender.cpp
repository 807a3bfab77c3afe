// The engine block: MIDI, clock, periodic updates and voice starts per sample, then every sounding lane
// rendered onto the four buses: slews, interpolated wave reads with loops and hard sync, the two-wave
// crossfade, the four-stage filter or the exciter, the amplitude and the bus mix.

#include <algorithm>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/records/ProgramData.h"
#include "engine/tonegen/CVxToneGenerator.h"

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

inline void Slew(float& current, float target, float step) {
  current += step;
  if ((step > 0.0f && current > target) || (step < 0.0f && current < target)) current = target;
}

// One 3-point read of a slot at its position and fraction.
inline float ReadSlot(const int16_t* mem, int pos, float x) {
  const float y0 = float(mem[pos]), y1 = float(mem[pos + 1]), y2 = float(mem[pos + 2]);
  const float h = (y2 + y0) * 0.5f - y1;
  return ((y1 - y0) + (x * h - h)) * x + y0;
}

// Advances a slot; true when it wrapped its loop. A one-shot slot that ends parks (value 0 returned through
// the parked flag). A loop wraps as often as the step needs, so the position never leaves the loop.
inline bool AdvanceSlot(VoiceBlock& b, int slot, int lane, bool& parked) {
  float t = b.slotIncrement[slot][lane] + b.slotFraction[slot][lane];
  const int whole = int(t);
  b.slotFraction[slot][lane] = t - float(whole);
  int pos = b.slotPosition[slot][lane] + whole;
  const int end = b.slotEnd[slot][lane];
  parked = false;
  if (pos >= end) {
    const int loopStart = b.slotLoopStart[slot][lane];
    if (b.slotLoops[slot][lane] && loopStart < end) {
      pos = loopStart + (pos - end) % (end - loopStart);
      b.slotPosition[slot][lane] = pos;
      return true;
    }
    pos = kParked;
    parked = true;
  }
  b.slotPosition[slot][lane] = pos;
  return false;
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
    std::memset(m_channelBlocks, 0, sizeof m_channelBlocks);
    for (int i = 0; i < n; ++i) {
      const int index = done + i;
      DispatchMidiEvents(index);
      StepClock();
      if (++m_periodicCounters[0] >= kDelayedNotePeriod) {
        m_periodicCounters[0] = 0;
        ProcessDelayedNotes();
      }
      UpdateVoiceEnvelopes();
      if (++m_periodicCounters[1] >= kEnvelopeSourcePeriod) {
        m_periodicCounters[1] = 0;
        UpdateEnvelopeModSource(index);
      }
      if (++m_periodicCounters[2] >= kVectorMixPeriod) {
        m_periodicCounters[2] = 0;
        UpdateVectorMix();
      }
      UpdateVoiceModulation();
      ProcessVoiceStarts();
      for (int c = 0; c < kChannels; ++c) m_channelWrite[c] = &m_channelBlocks[c][i];
      m_bus[0] = m_bus[1] = m_bus[2] = m_bus[3] = 0.0f;
      if (WaveMemory) {
        for (int blk = 0; blk < m_blocksInUse; ++blk) {
          VoiceBlock& b = *m_blocks[blk];
          if (!b.laneMask) continue;
          for (int lane = 0; lane < kVoiceLanes; ++lane)
            if ((b.laneMask >> lane) & 1u) RenderLane(b, lane, blk * kVoiceLanes + lane, i);
        }
      }
      for (int c = 0; c < 4; ++c) buses[c][index] = std::clamp(m_bus[c] * m_outputGain, -1.0f, 1.0f);
    }
    const float scale = m_outputGain * 8.0f;
    for (int c = 0; c < kChannels; ++c)
      for (int i = 0; i < n; ++i) m_channelBlocks[c][i] *= scale;
    if (m_bufferManager) {
      const float* blocks[kChannels];
      for (int c = 0; c < kChannels; ++c) blocks[c] = m_channelBlocks[c];
      m_bufferManager->Append(blocks, n);
    }
    done += n;
  }
}

void CVxToneGenerator::RenderLane(VoiceBlock& b, int lane, int voice, int sampleIndex) {
  LaneSound& s = m_sound[voice];
  const int16_t* mem = WaveMemory;
  Slew(s.g, s.gTarget, s.gStep);
  Slew(s.ap, s.apTarget, s.apStep);
  Slew(s.amp, s.ampTarget, s.ampStep);
  Slew(s.gain[0], s.gainTarget[0], s.gainStep[0]);
  Slew(s.gain[1], s.gainTarget[1], s.gainStep[1]);
  Slew(s.env, s.envTarget, s.envStep);
  float signal;
  bool wrapped0 = false;
  bool parked;
  {
    const float v0 = ReadSlot(mem, b.slotPosition[0][lane], b.slotFraction[0][lane]);
    wrapped0 = AdvanceSlot(b, 0, lane, parked);
    const float value0 = parked ? 0.0f : v0;
    if (s.seqMode) {
      Slew(s.xf[0], s.xfTarget[0], s.xfStep[0]);
      Slew(s.xf[1], s.xfTarget[1], s.xfStep[1]);
      Slew(b.mixValue[lane], b.mixTarget[lane], b.mixStep[lane]);
      const float a0 = s.gain[0] * b.slotLevel[0][lane] * s.xf[0] * value0;
      const float v1 = ReadSlot(mem, b.slotPosition[1][lane], b.slotFraction[1][lane]);
      AdvanceSlot(b, 1, lane, parked);
      const float a1 = s.gain[1] * b.slotLevel[1][lane] * s.xf[1] * (parked ? 0.0f : v1);
      signal = (a0 - a1) * b.mixValue[lane] + a1;
    } else {
      signal = s.gain[0] * value0;
    }
  }
  // Hard sync: oscillator A's loop wrap restarts the looping slot 0 of its siblings.
  if (wrapped0 && b.playsOscA[lane] && b.oscCount[lane] > 1 &&
      vx::ConstProgramData(b.programData[lane]).hardSync()) {
    for (int o = 1; o < 4; ++o) {
      const int sib = b.sibling[o][lane];
      if (sib < 0 || sib >= kMaxVoices || (b.oscCount[lane] == 2 && o != 2)) continue;
      VoiceBlock& sb = *m_blocks[sib / kVoiceLanes];
      const int sl = sib % kVoiceLanes;
      if (!sb.slotLoops[0][sl]) continue;
      sb.slotPosition[0][sl] = sb.slotLoopStart[0][sl];
      sb.slotFraction[0][sl] = 0.0f;
    }
  }
  // Filter: the resonance allpass on the last fourth-stage output, then four one-pole stages.
  const float w1 = s.stage[3] - s.ap * s.apState;
  const float y = s.ap * w1 + s.apState;
  s.apState = w1;
  float x = std::clamp(s.inputGain * signal - s.resGain * y, -32767.0f, 32767.0f);
  for (int st = 0; st < 4; ++st) {
    x = x + s.g * (s.stage[st] - x);
    s.stage[st] = x;
  }
  // Exciter (Q = 0 in resonance mode leaves the previous output).
  const float d = x - s.exPrev;
  const float out = s.exPrev + s.exAmount * (d - s.exDiff);
  s.exPrev = x;
  s.exDiff = d;
  const float k = out * s.amp;
  m_bus[0] += k * b.busGain[0][lane];
  m_bus[1] += k * b.busGain[1][lane];
  if (b.busOn[0][lane]) m_bus[2] += k;
  if (b.busOn[1][lane]) m_bus[3] += k;
  const int channel = (b.part[lane] & 7) * 4 + (b.osc[lane] & 3);
  m_channelWrite[channel][0] += k;
  (void)sampleIndex;
}

// ---- Display queries ----

int CVxToneGenerator::GetActiveVoiceCount(int part) const {
  int count = 0;
  for (int v = 0; v < m_blocksInUse * kVoiceLanes; ++v) {
    const VoiceBlock& b = *m_blocks[v / kVoiceLanes];
    const int lane = v % kVoiceLanes;
    if (((b.laneMask >> lane) & 1u) && b.playsOscA[lane] && b.part[lane] == part) ++count;
  }
  return count;
}

int CVxToneGenerator::GetVoiceMixPosition(int i, int part) const {
  for (int v = 0; v < m_blocksInUse * kVoiceLanes; ++v) {
    const VoiceBlock& b = *m_blocks[v / kVoiceLanes];
    const int lane = v % kVoiceLanes;
    if (!(((b.laneMask >> lane) & 1u) && b.playsOscA[lane] && b.part[lane] == part)) continue;
    if (i-- == 0) return int((m_sound[v].mixX >> 24) & 255) | int(((m_sound[v].mixY >> 24) & 255) << 8);
  }
  return 0;
}

int CVxToneGenerator::GetVoiceWaveSeqStep(int i, int part, int oscillator) const {
  for (int v = 0; v < m_blocksInUse * kVoiceLanes; ++v) {
    const VoiceBlock& b = *m_blocks[v / kVoiceLanes];
    const int lane = v % kVoiceLanes;
    if (!(((b.laneMask >> lane) & 1u) && b.part[lane] == part && b.osc[lane] == oscillator)) continue;
    if (i-- == 0) return m_sound[v].position;
  }
  return 0;
}
