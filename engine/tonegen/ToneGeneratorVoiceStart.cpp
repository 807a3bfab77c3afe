// The note-handling steps of a voice start: the lane's back references and note values, its micro-tuning
// and its bus routing; the wave, envelope and modulation set-up follows in SetupVoiceSound.

#include "engine/records/OscData.h"
#include "engine/records/PartData.h"
#include "engine/tonegen/CVxToneGenerator.h"

namespace {
constexpr float kAllBusGain = 181.0f / 255.0f;  // 0.7098039
int Mod12(int n) { return ((n % 12) + 12) % 12; }
}  // namespace

int CVxToneGenerator::TuningOffset(const uint8_t* partData, int key, bool withGlobalTranspose) {
    const vx::ConstPartData p(partData);
    const int scale = p.scale();
    const int k = key + (withGlobalTranspose ? transpose : 0);
    if (scale == 1) {
        NextNoise();
        return (noise_ >> 8) & 7;
    }
    if (scale == 2) return PureMajorTable[size_t(Mod12(k - p.rootKey()))];
    if (scale == 3) return PureMinorTable[size_t(Mod12(k - p.rootKey()))];
    if (scale >= 4 && scale <= 15) return CentsToUnits(userScales[scale - 4][Mod12(k)]);
    return 0;  // equal temperament (and any unknown scale)
}

void CVxToneGenerator::StartVoice(int record) {
    if (record < 0 || record >= kMaxVoices) return;
    const VoiceRecord& r = voices_[record];
    if (!r.partData || !r.programData || !r.oscData) return;
    VoiceBlock& b = blocks_[record / kVoiceLanes];
    const int lane = record % kVoiceLanes;
    const vx::ConstPartData p(r.partData);
    // 1. Back references and the note's part values.
    b.part[lane] = r.part;
    b.osc[lane] = r.osc;
    // The lane's output so far in this engine block belongs to its previous channel.
    FlushScope(b, 1u << lane, renderSample_);
    b.channel[lane] = (r.part & 7) * 4 + (r.osc & 3);
    b.partData[lane] = r.partData;
    b.programData[lane] = r.programData;
    b.oscData[lane] = r.oscData;
    b.oscCount[lane] = r.oscCount;
    b.playsOscA[lane] = r.osc == 0 ? 1 : 0;
    for (int s = 0; s < 4; ++s) b.sibling[s][lane] = r.siblings[s];
    b.muted[lane] = auditionFlag ? 0 : r.muted;
    b.waveBank[lane] = r.waveBank;
    b.waveNumber[lane] = r.waveNumber;
    b.key[lane] = r.key;
    b.detune[lane] = p.detune();
    b.scale[lane] = p.scale();
    b.rootKey[lane] = p.rootKey();
    b.partTranspose[lane] = p.transpose();
    // 3. The note's modulation values.
    b.centredKey[lane] = 2 * r.key - 128;
    b.velocity[lane] = r.velocity;
    b.velocityCurve[lane] = VelocityCurve[size_t(r.velocity & 0x7F)];
    b.pitchTarget[lane] = 0;
    // 4. Silent during set-up.
    b.laneMask &= ~(1u << lane);
    // 6. Micro-tuning.
    b.tuningOffset[lane] = TuningOffset(r.partData, r.key, true);
    // 8. Output routing.
    ComputeLaneRouting(record);
    // Wave, envelopes, LFOs, vector mix and levels; sets the lane sounding.
    SetupVoiceSound(record);
}

void CVxToneGenerator::ComputeLaneRouting(int voice) {
    if (voice < 0 || voice >= kMaxVoices) return;
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    float gainA = 0.0f, gainB = 0.0f;
    bool busC = false, busD = false;
    if (!b.muted[lane] && b.partData[lane] && b.oscData[lane]) {
        const vx::ConstPartData p(b.partData[lane]);
        const vx::ConstOscData o(b.oscData[lane]);
        const int bus = p.bus();
        if (bus >= 0 && bus <= 100) {
            const int panKeyboard = o.s8(vx::ConstOscData::kPanKeyboard);
            const int panVelocity = o.s8(vx::ConstOscData::kPanVelocity);
            int index =
                bus + ((b.velocity[lane] * panVelocity) >> 7) + ((b.centredKey[lane] * panKeyboard) >> 7);
            index = index < 0 ? 0 : index > 100 ? 100 : index;
            gainA = float(PanTable[size_t(index)].a) / 255.0f;
            gainB = float(PanTable[size_t(index)].b) / 255.0f;
        } else if (bus == 101) {
            busC = true;
        } else if (bus == 102) {
            busC = busD = true;
        } else if (bus == 103) {
            busD = true;
        } else if (bus == 104) {
            gainA = gainB = kAllBusGain;
            busC = busD = true;
        } else if (bus == 105) {
            const int mask = o.busMask();
            gainA = (mask & 1) ? 1.0f : 0.0f;
            gainB = (mask & 2) ? 1.0f : 0.0f;
            busC = (mask & 4) != 0;
            busD = (mask & 8) != 0;
        }
        // Any other bus byte reaches no bus.
    }
    b.busGain[0][lane] = gainA;
    b.busGain[1][lane] = gainB;
    b.busOn[0][lane] = busC ? 1 : 0;
    b.busOn[1][lane] = busD ? 1 : 0;
    b.busMix[0][lane] = gainA;
    b.busMix[1][lane] = gainB;
    b.busMix[2][lane] = busC ? 1.0f : 0.0f;
    b.busMix[3][lane] = busD ? 1.0f : 0.0f;
    if (busC || busD)
        b.busCDLanes |= 1u << lane;
    else
        b.busCDLanes &= ~(1u << lane);
}
