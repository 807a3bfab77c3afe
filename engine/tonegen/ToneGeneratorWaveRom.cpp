// Loading of the shared wave memory from the resource "vxdatex".

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>

#include "engine/tonegen/CVxToneGenerator.h"
#include "engine/tonegen/WaveKeystream.h"

static_assert(std::endian::native == std::endian::little, "the wave memory is read as little-endian samples");

// Shared by every generator in the process. It stays null until LoadWaveRom succeeds and becomes
// null again after FreeWaveMemory.
int16_t* CVxToneGenerator::WaveMemory = nullptr;
WaveSource CVxToneGenerator::WaveSources[vxwave::kWaveSourceCount] = {};
int CVxToneGenerator::LivingGenerators = 0;

namespace {

// The mutex and the folder string are function-local statics, so they are built on first use,
// whatever order the static initialisers run in.
std::mutex& FolderMutex() {
    static std::mutex m;
    return m;
}
std::string& ResourceFolder() {
    static std::string folder;
    return folder;
}
// Keeps the stderr message to one per folder setting; SetResourceFolder clears it, so a new folder
// can report its own failure.
bool& ReportedMissing() {
    static bool reported = false;
    return reported;
}

}  // namespace

void CVxToneGenerator::SetResourceFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(FolderMutex());
    ResourceFolder() = folder;
    ReportedMissing() = false;
}

namespace {

// Where "vxdatex" is looked for: the host's folder, else $VX_RESOURCE_DIR, else the build tree's.
std::string CandidateWaveRomPath() {
    // The folder is copied under the lock and the lock is released before the environment lookup.
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(FolderMutex());
        folder = ResourceFolder();
    }
    if (folder.empty()) {
        const char* env = std::getenv("VX_RESOURCE_DIR");
        if (env && *env) folder = env;
    }
#ifdef VX_RESOURCE_BUILD_DIR
    if (folder.empty()) folder = VX_RESOURCE_BUILD_DIR;
#endif
    if (folder.empty()) return {};
    // Adds the separator so a folder given with or without a trailing slash yields the same path.
    if (folder.back() != '/') folder += '/';
    return folder + "vxdatex";
}

}  // namespace

std::string CVxToneGenerator::GetWaveRomPath() {
    std::string path = CandidateWaveRomPath();
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing; a missing or
    // non-regular file gives an empty path.
    return (!path.empty() && std::filesystem::is_regular_file(path, ec)) ? path : std::string();
}

bool CVxToneGenerator::LoadWaveRom() {
    // Loads at most once: while WaveMemory is set, a call returns false and leaves the memory as
    // it is.
    if (WaveMemory) return false;
    std::string path = CandidateWaveRomPath();
    auto fail = [&](const char* why) {
        if (!ReportedMissing()) {
            std::fprintf(stderr, "iVelmorantix: wave data %s: %s; voices stay silent\n",
                         path.empty() ? "(no path)" : path.c_str(), why);
            ReportedMissing() = true;
        }
        return false;
    };
    if (path.empty()) return fail("no resource folder");
    // Opening at the end lets tellg report the file size. Only a file of exactly kWaveMemoryBytes
    // is accepted.
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return fail("cannot open");
    std::streamoff size = f.tellg();
    if (size != std::streamoff(vxwave::kWaveMemoryBytes)) return fail("wrong size");
    // Four zero samples past the end: the voice render reads four samples at every position.
    int16_t* memory = new (std::nothrow) int16_t[vxwave::kWaveMemorySamples + 4]();
    if (!memory) return fail("out of memory");
    f.seekg(0);
    if (!f.read(reinterpret_cast<char*>(memory), std::streamsize(vxwave::kWaveMemoryBytes))) {
        delete[] memory;
        return fail("read failed");
    }
    // The bytes pass through ApplyKeystream before WaveMemory is published, so the pointer is set
    // only after processing.
    vxwave::ApplyKeystream(reinterpret_cast<uint8_t*>(memory), vxwave::kWaveMemoryBytes);
    WaveMemory = memory;
    // Rebuilds the wave directory over the new memory; FreeWaveMemory calls it with null to clear
    // the entries.
    FillWaveSources(WaveMemory, WaveSources);
    return true;
}

void CVxToneGenerator::FreeWaveMemory() {
    delete[] WaveMemory;
    WaveMemory = nullptr;
    FillWaveSources(nullptr, WaveSources);
}
