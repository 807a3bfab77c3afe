#pragma once
// What a page test hears of the engine: the left channel rendered over a stretch of time, and the pitch
// of a steady tone measured from its rising zero crossings.
//
//   page.send({0x90, 81, 100});
//   std::vector<float> left = vx::test::RenderLeft(page, 22050);          // half a second
//   double hz = vx::test::RisingCrossingFrequency(left, 44100, 4410);    // after the attack

#include <cstddef>
#include <vector>

#include "tests/support/EnginePage.h"
#include "tests/support/ZeroCrossings.h"

namespace vx::test {

// Renders `frames` frames in slices of 512 (the main queue runs after each) and returns the left channel.
inline std::vector<float> RenderLeft(EnginePage& page, size_t frames) {
    std::vector<float> out;
    out.reserve(frames + 512);
    while (out.size() < frames) {
        page.render(1, 512);
        out.insert(out.end(), page.left().begin(), page.left().end());
    }
    out.resize(frames);
    return out;
}

}  // namespace vx::test
