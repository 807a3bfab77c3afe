#include "ui/patch/mix/OscWaveName.h"

#include <cstring>

#include "engine/host/CVxHost.h"

namespace vx {

std::string oscWaveName(const CVxHost* host, int part, int osc) {
    char name[32] = {};
    if (!host || !host->GetOscWaveSeqName(part, osc, name)) return "";
    return std::string(name, strnlen(name, sizeof name));
}

}  // namespace vx
