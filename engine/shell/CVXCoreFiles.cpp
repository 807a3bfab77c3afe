// The core's files: bank and program files (big-endian "CcnK" containers of an opaque chunk), the
// factory bank, the current file path and the edit-state backup.

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"

using tavo::ivelmorantix::CPfwFile;

namespace {

// The chunk-size word is the last four bytes of each header: 156 + 4 = 160 for a bank header and
// 56 + 4 = 60 for a program header.
constexpr int kChunkSizeOffsetBank = 156;
constexpr int kChunkSizeOffsetProgram = 56;
// BuildFxImage copies at most 15 name characters here, so the name ends by byte 42, well before
// the size word at 56.
constexpr int kProgramNameOffset = 28;
// With no known length, a 150,000-byte chunk is read as pieces of 65,536, 65,536 and 18,928 bytes.
constexpr int kReadPiece = 1 << 16;
const char kFactoryBankName[] = "VELMORANTIX.fxb";

// Most significant byte first: 0x01020304 becomes the bytes 01 02 03 04, the order GetBE32 reads
// back.
void PutBE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

uint32_t GetBE32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The first four characters of a tag read as a big-endian word, so after PutBE32 the tag appears
// in the file in its written order.
uint32_t Magic(const char* m) { return GetBE32(reinterpret_cast<const uint8_t*>(m)); }

}  // namespace

bool CVXCore::saveFxFile(const char* path, bool isProgram, bool remember) {
    if (path == nullptr) return false;
    // The whole file is built before the old one is touched: a missing chunk leaves it whole.
    std::vector<uint8_t> image;
    if (!BuildFxImage(isProgram, &image)) return false;
    CPfwFile file;
    if (!file.Open(path, CPfwFile::kModeBinaryWrite)) return false;
    const bool written = file.Write(image.data(), int(image.size())) == int(image.size());
    // The file replaces the old one only when every write went through and the close commits it.
    const bool committed = file.Close() && written;
    if (!committed) return false;
    // setCurrentFilePath ignores program paths, so only a saved bank becomes the current file.
    if (remember) setCurrentFilePath(path, isProgram);
    return true;
}

// Writes the same image as saveFxFile into a file the caller opened and will close; no path is
// recorded.
bool CVXCore::writeFxFile(CPfwFile* file, bool isProgram) {
    if (file == nullptr) return false;
    std::vector<uint8_t> image;
    if (!BuildFxImage(isProgram, &image)) return false;
    return file->Write(image.data(), int(image.size())) == int(image.size());
}

bool CVXCore::BuildFxImage(bool isProgram, std::vector<uint8_t>* image) {
    // The header buffer is sized for a bank; a program uses only its first 60 bytes, and unset
    // fields stay zero.
    const int headerSize = isProgram ? kProgramHeaderSize : kBankHeaderSize;
    uint8_t header[kBankHeaderSize] = {};
    PutBE32(header + 0, Magic("CcnK"));
    PutBE32(header + 8, Magic(isProgram ? "FPCh" : "FBCh"));
    PutBE32(header + 12, 1);
    // Byte 16 is the only word besides the two tags and the chunk size that ReadFxStream checks,
    // so a file with another unique ID is refused.
    PutBE32(header + 16, uint32_t(getUniqueID()));
    PutBE32(header + 20, 1);
    try {
        if (isProgram) {
            char name[16] = {};
            getProgramName(name, 16);
            name[15] = '\0';
            std::memcpy(header + kProgramNameOffset, name, std::strlen(name));
            PutBE32(header + kChunkSizeOffsetProgram, 0);
            image->assign(header, header + headerSize);
            return true;
        }
        void* data = nullptr;
        // The chunk comes from the provider's buffer and is copied into the image before
        // FreeBankChunkBuffer releases it.
        const int size = getBankChunk(&data);
        if (size <= 0 || data == nullptr) return false;
        PutBE32(header + kChunkSizeOffsetBank, uint32_t(size));
        // One reservation for header plus chunk: the 11,688,588-byte bank chunk gives an image of
        // 11,688,748 bytes.
        image->reserve(size_t(headerSize) + size_t(size));
        image->assign(header, header + headerSize);
        image->insert(image->end(), static_cast<const uint8_t*>(data),
                      static_cast<const uint8_t*>(data) + size);
    } catch (const std::bad_alloc&) {
        // An empty image makes the final return false; the provider's buffer is still released
        // below.
        image->clear();
    }
    // Reached after a full copy and after an allocation failure.
    if (chunkProvider_) chunkProvider_->FreeBankChunkBuffer();
    return !image->empty();
}

