// The oscilloscope history: blocks appended page by page; a full page 0 shifts every channel's pages down.

#include <cstring>

#include "engine/tonegen/CVxBufferManager.h"

void CVxBufferManager::Append(const float* const* blocks, int frames) {
  if (blocks == nullptr || frames <= 0) return;
  for (int done = 0; done < frames;) {
    if (m_writePosition >= m_pageLength) {
      for (int c = 0; c < m_channels; ++c) {
        float* base = page(c, 0);
        std::memmove(base + m_pageLength, base, sizeof(float) * size_t(m_pageLength) * (kPages - 1));
      }
      m_writePosition = 0;
    }
    const int run = frames - done < m_pageLength - m_writePosition ? frames - done : m_pageLength - m_writePosition;
    for (int c = 0; c < m_channels; ++c)
      if (blocks[c]) std::memcpy(page(c, 0) + m_writePosition, blocks[c] + done, sizeof(float) * size_t(run));
    m_writePosition += run;
    done += run;
  }
}

CVxBufferManager::Pages CVxBufferManager::GetChannel(int channel) {
  Pages p{};
  for (int i = 0; i < kPages; ++i) p.page[i] = page(channel, i);
  return p;
}
