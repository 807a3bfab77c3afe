// SysEx dump scanning and import through the chunk provider (the engine host unless a test installs its
// own): at most the first 256 KiB of a file are looked at, and every import leaves a report of what was
// taken, refused and skipped.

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

std::string SysExImportReport::Summary() const {
    if (complete()) return "The file was successfully loaded.";
    const int total = imported + refused;
    std::string text = imported == 0 ? "Failure to load the file. " : "";
    text += "Imported " + std::to_string(imported) + " of " + std::to_string(total) +
            (total == 1 ? " message" : " messages");
    if (refused > 0) text += ", " + std::to_string(refused) + " refused";
    text += ".";
    if (unrecognisedBytes > 0)
        text += " " + std::to_string(unrecognisedBytes) +
                " bytes after the last recognised message were skipped.";
    if (cutAtReadLimit)
        text += " Only the first " + std::to_string(bytesRead) + " bytes of the file were read.";
    return text;
}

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
    lastSysExImport_ = SysExImportReport{};
    if (path == nullptr) return false;
    CPfwFile file;
    if (!file.Open(path, CPfwFile::kModeBinaryRead)) return false;
    return importSysExData(&file, kind, -1, -1, false);
}

bool CVXCore::importSysExData(CPfwFile* file, int kind, int bank, int slot, bool checkOnly) {
    lastSysExImport_ = SysExImportReport{};
    if (file == nullptr || chunkProvider_ == nullptr) return false;
    // One byte more than the limit tells whether the file goes on past it.
    std::unique_ptr<uint8_t[]> buffer;
    int got = 0;
    if (!ReadPrefix(file, kSysExReadLimit + 1, &buffer, &got)) return false;
    const bool cut = got > kSysExReadLimit;
    const bool accepted =
        importSysExBuffer(buffer.get(), std::min(got, kSysExReadLimit), kind, bank, slot, checkOnly);
    lastSysExImport_.cutAtReadLimit = cut;
    return accepted;
}

bool CVXCore::importSysExBuffer(const uint8_t* data, int length, int kind, int bank, int slot,
                                bool checkOnly) {
    SysExImportReport& report = lastSysExImport_;
    report = SysExImportReport{};
    if (data == nullptr || length < 0 || chunkProvider_ == nullptr) return false;
    report.bytesRead = length;
    const int rc = chunkProvider_->ScanSysEx(data, length, &report.entries);
    report.scanResult = rc;
    int end = 0;
    for (const SysExEntry& e : report.entries) end = std::max(end, e.offset + e.length);
    report.unrecognisedBytes = std::max(0, length - end);
    // Data that is not a dump is refused even when the caller asked for any kind.
    if (rc < 0 || !(kind < 0 || rc == kind)) return false;
    std::sort(report.entries.begin(), report.entries.end(), [](const SysExEntry& a, const SysExEntry& b) {
        return std::tie(a.kind, a.offset, a.length) < std::tie(b.kind, b.offset, b.length);
    });
    if (checkOnly) return true;
    for (const SysExEntry& e : report.entries) {
        // Entries come from the scanner; still keep each inside the data.
        const bool inside =
            e.offset >= 0 && e.length > 0 && e.offset <= length && e.length <= length - e.offset;
        const bool taken =
            inside && chunkProvider_->ImportSysExMessage(data + e.offset, e.length, e.kind, bank, slot);
        report.taken.push_back(taken ? 1 : 0);
        ++(taken ? report.imported : report.refused);
    }
    // A dump none of whose messages was taken has not been loaded.
    return report.imported > 0;
}
