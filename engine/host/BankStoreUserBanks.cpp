// The user banks 18-20 in the image that the bank chunk and the user-bank library file share: emptied,
// written from the banks, and restored into them.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Compression.h"
#include "engine/host/BankStore.h"
#include "engine/host/CVxHost.h"
#include "engine/host/RecordSizes.h"
#include "engine/host/StateChunkLayout.h"

using namespace vx;

// Each part's active byte is set to 1 after the whole record is zeroed.
void BankStore::ClearToEmptyPerformance(uint8_t* record) {
    std::memset(record, 0, kPerfSize);
    PerformanceData perf(record);
    for (int k = 0; k < CVxHost::kPartCount; ++k) perf.part(k).data()[statechunk::kPartActiveByte] = 1;
}

void BankStore::InitUserBankAreas(uint8_t* image) {
    namespace L = vx::statechunk;
    // Three banks of 50 give 150 performance slots from kBankPerformances, each emptied; the 105
    // program slots are zeroed and the 96 wave sequences emptied in place.
    for (int i = 0; i < kUserBanks * CVxHost::kPerformancesPerBank; ++i)
        ClearToEmptyPerformance(image + L::kBankPerformances + kPerfSize * size_t(i));
    std::memset(image + L::kBankPrograms, 0, kProgSize * size_t(kUserBanks * CVxHost::kProgramsPerBank));
    for (int i = 0; i < kUserBanks * CVxHost::kWaveSeqsPerBank; ++i)
        WaveSeqData(image + L::kBankWaveSeqs + kSeqSize * size_t(i)).clearEmpty();
}

void BankStore::WriteUserBankAreas(uint8_t* image) const {
    namespace L = vx::statechunk;
    constexpr int kPerformances = CVxHost::kPerformancesPerBank;
    constexpr int kPrograms = CVxHost::kProgramsPerBank;
    constexpr int kWaveSeqs = CVxHost::kWaveSeqsPerBank;
    const CVxHost& h = host_;
    for (int b = 0; b < kUserBanks; ++b) {
        const int bank = kFirstUserBank + b;
        for (int i = 0; i < kPerformances; ++i) {
            const CVxHost::StoredPerformance& e = h.performanceStore[size_t(bank)][size_t(i)];
            // Slot b * 50 + i, e.g. bank 19's performance 4 is slot 54.
            uint8_t* slot = image + L::kBankPerformances + kPerfSize * size_t(b * kPerformances + i);
            // Decompressed straight into the image; an entry with no data leaves its slot's bytes
            // untouched.
            if (e.data) DecompressBuffer(e.data.get(), e.length, slot, kPerfSize, kCompressionLz4);
        }
        const std::vector<uint8_t>& programs = h.programBanks[size_t(bank)];
        // The copy is capped at the area's 35 programs; a shorter bank vector leaves the rest of
        // its area as it was, and the wave sequences below follow the same rule.
        std::memcpy(image + L::kBankPrograms + kProgSize * size_t(b * kPrograms), programs.data(),
                    std::min(programs.size(), kProgSize * kPrograms));
        const std::vector<uint8_t>& seqs = h.waveSeqBanks[size_t(bank)];
        std::memcpy(image + L::kBankWaveSeqs + kSeqSize * size_t(b * kWaveSeqs), seqs.data(),
                    std::min(seqs.size(), kSeqSize * kWaveSeqs));
    }
}

void BankStore::RestoreUserBankAreas(const uint8_t* image) {
    namespace L = vx::statechunk;
    constexpr int kPerformances = CVxHost::kPerformancesPerBank;
    constexpr int kPrograms = CVxHost::kProgramsPerBank;
    constexpr int kWaveSeqs = CVxHost::kWaveSeqsPerBank;
    CVxHost& h = host_;
    for (int b = 0; b < kUserBanks; ++b) {
        const int bank = kFirstUserBank + b;
        std::vector<std::string>& names = h.performanceNames[size_t(bank)];
        // Resized to 50 first so each name can be assigned at its index.
        names.resize(kPerformances);
        for (int i = 0; i < kPerformances; ++i) {
            const uint8_t* rec = image + L::kBankPerformances + kPerfSize * size_t(b * kPerformances + i);
            // Every record is recompressed into the bank's store, replacing the entry, and its
            // name is re-read from the record.
            h.StorePerformance(bank, i, rec);
            names[size_t(i)] = ConstPerformanceData(rec).name();
        }
        // Programs and sequences are replaced with exactly 35 and 32 records from the image,
        // whatever size the vectors had before.
        h.programBanks[size_t(bank)].assign(
            image + L::kBankPrograms + kProgSize * size_t(b * kPrograms),
            image + L::kBankPrograms + kProgSize * size_t((b + 1) * kPrograms));
        h.waveSeqBanks[size_t(bank)].assign(
            image + L::kBankWaveSeqs + kSeqSize * size_t(b * kWaveSeqs),
            image + L::kBankWaveSeqs + kSeqSize * size_t((b + 1) * kWaveSeqs));
    }
}
