/*
 * Builds valid base images once from the shared host. For each input it copies one image, applies
 * the input's patches and length mode, and restores the result into that host. Only when the
 * restore succeeds does it go on to use the restored state. Bases holds the current edit-state
 * chunk, the bank chunk in the current and three older layouts, and a library image cut from the
 * current bank chunk. The host and the bases are function-local statics created on first use, so
 * every entry works on one host and state left by one input carries into the next.
 */
#include "ChunkFuzzEntries.h"

#include <cstring>
#include <fstream>

#include "engine/factory/FactoryTables.h"
#include "engine/host/CVxHost.h"
#include "engine/host/StateChunkLayout.h"

namespace L = vx::statechunk;

namespace vx::chunkfuzz {

namespace {

// The library image is the first kLibrarySize bytes of the current bank chunk, so the two share
// offsets up to that length.
constexpr size_t kLibrarySize = size_t(CVxHost::kUserBankFileSize);

std::vector<uint8_t> Copy(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + n);
}

// An older bank chunk of the given length from the factory's compact records and converted sequences,
// with the settings block of a valid edit-state chunk.
std::vector<uint8_t> OlderLayout(size_t length, const std::vector<uint8_t>& programChunk) {
    // Zero-filled, with a header naming the length; each of the three banks gets 50 factory
    // compact performances and 35 compact programs.
    std::vector<uint8_t> chunk(length, 0);
    L::WriteChunkHeader(chunk.data(), L::kMagic, uint32_t(length));
    for (int b = 0; b < 3; ++b) {
        std::memcpy(chunk.data() + L::kOldCompactPerformances + CompactPerformance::kSize * 50 * size_t(b),
                    FactoryPerformanceTable(b), CompactPerformance::kSize * 50);
        std::memcpy(chunk.data() + L::kOldCompactPrograms + CompactProgram::kSize * 35 * size_t(b),
                    FactoryProgramTable(b), CompactProgram::kSize * 35);
    }
    // Only the settings-only layout keeps its settings at another offset and gets no wave sequence
    // banks; the other two older layouts share kOldCompactProgramsSettings and get three copies of
    // the converted factory sequence bank.
    const size_t settings =
        length == L::kOldSettingsOnlySize ? L::kOldSettingsOnlySettings : L::kOldCompactProgramsSettings;
    if (length != L::kOldSettingsOnlySize)
        for (int b = 0; b < 3; ++b)
            std::memcpy(chunk.data() + L::kOldWaveSeqBanks + ConvertedWaveSeqBank::kSize * size_t(b),
                        FactoryZarWaveSeqTable(), ConvertedWaveSeqBank::kSize);
    // The settings come from the live edit-state chunk, from kMasterVolume up to
    // kSettingsBlockEnd, so they hold values the host itself produced.
    std::memcpy(chunk.data() + settings, programChunk.data() + L::kMasterVolume,
                L::kSettingsBlockEnd - L::kMasterVolume);
    return chunk;
}

struct BaseImages {
    std::vector<uint8_t> program;
    // Indexed by bits 0-1 of RunBankChunk's mode byte: 0 current, 1 settings-only, 2 compact
    // programs, 3 compact banks.
    std::vector<uint8_t> bank[4];
    std::vector<uint8_t> library;
};

const BaseImages& Bases(CVxHost& host) {
    // Built on the first call only; later calls ignore their host argument and get these images.
    static const BaseImages bases = [&host] {
        BaseImages b;
        void* data = nullptr;
        host.GetProgramChunk(&data);
        b.program = Copy(data, L::kProgramChunkSize);
        // The bank chunk is copied before FreeBankChunkBuffer is called.
        host.GetBankChunk(&data);
        b.bank[0] = Copy(data, L::kBankChunkSize);
        host.FreeBankChunkBuffer();
        b.bank[1] = OlderLayout(L::kOldSettingsOnlySize, b.program);
        b.bank[2] = OlderLayout(L::kOldCompactProgramsSize, b.program);
        b.bank[3] = OlderLayout(L::kOldCompactBanksSize, b.program);
        // The library image is the bank chunk's user-bank areas under the library header.
        b.library.assign(b.bank[0].begin(), b.bank[0].begin() + long(kLibrarySize));
        // The header gets the library magic and size, and everything from kLibraryReserved to the
        // end is zeroed.
        L::WriteChunkHeader(b.library.data(), L::kLibraryMagic, uint32_t(kLibrarySize));
        std::memset(b.library.data() + L::kLibraryReserved, 0, kLibrarySize - L::kLibraryReserved);
        return b;
    }();
    return bases;
}

// Uses what a restore left: selects and plays a restored performance for a few blocks, writes the edit
// state back, and exports a user bank.
void UseRestoredState(CVxHost& host, const uint8_t* data, size_t size) {
    // pick comes from the first patch's high offset byte. Example: pick 7 selects bank 19,
    // performance 2 and note 67; pick 200 keeps the current bank and selects performance 66 % 50 =
    // 16.
    const int pick = size > 1 ? data[1] : 0;
    const int bank = pick < 128 ? 18 + pick % 3 : host.settings().currentBank;
    host.SelectPerformance(bank, (pick / 3) % 50);
    // Static buffers of 256 frames per bus, enough for both blocks below.
    static float buffers[CVxHost::kBusCount][256];
    float* outputs[CVxHost::kBusCount];
    for (int b = 0; b < CVxHost::kBusCount; ++b) outputs[b] = buffers[b];
    // A note-on, then a note-off on the global channel, with a block rendered after each, so the
    // restored performance is played.
    host.ProcessMidiMessage(0x90 | host.GetGlobalMidiChannel(), 60 + pick % 12, 100, 0, 1);
    host.ProcessReplacing(nullptr, outputs, 256);
    host.ProcessMidiMessage(0x80 | host.GetGlobalMidiChannel(), 60 + pick % 12, 0, 0, 1);
    host.ProcessReplacing(nullptr, outputs, 128);
    void* chunk = nullptr;
    // Writing the edit state back reads the restored state; the result is not used.
    host.GetProgramChunk(&chunk);
    static std::vector<uint8_t> exported = std::vector<uint8_t>(size_t(CVxHost::kUserBankExportSize));
    // pick % 3 keeps the export bank within 0..2.
    host.ExportUserBank(pick % 3, exported.data(), int(exported.size()));
}

}  // namespace

