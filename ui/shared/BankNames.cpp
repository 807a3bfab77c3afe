/*
 * Names banks: user banks 18..20 are named here, factory banks 0..17 are asked of the engine, and
 * any other number yields an empty string.
 */
#include "ui/shared/BankNames.h"

#include "app/host/PageEngine.h"

namespace vx {

namespace {

constexpr int kFactoryBankCount = 18;
constexpr int kUserBankCount = 3;
// Room for the longest name the engine gives and its terminating zero.
constexpr int kNameBufferSize = 64;

bool isUserBank(int bank) { return bank >= kFactoryBankCount && bank < kFactoryBankCount + kUserBankCount; }
int userBankNumber(int bank) { return bank - kFactoryBankCount + 1; }

}  // namespace

std::string bankName(int bank) {
    // Bank 19 gives userBankNumber 2, so "USER 2"; the short form below gives "U2".
    if (isUserBank(bank)) return "USER " + std::to_string(userBankNumber(bank));
    if (bank < 0 || bank >= kFactoryBankCount) return {};
    char text[kNameBufferSize];
    // The buffer and its size go to the engine, which fills in the name.
    PageEngine::GetBankName(bank, text, kNameBufferSize);
    return text;
}

std::string bankShortName(int bank) {
    if (isUserBank(bank)) return "U" + std::to_string(userBankNumber(bank));
    if (bank < 0 || bank >= kFactoryBankCount) return {};
    char text[kNameBufferSize];
    PageEngine::GetBankShortName(bank, text, kNameBufferSize);
    return text;
}

}  // namespace vx
