// Renders through the engine core at the engine's own rate in 32-sample blocks.
#pragma once

#include <vector>

#include "tools/vx_render/NoteEvents.h"
#include "tools/vx_render/Rendered.h"

class CVXCore;

// Plays the sorted events at the instrument adapter's tempo and renders `seconds` (or until two seconds
// after the last event when <= 0).
void RenderAtEngineRate(CVXCore& core, const std::vector<NoteEvent>& events, double seconds,
                        RenderedAudio& out);
