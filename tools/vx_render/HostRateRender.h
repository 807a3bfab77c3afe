// Renders through the instrument adapter and the rate converter at a host rate, in host slices.
#pragma once

#include <string>
#include <vector>

#include "tools/vx_render/NoteEvents.h"
#include "tools/vx_render/Rendered.h"

class CVXCore;

// Plays the sorted events at `rate` with slices of `slice` frames; false with a reason when it cannot.
bool RenderAtHostRate(CVXCore& core, const std::vector<NoteEvent>& events, double seconds, int rate,
                      int slice, RenderedAudio& out, std::string& error);
