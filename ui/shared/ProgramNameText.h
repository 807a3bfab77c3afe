// The program names the part cells show: the engine's name without its trailing white space (a space
// inside stays), or "------" for a part without a program or a name the engine cannot give.
#pragma once

#include <string>

namespace vx {

class PageEngine;

inline constexpr const char* kNoProgramName = "------";

std::string withoutTrailingWhiteSpace(std::string text);

// The name of program (bank, program) of the engine's banks.
std::string bankProgramDisplayName(PageEngine& host, int bank, int program);
// The name of the part's program in the edit performance.
std::string partProgramDisplayName(PageEngine& host, int part);

}  // namespace vx
