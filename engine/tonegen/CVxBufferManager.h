#pragma once
// Oscilloscope history of the tone generator: per channel (part x 4 + oscillator) four pages of
// 512 floats, page 0 being written. Allocated once at construction, zero-filled.

#include <vector>

class CVxBufferManager {
public:
  static constexpr int kPages = 4;
  static constexpr int kPageLength = 512;

  explicit CVxBufferManager(int channels);
  ~CVxBufferManager() = default;

  int channelCount() const { return m_channels; }
  int writePosition() const { return m_writePosition; }
  int pageLength() const { return m_pageLength; }
  // Page p (0 = being written) of a channel; nullptr for a channel outside the manager.
  float* page(int channel, int p);

private:
  int m_channels;
  int m_writePosition = 0;
  int m_pageLength = kPageLength;
  std::vector<float> m_pages; // channels x pages x page length
};
