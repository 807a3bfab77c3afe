#include "tools/vx_render/HostRateRender.h"

bool RenderAtHostRate(CVXCore&, const std::vector<NoteEvent>&, double, int, int, RenderedAudio&,
                      std::string& error) {
  error = "--rate is not available yet";
  return false;
}
