#include "engine/tonegen/CVxBufferManager.h"

#include <cstddef>

CVxBufferManager::CVxBufferManager(int channels)
    : channels_(channels > 0 ? channels : 0), pages_(size_t(channels_) * kPages * kPageLength, 0.0f) {}

float* CVxBufferManager::page(int channel, int p) {
    if (channel < 0 || channel >= channels_ || p < 0 || p >= kPages) return nullptr;
    return pages_.data() + (size_t(channel) * kPages + size_t(p)) * kPageLength;
}
