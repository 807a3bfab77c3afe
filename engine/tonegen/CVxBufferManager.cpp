/*
 * Stores every channel's pages in one flat vector; the page lookup rotates by firstPage_ so a
 * shift needs no moves.
 */
#include "engine/tonegen/CVxBufferManager.h"

#include <cstddef>

CVxBufferManager::CVxBufferManager(int channels)
    : channels_(channels > 0 ? channels : 0), pages_(size_t(channels_) * kPages * kPageLength, 0.0f) {}

const float* CVxBufferManager::page(int channel, int p) const {
    if (channel < 0 || channel >= channels_ || p < 0 || p >= kPages) return nullptr;
    // For example, with firstPage_ = 3, page 2 is stored at (3 + 2) % 4 = 1.
    const int stored = (firstPage_ + p) % kPages;
    return pages_.data() + (size_t(channel) * kPages + size_t(stored)) * kPageLength;
}

float* CVxBufferManager::page(int channel, int p) {
    return const_cast<float*>(static_cast<const CVxBufferManager*>(this)->page(channel, p));
}
