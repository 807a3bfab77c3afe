/*
 * Moves an envelope view's points to and from one oscillator's parameters, using an
 * EnvelopeParamMap that gives each point a level and a time parameter index, negative where the
 * point has none. showEnvelope reads every mapped value through readOscParam, and the two write
 * functions send one dragged point back through writeOscParam. showSelectedPoint lights the toggle
 * whose tag matches the view's point.
 */
#include "ui/patch/shared/EnvelopePoints.h"

#include <algorithm>

#include "ui/patch/shared/OscParamControls.h"

namespace vx {

namespace {

// Without this step the engine's out-of-range answer would reach the view as kOscParamOutOfRange;
// it is shown as 0 instead.
int shownValue(int osc, int index) {
    const int value = readOscParam(osc, index);
    return value == kOscParamOutOfRange ? 0 : value;
}

bool validPoint(int point) { return point >= 0 && point < VMXEnvelopeEditView::kPointCount; }

}  // namespace

void showEnvelope(VMXEnvelopeEditView* view, const EnvelopeParamMap& map, int osc, bool animated) {
    for (int point = 0; point < VMXEnvelopeEditView::kPointCount; ++point) {
        const EnvelopePointParams& params = map[size_t(point)];
        // A negative index means the point has no such parameter, so that value in the view is
        // left as it was.
        if (params.level >= 0) view->setEnvelopeLevel(point, shownValue(osc, params.level), animated);
        if (params.time >= 0) view->setEnvelopeTime(point, shownValue(osc, params.time), animated);
    }
    view->updateUI(false);
}

bool writeEnvelopeTime(VMXEnvelopeEditView* view, const EnvelopeParamMap& map, int osc, int point) {
    // The range check runs first, so the map is never indexed outside its kPointCount entries; for
    // example, point -1 returns false and the engine is not touched.
    if (!validPoint(point) || map[size_t(point)].time < 0) return false;
    writeOscParam(osc, map[size_t(point)].time, view->getEnvelopeTime(point));
    return true;
}

bool writeEnvelopeLevel(VMXEnvelopeEditView* view, const EnvelopeParamMap& map, int osc, int point) {
    if (!validPoint(point) || map[size_t(point)].level < 0) return false;
    writeOscParam(osc, map[size_t(point)].level, view->getEnvelopeLevel(point));
    return true;
}

void showSelectedPoint(std::span<const std::shared_ptr<VMXToggleButton>> selectors, int point) {
    const bool known = std::any_of(selectors.begin(), selectors.end(),
                                   [point](const auto& selector) { return selector->tag() == point; });
    // Without this check, a point that no selector carries would switch every selector off.
    if (!known) return;
    for (const auto& selector : selectors) selector->setIsOn(selector->tag() == point);
}

}  // namespace vx
