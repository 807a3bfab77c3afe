// The new-performance builder: the template, the three random modes and the reset-only values, with the
// notifications, the masks, the joystick and the untouched banks; the randomisers on the edit performance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "RandomTestSupport.h"
#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqList.h"
#include "engine/records/WaveSeqParams.h"

using namespace vx;

namespace {

// Every sequence the builder makes is expected to end with exactly this many steps.
constexpr int kSteps = RandomCategory::kStepCount;

// The bytes are copied raw, NULs included, so padded names compare byte for byte.
std::string Bytes(const uint8_t* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// Reads the fixed-size name field of oscillator 0's wave sequence, padding and all.
std::string SeqName(ConstProgramData program) {
    return Bytes(program.osc(0).waveSeq().data() + WaveSeqData::kName, WaveSeqData::kNameSize);
}

// A fold of every stored performance, program and wave sequence of the 21 banks.
uint64_t BankFingerprint(CVxHost& host) {
    // Each byte is xored into the running value, which is then multiplied. The result therefore
    // changes if any stored byte changes or two bytes swap places.
    uint64_t h = 1469598103934665603ull;
    auto fold = [&](const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    std::vector<uint8_t> perf(PerformanceData::kSize);
    // The fold covers 21 banks. Each bank adds 50 performances expanded into one reused buffer, 35
    // programs and as many wave sequences as that bank reports.
    for (int b = 0; b < 21; ++b) {
        for (int i = 0; i < 50; ++i) {
            host.ExpandStoredPerformance(b, i, perf.data());
            fold(perf.data(), perf.size());
        }
        for (int p = 0; p < 35; ++p) fold(host.BankProgram(b, p).data(), ProgramData::kSize);
        for (int s = 0; s < host.BankWaveSeqCount(b); ++s)
            fold(host.BankWaveSeq(b, s).data(), WaveSeqData::kSize);
    }
    return h;
}

// Sums the durations of oscillator 0's steps. After a build the sum must be one of the duration
// targets.
int SequenceTotal(CVxHost& host, int part) {
    int total = 0;
    for (int i = 0; i < host.GetStepCount(part, 0); ++i)
        total += host.GetStepParam(part, 0, i, int(StepParamId::Duration));
    return total;
}

}  // namespace

// The template is bank 6, program 9: a single structure whose one-step sequence uses wave 32 or
// above.
static void FactoryTemplateIsOneOscillatorOnOneStep() {
    CVxHost& host = SharedRig().host();
    ConstProgramData templ = host.BankProgram(6, 9);
    ASSERT_TRUE(templ.valid());
    EXPECT_EQ(templ.structure(), kStructureSingle);
    EXPECT_EQ(StepListOf(templ.osc(0).waveSeq()).stepCount(), 1);
    EXPECT_GE(GetOscWaveNumber(templ.osc(0)), 32) << "a single wave, not a sequence of the bank";
}

static void ModeZeroPlaysTheTemplateOnPartZero() {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    host.NewPerformance(DrumSequence);
    // The initial performance as the edit buffer holds it (with its derived mix-envelope bytes).
    host.CommitEditPerformance();
    // A copy of the bytes, so later builds in the shared edit buffer cannot change this reference.
    const std::vector<uint8_t> loaded(host.editPerformance().data(),
                                      host.editPerformance().data() + PerformanceData::kSize);
    ConstPerformanceData init(loaded.data());
    host.NewPerformance(EpTemplate);
    ConstPerformanceData perf = host.editPerformance();
    // All 16 bytes of the name field are compared, including the NUL that ends it.
    EXPECT_EQ(Bytes(perf.data(), 16), std::string("iVELMORANTIX EP") + '\0');
    // Part 0's program is a byte-for-byte copy of the template program.
    EXPECT_EQ(std::memcmp(perf.program(0).data(), host.BankProgram(6, 9).data(), ProgramData::kSize), 0);
    ConstPartData p0 = perf.part(0);
    EXPECT_EQ(p0.program(), 9);
    EXPECT_EQ(p0.mode(), 0xB6);
    EXPECT_EQ(p0.active(), 1);
    // The bank byte is left as it was in the initial performance, yet the part's bank still reads
    // as 6.
    EXPECT_EQ(p0.bankByte(), init.part(0).bankByte());
    EXPECT_EQ(GetPartBank(p0), 6);
    // Parts 1..7 stay as in the initial performance (their spare bytes zero).
    for (int k = 1; k < 8; ++k) {
        // Bytes below kSpare must match the initial performance. The two spare bytes are checked
        // on their own and must be zero.
        EXPECT_EQ(std::memcmp(perf.part(k).data(), init.part(k).data(), PartData::kSpare), 0) << k;
        EXPECT_EQ(perf.part(k).u8(PartData::kSpare), 0);
        EXPECT_EQ(perf.part(k).u8(PartData::kSpare + 1), 0);
        EXPECT_EQ(std::memcmp(perf.program(k).data(), init.program(k).data(), ProgramData::kSize), 0) << k;
        EXPECT_FALSE(host.IsOscActive(k, 0));
    }
    EXPECT_TRUE(host.IsOscActive(0, 0));
    char name[16];
    host.GetPartProgramName(0, name);
    // Only the first 12 characters are compared.
    EXPECT_EQ(std::string(name).substr(0, 12), host.BankProgram(6, 9).name().substr(0, 12));
}

static void DrumModeGivesFourPercussionParts() {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    // The seeded source makes all six runs repeatable. Each run draws its own categories, levels
    // and sequences.
    SeededRandom random(5);
    for (int run = 0; run < 6; ++run) {
        host.NewPerformance(DrumSequence, random);
        ConstPerformanceData perf = host.editPerformance();
        // Each of the first four parts must end up as PERC or PERC 2.
        EXPECT_EQ(Bytes(perf.data(), 16), std::string("Drums          ") + '\0');
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const std::string name = perf.program(k).name();
            EXPECT_TRUE(name == "PERC" || name == "PERC 2") << name;
            // The search starts after the name, so any nonzero byte left in the 16-byte field
            // fails.
            EXPECT_EQ(Bytes(perf.program(k).data(), 16).find_first_not_of('\0', name.size()),
                      std::string::npos)
                << "the rest of the name is zero";
            EXPECT_EQ(perf.program(k).structure(), kStructureSingle);
            EXPECT_TRUE(host.IsOscActive(k, 0));
            EXPECT_FALSE(host.IsOscActive(k, 1));
            EXPECT_EQ(host.GetStepCount(k, 0), kSteps);
            // 11 bytes are compared: the seven letters and four NULs.
            EXPECT_EQ(SeqName(perf.program(k)), std::string("DRUMSEQ") + std::string(4, '\0'));
            // With indexes 0..15, a loop end of 15 loops over all 16 steps.
            EXPECT_EQ(perf.program(k).osc(0).waveSeq().header().loopEnd(), 15);
            EXPECT_EQ(perf.part(k).program(), 9);
            EXPECT_EQ(perf.part(k).active(), 1);
            // Percussion: a gate envelope on an open filter, no pitch slope.
            ConstOscData osc = perf.program(k).osc(0);
            EXPECT_EQ(osc.filterCutoff(), 99);
            EXPECT_EQ(osc.pitchSlope(), 0);
            // Drum part levels must lie in 50..98. The bus is either 102 or the initial
            // performance's bus for that part.
            EXPECT_GE(perf.part(k).level(), 50);
            EXPECT_LE(perf.part(k).level(), 98);
            EXPECT_TRUE(perf.part(k).bus() == 102 ||
                        perf.part(k).bus() == host.initPerformance().part(k).bus());
        }
        // Parts 4..7 are left unused.
        for (int k = 4; k < 8; ++k) EXPECT_FALSE(perf.part(k).isUsed());
    }
}

static void WaveAndFullRandomNamesAndSequences() {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    SeededRandom random(11);
    // The names either picker can give. A wave-sequence build must never give a percussion name.
    const char* kNames[] = {"VOICE", "BASS",  "BASS 2", "BASS 3", "RANDOM 2",
                            "BELL",  "BRASS", "PERC",   "PERC 2"};
    for (int mode : {WaveSequence, FullRandom}) {
        for (int run = 0; run < 8; ++run) {
            host.NewPerformance(mode, random);
            ConstPerformanceData perf = host.editPerformance();
            // The expected name is 16 characters: seven letters padded with spaces, and no NUL.
            EXPECT_EQ(Bytes(perf.data(), 16), mode == WaveSequence ? "Waveseq         " : "RANDOM          ");
            for (int k = 0; k < 4; ++k) {
                const std::string name = perf.program(k).name();
                EXPECT_TRUE(std::count(std::begin(kNames), std::end(kNames), name)) << name;
                if (mode == WaveSequence) {
                    EXPECT_TRUE(name != "PERC" && name != "PERC 2") << name;
                }
                EXPECT_EQ(host.GetStepCount(k, 0), kSteps) << name;
                // The length 8 keeps the embedded NULs, so the padding after the name is checked
                // as well.
                EXPECT_EQ(SeqName(perf.program(k)).substr(0, 8),
                          mode == WaveSequence ? std::string("WAVESEQ\0", 8) : std::string("RANDOM\0\0", 8));
                // The sum of the durations must land on one of the targets once evening is done.
                const int total = SequenceTotal(host, k);
                EXPECT_TRUE(std::count(RandomCategory::kDurationTargets.begin(),
                                       RandomCategory::kDurationTargets.end(), total))
                    << name << " total " << total;
            }
        }
    }
}

static void EverySequenceEndsWithSixteenSteps() {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    // Without a source argument the builder draws from std::rand, so this seed fixes all 30 runs.
    std::srand(1234);  // the default source: the C library's generator
    for (int run = 0; run < 30; ++run) {
        // run % 3 cycles the modes 1, 2, 3, giving each mode ten builds.
        const int mode = 1 + run % 3;
        host.NewPerformance(mode);
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(host.GetStepCount(k, 0), kSteps) << "mode " << mode << " part " << k;
            for (int i = 0; i < kSteps; ++i) {
                const int d = host.GetStepParam(k, 0, i, int(StepParamId::Duration));
                // The limits 3 and 48 are the widest durations any category allows. Every step
                // uses wave bank 10.
                EXPECT_GE(d, 3);
                EXPECT_LE(d, 48);
                EXPECT_EQ(host.GetStepParam(k, 0, i, int(StepParamId::WaveBank)), 10);
            }
        }
    }
}

