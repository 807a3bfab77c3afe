// New performances in the edit buffer: the one-part electric-piano template, or four generated parts whose
// first oscillators play random 16-step wave sequences. Nothing is written into a bank; the current bank
// and performance stay as they are.

#include <cstring>

#include "engine/host/CVxHost.h"
#include "engine/host/HostEngineLock.h"
#include "engine/host/ToneGeneratorCalls.h"

using namespace vx;

namespace {

constexpr int kNewPerformanceTemplateBank =
    6;  // its program 9: a one-oscillator electric piano on a one-step sequence
constexpr int kNewPerformanceTemplateProgram = 9;
constexpr uint8_t kTemplateMode = 0xB6;  // key priority LAST, voice mode POLYPHONIC, bank kind 2
constexpr int kGeneratedParts = 4;
constexpr int kStepWaveBank = 10;  // the placeholder steps: internal wave 32, duration 6, level 99
constexpr int kStepWave = 32;
constexpr int kStepDuration = 6;
constexpr int kStepLevel = 99;
constexpr size_t kSeqNameSize = 11;
constexpr size_t kPerformanceNameSize = 16;
constexpr size_t kCategoryNameChars = 10;

struct ModeText {
    char performance[kPerformanceNameSize];  // written whole
    const char* sequence;                    // zero-padded to 11 bytes
};

// Indexed by NewPerformanceMode.
constexpr ModeText kModeText[4] = {
    {"iVELMORANTIX EP", ""},
    {"Drums          ", "DRUMSEQ"},
    {{'W', 'a', 'v', 'e', 's', 'e', 'q', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, "WAVESEQ"},
    {{'R', 'A', 'N', 'D', 'O', 'M', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, "RANDOM"},
};

void ClearSpareBytes(PerformanceData perf) {
    for (int k = 0; k < PerformanceData::kPartCount; ++k) {
        perf.part(k).setU8(PartData::kSpare, 0);
        perf.part(k).setU8(PartData::kSpare + 1, 0);
    }
}

void PointAtTemplate(PartData part) {
    part.setProgram(kNewPerformanceTemplateProgram);
    part.setMode(kTemplateMode);
    part.setActive(1);
}

void FillCategories(int mode, std::array<RandomCategory, 4>& categories, RandomSource& random) {
    int picker = mode == DrumSequence ? 0 : 1;
    if (mode == FullRandom) picker = random.Below(5);
    if (picker == 0) {
        CVxHost::PickDrumCategories(categories, random);
    } else if (picker == 1) {
        for (RandomCategory& c : categories) c = CVxHost::PickRandomCategory(random);
    } else {
        CVxHost::PickMixedCategories(categories, random);
    }
}

}  // namespace

void CVxHost::CommitEditPerformance() {
    ResetEditPerformance();
    DeriveAllParts();
}

void CVxHost::NewPerformance(int mode, RandomSource& random) {
    HostEngineLock lock(*this);
    PostAllSoundOff();
    CommitEditPerformance();
    SetMuteMask(0);
    SetSoloMask(0);

    PerformanceData perf = editPerformance();
    ConstProgramData templ = BankProgram(kNewPerformanceTemplateBank, kNewPerformanceTemplateProgram);
    if (mode == EpTemplate && templ.valid()) {
        std::memcpy(perf.program(0).data(), templ.data(), ProgramData::kSize);
        PointAtTemplate(perf.part(0));
        ClearSpareBytes(perf);
        std::memcpy(perf.data(), kModeText[mode].performance, kPerformanceNameSize);
    } else if (mode >= DrumSequence && mode <= FullRandom && templ.valid()) {
        for (int k = 0; k < kGeneratedParts; ++k) PointAtTemplate(perf.part(k));
        std::array<RandomCategory, 4> categories;
        FillCategories(mode, categories, random);

        // Part 0's program: the template on oscillator A alone, its sequence renamed; copied to parts 1..3.
        ProgramData first = perf.program(0);
        std::memcpy(first.data(), templ.data(), ProgramData::kSize);
        first.setStructure(kStructureSingle);
        first.osc(0).waveSeq().setText(WaveSeqData::kName, kSeqNameSize, kModeText[mode].sequence,
                                       kSeqNameSize);
        for (int k = 1; k < kGeneratedParts; ++k)
            std::memcpy(perf.program(k).data(), first.data(), ProgramData::kSize);
        for (int k = 0; k < kGeneratedParts; ++k)
            perf.program(k).setText(ProgramData::kName, ProgramData::kNameSize, categories[size_t(k)].Name,
                                    kCategoryNameChars);
        for (int k = 0; k < kGeneratedParts; ++k)
            RandomizeProgram(perf.program(k), perf.part(k), categories[size_t(k)], random);

        for (int k = 0; k < kGeneratedParts; ++k) {
            if (!perf.part(k).isUsed()) continue;
            OscData osc = perf.program(k).osc(0);
            WaveSeqData seq = osc.waveSeq();
            // Sixteen placeholder steps before the template's single step, which then goes.
            for (int position = 1; position <= RandomCategory::kStepCount; ++position)
                if (InsertWaveSeqStep(seq.header(), seq.slots(), position, kStepWaveBank, kStepWave,
                                      kStepDuration, 0, kStepLevel, 0, 0))
                    Notify(PartWaveSeqStepSizeDidChange, k, 0);
            RemoveWaveSeqStep(osc, RandomCategory::kStepCount);
            Notify(PartWaveSeqStepSizeDidChange, k, 0);
            RandomWaveSeq(k, 0, categories[size_t(k)], random);
        }
        RandomizeEffectTypes(random);
        ClearSpareBytes(perf);
        std::memcpy(perf.data(), kModeText[mode].performance, kPerformanceNameSize);
    }

    // The parts' derived data follow the new programs (mix envelopes, sources of the pages).
    DeriveAllParts();
    tg::ResetJoystick(toneGenerator_);
    Notify(PerformanceDidChange, settings_.currentBank, settings_.currentPerformance);
}
