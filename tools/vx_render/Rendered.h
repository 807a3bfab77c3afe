// The stereo main outputs of a render.
#pragma once

#include <vector>

struct RenderedAudio {
    int rate = 0;
    std::vector<float> left, right;
};
