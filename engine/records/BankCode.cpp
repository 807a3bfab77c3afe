/*
 * Converts between bank numbers 0..20, their display names and the (kind, bank byte) codes stored
 * in parts and oscillators. Encoding checks the bank before any write, so the setters change
 * nothing when they return false. Decoding turns an unknown code into -1, which the oscillator
 * getter reports as kInvalidOscBank.
 */
#include "engine/records/BankCode.h"

namespace vx {

std::string BankName(int bank) {
    if (bank >= 0 && bank <= 2) return "RAM" + std::to_string(bank + 1);
    if (bank >= 3 && bank <= 10) return "ROM" + std::to_string(bank + 1);
    if (bank >= kFirstCardBank && bank <= kLastCardBank) return "CARD" + std::to_string(bank - 10);
    if (bank == kZarBank) return "ZAR";
    if (IsUserBank(bank)) return "USER " + std::to_string(bank - kFirstUserBank + 1);
    return {};
}

// Kind 0 maps bytes 2 and 3 both to bank 10. Kind 2 gives banks 6..9 and kind 3 gives banks
// 11..20; any other kind, or a byte past its range, gives -1.
int DecodeBankCode(int kind, uint8_t b) {
    switch (kind) {
        case 0: {
            static constexpr int kBanks[4] = {0, 1, 10, 10};
            return b <= 3 ? kBanks[b] : -1;
        }
        case 1: {
            static constexpr int kBanks[4] = {3, 4, 2, 5};
            return b <= 3 ? kBanks[b] : -1;
        }
        case 2:
            return b <= 3 ? b + 6 : -1;
        case 3:
            return b <= 9 ? b + 11 : -1;
        default:
            return -1;
    }
}

// Inverse of DecodeBankCode: decoding the result gives the bank back. Bank 10 takes byte 2 of kind
// 0, and bank 2 takes byte 2 of kind 1.
std::optional<BankCode> EncodeBankCode(int bank) {
    switch (bank) {
        case 0:
            return BankCode{0, 0};
        case 1:
            return BankCode{1, 0};
        case 2:
            return BankCode{2, 1};
        case 3:
            return BankCode{0, 1};
        case 4:
            return BankCode{1, 1};
        case 5:
            return BankCode{3, 1};
        case 10:
            return BankCode{2, 0};
        default:
            break;
    }
    if (bank >= 6 && bank <= 9) return BankCode{static_cast<uint8_t>(bank - 6), 2};
    if (bank >= 11 && bank <= 20) return BankCode{static_cast<uint8_t>(bank - 11), 3};
    return std::nullopt;
}

int GetPartBank(ConstPartData part) {
    if (!part) return kInvalidPartBank;
    return DecodeBankCode(part.bankKind(), part.bankByte());
}

bool SetPartBankCode(PartData part, int bank) {
    auto code = EncodeBankCode(bank);
    if (!part || !code) return false;
    part.setBankByte(code->bankByte);
    part.setBankKind(code->kind);
    return true;
}

int GetPartProgramNumber(ConstPartData part) { return part ? part.program() : 0; }

// An absent program or a bad osc gives -1, while a bad code gives 0xFFFF, so callers can tell the
// two apart.
int GetOscWaveBank(ConstProgramData program, int osc) {
    if (!program || osc < 0 || osc >= ProgramData::kOscCount) return -1;
    int bank = DecodeBankCode(program.oscBankKind(osc), program.osc(osc).waveBankByte());
    return bank < 0 ? kInvalidOscBank : bank;
}

bool SetOscWaveBankCode(ProgramData program, int osc, int bank) {
    auto code = EncodeBankCode(bank);
    if (!program || !code || osc < 0 || osc >= ProgramData::kOscCount) return false;
    program.osc(osc).setWaveBankByte(code->bankByte);
    program.setOscBankKind(osc, code->kind);
    return true;
}

int GetOscWaveNumber(ConstOscData osc) { return osc ? osc.waveIndex() : 0; }

}  // namespace vx
