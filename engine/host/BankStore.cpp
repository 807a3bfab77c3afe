// The factory banks: built from the compiled-in tables by the first host of the process, copied by the
// others.

#include "engine/host/BankStore.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/factory/FactoryTables.h"
#include "engine/host/CVxHost.h"
#include "engine/host/RecordSizes.h"

using namespace vx;

// Its members carry the host's own names so that the CopyBanks template compiles both from a
// CVxHost into this snapshot and back.
struct BankStore::FactoryBanks {
    std::array<std::array<CVxHost::StoredPerformance, CVxHost::kPerformancesPerBank>, CVxHost::kBankCount>
        performanceStore;
    std::array<std::vector<uint8_t>, CVxHost::kBankCount> programBanks;
    std::array<std::vector<uint8_t>, CVxHost::kBankCount> waveSeqBanks;
    std::vector<uint8_t> pseudoWaveSeqs;
    std::array<std::vector<std::string>, CVxHost::kBankCount> performanceNames;
    // Named as the host's own, for CopyBanks.
    uint8_t tooLongWaveSeqFlag_ = 0;
    CVxHost::TooLongWaveSeqNames tooLongWaveSeqNames_ = {};
};

template <class From, class To>
void BankStore::CopyBanks(const From& from, To& to) {
    // Copying the stored performances copies their shared_ptrs, so hosts share one set of
    // compressed bytes instead of duplicating them.
    to.performanceStore = from.performanceStore;
    to.programBanks = from.programBanks;
    to.waveSeqBanks = from.waveSeqBanks;
    to.pseudoWaveSeqs = from.pseudoWaveSeqs;
    to.performanceNames = from.performanceNames;
    to.tooLongWaveSeqFlag_ = from.tooLongWaveSeqFlag_;
    // The names are a plain two-dimensional array, which cannot be assigned, so they are copied as
    // bytes.
    std::memcpy(to.tooLongWaveSeqNames_, from.tooLongWaveSeqNames_, sizeof to.tooLongWaveSeqNames_);
}

void BankStore::LoadFactoryBanks() {
    bool built = false;
    // The function-local static is initialized once per process: the first caller runs the lambda,
    // which builds into its own host, snapshots the result and sets `built` so that caller skips
    // the copy back; later callers find the snapshot ready and copy it in.
    static const FactoryBanks factory = [&] {
        BuildFactoryBanks();
        built = true;
        FactoryBanks banks;
        CopyBanks(host_, banks);
        return banks;
    }();
    if (!built) CopyBanks(factory, host_);
}

