// The name an oscillator's button shows: the wave sequence or single wave it plays in the part (at most
// ten characters), "" without an engine.
#pragma once

#include <string>

class CVxHost;

namespace vx {

std::string oscWaveName(const CVxHost* host, int part, int osc);

}  // namespace vx