static void NotificationsOfARandomBuild() {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    SeededRandom random(3);
    // Clearing the log first means only this build's notifications are counted.
    rig.editor.clear();
    host.NewPerformance(DrumSequence, random);
    const std::vector<Notification>& log = rig.editor.log;
    // The notifications name the current bank and performance, since a build does not move the
    // selection.
    const int bank = host.settings().currentBank, index = host.settings().currentPerformance;
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], (Notification{PerformanceDidChange, {bank, index}}));
    EXPECT_EQ(log[1].kind, PartMuteStatusDidChange);
    EXPECT_EQ(log[2].kind, PartMuteStatusDidChange);
    EXPECT_EQ(log.back(), (Notification{PerformanceDidChange, {bank, index}}));
    // Sixteen insertions and one removal per part, each reported for oscillator 0.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(std::count(log.begin(), log.end(), Notification{PartWaveSeqStepSizeDidChange, {k, 0}}), 17)
            << k;
    // Every step parameter set by the randomiser is reported.
    const auto stepReports = std::count_if(log.begin(), log.end(), [](const Notification& n) {
        // args[1] is the oscillator and args[2] the step index. Only reports for oscillator 0 at a
        // valid step are counted.
        return n.kind == PartWaveSeqStepParameterDidChange && n.args[1] == 0 && n.args[2] < kSteps;
    });
    // At least one report per step of each of the four parts. Evening can add more.
    EXPECT_GE(stepReports, 4 * kSteps);
}