void BankStore::BuildFactoryBanks() {
    CVxHost& h = host_;
    // Wave sequences of banks 0..16 from the hardware tables (banks 0 and 1 share table 0), bank 17's
    // from its converted table.
    {
        // The hardware table is copied into a writable buffer for each bank, since the conversion
        // takes a non-const pointer; the converted buffer is reused as scratch.
        std::vector<uint8_t> hardware(HardwareWaveSeqBank::kSize);
        std::vector<uint8_t> converted(ConvertedWaveSeqBank::kSize);
        for (int b = 0; b <= kLastCardBank; ++b) {
            // Banks 0 and 1 both read table 0; from bank 2 on, bank b reads table b - 1, e.g. bank
            // 5 reads table 4.
            const uint8_t* table = FactoryHardwareWaveSeqTable(b <= 1 ? 0 : b - 1);
            std::memcpy(hardware.data(), table, hardware.size());
            h.ConvertWaveSeqData(hardware.data(), converted.data(), b);
        }
        h.AppendWaveSeqBank(FactoryZarWaveSeqTable(), h.waveSeqBanks[kZarBank]);
    }

    // The user banks' initial sequences.
    for (int b = kFirstUserBank; b <= kLastUserBank; ++b) BuildUserWaveSeqs(b);

    // One pseudo sequence for every single wave.
    BuildPseudoWaveSeqs();

    // Programs, card relinks, the oscillators' copies of their wave sequences.
    BuildProgramBanks();
    RelinkCardBankPrograms();
    // Only after the relink, since the relink changes which bank a card oscillator names and so
    // which sequence it copies.
    for (int b = 0; b < CVxHost::kBankCount; ++b) h.CopyOscWaveSeqs(b);

    // Performances, one at a time in one record: expanded, completed, named and stored compressed.
    std::vector<uint8_t> record(kPerfSize);
    // Performances come last because EmbedPartPrograms copies the finished, relinked programs into
    // each used part.
    for (int b = 0; b < CVxHost::kBankCount; ++b) {
        h.performanceNames[size_t(b)].clear();
        for (int i = 0; i < CVxHost::kPerformancesPerBank; ++i) {
            BuildPerformance(b, i, record.data());
            RelinkCardBankPerformance(b, record.data());
            EmbedPartPrograms(record.data());
            h.performanceNames[size_t(b)].push_back(ConstPerformanceData(record.data()).name());
            h.StorePerformance(b, i, record.data());
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Wave sequences of the user banks and the pseudo sequences

void BankStore::BuildInitialSequence(WaveSeqData seq, int bank, int wave) {
    // Each initial sequence is emptied, then given a loop-repeat count of 127 and one step at
    // position 1 on the given bank and wave: duration 500, crossfade 0, level 99, coarse and fine
    // 0.
    seq.clearEmpty();
    seq.header().setLoopRepeats(127);
    CVxHost::InsertWaveSeqStep(seq.header(), seq.slots(), 1, bank, wave, 500, 0, 99, 0, 0);
}

void BankStore::BuildUserWaveSeqs(int bank) {
    std::vector<uint8_t>& list = host_.waveSeqBanks[size_t(bank)];
    list.assign(size_t(CVxHost::kWaveSeqsPerBank) * kSeqSize, 0);
    // Exactly 11 characters with no terminator, filling the same 11 bytes that a wave name fills
    // at kName.
    static const char kName[11] = {'I', 'n', 'i', 't', ' ', 'W', 'a', 'v', 'e', 'S', 'e'};
    for (int i = 0; i < CVxHost::kWaveSeqsPerBank; ++i) {
        WaveSeqData seq(list.data() + size_t(i) * kSeqSize);
        // The user bank has no waves of its own: its initial sequences play internal wave 32.
        BuildInitialSequence(seq, kInternalWaveBank, kFirstSingleWave);
        std::memcpy(seq.data() + WaveSeqData::kName, kName, sizeof kName);
    }
}

void BankStore::BuildPseudoWaveSeqs() {
    for (const WaveGroup& g : kWaveGroups) {
        // Each wave group's single waves, from kFirstSingleWave up to its waveCount, get one
        // pseudo sequence found by PseudoWaveSeqIndex, playing that wave and named after it.
        for (int w = kFirstSingleWave; w < g.waveCount; ++w) {
            WaveSeqData seq = host_.PseudoWaveSeq(PseudoWaveSeqIndex(g.bank, w));
            BuildInitialSequence(seq, g.bank, w);
            char name[11];
            host_.GetWaveName(g.bank, w, name);
            std::memcpy(seq.data() + WaveSeqData::kName, name, sizeof name);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Programs

void BankStore::BuildProgramBanks() {
    // Program 9 of bank 6 seeds the user banks.
    constexpr int kTemplateBank = 6;
    constexpr int kTemplateProgram = 9;
    // Every bank, the user banks included, is first sized to 35 zeroed programs, so each
    // BankProgram(b, p) below addresses real bytes.
    for (int b = 0; b < CVxHost::kBankCount; ++b)
        host_.programBanks[size_t(b)].assign(size_t(CVxHost::kProgramsPerBank) * kProgSize, 0);
    for (int b = 0; b < kFactoryTableBanks; ++b) {
        const uint8_t* table = FactoryProgramTable(b);
        for (int p = 0; p < CVxHost::kProgramsPerBank; ++p)
            ExpandCompactProgram(ConstCompactProgram(table + size_t(p) * CompactProgram::kSize),
                                 host_.BankProgram(b, p));
    }
    // Runs after the table loop, so bank 6's template program is already expanded when it is
    // copied into every user-bank slot.
    for (int b = kFirstUserBank; b <= kLastUserBank; ++b)
        for (int p = 0; p < CVxHost::kProgramsPerBank; ++p)
            std::memcpy(host_.BankProgram(b, p).data(),
                        host_.BankProgram(kTemplateBank, kTemplateProgram).data(), kProgSize);
}

void BankStore::RelinkCardBankPrograms() {
    for (int b = kFirstCardBank; b <= kLastCardBank; ++b) {
        for (int p = 0; p < CVxHost::kProgramsPerBank; ++p) {
            ProgramData program = host_.BankProgram(b, p);
            for (int n = 0; n < CVxHost::kOscCount; ++n) {
                // Only an oscillator with wave-bank byte 3 and bank kind 0 changes: it gets kind 3
                // and the card's own index, so in bank kFirstCardBank + 2 the byte becomes 2.
                if (program.osc(n).waveBankByte() == 3 && program.oscBankKind(n) == 0) {
                    program.setOscBankKind(n, 3);
                    program.osc(n).setWaveBankByte(b - kFirstCardBank);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Performances

void BankStore::BuildPerformance(int bank, int index, uint8_t* record) {
    std::memset(record, 0, kPerfSize);
    PerformanceData perf(record);
    if (bank < kFactoryTableBanks) {
        const uint8_t* table = FactoryPerformanceTable(bank);
        // Performance index sits at index * 181 bytes in the bank's table, e.g. performance 3 at
        // byte 543.
        ExpandCompactPerformance(ConstCompactPerformance(table + size_t(index) * CompactPerformance::kSize),
                                 perf);
        return;
    }
    // Banks past the tables get the initial user performance: a zero-padded 16-byte name,
    // effect-setup bytes 0 and 1 at 2, and every part spanning keys and velocities 0..127 at level
    // 99, with only part 0 active, on bank byte 7 and program 0.
    static const char kName[16] = {'I', 'n', 'i', 't', ' ', 'P', 'r', 'o', 'g', 'r', 'a', 'm', 0, 0, 0, 0};
    std::memcpy(perf.data(), kName, sizeof kName);
    perf.effectSetup()[0] = 2;
    perf.effectSetup()[1] = 2;
    for (int k = 0; k < PerformanceData::kPartCount; ++k) {
        PartData part = perf.part(k);
        part.setBankByte(k == 0 ? 7 : 0);
        part.setMode(0xF6);
        part.setProgram(k == 0 ? 0 : -1);
        part.setLevel(99);
        part.setBus(104);
        part.setKeyLow(0);
        part.setKeyHigh(127);
        part.setVelocityLow(0);
        part.setVelocityHigh(127);
        part.setActive(k == 0 ? 1 : 0);
    }
}

void BankStore::RelinkCardBankPerformance(int bank, uint8_t* record) {
    if (bank < kFirstCardBank || bank > kLastCardBank) return;
    PerformanceData perf(record);
    for (int k = 0; k < PerformanceData::kPartCount; ++k) {
        PartData part = perf.part(k);
        // The same rule as for the card programs: bank byte 3 with kind 0 becomes kind 3 and the
        // card's index.
        if (part.bankByte() == 3 && part.bankKind() == 0) {
            part.setBankKind(3);
            part.setBankByte(bank - kFirstCardBank);
        }
    }
}

void BankStore::EmbedPartPrograms(uint8_t* record) {
    PerformanceData perf(record);
    for (int k = 0; k < PerformanceData::kPartCount; ++k) {
        PartData part = perf.part(k);
        if (!part.isUsed()) continue;
        ProgramData program = host_.BankProgram(CVxHost::GetPartBank(part), part.u8(PartData::kProgram));
        // A program that fails valid() leaves the part's program area as the expansion left it.
        if (program.valid()) std::memcpy(perf.program(k).data(), program.data(), kProgSize);
    }
}
