// What the pages show of the sounding voices: how many a part has, where each sits in its vector mix
// and which wave-sequence step each plays. The tone generator answers; the host only unpacks.

#include "engine/host/CVxHost.h"

int CVxHost::GetSoundingVoiceCount(int part) const { return toneGenerator_.GetActiveVoiceCount(part); }

int CVxHost::GetSoundingVoiceCount(int part, int osc) const {
    return toneGenerator_.GetActiveOscVoiceCount(part, osc);
}

std::pair<int, int> CVxHost::GetVoiceMixPosition(int voice, int part) const {
    const int packed = toneGenerator_.GetVoiceMixPosition(voice, part);
    return {packed & 0xFF, (packed >> 8) & 0xFF};
}

int CVxHost::GetVoiceCurrentStep(int voice, int part, int osc) const {
    return toneGenerator_.GetVoiceWaveSeqStep(voice, part, osc);
}
