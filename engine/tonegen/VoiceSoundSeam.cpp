// Stand-ins for the sound side of a voice until the wave set-up and the envelopes take them over: a start
// records the keyboard-tracked pitch and makes the lane sound; release and kill move the amplitude
// envelope's state. The envelope itself (and so the lane falling silent) is the render path's.

#include "engine/tonegen/CVxToneGenerator.h"

namespace {
constexpr int kEnvelopeAttack = 0;
constexpr int kEnvelopeRelease = 4;
}  // namespace

void CVxToneGenerator::SetupVoiceSound(int record) {
  VoiceBlock& b = *m_blocks[record / kVoiceLanes];
  const int lane = record % kVoiceLanes;
  b.startPitchOffset[lane] =
      TrackedPitch(b.partData[lane], b.oscData[lane], b.key[lane], b.tuningOffset[lane], false);
  b.ampEnvState[lane] = kEnvelopeAttack;
  b.env1State[lane] = kEnvelopeAttack;
  b.laneMask |= 1u << lane;
}

void CVxToneGenerator::ReleaseLaneEnvelopes(int voice) {
  VoiceBlock& b = *m_blocks[voice / kVoiceLanes];
  const int lane = voice % kVoiceLanes;
  if (b.ampEnvState[lane] == kEnvelopeIdle) return;
  b.ampEnvState[lane] = kEnvelopeRelease;
  b.env1State[lane] = kEnvelopeRelease;
}

bool CVxToneGenerator::FadeOutLane(int voice) {
  VoiceBlock& b = *m_blocks[voice / kVoiceLanes];
  const int lane = voice % kVoiceLanes;
  if (b.ampEnvState[lane] == kEnvelopeIdle) return false;
  b.ampEnvState[lane] = kEnvelopeIdle;
  return true;
}
