// vx_import_kill_helper: what the killed-import test needs besides the program itself.
//
//   vx_import_kill_helper dump FILE.syx           a dump of our own: a performance bank and a program bank
//   vx_import_kill_helper press-return            Return pressed and released on the window "iVelmorantix"
//                                                 of $DISPLAY, through the X server's test extension
//   vx_import_kill_helper check LIBRARY FILE.syx  the library holds every user-bank record the dump brings
//
// Exit status 0 when done (check: when every record the dump changes is in the library as the engine
// imports it), 1 otherwise, with the reason on stderr.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/records/Records.h"
#include "engine/shell/CVXCore.h"
#include "tests/engine/sysex/SysExDumpBuilder.h"
#include "tests/ivelmorantix/kill/ReturnKey.h"
#include "tests/support/FileBytes.h"

namespace {

int writeDump(const char* path) {
    const dump::Bytes bytes = dump::Join({dump::PerformanceBank(0, dump::FactoryPerformanceBank(3)),
                                          dump::ProgramBank(1, dump::FactoryProgramBank(4))});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return out ? 0 : 1;
}

// Every user-bank record: the performances expanded, the programs as stored.
std::vector<std::vector<uint8_t>> userBankRecords(CVxHost& host) {
    std::vector<std::vector<uint8_t>> records;
    for (int bank = vx::kFirstUserBank; bank <= vx::kLastUserBank; ++bank) {
        for (int i = 0; i < CVxHost::kPerformancesPerBank; ++i) {
            std::vector<uint8_t> perf(vx::PerformanceData::kSize);
            host.ExpandStoredPerformance(bank, i, perf.data());
            records.push_back(std::move(perf));
        }
        for (int i = 0; i < CVxHost::kProgramsPerBank; ++i) {
            const vx::ProgramData program = host.BankProgram(bank, i);
            records.emplace_back(program.data(), program.data() + vx::ProgramData::kSize);
        }
    }
    return records;
}

int check(const char* library, const char* dumpPath) {
    CVXCore core(8);
    CVxHost& host = *core.host();
    const std::vector<std::vector<uint8_t>> built = userBankRecords(host);
    const std::vector<uint8_t> dump = vx::test::ReadAll(dumpPath);
    if (!core.importSysExBuffer(dump.data(), int(dump.size()), -1, -1, -1, false)) {
        std::fprintf(stderr, "the dump %s does not import\n", dumpPath);
        return 1;
    }
    const std::vector<std::vector<uint8_t>> imported = userBankRecords(host);
    if (!host.LoadUserBankFile(library)) {
        std::fprintf(stderr, "the library %s does not load\n", library);
        return 1;
    }
    const std::vector<std::vector<uint8_t>> kept = userBankRecords(host);
    int brought = 0, missing = 0;
    for (size_t r = 0; r < built.size(); ++r) {
        if (imported[r] == built[r]) continue;
        ++brought;
        if (kept[r] != imported[r]) ++missing;
    }
    std::printf("records the dump brings: %d, not in the library: %d\n", brought, missing);
    return brought > 0 && missing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump" && argc == 3) return writeDump(argv[2]);
    if (command == "press-return" && argc == 2) return pressReturnOn("iVelmorantix") ? 0 : 1;
    if (command == "check" && argc == 4) return check(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: vx_import_kill_helper dump FILE.syx | press-return | check LIBRARY FILE.syx\n");
    return 2;
}
