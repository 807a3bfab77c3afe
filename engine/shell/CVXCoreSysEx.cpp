// SysEx dump scanning and import, and the one-user-bank files, through the chunk provider's services.

#include <algorithm>
#include <memory>
#include <new>
#include <tuple>
#include <vector>

#include "engine/shell/CVXCore.h"

using tavo::ivelmorantix::CPfwFile;

namespace {

// Reads at most limit bytes into a fresh buffer; false when it cannot be allocated.
bool ReadPrefix(CPfwFile* file, int limit, std::unique_ptr<uint8_t[]>* buffer, int* got) {
    buffer->reset(new (std::nothrow) uint8_t[size_t(limit)]);
    if (!*buffer) return false;
    *got = std::max(0, file->Read(buffer->get(), limit));
    return true;
}

}  // namespace

bool CVXCore::scanSysExFile(const char* path, std::vector<int>* kinds) {
    if (path == nullptr || kinds == nullptr || chunkProvider_ == nullptr) return false;
    CPfwFile file;
    if (!file.Open(path, CPfwFile::kModeBinaryRead)) return false;
    std::unique_ptr<uint8_t[]> buffer;
    int got = 0;
    if (!ReadPrefix(&file, kSysExReadLimit, &buffer, &got)) return false;
    std::vector<SysExEntry> entries;
    chunkProvider_->ScanSysEx(buffer.get(), got, &entries);
    for (const SysExEntry& e : entries) kinds->push_back(e.kind);
    return true;
}

bool CVXCore::importSysExFile(const char* path, int kind) {
    if (path == nullptr) return false;
    CPfwFile file;
    if (!file.Open(path, CPfwFile::kModeBinaryRead)) return false;
    return importSysExData(&file, kind, -1, -1, false);
}

bool CVXCore::importSysExData(CPfwFile* file, int kind, int bank, int slot, bool checkOnly) {
    if (file == nullptr || chunkProvider_ == nullptr) return false;
    std::unique_ptr<uint8_t[]> buffer;
    int got = 0;
    if (!ReadPrefix(file, kSysExReadLimit, &buffer, &got)) return false;
    std::vector<SysExEntry> entries;
    const int rc = chunkProvider_->ScanSysEx(buffer.get(), got, &entries);
    // Data that is not a dump is refused even when the caller asked for any kind.
    if (rc < 0 || !(kind < 0 || rc == kind)) return false;
    if (checkOnly) return true;
    std::sort(entries.begin(), entries.end(), [](const SysExEntry& a, const SysExEntry& b) {
        return std::tie(a.kind, a.offset, a.length) < std::tie(b.kind, b.offset, b.length);
    });
    for (const SysExEntry& e : entries) {
        // Entries come from the scanner; still keep each inside what was read.
        if (e.offset < 0 || e.length <= 0 || e.offset > got || e.length > got - e.offset) continue;
        chunkProvider_->ImportSysExMessage(buffer.get() + e.offset, e.length, e.kind, bank, slot);
    }
    return true;
}

namespace {
// The engine's export answers its size for any bank; only the user banks 0..2 are exported.
constexpr bool IsExportableUserBank(int userBank) { return userBank >= 0 && userBank <= 2; }
}  // namespace

bool CVXCore::exportUserBankFile(const char* path, int userBank) {
    // Refused before the file is opened: a refused export must not replace an existing file.
    if (path == nullptr || chunkProvider_ == nullptr || !IsExportableUserBank(userBank)) return false;
    const int size = chunkProvider_->ExportUserBank(userBank, nullptr, 0);
    if (size <= 0) return false;
    CPfwFile file;
    if (!file.Open(path, CPfwFile::kModeBinaryWrite)) return false;
    const bool written = writeUserBank(&file, userBank);
    return file.Close() && written;
}

bool CVXCore::writeUserBank(CPfwFile* file, int userBank) {
    if (file == nullptr || chunkProvider_ == nullptr || !IsExportableUserBank(userBank)) return false;
    const int size = chunkProvider_->ExportUserBank(userBank, nullptr, 0);
    if (size <= 0 || size > kMaxFileChunkSize) return false;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size_t(size)]());
    if (!buffer || chunkProvider_->ExportUserBank(userBank, buffer.get(), size) != size) return false;
    return file->Write(buffer.get(), size) == size;
}

bool CVXCore::importUserBankFile(const char* path, int userBank) {
    if (path == nullptr) return false;
    CPfwFile file;
    if (!file.Open(path, CPfwFile::kModeBinaryRead)) return false;
    return readUserBank(&file, userBank, false);
}

bool CVXCore::readUserBank(CPfwFile* file, int userBank, bool checkOnly) {
    if (file == nullptr || chunkProvider_ == nullptr) return false;
    uint8_t header[kUserBankHeaderSize] = {};
    if (file->Read(header, kUserBankHeaderSize) != kUserBankHeaderSize) return false;
    const int total = chunkProvider_->CheckUserBankExport(header);
    if (total <= 0 || total > kMaxFileChunkSize) return false;
    if (checkOnly) return true;
    if (!file->Seek(0, CPfwFile::kSeekStart)) return false;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size_t(total)]);
    if (!buffer || file->Read(buffer.get(), total) != total) return false;
    chunkProvider_->ImportUserBank(userBank, buffer.get(), total);
    return true;
}
