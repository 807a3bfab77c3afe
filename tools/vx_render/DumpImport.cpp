/*
 * Imports a SysEx dump into the core and prints what happened to each message in it.
 * ImportDumpFile reads the file up to the core's read limit and passes the bytes to
 * importSysExBuffer. It then takes the per-message entries and accept flags from lastSysExImport.
 * For each entry, Destination runs the host's own check again on that message's bytes, to name
 * where it went or why it was refused. The list of over-long wave sequences is cleared before the
 * import and again after its names are printed.
 */
#include "tools/vx_render/DumpImport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"

namespace {

namespace sx = vx::sysex;

// Where a message goes, as the engine's own check of it says, or why it is refused.
std::string Destination(const uint8_t* message, const SysExEntry& e, sx::Refusal* refusal) {
    // The check runs before the early returns below, so `refusal` is filled for every message,
    // even for kinds whose destination is a fixed text.
    CVxHost::SysExDestination to;
    *refusal = CVxHost::CheckSysExMessage(message, e.length, e.kind, -1, -1, &to);
    const std::string bank = "bank " + std::to_string(to.bank);
    switch (e.kind) {
        case sx::AllData:
            return "banks 18 and 19, global settings";
        case sx::Global:
        case sx::ControllerSetup:
        case sx::UserScales:
            return "global settings";
        default:
            break;
    }
    // A negative bank means the check found no target. Kinds from Skipped61 onward are reported as
    // not converted, and the others as a bare dash.
    if (to.bank < 0) return e.kind >= sx::Skipped61 && e.kind != sx::UserScales ? "not converted" : "-";
    switch (e.kind) {
        case sx::Program:
            return bank + " program " + std::to_string(to.slot);
        case sx::Performance:
            return bank + " performance " + std::to_string(to.slot);
        case sx::ProgramBank:
            return bank + " programs";
        case sx::PerformanceBank:
            return bank + " performances";
        case sx::WaveSeqBank:
            return bank + " wave sequences";
        default:
            return bank;
    }
}

}  // namespace

bool ImportDumpFile(CVXCore& core, const std::string& path, std::string& error) {
    // The first 256 KiB, as the app's import reads them, and one byte more to tell a longer file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // One byte more than the limit is read. If gcount comes back above the limit, the file is
    // longer and `cut` is set, but only the first kSysExReadLimit bytes are kept and imported.
    std::vector<uint8_t> data(size_t(CVXCore::kSysExReadLimit) + 1);
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
    const size_t got = size_t(in.gcount());
    const bool cut = got > size_t(CVXCore::kSysExReadLimit);
    data.resize(std::min(got, size_t(CVXCore::kSysExReadLimit)));

    core.ClearTooLongWaveSeqList();  // only this dump's cut sequences are listed
    core.importSysExBuffer(data.data(), int(data.size()), -1, -1, -1, false);
    // The report is copied so that cutAtReadLimit can be set on it before Summary() is printed at
    // the end.
    SysExImportReport report = core.lastSysExImport();
    report.cutAtReadLimit = cut;
    if (report.scanResult < 0) {
        error = "no recognised message in " + path;
        return false;
    }
    std::printf("import %s: %zu recognised message%s\n", path.c_str(), report.entries.size(),
                report.entries.size() == 1 ? "" : "s");
    for (size_t i = 0; i < report.entries.size(); ++i) {
        const SysExEntry& e = report.entries[i];
        sx::Refusal refusal = sx::Refusal::None;
        const std::string to = Destination(data.data() + e.offset, e, &refusal);
        // A message counts as imported only when `taken` has an entry at its index and that entry
        // is non-zero; a `taken` shorter than `entries` reads as refused.
        const bool taken = i < report.taken.size() && report.taken[i] != 0;
        std::printf("  %s at %d (%d bytes) -> %s: %s%s%s\n", sx::KindName(e.kind), e.offset, e.length,
                    to.c_str(), taken ? "imported" : "refused", taken ? "" : " - ",
                    taken ? "" : sx::RefusalText(refusal));
    }
    if (core.GetTooLongWaveSeqCount() > 0) {
        std::printf("  wave sequences cut to 127 steps:");
        // The list has a fixed capacity, and slots with empty names are skipped. Each name prints
        // as at most 11 characters.
        for (int i = 0; i < CVXCore::GetTooLongWaveSeqCapacity(); ++i)
            if (core.GetTooLongWaveSeqName(i)[0] != '\0')
                std::printf(" \"%.11s\"", core.GetTooLongWaveSeqName(i));
        std::printf("\n");
        // The list is cleared again so these names do not carry over into a later import on the
        // same core.
        core.ClearTooLongWaveSeqList();
    }
    std::printf("import %s: %s\n", path.c_str(), report.Summary().c_str());
    // Recognising messages is not enough: a dump whose every message was refused also returns
    // false.
    if (report.imported == 0) {
        error = "no message of " + path + " was imported";
        return false;
    }
    return true;
}
