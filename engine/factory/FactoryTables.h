#pragma once
// The factory tables of banks 0..17 in the instrument's compact forms, generated at build time from the
// recipes in content/factory and compiled in:
//   - 50 CompactPerformance records (181 bytes each) per bank 0..17,
//   - 35 CompactProgram records (426 bytes each) per bank 0..17,
//   - 16 HardwareWaveSeqBank tables (8,784 bytes): banks 0 and 1 use table 0, bank b = 2..16 table b - 1,
//   - the ZAR bank's (17) ConvertedWaveSeqBank (131,840 bytes).

#include <cstdint>

namespace vx {

constexpr int kFactoryTableBanks = 18;
constexpr int kFactoryHardwareTables = 16;

// nullptr outside the ranges above.
const uint8_t* FactoryPerformanceTable(int bank);
const uint8_t* FactoryProgramTable(int bank);
const uint8_t* FactoryHardwareWaveSeqTable(int table);
const uint8_t* FactoryZarWaveSeqTable();

}  // namespace vx
