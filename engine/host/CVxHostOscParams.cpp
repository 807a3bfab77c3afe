// The oscillator list: 75 parameters of one oscillator of a part's program. Most are one byte; the wave
// source (bank and number) silences the engine and refreshes the embedded wave sequence, the filter mode
// and resonance share one byte, and four LFO entries keep the derived fade-in increments current.

#include "engine/host/CVxHost.h"
#include "engine/host/HostEngineLock.h"
#include "engine/host/ParamIds.h"
#include "engine/records/RateTimeTable.h"

using namespace vx;

namespace {

constexpr int kMaxWaveNumber = 515;
constexpr int kFilterModeBit = 0x80;

// Index -> OscData byte and whether the getter sign-extends. The wave source (2, 3), the filter mode (43)
// and the resonance (67) have entries of their own below.
struct OscField {
    uint8_t offset;
    bool isSigned;
};

constexpr OscField S(int offset) { return {uint8_t(offset), true}; }
constexpr OscField U(int offset) { return {uint8_t(offset), false}; }

constexpr OscField kFields[OscParamId::Count] = {
    S(0),  S(1),  U(2),  U(3),  S(5),                                      // 0..4
    U(6),  U(7),  U(8),  U(9),  U(10), S(11), S(12), S(13), S(14),         // LFO 1
    U(15), U(16), U(17), U(18), U(19), S(20), S(21), S(22), S(23),         // LFO 2
    U(24), U(25), U(26), U(27), U(28), U(29), U(30), U(31), U(32), S(33),  // envelope 1
    U(34), U(35), U(36), U(37), U(38), U(39), U(40), U(41),                // amplifier envelope
    S(42), S(43), U(67), S(44), S(45), S(46), S(47),                       // 41..47
    S(48), S(49), S(50), S(51), S(52), S(53), S(54), S(55), S(56),         // 48..56
    S(57), S(58), S(59), S(60), S(61), S(62), S(63), S(64), S(65),         // 57..65
    U(66), U(67), S(68), S(69), S(70), U(71), S(72), S(73), S(82),         // 66..74
};

int ReadOscField(ConstOscData osc, int index) {
    switch (index) {
        case OscParamId::WaveNumber:
            return GetOscWaveNumber(osc);
        case OscParamId::FilterMode:
            return (osc.filterResonanceByte() & kFilterModeBit) != 0 ? 1 : 0;
        case OscParamId::FilterResonance:
            return osc.filterResonanceByte() & 0x7F;
        default:
            break;
    }
    const OscField f = kFields[index];
    return f.isSigned ? int(osc.s8(f.offset)) : int(osc.u8(f.offset));
}

// LFO fade-in increment from the amount and fade-in bytes: amount x 0x7FFFFF / 127 spread over the fade
// time (no spread for a fade-in of 0). The time lookup holds a damaged fade-in byte to the table's end.
void UpdateLfoFadeIncrement(OscData osc, int lfo) {
    const size_t base = OscData::lfoOffset(lfo);
    const int amount = osc.u8(base + OscData::kLfoAmount);
    const int fadeIn = osc.u8(base + OscData::kLfoFadeIn);
    const int32_t scaled = int32_t(amount) * 8388607;
    const int32_t increment = fadeIn != 0 ? scaled / (127 * RateTime(fadeIn)) : scaled / 127;
    osc.setLfoFadeIncrement(lfo, uint32_t(increment));
}

void WriteOscField(OscData osc, int index, int value) {
    switch (index) {
        case OscParamId::FilterMode:
            osc.setFilterResonanceByte((osc.filterResonanceByte() & 0x7F) |
                                       (value != 0 ? kFilterModeBit : 0));
            return;
        case OscParamId::FilterResonance:
            osc.setFilterResonanceByte((osc.filterResonanceByte() & kFilterModeBit) | (value & 0x7F));
            return;
        default:
            break;
    }
    osc.setU8(kFields[index].offset, value & 0xFF);
    switch (index) {
        case OscParamId::Lfo1Amount:
        case OscParamId::Lfo1FadeIn:
            UpdateLfoFadeIncrement(osc, 0);
            break;
        case OscParamId::Lfo2Amount:
        case OscParamId::Lfo2FadeIn:
            UpdateLfoFadeIncrement(osc, 1);
            break;
        default:
            break;
    }
}

bool IsOscAddress(int part, int osc, int index) {
    return unsigned(part) < unsigned(CVxHost::kPartCount) && unsigned(osc) < unsigned(CVxHost::kOscCount) &&
           unsigned(index) < unsigned(OscParamId::Count);
}

}  // namespace

int CVxHost::GetOscParam(int part, int osc, int index) {
    if (!IsOscAddress(part, osc, index)) return kNoParamValue;
    const ConstProgramData program(editPerformance().program(part));
    if (index == OscParamId::WaveBank) return GetOscWaveBank(program, osc);
    return ReadOscField(program.osc(osc), index);
}

bool CVxHost::SetOscParam(int part, int osc, int index, int value) {
    if (!IsOscAddress(part, osc, index)) return false;
    HostEngineLock lock(*this);
    ProgramData program = PartProgram(part);
    const int old =
        index == OscParamId::WaveBank ? GetOscWaveBank(program, osc) : ReadOscField(program.osc(osc), index);
    if (old == value) return false;
    if (!IsPartUsed(part)) return false;
    switch (index) {
        case OscParamId::WaveNumber:
            if (unsigned(value) > unsigned(kMaxWaveNumber)) return false;
            PostAllSoundOff();
            SetOscWaveNumber(program, osc, value);
            Notify(WaveDidChange, part, osc, 0, 0);
            return true;
        case OscParamId::WaveBank:
            PostAllSoundOff();
            SetOscWaveBank(program, osc, value);
            Notify(WaveDidChange, part, osc, 0, 0);
            return true;
        default:
            WriteOscField(program.osc(osc), index, value);
            Notify(PartOscParameterDidChange, part, osc, index, value);
            return true;
    }
}
