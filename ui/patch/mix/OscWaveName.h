// The name an oscillator's button shows: the wave sequence or single wave it plays in the part (at most
// ten characters), "" without an engine.
#pragma once

#include <string>

namespace vx {

class PageEngine;

std::string oscWaveName(const PageEngine* host, int part, int osc);

}  // namespace vx
