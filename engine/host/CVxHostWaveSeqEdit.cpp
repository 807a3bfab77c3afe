// Wave-sequence editing on the edit performance: header and step parameters, step insertion and deletion,
// and the wave names the pickers show.

#include <algorithm>
#include <cstring>

#include "engine/host/CVxHost.h"
#include "engine/host/HostEngineLock.h"
#include "engine/host/WaveIndexLimits.h"
#include "engine/tonegen/WaveMemory.h"

using namespace vx;

namespace {

// Four oscillators per part program, numbered 0..3, each with its own wave sequence.
bool IsOsc(int osc) { return osc >= 0 && osc <= 3; }

}  // namespace

// Only the part, the oscillator, header index 0..6 and part use are checked here. The value's
// range is left to vx::SetWaveSeqParam, and its refusal also skips the notification.
// GetWaveSeqParam also accepts index 7, so that index can be read but not set here.
bool CVxHost::SetWaveSeqParam(int part, int osc, int index, int value) {
    if (part < 0 || part > 7 || !IsOsc(osc) || index < 0 || index > 6 || !IsPartUsed(part)) return false;
    HostEngineLock lock(*this);  // the voices walk the steps' links and timing
    if (!vx::SetWaveSeqParam(PartProgram(part).osc(osc).waveSeq(), index, value)) return false;
    Notify(PartWaveSeqParameterDidChange, part, osc, index);
    return true;
}

// A bad part, oscillator or index, or an unused part, yields kNoParamValue rather than a value
// from the range.
int CVxHost::GetWaveSeqParam(int part, int osc, int index) {
    if (part < 0 || part > 7 || !IsOsc(osc) || index < 0 || index > 7 || !IsPartUsed(part))
        return kNoParamValue;
    return vx::GetWaveSeqParam(PartProgram(part).osc(osc).waveSeq(), index);
}

bool CVxHost::SetStepParam(int part, int osc, int step, int index, int value) {
    return SetStepParamEx(part, osc, step, index, value, true);
}

// The step number is left to vx::SetStepParam, and only its success notifies. With notify = false
// a caller can change several step values and report once; SetStepParam always notifies.
bool CVxHost::SetStepParamEx(int part, int osc, int step, int index, int value, bool notify) {
    if (part < 0 || part > 7 || !IsOsc(osc) || index < 0 || index > 7 || !IsPartUsed(part)) return false;
    HostEngineLock lock(*this);
    if (!vx::SetStepParam(PartProgram(part).osc(osc).waveSeq(), step, index, value)) return false;
    if (notify) Notify(PartWaveSeqStepParameterDidChange, part, osc, step, index);
    return true;
}

int CVxHost::GetStepParam(int part, int osc, int step, int index) {
    if (part < 0 || part > 7 || !IsOsc(osc) || index < 0 || index > 7 || !IsPartUsed(part))
        return kNoParamValue;
    return vx::GetStepParam(PartProgram(part).osc(osc).waveSeq(), step, index);
}

// The new step goes after step position, hence position + 1, so position 0 inserts at step 1. A
// bank outside 3..17 is replaced by kInternalWaveBank instead of being refused. The other values
// go unchecked to vx::InsertWaveSeqStep.
bool CVxHost::InsertStep(int part, int osc, int position, int bank, int wave, int duration, int crossfade,
                         int level, int coarse, int fine) {
    if (position < 0 || position >= 255 || part < 0 || part > 7 || !IsPartUsed(part) || !IsOsc(osc))
        return false;
    if (bank < 3 || bank > 17) bank = kInternalWaveBank;
    HostEngineLock lock(*this);
    WaveSeqData seq = PartProgram(part).osc(osc).waveSeq();
    if (!InsertWaveSeqStep(seq.header(), seq.slots(), position + 1, bank, wave, duration, crossfade, level,
                           coarse, fine))
        return false;
    Notify(PartWaveSeqStepSizeDidChange, part, osc);
    return true;
}

// Returns true and reports a size change even when the removal is refused; only RemoveWaveSeqStep
// checks position.
bool CVxHost::DeleteStep(int part, int osc, int position) {
    if (part < 0 || part > 7 || !IsPartUsed(part) || !IsOsc(osc)) return false;
    HostEngineLock lock(*this);
    RemoveWaveSeqStep(PartProgram(part).osc(osc), position);  // its refusal is not reported
    Notify(PartWaveSeqStepSizeDidChange, part, osc);
    return true;
}

// out needs 11 chars and is emptied first, so a bad bank leaves an empty string. A wave out of
// range gets the ten-character error text plus its terminator, 11 bytes in all.
bool CVxHost::GetWaveName(int bank, int wave, char out[11]) {
    if (out == nullptr) return false;
    out[0] = 0;
    if (bank < 0 || bank > 20) return false;
    if (wave < 0 || wave > BankWaveIndexLimit(bank)) {
        std::memcpy(out, "--ERROR-- ", 11);
        return false;
    }
    // Lower waves name wave sequences: a '*', the eight name bytes (any byte outside 32..126 shown
    // as a blank), then a blank. An invalid sequence gives '*' and nine blanks.
    if (wave < kFirstSingleWave) {
        ConstWaveSeqData seq = BankWaveSeq(bank, wave);
        out[0] = '*';
        for (int i = 0; i < 8; ++i) {
            const uint8_t c = seq.valid() ? seq.u8(WaveSeqData::kName + size_t(i)) : uint8_t(' ');
            out[1 + i] = (c >= 32 && c <= 126) ? char(c) : ' ';
        }
        out[9] = ' ';
        out[10] = 0;
        return true;
    }
    // The wave group's name table: ten characters, padded with blanks.
    const char* name = GeneratedWaveName(WaveGroupOfBank(bank), wave);
    std::memset(out, ' ', 10);
    out[10] = 0;
    // A shorter name keeps the blank padding and a longer one is cut at ten; a null name stays ten
    // blanks.
    if (name != nullptr) std::memcpy(out, name, std::min<size_t>(std::strlen(name), 10));
    return true;
}

// These four members only forward to the vx functions of the same names and take no lock
// themselves.
bool CVxHost::InsertWaveSeqStep(WaveSeqHeader header, uint8_t* slots, int position, int bank, int wave,
                                int duration, int crossfade, int level, int coarse, int fine) {
    return vx::InsertWaveSeqStep(header, slots, position, bank, wave, duration, crossfade, level, coarse,
                                 fine);
}

bool CVxHost::RemoveWaveSeqStep(OscData osc, int position) { return vx::RemoveWaveSeqStep(osc, position); }

bool CVxHost::UpdateWaveSeqTiming(WaveSeqHeader header, uint8_t* slots) {
    return vx::UpdateWaveSeqTiming(header, slots);
}

bool CVxHost::UpdateWaveSeqStepWeights(WaveSeqHeader header, uint8_t* slots) {
    return vx::UpdateWaveSeqStepWeights(header, slots);
}
