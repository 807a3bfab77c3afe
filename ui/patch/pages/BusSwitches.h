// The four bus switches A..D of an oscillator page and the oscillator's bus mask (bit 0 = bus A .. bit 3 =
// bus D). The switches show bits 0 to 3 alone and write those four bits alone, so bits above bit 3 in a
// stored mask light nothing and are cleared by the next tap.
//
//   const int mask = vx::busMaskOf({a->isOn(), b->isOn(), c->isOn(), d->isOn()});   // A and D on: 9
//   for (int bus = 0; bus < vx::kBusSwitchCount; ++bus) toggles[bus]->setIsOn(vx::busIsOn(stored, bus));
#pragma once

#include <array>

namespace vx {

inline constexpr int kBusSwitchCount = 4;

constexpr int busMaskOf(const std::array<bool, kBusSwitchCount>& on) {
    int mask = 0;
    for (int bus = 0; bus < kBusSwitchCount; ++bus)
        if (on[bus]) mask |= 1 << bus;
    return mask;
}

constexpr bool busIsOn(int mask, int bus) { return bus >= 0 && bus < kBusSwitchCount && ((mask >> bus) & 1); }

}  // namespace vx
