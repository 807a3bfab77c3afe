// The one-user-bank files, through the chunk provider's services.

#include <algorithm>
#include <memory>
#include <new>

#include "engine/shell/CVXCore.h"

using tavo::ivelmorantix::CPfwFile;

namespace {
// The engine's export answers its size for any bank; only the user banks 0..2 are exported.
constexpr bool IsExportableUserBank(int userBank) { return userBank >= 0 && userBank <= 2; }
}  // namespace

bool CVXCore::exportUserBankFile(const char* path, int userBank) {
    // Refused before the file is opened: a refused export must not replace an existing file.
    if (path == nullptr || chunkProvider_ == nullptr || !IsExportableUserBank(userBank)) return false;
    // A null buffer of length 0 asks only for the size; a size of zero or less means there is
    // nothing to export, and the existing file is left alone.
    const int size = chunkProvider_->ExportUserBank(userBank, nullptr, 0);
    if (size <= 0) return false;
    CPfwFile file;
    if (!file.Open(path, CPfwFile::kModeBinaryWrite)) return false;
    // writeUserBank asks for the size again, allocates the buffer and writes it.
    const bool written = writeUserBank(&file, userBank);
    // Both the write and the close must succeed.
    return file.Close() && written;
}

bool CVXCore::writeUserBank(CPfwFile* file, int userBank) {
    if (file == nullptr || chunkProvider_ == nullptr || !IsExportableUserBank(userBank)) return false;
    const int size = chunkProvider_->ExportUserBank(userBank, nullptr, 0);
    // Sizes over the 32 MiB file cap are refused before allocating.
    if (size <= 0 || size > kMaxFileChunkSize) return false;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size_t(size)]());
    // The export must fill exactly the size it announced.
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
    // The provider judges the 16-byte header and answers the whole export size.
    const int total = chunkProvider_->CheckUserBankExport(header);
    if (total <= 0 || total > kMaxFileChunkSize) return false;
    if (checkOnly) return true;
    // Rewound to the start, because the total read next includes the header.
    if (!file->Seek(0, CPfwFile::kSeekStart)) return false;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size_t(total)]);
    if (!buffer || file->Read(buffer.get(), total) != total) return false;
    chunkProvider_->ImportUserBank(userBank, buffer.get(), total);
    return true;
}