CVxHost& FuzzHost() {
    // Created once and never deleted, so it lives for the whole process.
    static CVxHost* host = [] {
        auto* h = new CVxHost(nullptr, 32, [] { return 1u; });
        h->SetTempo(120.0);
        return h;
    }();
    return *host;
}

void ApplyPatches(std::vector<uint8_t>& image, const uint8_t* data, size_t size) {
    // An empty image has no size to take the offset modulo, so nothing is written.
    if (image.empty()) return;
    // Byte 0 is the mode; only whole 4-byte groups count, so 1 to 3 trailing bytes are ignored.
    // Example: 01 00 10 FF writes 0xFF at 65,552 modulo the image size; a later patch at the same
    // offset wins.
    for (size_t at = 1; at + 4 <= size; at += 4) {
        const size_t offset =
            (size_t(data[at]) << 16 | size_t(data[at + 1]) << 8 | data[at + 2]) % image.size();
        image[offset] = data[at + 3];
    }
}

void RunProgramChunk(CVxHost& host, const uint8_t* data, size_t size) {
    // An empty input has no mode byte and is skipped.
    if (size == 0) return;
    static std::vector<uint8_t> chunk;  // reused: no large allocation per input
    chunk = Bases(host).program;
    ApplyPatches(chunk, data, size);
    const int mode = data[0] & 7;
    // Patches go in before the length changes, so with mode 6 a patch on the last byte is dropped
    // with it.
    if (mode == 6) chunk.pop_back();
    if (mode == 7) chunk.push_back(data[0]);
    if (host.SetProgramChunk(chunk.data(), int(chunk.size()))) UseRestoredState(host, data, size);
}

void RunBankChunk(CVxHost& host, const uint8_t* data, size_t size) {
    if (size == 0) return;
    static std::vector<uint8_t> chunk;
    // Bits 0-1 choose the base layout; bit 2 then drops the last byte.
    chunk = Bases(host).bank[data[0] & 3];
    ApplyPatches(chunk, data, size);
    if ((data[0] & 4) != 0) chunk.pop_back();
    if (host.SetBankChunk(chunk.data(), int(chunk.size()))) UseRestoredState(host, data, size);
}

void RunLibraryFile(CVxHost& host, const std::string& path, const uint8_t* data, size_t size) {
    if (size == 0) return;
    static std::vector<uint8_t> image;
    image = Bases(host).library;
    ApplyPatches(image, data, size);
    const int mode = data[0] & 3;
    if (mode == 2) image.pop_back();
    // Mode 3 appends 4,096 bytes, each equal to the mode byte.
    if (mode == 3) image.resize(image.size() + 4096, data[0]);
    {
        // The stream is closed at the end of this block, so the file is complete before
        // LoadUserBankFile opens it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }
    // Only a load that succeeds is followed by use of the state.
    if (host.LoadUserBankFile(path)) UseRestoredState(host, data, size);
}

}  // namespace vx::chunkfuzz
