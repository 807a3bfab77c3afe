/*
 * Builds a part's patch title from its program name, or kNoPatchName without a host, a program or
 * a readable name.
 */
#include "ui/patch/shared/PatchNameText.h"

#include <cstring>

#include "app/host/PageEngine.h"
#include "engine/host/ParamIds.h"

namespace vx {

std::string patchNameText(PageEngine* host, int part) {
    if (host == nullptr || host->GetPartParam(part, PartParamId::Program) == -1) return kNoPatchName;
    char name[16] = {};
    if (!host->GetPartProgramName(part, name)) return kNoPatchName;
    // strnlen caps the copy at the 16 bytes even without a zero; trailing white space goes, so
    // "Pad  " gives "Pad" and an all-blank name gives "".
    std::string text(name, strnlen(name, sizeof name));
    const size_t end = text.find_last_not_of(" \t\n\r\v\f");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

}  // namespace vx
