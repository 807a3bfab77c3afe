/*
 * Reads a bank or part program name from the engine into a 16-byte buffer and trims trailing
 * whitespace, giving kNoProgramName when there is no program or the read fails.
 */
#include "ui/shared/ProgramNameText.h"

#include <cstring>

#include "app/host/PageEngine.h"
#include "engine/host/ParamIds.h"

namespace vx {

std::string withoutTrailingWhiteSpace(std::string text) {
    const size_t end = text.find_last_not_of(" \t\n\r\f\v");
    // An all-blank or empty name becomes "".
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string bankProgramDisplayName(PageEngine& host, int bank, int program) {
    if (program == -1) return kNoProgramName;
    char name[16] = {};
    if (!host.GetProgramName(bank, program, name)) return kNoProgramName;
    // strnlen stops at 16, so a name that fills the buffer with no terminator is still read within
    // bounds.
    return withoutTrailingWhiteSpace(std::string(name, strnlen(name, sizeof name)));
}

std::string partProgramDisplayName(PageEngine& host, int part) {
    if (host.GetPartParam(part, PartParamId::Program) == -1) return kNoProgramName;
    char name[16] = {};
    if (!host.GetPartProgramName(part, name)) return kNoProgramName;
    return withoutTrailingWhiteSpace(std::string(name, strnlen(name, sizeof name)));
}

}  // namespace vx