static void ModesAboveThreeOnlyReset() {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    host.CommitEditPerformance();
    const std::vector<uint8_t> loaded(host.editPerformance().data(),
                                      host.editPerformance().data() + PerformanceData::kSize);
    host.NewPerformance(DrumSequence);
    // Non-default masks and joystick positions, so that the reset has something visible to undo.
    host.SetMuteMask(0b0110);
    host.SetSoloMask(0b1000);
    host.SetJoystickValue(1, 10);
    host.SetJoystickValue(0, 120);
    rig.editor.clear();
    // 4, 9 and -1 all lie outside modes 0..3. Each of them only resets.
    for (int mode : {4, 9, -1}) {
        rig.editor.clear();
        host.NewPerformance(mode);
        // The edit buffer returns byte for byte to the snapshot taken at the start.
        EXPECT_EQ(std::memcmp(host.editPerformance().data(), loaded.data(), PerformanceData::kSize), 0)
            << mode;
        // The header and all eight parts match the init performance.
        const size_t head = PerformanceData::kHeadSize + 8 * PartData::kSize;
        EXPECT_EQ(std::memcmp(host.editPerformance().data(), host.initPerformance().data(), head), 0) << mode;
        EXPECT_EQ(host.settings().muteMask, 0);
        EXPECT_EQ(host.settings().soloMask, 0);
        EXPECT_EQ(host.toneGenerator().partMuteMask, 0);
        // Both joystick axes return to 64.
        EXPECT_EQ(host.GetJoystickPosition(1), 64);
        EXPECT_EQ(host.GetJoystickPosition(0), 64);
        const int bank = host.settings().currentBank, index = host.settings().currentPerformance;
        // The whole log is exactly these four notifications: no step or size reports, because
        // nothing is built.
        EXPECT_EQ(rig.editor.log, (std::vector<Notification>{{PerformanceDidChange, {bank, index}},
                                                             {PartMuteStatusDidChange, {}},
                                                             {PartMuteStatusDidChange, {}},
                                                             {PerformanceDidChange, {bank, index}}}));
    }
}

