/*
 * Writes a 16-bit stereo PCM WAV file. The 44-byte header and all the interleaved samples are
 * built in memory, and the whole buffer goes to disk in one atomic write.
 */
#include "tools/vx_render/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/foundation/AtomicFile.h"

namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

bool WriteStereoWav(const std::string& path, const std::vector<float>& left, const std::vector<float>& right,
                    int rate) {
    // If the channels differ in length, the extra samples of the longer one are dropped.
    const uint32_t frames = uint32_t(std::min(left.size(), right.size()));
    std::vector<uint8_t> data;
    data.reserve(44 + size_t(frames) * 4);
    data.insert(data.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after its own field: the 36 header bytes that remain plus 4
    // bytes per frame.
    PutLe(data, 36 + frames * 4, 4);
    data.insert(data.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(data, 16, 4);
    // Format 1 (PCM), 2 channels, the sample rate, a byte rate of rate * 4 (176400 at 44100 Hz),
    // block alignment 4 and 16 bits.
    PutLe(data, 1, 2);
    PutLe(data, 2, 2);
    PutLe(data, uint32_t(rate), 4);
    PutLe(data, uint32_t(rate) * 4, 4);
    PutLe(data, 4, 2);
    PutLe(data, 16, 2);
    data.insert(data.end(), {'d', 'a', 't', 'a'});
    PutLe(data, frames * 4, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        for (float v : {left[i], right[i]}) {
            // Samples are clamped to ±1, scaled by 32767 and rounded: 0.5 becomes 16384, and -1.0
            // becomes -32767.
            const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
            PutLe(data, uint32_t(int16_t(s)), 2);
        }
    }
    return vx::writeFileAtomically(path,
                                   std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}
