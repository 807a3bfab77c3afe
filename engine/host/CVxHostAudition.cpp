// Auditioning a wave or wave sequence from a picker, and pointing an oscillator at a wave source.

#include <algorithm>
#include <cstring>

#include "engine/host/CVxHost.h"
#include "engine/host/RecordSizes.h"
#include "engine/host/ToneGeneratorCalls.h"
#include "engine/host/WaveIndexLimits.h"

using namespace vx;

namespace {

bool IsAuditionable(int bank, int wave) {
    return bank >= 0 && bank <= 17 && wave >= 0 && wave <= BankWaveIndexLimit(bank);
}

}  // namespace

int CVxHost::AuditionWave(int bank, int wave, int note, int velocity) {
    if (!IsAuditionable(bank, wave)) return 0;
    if (velocity != 0) {
        BeginWaveAudition(bank, wave);
        return tg::AuditionNote(toneGenerator_, note, velocity, false) ? 1 : 0;
    }
    const bool result = tg::AuditionNote(toneGenerator_, note, 0, false);
    EndAudition();
    return result ? 1 : 0;
}

bool CVxHost::BeginWaveAudition(int bank, int wave) {
    if (!IsAuditionable(bank, wave)) return false;
    // 1-2. Keep the edit performance (only once: a second audition before the first ends must not save
    // the audition over it); play the template with the template program in every part.
    if (!auditioning_) std::memcpy(auditionBackup.data(), editPerformance_.data(), kPerfSize);
    auditioning_ = true;
    std::memcpy(editPerformance_.data(), initPerformance_.data(), kPerfSize);
    PerformanceData perf = editPerformance();
    for (int k = 0; k < kPartCount; ++k) {
        std::memcpy(perf.program(k).data(), initProgram_.data(), kProgSize);
        UpdateMixEnvelope(perf.program(k));
    }
    // 3. Part 0 plays bank 0, program 0, and is active.
    PartData part = perf.part(0);
    part.setBankByte(0);
    part.setProgram(0);
    part.setBankKind(0);
    part.setActive(1);
    // 4. Oscillator A's wave index.
    ProgramData program = perf.program(0);
    OscData osc = program.osc(0);
    osc.setWaveIndex(wave);
    program.setOscBankKind(0, 0);
    // 6. Oscillator A names the audition bank (done first so that a sequence can be copied from it).
    const BankCode code = *EncodeBankCode(bank);
    osc.setWaveBankByte(code.bankByte);
    program.setOscBankKind(0, code.kind);
    if (wave < kFirstSingleWave) {
        // A wave sequence plays whole: copy it as the oscillator's source names it.
        hoge(program, 0);
        return true;
    }
    // 5. A single wave: the template's one step takes the audition bank's code and the wave.
    WaveSeqData seq = osc.waveSeq();
    StepList list = StepListOf(seq);
    const int first = seq.header().first();
    if (list.isLink(first)) {
        WaveSeqStep step = seq.slot(first);
        if (step.waveBank() != (bank <= 10 ? kInternalWaveBank : bank)) {
            SetStepField(step, seq.header(), int(StepParamId::WaveBank), bank);
            vx::UpdateWaveSeqTiming(list);
            vx::UpdateWaveSeqStepWeights(list);
        }
        if (step.waveNumber() != wave) {
            SetStepField(step, seq.header(), int(StepParamId::WaveNumber), wave);
            vx::UpdateWaveSeqTiming(list);
            vx::UpdateWaveSeqStepWeights(list);
        }
    }
    return true;
}

bool CVxHost::EndAudition() {
    // Without an audition there is nothing to restore: the backup is not the edit performance.
    if (!auditioning_) return true;
    auditioning_ = false;
    std::memcpy(editPerformance_.data(), auditionBackup.data(), kPerfSize);
    UnpackEffectSetup(reinterpret_cast<PackedEffectSetup*>(editPerformance().effectSetup()), &effectSetup_);
    ApplyEffectSetup();
    return true;
}

void CVxHost::hoge(ProgramData program, int osc) {
    if (!program.valid() || osc < 0 || osc > 3) return;
    CopyWaveSource(GetOscWaveBank(program, osc), GetOscWaveNumber(program.osc(osc)),
                   program.osc(osc).waveSeq());
}

void CVxHost::SetOscWaveBank(ProgramData program, int osc, int bank) {
    if (!program.valid() || osc < 0 || osc > 3) return;
    program.setOscBankKind(osc, 0);
    if (const auto code = EncodeBankCode(bank)) {
        program.osc(osc).setWaveBankByte(code->bankByte);
        program.setOscBankKind(osc, code->kind);
    }
    OscData o = program.osc(osc);
    if (bank >= 0 && bank <= 20 && !(bank >= 3 && bank <= 10) && o.waveIndex() > BankWaveIndexLimit(bank))
        o.setWaveIndex(BankWaveIndexLimit(bank));
    hoge(program, osc);
}

void CVxHost::SetOscWaveNumber(ProgramData program, int osc, int wave) {
    if (!program.valid() || osc < 0 || osc > 3) return;
    const int bank = GetOscWaveBank(program, osc);
    if ((bank >= 0 && bank <= 2) || (bank >= 17 && bank <= 20)) {
        if (wave >= kFirstSingleWave) {
            // Banks without waves of their own switch to the internal waves.
            program.setOscBankKind(osc, 0);
            program.osc(osc).setWaveBankByte(2);
        }
    } else if (bank >= 11 && bank <= 16 && wave > BankWaveIndexLimit(bank)) {
        return;
    }
    program.osc(osc).setWaveIndex(wave);
    hoge(program, osc);
}
