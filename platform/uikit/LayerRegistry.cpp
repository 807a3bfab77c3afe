/*
 * Keeps three process-wide lists in function-local statics. The animating and backdrop lists hold
 * raw pointers, which a layer leaves through forget. Release candidates are weak pointers and need
 * no such call, since a dead one simply expires.
 */
#include "platform/uikit/LayerRegistry.h"

#include <algorithm>
#include <utility>

#include "platform/uikit/CALayer.h"

namespace {
std::vector<CALayer*>& animating() {
    static std::vector<CALayer*> list;
    return list;
}
std::vector<CALayer*>& backdrops() {
    static std::vector<CALayer*> list;
    return list;
}
std::vector<std::weak_ptr<CALayer>>& candidates() {
    static std::vector<std::weak_ptr<CALayer>> list;
    return list;
}

// Adding twice keeps one entry. Removal moves the last entry into the gap, so list order is not
// kept.
void setMember(std::vector<CALayer*>& list, CALayer* layer, bool member) {
    auto it = std::find(list.begin(), list.end(), layer);
    if (member && it == list.end()) list.push_back(layer);
    if (!member && it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}
}  // namespace

namespace LayerRegistry {

void setAnimating(CALayer* layer, bool on) { setMember(animating(), layer, on); }
const std::vector<CALayer*>& animatingLayers() { return animating(); }

void setBlursBackdrop(CALayer* layer, bool on) { setMember(backdrops(), layer, on); }
const std::vector<CALayer*>& backdropLayers() { return backdrops(); }

void releaseLater(CALayer* layer) {
    std::weak_ptr<CALayer> weak = layer->weak_from_this();
    // A layer not owned by a shared_ptr yields an expired weak pointer and is not queued.
    if (weak.expired()) return;
    auto& list = candidates();
    // No window drew for a long while (a test building views): forget the dead, then the oldest.
    if (list.size() >= 4096) {
        std::erase_if(list, [](const auto& w) { return w.expired(); });
        // Example: 4096 live entries lose the oldest 2048, leaving 2049 after the push below.
        if (list.size() >= 4096) list.erase(list.begin(), list.begin() + long(list.size() / 2));
    }
    list.push_back(std::move(weak));
}

// The list is left empty, so each candidate is handed out once.
std::vector<std::weak_ptr<CALayer>> takeReleaseCandidates() { return std::exchange(candidates(), {}); }

void forget(CALayer* layer) {
    setMember(animating(), layer, false);
    setMember(backdrops(), layer, false);
}

}  // namespace LayerRegistry
