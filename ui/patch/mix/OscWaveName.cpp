/*
 * Copies the engine's wave name for an oscillator into a string, giving "" without an engine or on
 * failure.
 */
#include "ui/patch/mix/OscWaveName.h"

#include <cstring>

#include "app/host/PageEngine.h"

namespace vx {

std::string oscWaveName(const PageEngine* host, int part, int osc) {
    char name[32] = {};
    if (!host || !host->GetOscWaveSeqName(part, osc, name)) return "";
    return std::string(name, strnlen(name, sizeof name));
}

}  // namespace vx