static void SelectionAndBanksStayUnchanged() {
    HostRig& rig = SharedRig();
    CVxHost& host = rig.host();
    // Performance 17 of bank 4 is selected first, so a build that moved the selection would show.
    ASSERT_TRUE(host.SelectPerformance(4, 17));
    const uint64_t before = BankFingerprint(host);
    SeededRandom random(99);
    for (int mode = 0; mode <= 4; ++mode) {
        host.NewPerformance(mode, random);
        EXPECT_EQ(host.settings().currentBank, 4) << mode;
        EXPECT_EQ(host.settings().currentPerformance, 17) << mode;
        EXPECT_EQ(host.editSources().performanceBank(), 4);
        EXPECT_EQ(host.editSources().performanceIndex(), 17);
    }
    // An unchanged fingerprint means no build wrote into any stored bank.
    EXPECT_EQ(BankFingerprint(host), before);
}

static void RandomizeBuildsThroughTheHost() {
    HostRig& rig = SharedRig();
    // The core's Randomize gives the same builds as the host, as the two edit performance names
    // show.
    rig.core->Randomize(DrumSequence);
    char name[16];
    rig.host().GetEditPerformanceName(name);
    EXPECT_STREQ(name, "Drums          ");
    rig.core->Randomize(EpTemplate);
    rig.host().GetEditPerformanceName(name);
    EXPECT_STREQ(name, "iVELMORANTIX EP");
}

// Each test program run builds its host once: related cases share a test.
TEST(NewPerformance, TemplateMode) {
    // Both helpers work on the one shared rig, so each starts from the state the previous one left
    // behind.
    FactoryTemplateIsOneOscillatorOnOneStep();
    ModeZeroPlaysTheTemplateOnPartZero();
}

// Mode 1: parts, names, sequences and notifications.
TEST(NewPerformance, DrumMode) {
    DrumModeGivesFourPercussionParts();
    NotificationsOfARandomBuild();
}

// Modes 2 and 3, and sixteen steps from the default source.
TEST(NewPerformance, WaveAndFullRandomModes) {
    WaveAndFullRandomNamesAndSequences();
    EverySequenceEndsWithSixteenSteps();
}

// What stays: the reset-only values, the selection, the banks; the core entry.
TEST(NewPerformance, ResetOnlyModesSelectionBanksAndCore) {
    ModesAboveThreeOnlyReset();
    SelectionAndBanksStayUnchanged();
    RandomizeBuildsThroughTheHost();
}
