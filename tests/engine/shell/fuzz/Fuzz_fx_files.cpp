// libFuzzer: the bank and program file readers of the engine core on the real engine host. The first input
// byte picks the reader (bit 0: program file); the rest is the file, read once by path (file length known)
// and once as an open stream (length unknown).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/base/CPfwFile.h"
#include "engine/shell/CVXCore.h"

namespace {

std::string FuzzFolder() {
    struct stat st {};
    return ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm/" : "";
}

struct FuzzFile {
    std::string path = FuzzFolder() + "fuzz-fx-" + std::to_string(::getpid()) + ".fxb";
    ~FuzzFile() { ::unlink(path.c_str()); }
};

CVXCore& Core() {
    static CVXCore core(8);
    return core;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFile file;
    if (size == 0) return 0;
    const bool isProgram = (data[0] & 1) != 0;
    std::FILE* f = std::fopen(file.path.c_str(), "wb");
    if (f == nullptr) return 0;
    const size_t written = std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    if (written != size - 1) return 0;
    Core().loadFxFile(file.path.c_str(), isProgram);
    tavo::ivelmorantix::CPfwFile stream;
    if (stream.Open(file.path.c_str(), tavo::ivelmorantix::CPfwFile::kModeBinaryRead))
        Core().readFxFile(&stream, isProgram, true);
    return 0;
}
