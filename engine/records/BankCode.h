#pragma once
// Banks and bank codes. A part or an oscillator names its bank with a bank byte and a 2-bit kind:
// for a part, PartData byte 0 and bits 6-7 of byte 4; for oscillator n, OscData byte 2 and bits n and
// n + 4 of ProgramData byte 88.

#include <optional>
#include <string>

#include "engine/records/PerformanceData.h"

namespace vx {

// BankId 0..20: 0..2 "RAM1".."RAM3", 3..10 "ROM4".."ROM11", 11..16 "CARD1".."CARD6" (each with a wave
// group of its own), 17 "ZAR" (wave sequences, no waves), 18..20 the user banks ("USER 1".."USER 3").
constexpr int kBankCount = 21;
constexpr int kInternalWaveBank = 10;
constexpr int kFirstCardBank = 11;
constexpr int kLastCardBank = 16;
constexpr int kZarBank = 17;
constexpr int kFirstUserBank = 18;
constexpr int kLastUserBank = 20;

constexpr int kInvalidPartBank = -1;     // an invalid part bank code
constexpr int kInvalidOscBank = 0xFFFF;  // an invalid oscillator bank code

constexpr bool IsValidBank(int bank) { return bank >= 0 && bank < kBankCount; }
constexpr bool IsUserBank(int bank) { return bank >= kFirstUserBank && bank <= kLastUserBank; }

// The bank's name as the bank lists show it; empty for a bank outside 0..20.
std::string BankName(int bank);

struct BankCode {
    uint8_t bankByte = 0;
    int kind = 0;  // 0..3
};

// Decodes (kind, bank byte): the bank 0..20, or -1 when the code is invalid.
int DecodeBankCode(int kind, uint8_t bankByte);
// Encodes a bank 0..20; nothing for any other bank.
std::optional<BankCode> EncodeBankCode(int bank);

// The part's bank 0..20, -1 when invalid.
int GetPartBank(ConstPartData part);
// Writes the part's bank byte and kind bits; false (nothing changed) for a bank outside 0..20.
bool SetPartBankCode(PartData part, int bank);
// PartData byte 1 sign-extended.
int GetPartProgramNumber(ConstPartData part);

// Oscillator osc's bank 0..20, 0xFFFF when the code is invalid, -1 when the program is absent or osc is
// not 0..3.
int GetOscWaveBank(ConstProgramData program, int osc);
// Writes oscillator osc's bank byte and its two kind bits; false (nothing changed) for a bank outside
// 0..20 or osc outside 0..3.
bool SetOscWaveBankCode(ProgramData program, int osc, int bank);
// The oscillator's wave index, min(field, 396) + extension; 0 when the block is absent.
int GetOscWaveNumber(ConstOscData osc);

}  // namespace vx
