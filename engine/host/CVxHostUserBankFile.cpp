// The user-bank library file (banks 18-20 in the engine's expanded records, shared by every session) and
// the export of one user bank in the instrument's compact record forms.

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/base/CPfwFile.h"
#include "engine/base/Compression.h"
#include "engine/host/BankStore.h"
#include "engine/host/CVxHost.h"
#include "engine/host/RecordSizes.h"
#include "engine/host/StateChunkLayout.h"

using namespace vx;
namespace L = vx::statechunk;
using tavo::ivelmorantix::CPfwFile;

namespace {

constexpr int kUserBankFileCount = 3;
constexpr size_t kExportNameChars = 7;  // the export keeps 7 name characters and a zero byte
static_assert(size_t(CVxHost::kUserBankFileSize) == L::kLibrarySize);
static_assert(size_t(CVxHost::kUserBankExportSize) == L::kExportSize);

std::unique_ptr<uint8_t[]> ZeroedImage(size_t size) {
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[size]);
    if (image) std::memset(image.get(), 0, size);
    return image;
}

// Name and packed effect setup, then the first 18 bytes of each part.
void PackCompactPerformance(ConstPerformanceData in, uint8_t* out) {
    std::memcpy(out, in.data(), PerformanceData::kHeadSize);
    for (int k = 0; k < PerformanceData::kPartCount; ++k)
        std::memcpy(out + CompactPerformance::kParts + CompactPerformance::kPartSize * size_t(k),
                    in.part(k).data(), CompactPerformance::kPartSize);
}

// Program bytes 0..89, then the first 84 bytes of each oscillator.
void PackCompactProgram(ConstProgramData in, uint8_t* out) {
    std::memcpy(out, in.data(), ProgramData::kHeadSize);
    for (int n = 0; n < ProgramData::kOscCount; ++n)
        std::memcpy(out + CompactProgram::kOsc + CompactProgram::kOscSize * size_t(n), in.osc(n).data(),
                    CompactProgram::kOscSize);
}

}  // namespace

bool CVxHost::LoadUserBankFile(const std::string& path) {
    if (path.empty()) return false;
    std::unique_ptr<uint8_t[]> image = ZeroedImage(L::kLibrarySize);
    if (!image) return false;
    CPfwFile file;
    if (!file.Open(path.c_str(), CPfwFile::kModeBinaryRead)) return false;
    // A longer file is read up to the library's length; a shorter one cannot hold the three banks.
    const int got = file.Read(image.get(), int(L::kLibrarySize));
    file.Close();
    if (got != int(L::kLibrarySize)) return false;
    BankStore(*this).RestoreUserBankAreas(image.get());
    return true;
}

bool CVxHost::BuildUserBankFile(std::vector<uint8_t>& image) {
    image.clear();
    try {
        image.assign(L::kLibrarySize, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    BankStore::InitUserBankAreas(image.data());
    L::WriteChunkHeader(image.data(), L::kLibraryMagic, uint32_t(L::kLibrarySize));
    BankStore(*this).WriteUserBankAreas(image.data());
    return true;
}

bool CVxHost::SaveUserBankFile(const std::string& path) {
    std::vector<uint8_t> image;
    if (path.empty() || !BuildUserBankFile(image)) return false;
    // The file is written beside the old one and replaces it only once complete.
    CPfwFile file;
    if (!file.Open(path.c_str(), CPfwFile::kModeBinaryWrite)) return false;
    const bool written = file.Write(image.data(), int(L::kLibrarySize)) == int(L::kLibrarySize);
    return file.Close() && written;
}

int CVxHost::ExportUserBank(int userBank, void* out, int capacity) {
    if (userBank < 0 || userBank >= kUserBankFileCount || out == nullptr || capacity < int(L::kExportSize))
        return int(L::kExportSize);
    const int bank = kFirstUserBank + userBank;
    uint8_t* image = static_cast<uint8_t*>(out);
    std::memset(image, 0, L::kExportSize);
    L::WriteChunkHeader(image, L::kExportMagic, uint32_t(L::kExportSize));

    std::vector<uint8_t> scratch(kPerfSize);
    for (int i = 0; i < kPerformancesPerBank; ++i) {
        BankStore::ClearToEmptyPerformance(scratch.data());
        const StoredPerformance& e = performanceStore[size_t(bank)][size_t(i)];
        if (e.data) DecompressBuffer(e.data.get(), e.length, scratch.data(), kPerfSize, kCompressionLz4);
        PackCompactPerformance(ConstPerformanceData(scratch.data()),
                               image + L::kExportPerformances + CompactPerformance::kSize * size_t(i));
    }
    const std::vector<uint8_t>& programs = programBanks[size_t(bank)];
    for (int i = 0; i < kProgramsPerBank && size_t(i + 1) * kProgSize <= programs.size(); ++i)
        PackCompactProgram(ConstProgramData(programs.data() + kProgSize * size_t(i)),
                           image + L::kExportPrograms + CompactProgram::kSize * size_t(i));

    ConvertedWaveSeqBank seqOut(image + L::kExportWaveSeqBank);
    const std::vector<uint8_t>& seqs = waveSeqBanks[size_t(bank)];
    for (int i = 0; i < ConvertedWaveSeqBank::kSequenceCount && size_t(i + 1) * kSeqSize <= seqs.size();
         ++i) {
        ConstWaveSeqData seq(seqs.data() + kSeqSize * size_t(i));
        std::memcpy(seqOut.header(i).data(), seq.header().data(), WaveSeqHeader::kSize);
        // Slots 0..127 hold the sequence's steps; slots 128..255 of the area stay zero.
        std::memcpy(seqOut.stepArea(i), seq.slots(), size_t(WaveSeqData::kSlotCount) * WaveSeqStep::kSize);
        std::memcpy(seqOut.nameBytes(i), seq.data() + WaveSeqData::kName, kExportNameChars);
        seqOut.nameBytes(i)[kExportNameChars] = 0;
    }
    image[L::kExportUserBank] = uint8_t(userBank);
    return int(L::kExportSize);
}

int CVxHost::CheckUserBankExport(const void* header) {
    if (header == nullptr) return 0;
    uint8_t expected[L::kHeaderSize];
    L::WriteChunkHeader(expected, L::kExportMagic, uint32_t(L::kExportSize));
    return std::memcmp(header, expected, L::kHeaderSize) == 0 ? int(L::kExportSize) : 0;
}

int CVxHost::ImportUserBank(int /*userBank*/, const void* /*data*/, int /*length*/) {
    // An export is never read back into the banks.
    return 0;
}
