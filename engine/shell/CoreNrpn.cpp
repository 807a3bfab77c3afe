// NRPN data entries from the tone generator, turned into part parameters.

#include <array>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/shell/CVXCore.h"

namespace {

// NRPN numbers 0 to 5 each select one table row and one part-parameter target.
constexpr int kNrpnCount = 6;

// Detune of row 4: antisymmetric around 63.5 (63 and 64 give 0, 0 gives -49, 127 gives 49).
constexpr int DetuneOf(int v) {
    // For a mirrored pair, 100 gives ((37 × 25 + 31) / 32) − 1 = 28, and 27 gives −28.
    if (v >= 64) return ((v - 63) * 25 + 31) / 32 - 1;
    return -(((127 - v - 63) * 25 + 31) / 32 - 1);
}

struct NrpnTable {
    std::array<std::array<int8_t, 128>, kNrpnCount> rows{};
    constexpr NrpnTable() {
        for (int v = 0; v < 128; ++v) {
            // Row ranges are: level 0 to 99, bus 0 to 105, program −1 to 34, bank 0 to 16
            // (capped), and transpose −24 to 24, where 64 maps to 0.
            rows[0][size_t(v)] = int8_t(v * 100 / 128);
            rows[1][size_t(v)] = int8_t(v * 106 / 128);
            rows[2][size_t(v)] = int8_t(v * 36 / 128 - 1);
            rows[3][size_t(v)] = int8_t(v * 17 / 127 < 16 ? v * 17 / 127 : 16);
            rows[4][size_t(v)] = int8_t(DetuneOf(v));
            rows[5][size_t(v)] = int8_t(v * 49 / 128 - 24);
        }
    }
};

// The table is built at compile time, so lookups cost no run-time setup.
constexpr NrpnTable kTable;
constexpr int kTargets[kNrpnCount] = {PartParamId::Level, PartParamId::Bus,    PartParamId::Program,
                                      PartParamId::Bank,  PartParamId::Detune, PartParamId::Transpose};

}  // namespace

bool CVXCore::MapNrpn(int param, int value, int* target, int* mapped) {
    // For an out-of-range number, the function returns false and writes neither output.
    if (param < 0 || param >= kNrpnCount) return false;
    *target = kTargets[param];
    *mapped = kTable.rows[size_t(param)][size_t(value & 127)];
    return true;
}

void CVXCore::ApplyNrpn(int param, int part, int value) {
    int target = 0;
    int mapped = 0;
    // Nothing is written when there is no host or the NRPN number is unknown.
    if (!host_ || !MapNrpn(param, value, &target, &mapped)) return;
    host_->SetPartParam(part, target, mapped);
}
