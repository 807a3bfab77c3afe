/*
 * Loads a session, bank or program file into the core, and saves the edit state as a session file.
 * Each file is checked before the engine loads it, so a refusal can name its reason. Every result
 * is returned as one printable line built by Refuse or Selection, the latter naming the bank,
 * performance and name selected afterwards.
 */
#include "tools/vx_render/SessionFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/CPfwFile.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"

using tavo::ivelmorantix::CPfwFile;
namespace fs = std::filesystem;

namespace {

// Program files: 60-byte header, the chunk's size at byte 56 (big-endian), then the chunk.
constexpr int kProgramChunkSizeOffset = 56;

// Extensions are compared in lower case, so ".FXB" is treated as a bank.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Selection(CVXCore& core) {
    CVxHost& host = *core.host();
    // The name buffer is zeroed so that the text stays terminated; the padding spaces at the end
    // are trimmed for display.
    char name[16] = {};
    host.GetEditPerformanceName(name);
    std::string shown(name);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return "bank " + std::to_string(host.settings().currentBank) + " performance " +
           std::to_string(host.settings().currentPerformance) + " \"" + shown + "\"";
}

// Returning false lets every refusal be written as `return Refuse(...)`.
bool Refuse(const std::string& path, const std::string& why, std::string& message) {
    message = "refused " + path + ": " + why;
    return false;
}

// A program file as the engine writes it is a bare header (chunk size 0): it loads and changes nothing.
// Besides, as our own use of the chunk, a program file may carry the edit state (71,208 bytes), which the
// engine host restores whole or not at all.
bool LoadProgramFile(CVXCore& core, const std::string& path, std::string& message) {
    CPfwFile file;
    // This first pass only checks the file's structure. The file is then reopened, because the
    // check has moved the read position past the header.
    if (!file.Open(path.c_str(), CPfwFile::kModeBinaryRead) || !core.readFxFile(&file, true, true))
        return Refuse(path, "not a program file of this instrument, or cut short", message);
    file.Close();
    if (!file.Open(path.c_str(), CPfwFile::kModeBinaryRead)) return Refuse(path, "cannot be read", message);
    uint8_t header[CVXCore::kProgramHeaderSize] = {};
    if (file.Read(header, CVXCore::kProgramHeaderSize) != CVXCore::kProgramHeaderSize)
        return Refuse(path, "cannot be read", message);
    const uint8_t* s = header + kProgramChunkSizeOffset;
    // The size is big-endian. Bytes 00 01 16 28 give 0x11628 = 71208, the size of an edit state.
    const uint32_t size = uint32_t(s[0]) << 24 | uint32_t(s[1]) << 16 | uint32_t(s[2]) << 8 | s[3];
    // A bare header is loaded through the normal path, and the message says that nothing changed.
    if (size == 0) {
        file.Close();
        if (!core.loadFxFile(path.c_str(), true)) return Refuse(path, "cannot be read", message);
        message =
            "loaded program " + path + ": no edit state in it, nothing changed (" + Selection(core) + ")";
        return true;
    }
    // Any other non-zero size is refused before reading, so a partial edit state is never handed
    // to the engine.
    if (size != CVXCore::kBackupSize)
        return Refuse(path,
                      "holds " + std::to_string(size) + " bytes, not an edit state of " +
                          std::to_string(CVXCore::kBackupSize),
                      message);
    std::vector<uint8_t> chunk(size);
    if (file.Read(chunk.data(), int(size)) != int(size)) return Refuse(path, "cut short", message);
    // The chunk goes to the host whole, and the host either takes all of it or refuses.
    if (!core.chunkProvider()->SetProgramChunk(chunk.data(), int(size)))
        return Refuse(path, "the engine refused its edit state (wrong magic)", message);
    message = "loaded program " + path + ": " + Selection(core);
    return true;
}

}  // namespace

bool LoadStateFile(CVXCore& core, const std::string& path, std::string& message) {
    if (core.host() == nullptr) return Refuse(path, "no engine", message);
    std::error_code ec;
    // The error_code overloads make a failed filesystem query return false instead of throwing, so
    // it ends in a refusal.
    if (path.empty() || !fs::exists(path, ec)) return Refuse(path, "no such file", message);
    if (!fs::is_regular_file(path, ec)) return Refuse(path, "not a file", message);
    // Paths that do not fit the core's path capacity, including its terminator, are refused before
    // any file is opened.
    if (path.size() >= size_t(CVXCore::kPathCapacity)) return Refuse(path, "path too long", message);
    const std::string ext = Lower(fs::path(path).extension().string());
    if (ext == ".fxp") return LoadProgramFile(core, path, message);
    // Sessions and banks share one format and one load path; only the printed word differs.
    if (ext != ".vmx" && ext != ".fxb")
        return Refuse(path, "not a session (.vmx), bank (.fxb) or program (.fxp)", message);

    // The bank file is checked first so the reason can be told; the load itself refuses whole.
    CPfwFile file;
    const bool wellFormed =
        file.Open(path.c_str(), CPfwFile::kModeBinaryRead) && core.readFxFile(&file, false, true);
    file.Close();
    if (!wellFormed) return Refuse(path, "not a bank file of this instrument, or cut short", message);
    if (!core.loadFxFile(path.c_str(), false))
        return Refuse(path, "the engine refused its state (wrong length, magic or version)", message);
    message = std::string("loaded ") + (ext == ".vmx" ? "session " : "bank ") + path + ": " + Selection(core);
    return true;
}

bool SaveSessionFile(CVXCore& core, const std::string& path, std::string& message) {
    if (core.host() == nullptr) return Refuse(path, "no engine", message);
    const std::string stem = fs::path(path).stem().string();
    // std::all_of is true on an empty stem, so a path such as "dir/" is refused as blank together
    // with names made only of spaces.
    const bool blank =
        std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (path.empty() || blank) return Refuse(path, "empty or blank name", message);
    if (path.size() >= size_t(CVXCore::kPathCapacity)) return Refuse(path, "path too long", message);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return Refuse(path, "is a folder", message);
    // Written whole to a temporary file and renamed over the old one: a failure leaves it as it was.
    if (!core.saveFxFile(path.c_str(), false, true)) {
        message = "cannot save " + path + ": the write failed (any old file is unchanged)";
        return false;
    }
    message = "saved session " + path + ": " + Selection(core) + ", " +
              std::to_string(CPfwFile::GetFileSize(path.c_str())) + " bytes";
    return true;
}
