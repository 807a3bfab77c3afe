// The layers a window must find each frame without walking its whole tree: those with running
// animations (they change every frame), those that blur what lies behind them, and those hidden or taken
// out of a tree since (their surfaces go once the window has drawn). Main thread only; a layer leaves
// every list when it dies.
#pragma once

#include <memory>
#include <vector>

class CALayer;

namespace LayerRegistry {

void setAnimating(CALayer* layer, bool animating);
const std::vector<CALayer*>& animatingLayers();

void setBlursBackdrop(CALayer* layer, bool blurs);
const std::vector<CALayer*>& backdropLayers();

// The layer's subtree may keep no surfaces once the next frame is drawn (unless it is shown again).
void releaseLater(CALayer* layer);
std::vector<std::weak_ptr<CALayer>> takeReleaseCandidates();

void forget(CALayer* layer);  // the layer dies

}  // namespace LayerRegistry
