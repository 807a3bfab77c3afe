// libFuzzer: the dump scanner and import on the real engine host. Every message the scanner lists is checked
// and imported as the app does; then the whole input goes in as one message with a kind, bank and slot taken
// from its last byte (mostly the message's own destination). An import must agree with the check, and a
// refused one must leave the banks whole.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"

namespace {
CVxHost& Host() {
    static CVXCore core(8);
    return *core.host();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    CVxHost& host = Host();
    std::vector<SysExEntry> entries;
    const int rc = CVxHost::ScanSysEx(data, int(size), &entries);
    if ((rc < 0) != entries.empty()) std::abort();
    for (const SysExEntry& e : entries) {
        if (e.offset < 0 || size_t(e.offset) + size_t(e.length) > size) std::abort();
        const bool fits =
            CVxHost::CheckSysExMessage(data + e.offset, e.length, e.kind, -1, -1) == vx::sysex::Refusal::None;
        if (host.ImportSysExMessage(data + e.offset, e.length, e.kind, -1, -1) != fits) std::abort();
    }
    const uint8_t how = size > 0 ? data[size - 1] : 0;
    const int kind = (how & 0x80) ? int(how & 0x1F) - 2 : -1;
    const int bank = (how & 0x40) ? int(how & 7) : -1;
    const int slot = (how & 0x20) ? int(how % 56) : -1;
    const bool check =
        CVxHost::CheckSysExMessage(data, int(size), kind, bank, slot) == vx::sysex::Refusal::None;
    if (host.ImportSysExMessage(data, int(size), kind, bank, slot) != check) std::abort();
    for (int b = vx::kFirstUserBank; b <= vx::kLastUserBank; ++b)
        if (host.BankWaveSeqCount(b) != 32) std::abort();
    host.ClearTooLongWaveSeqs();
    return 0;
}
