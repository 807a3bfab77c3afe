/*
 * Reads and writes a wave sequence's header and step parameters by index. The field functions
 * switch on the index and give raw access, and SetStepField also checks ranges. The Set*Param
 * functions refuse an unchanged value, apply the new one, then rerun the derived passes. Header
 * changes rebuild the loop marks (only when steps exist) and then timing and weights. Step changes
 * rerun only timing and weights.
 */
#include "engine/records/WaveSeqParams.h"

namespace vx {

int GetWaveSeqHeaderField(ConstWaveSeqHeader h, int index) {
    switch (static_cast<WaveSeqParamId>(index)) {
        case WaveSeqParamId::LoopStart:
            return h.loopStart();
        case WaveSeqParamId::LoopEnd:
            return h.loopEnd();
        case WaveSeqParamId::LoopDirection:
            return h.loopDirection();
        case WaveSeqParamId::LoopRepeats:
            return h.loopRepeats();
        case WaveSeqParamId::StartStep:
            return h.startStep();
        case WaveSeqParamId::ModSource:
            return h.modSource();
        case WaveSeqParamId::ModAmount:
            return h.modAmount();
    }
    // Reached for any index outside the enum, 7 included.
    return kNoParamValue;
}

void SetWaveSeqHeaderField(WaveSeqHeader h, int index, int value) {
    switch (static_cast<WaveSeqParamId>(index)) {
        case WaveSeqParamId::LoopStart:
            h.setLoopStart(value);
            break;
        case WaveSeqParamId::LoopEnd:
            h.setLoopEnd(value);
            break;
        case WaveSeqParamId::LoopDirection:
            h.setLoopDirection(value);
            break;
        case WaveSeqParamId::LoopRepeats:
            h.setLoopRepeats(value);
            break;
        case WaveSeqParamId::StartStep:
            h.setStartStep(value);
            break;
        case WaveSeqParamId::ModSource:
            h.setModSource(value);
            break;
        case WaveSeqParamId::ModAmount:
            h.setModAmount(value);
            break;
    }
}

int GetStepField(ConstWaveSeqStep step, int index) {
    switch (static_cast<StepParamId>(index)) {
        case StepParamId::WaveBank:
            return step.waveBank();
        case StepParamId::WaveNumber:
            return step.waveNumber();
        case StepParamId::Coarse:
            return step.coarse();
        case StepParamId::Fine:
            return step.fine();
        case StepParamId::Duration:
            return step.duration();
        case StepParamId::Crossfade:
            return step.crossfade();
        case StepParamId::Level:
            return step.level();
        case StepParamId::ModWeight:
            return step.weight();
    }
    return kNoParamValue;
}

bool SetStepField(WaveSeqStep step, ConstWaveSeqHeader header, int index, int value) {
    switch (static_cast<StepParamId>(index)) {
        case StepParamId::WaveBank:
            // Bits 14-15 are cleared: the engine's own writes never keep the card marker.
            step.setWaveWord(
                static_cast<uint32_t>((step.waveWord() & 0x03FF) | (StepWaveBankCode(value) << 10)));
            return true;
        case StepParamId::WaveNumber: {
            // Only bits 0-9 change; the coarse byte then gains or loses the bias so coarse() reads
            // the same. Example: coarse -3 with wave 100, then set wave 400. The byte -3 becomes
            // 69, so coarse() gives -3 and waveNumber() gives 35 + 365 = 400.
            step.setWaveWord(static_cast<uint32_t>((step.waveWord() & 0xFC00) | StepWaveBits(value)));
            const int byte = step.coarseByte();
            if (value < kStepWaveSplit && byte > 24) step.setCoarseByte(byte - kCoarseHighWaveBias);
            if (value >= kStepWaveSplit && byte < 25) step.setCoarseByte(byte + kCoarseHighWaveBias);
            return true;
        }
        case StepParamId::Coarse:
            if (value < -24 || value > 24) return false;
            // Whether the bias applies follows the stored wave, judged from the current coarse
            // byte.
            step.setCoarseByte(step.hasHighWave() ? value + kCoarseHighWaveBias : value);
            return true;
        case StepParamId::Fine:
            if (value < -99 || value > 99) return false;
            step.setFine(value);
            return true;
        case StepParamId::Duration: {
            // A zero duration would stall the sequence and a negative one would be stored as 65,5xx.
            if (value < kMinStepDuration || value > kMaxStepDuration) return false;
            // The new total is computed in 16 bits. With a total of 32700, replacing a duration of
            // 100 by 200 gives 32800, which is at or above 0x8000 and so refused. A small negative
            // result also wraps to 0x8000 or more and is refused.
            const uint16_t total = static_cast<uint16_t>(header.totalTime() - step.duration() + value);
            if (total >= 0x8000) return false;
            step.setDuration(static_cast<uint32_t>(value));
            return true;
        }
        case StepParamId::Crossfade:
            step.setCrossfade(static_cast<uint32_t>(value));  // the timing pass limits it
            return true;
        case StepParamId::Level:
            if (value < 0 || value > 99) return false;
            step.setLevel(value);
            return true;
        case StepParamId::ModWeight:
            // A weight written here lasts only while the source byte has one of bits 0x7C set;
            // otherwise SetStepParam's weight pass rewrites every weight.
            step.setWeight(value);
            return true;
    }
    return false;
}

bool SetWaveSeqParam(WaveSeqData seq, int index, int value) {
    if (index < 0 || index >= kWaveSeqParamCount) return false;
    WaveSeqHeader h = seq.header();
    // A repeated value answers false and runs no pass.
    if (GetWaveSeqHeaderField(h, index) == value) return false;
    SetWaveSeqHeaderField(h, index, value);
    StepList list = StepListOf(seq);
    // With no steps, the timing pass then zeroes the loop positions and the start step. So setting
    // one of them on an empty sequence answers true but leaves 0.
    if (list.stepCount() > 0) RebuildWaveSeqLoopMarks(list);
    UpdateWaveSeqTiming(list);
    UpdateWaveSeqStepWeights(list);
    return true;
}

int GetWaveSeqParam(ConstWaveSeqData seq, int index) {
    if (index < 0 || index > kWaveSeqParamCount) return kNoParamValue;
    // Index 7 answers 0, although SetWaveSeqParam refuses it.
    if (index == kWaveSeqParamCount) return 0;
    return GetWaveSeqHeaderField(seq.header(), index);
}

bool SetStepParam(WaveSeqData seq, int position, int index, int value) {
    if (index < 0 || index >= kStepParamCount) return false;
    StepList list = StepListOf(seq);
    // A negative position, or one past the last step, gives link 0.
    const int link = position >= 0 ? list.linkAt(position) : 0;
    const int present = link ? GetStepField(list.slot(link), index) : kNoParamValue;
    // The value is compared before the link is checked; a missing step answers false either way.
    if (present == value || link == 0) return false;
    if (!SetStepField(list.slot(link), list.header, index, value)) return false;
    // Loop marks are not rebuilt, since no step parameter moves a link or a header position.
    UpdateWaveSeqTiming(list);
    UpdateWaveSeqStepWeights(list);
    return true;
}

int GetStepParam(ConstWaveSeqData seq, int position, int index) {
    if (index < 0 || index >= kStepParamCount) return kNoParamValue;
    ConstStepList list = StepListOf(seq);
    const int link = position >= 0 ? list.linkAt(position) : 0;
    return link ? GetStepField(list.slot(link), index) : kNoParamValue;
}

}  // namespace vx
