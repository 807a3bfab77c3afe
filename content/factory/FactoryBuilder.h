#pragma once
// Turns the factory recipes into the instrument's byte tables: per bank 0..17 fifty CompactPerformance and
// thirty-five CompactProgram records, sixteen HardwareWaveSeqBank tables (banks 0 and 1 share table 0) and
// the ZAR bank's ConvertedWaveSeqBank. Every wave sequence is built with the engine's own step-list
// routines, so that loop marks, crossfade limits, times and weights are derived exactly as the engine
// derives them.

#include <array>
#include <cstdint>
#include <vector>

#include "content/factory/FactoryRecipe.h"

namespace vx::factory {

struct FactoryTables {
    std::array<std::vector<uint8_t>, kFactoryBankCount> performances;           // 50 x 181 bytes each
    std::array<std::vector<uint8_t>, kFactoryBankCount> programs;               // 35 x 426 bytes each
    std::array<std::vector<uint8_t>, kHardwareSeqTableCount> hardwareWaveSeqs;  // 8,784 bytes each
    std::vector<uint8_t> zarWaveSeqs;                                           // 131,840 bytes
};

// Builds the tables; throws std::runtime_error for a recipe that does not fit (an unknown wave role, a
// sequence table over its step pool, a name too long).
FactoryTables BuildFactoryTables(const std::vector<BankRecipe>& banks);

// Hardware table that bank b's sequences come from: 0 for banks 0 and 1, b - 1 for banks 2..16.
constexpr int HardwareTableOfBank(int bank) { return bank <= 1 ? 0 : bank - 1; }

}  // namespace vx::factory
