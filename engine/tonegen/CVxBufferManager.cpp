#include "engine/tonegen/CVxBufferManager.h"

#include <cstddef>

CVxBufferManager::CVxBufferManager(int channels)
    : m_channels(channels > 0 ? channels : 0),
      m_pages(size_t(m_channels) * kPages * kPageLength, 0.0f) {}

float* CVxBufferManager::page(int channel, int p) {
  if (channel < 0 || channel >= m_channels || p < 0 || p >= kPages) return nullptr;
  return m_pages.data() + (size_t(channel) * kPages + size_t(p)) * kPageLength;
}
