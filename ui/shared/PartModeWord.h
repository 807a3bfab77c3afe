// A part's mode word (PartParamId::Mode): bits 0-1 the key priority (0 LOW, 1 HI, 2 LAST, 3 "---"),
// bits 2-3 the voice mode (0 "---", 1 POLYPHONIC, 2 UNI RETRIG, 3 UNI LEGATO), bits 4-7 kept as the
// engine has them. The part pages' buttons step through the choices a player can make ("---" is never
// chosen) and write the whole word:
//
//   const int m = host->GetPartParam(part, PartParamId::Mode);
//   host->SetPartParam(part, PartParamId::Mode,
//                      vx::combineModeWord(vx::nextVoiceMode(vx::voiceModeOf(m)), vx::keyPriorityOf(m), m));
#pragma once

namespace vx {

constexpr int voiceModeOf(int modeWord) { return (modeWord >> 2) & 3; }
constexpr int keyPriorityOf(int modeWord) { return modeWord & 3; }
// The voice mode and key priority in bits 0-3, the rest of the current word above them.
constexpr int combineModeWord(int voiceMode, int keyPriority, int currentWord) {
    return ((voiceMode << 2) & 0xC) | (keyPriority & 3) | (currentWord & 0xFFF0);
}
// POLYPHONIC -> UNI RETRIG -> UNI LEGATO -> POLYPHONIC; "---" goes to POLYPHONIC.
constexpr int nextVoiceMode(int voiceMode) { return voiceMode < 3 ? voiceMode + 1 : 1; }
// LOW -> HI -> LAST -> LOW; "---" goes to LOW.
constexpr int nextKeyPriority(int keyPriority) { return keyPriority < 2 ? keyPriority + 1 : 0; }

}  // namespace vx