bool CVXCore::LoadFxPath(const char* path, bool isProgram) {
    if (path == nullptr) return false;
    // The size is taken before opening, and a negative size stops the load.
    const int64_t length = CPfwFile::GetFileSize(path);
    CPfwFile file;
    if (length < 0 || !file.Open(path, CPfwFile::kModeBinaryRead)) return false;
    // A known length lets ReadFxStream refuse a chunk the file cannot hold and reserve the chunk
    // in one step.
    const bool ok = ReadFxStream(&file, isProgram, false, length);
    // Closed whether or not the read succeeded; loadFxFile records the path only on success.
    file.Close();
    return ok;
}

bool CVXCore::loadFxFile(const char* path, bool isProgram) {
    if (!LoadFxPath(path, isProgram)) return false;
    setCurrentFilePath(path, isProgram);
    return true;
}

bool CVXCore::readFxFile(CPfwFile* file, bool isProgram, bool checkOnly) {
    // Length unknown: the chunk size is checked only against the 32 MiB cap, and the chunk grows
    // piece by piece.
    return ReadFxStream(file, isProgram, checkOnly, -1);
}

// fileLength -1: unknown; then the chunk is read in pieces, so storage grows only with bytes that
// really arrive and a forged size costs no large allocation.
bool CVXCore::ReadFxStream(CPfwFile* file, bool isProgram, bool checkOnly, int64_t fileLength) {
    if (file == nullptr) return false;
    const int headerSize = isProgram ? kProgramHeaderSize : kBankHeaderSize;
    uint8_t header[kBankHeaderSize] = {};
    // A file shorter than the header (60 or 160 bytes) fails here.
    if (file->Read(header, headerSize) != headerSize) return false;
    if (GetBE32(header) != Magic("CcnK")) return false;
    if (GetBE32(header + 8) != Magic(isProgram ? "FPCh" : "FBCh")) return false;
    if (GetBE32(header + 16) != uint32_t(getUniqueID())) return false;
    const uint32_t chunkSize = GetBE32(header + (isProgram ? kChunkSizeOffsetProgram : kChunkSizeOffsetBank));
    // The cap is checked first, so even a known length never reserves more than 32 MiB.
    if (chunkSize > uint32_t(kMaxFileChunkSize)) return false;
    // A 1,000-byte bank file leaves 840 bytes after the header, so an announced chunk of 841 bytes
    // is refused before anything is read.
    if (fileLength >= 0 && int64_t(chunkSize) > fileLength - headerSize) return false;

    std::vector<uint8_t> chunk;
    try {
        if (fileLength >= 0) chunk.reserve(chunkSize);
        // Pieces land in a scratch buffer and only what arrived is kept.
        const std::unique_ptr<uint8_t[]> piece(new uint8_t[kReadPiece]);
        while (chunk.size() < chunkSize) {
            const int want = int(std::min<size_t>(chunkSize - chunk.size(), kReadPiece));
            const int n = file->Read(piece.get(), want);
            // Any short read aborts with the engine's state untouched; the partial chunk is
            // discarded.
            if (n != want) return false;
            chunk.insert(chunk.end(), piece.get(), piece.get() + n);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // A check reads the header and the whole chunk but applies nothing.
    if (checkOnly) return true;
    if (isProgram) return setProgramChunk(chunk.data(), int(chunk.size()));
    return setBankChunk(chunk.data(), int(chunk.size()));
}

void CVXCore::setCurrentFilePath(const char* path, bool isProgram) {
    // Program paths and null are ignored, so loading or saving a program keeps the current bank
    // path.
    if (isProgram || path == nullptr) return;
    // At most 1023 characters are copied and the last byte is forced to zero, so a longer path is
    // cut to 1023 characters.
    std::strncpy(currentFilePath_, path, kPathCapacity - 1);
    currentFilePath_[kPathCapacity - 1] = '\0';
}

void CVXCore::getCurrentFileName(char* text, int length, bool isProgram) {
    if (text == nullptr || length <= 0) return;
    if (!isProgram) {
        std::strncpy(text, currentFilePath_, size_t(length));
        return;
    }
    char effect[64] = {};
    getEffectName(effect, 63);
    char name[16] = {};
    getProgramName(name, 16);
    name[15] = '\0';
    // A program's file name is the effect name, an underscore and the program name, which is cut
    // to 15 characters.
    std::string s = std::string(effect) + "_" + name;
    std::strncpy(text, s.c_str(), size_t(length));
}

bool CVXCore::loadFactoryBank() {
    // Only the app's resource folder is searched, never the working directory.
    if (resourceDirectory_.empty()) return false;
    char path[kPathCapacity] = {};
    std::strncpy(path, resourceDirectory_.c_str(), kPathCapacity - 1);
    getFactoryBankPath(path, kPathCapacity, 0);
    return LoadFxPath(path, false);
}

void CVXCore::getFactoryBankFileName(char* text, int length) {
    if (text != nullptr && length > 0) std::strncpy(text, kFactoryBankName, size_t(length));
}

void CVXCore::getProductName(char* text, int length) {
    if (text == nullptr || length <= 0) return;
    char name[64] = {};
    getEffectName(name, 64);
    name[63] = '\0';
    // The name, cut to length - 1 characters, and zeros up to the end of the text.
    const size_t n = std::min(std::strlen(name), size_t(length - 1));
    std::memcpy(text, name, n);
    std::memset(text + n, 0, size_t(length) - n);
}

void CVXCore::getDataDirectory(char* text, int length, int flags) {
    char product[64] = {};
    getProductName(product, 64);
    // GetApplicationDataDirectory builds the directory from the product name under a fixed vendor
    // folder, with flags passed through.
    GetApplicationDataDirectory(text, length, "TAVO", product, flags);
}

void CVXCore::getFactoryBankPath(char* text, int length, int flags) {
    if (text == nullptr || length <= 0) return;
    getDataDirectory(text, length, flags);
    // Terminated in case the directory filled the whole buffer.
    text[length - 1] = '\0';
    size_t used = std::strlen(text);
    // A slash is added only after a non-empty directory not already ending in one, and only with
    // room left for the terminator: with length 1024, a 1022-character directory gets the slash at
    // byte 1022, while a 1023-character one gets none.
    if (used > 0 && text[used - 1] != '/' && used + 1 < size_t(length)) {
        text[used++] = '/';
        text[used] = '\0';
    }
    // The file name gets whatever room is left after the directory; the terminator below covers a
    // name that fills it.
    getFactoryBankFileName(text + used, int(size_t(length) - used));
    text[length - 1] = '\0';
}

bool CVXCore::CopyBackupChunk(std::vector<uint8_t>& out) {
    // Emptied first, so every false return leaves out empty.
    out.clear();
    if (chunkProvider_ == nullptr) return false;
    // Sized before the lock: the render thread (a program change from MIDI) waits only for the state's
    // serialization and one copy, never for the allocator.
    out.resize(kBackupSize);
    CVxPfwCriticalSectionLock lock(&criticalSection_);
    void* data = nullptr;
    const int size = chunkProvider_->GetProgramChunk(&data);
    // Any other size is refused, since SaveBackupFile and LoadBackupFile deal only in exactly
    // kBackupSize bytes.
    if (size != kBackupSize || data == nullptr) {
        out.clear();
        return false;
    }
    // The copy is made while the lock is still held, in the same span as the serialization.
    std::memcpy(out.data(), data, kBackupSize);
    return true;
}

bool CVXCore::SaveBackupFile(const char* path) {
    std::vector<uint8_t> chunk;
    if (path == nullptr || !CopyBackupChunk(chunk)) return false;
    CPfwFile file;
    if (!file.Open(path, CPfwFile::kModeBinaryWrite)) return false;
    const bool written = file.Write(chunk.data(), kBackupSize) == kBackupSize;
    // Both the write and the close must succeed.
    return file.Close() && written;
}

bool CVXCore::LoadBackupFile(const char* path) {
    if (path == nullptr || chunkProvider_ == nullptr) return false;
    // Only a file of exactly kBackupSize bytes is opened; shorter or longer files are refused.
    if (CPfwFile::GetFileSize(path) != kBackupSize) return false;
    CPfwFile file;
    if (!file.Open(path, CPfwFile::kModeBinaryRead)) return false;
    // A nothrow allocation, so running out of memory returns false instead of throwing.
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kBackupSize]);
    if (!buffer || file.Read(buffer.get(), kBackupSize) != kBackupSize) return false;
    // Unlike CopyBackupChunk, no lock is taken here; the provider applies the bytes.
    return chunkProvider_->SetProgramChunk(buffer.get(), kBackupSize);
}

int CVXCore::GetTooLongWaveSeqCount() const {
    // The flag is used as a count and capped at the capacity of 32 entries.
    return host_ ? std::min<int>(host_->tooLongWaveSeqFlag(), GetTooLongWaveSeqCapacity()) : 0;
}

const char* CVXCore::GetTooLongWaveSeqName(int i) const {
    // Indices are checked against the capacity, not the current count; a bad index or no host
    // gives an empty string.
    if (!host_ || i < 0 || i >= GetTooLongWaveSeqCapacity()) return "";
    return reinterpret_cast<const char*>(host_->tooLongWaveSeqNames()[i]);
}

void CVXCore::ClearTooLongWaveSeqList() {
    if (!host_) return;
    host_->ClearTooLongWaveSeqs();
}
