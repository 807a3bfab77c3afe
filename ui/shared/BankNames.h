// The one table of bank names for every page that names a bank: the engine's names for the factory banks
// 0..17 ("RAM1", "ROM4", "CARD1", "ZAR"; short "1", "4", "C1", "ZAR"), "USER 1".."USER 3" (short
// "U1".."U3") for the user banks 18..20, and "" for any other number. The engine itself has no names
// for the user banks and is never asked for them.
//
//   label->setText(vx::bankName(bank) + " " + std::to_string(program));    // "ROM4 12", "USER 1 3"
#pragma once

#include <string>

namespace vx {

std::string bankName(int bank);
std::string bankShortName(int bank);

}  // namespace vx
