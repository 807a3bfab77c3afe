/*
 * Counts nested Tracking objects and records each controller born while the count is above zero.
 * Each record gets a serial from a counter that never resets. The last Tracking to end empties the
 * record; controllers born outside tracking are never recorded.
 */
#include "platform/uikit/LiveControllers.h"

#include <algorithm>
#include <map>

namespace {

struct Registry {
    int tracking = 0;
    uint64_t made = 0;
    std::map<UIViewController*, uint64_t> alive;  // controller -> serial
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

LiveControllers::Tracking::Tracking() { ++registry().tracking; }

LiveControllers::Tracking::~Tracking() {
    Registry& r = registry();
    if (--r.tracking == 0) r.alive.clear();
}

bool LiveControllers::isTracking() { return registry().tracking > 0; }

std::vector<UIViewController*> LiveControllers::all() {
    std::vector<std::pair<uint64_t, UIViewController*>> bySerial;
    for (const auto& [controller, serial] : registry().alive) bySerial.emplace_back(serial, controller);
    // The map orders by address, so entries are re-sorted by serial to give oldest first.
    std::sort(bySerial.begin(), bySerial.end());
    std::vector<UIViewController*> out;
    out.reserve(bySerial.size());
    for (const auto& entry : bySerial) out.push_back(entry.second);
    return out;
}

uint64_t LiveControllers::made() { return registry().made; }

void LiveControllers::born(UIViewController* controller) {
    Registry& r = registry();
    if (r.tracking > 0) r.alive[controller] = r.made++;
}

void LiveControllers::died(UIViewController* controller) {
    Registry& r = registry();
    // The empty check skips the lookup when nothing is recorded, as when tracking is off.
    if (!r.alive.empty()) r.alive.erase(controller);
}
