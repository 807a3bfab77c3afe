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
  // Appends frames samples of every channel (blocks[c] for channel c); pages shift when page 0 fills.
  void Append(const float* const* blocks, int frames);
  // The four pages of a channel, page 0 (being written) first; all null for a channel outside.
  struct Pages {
    float* page[kPages];
  };
  Pages GetChannel(int channel);

private:
  int m_channels;
  int m_writePosition = 0;
  int m_pageLength = kPageLength;
  std::vector<float> m_pages; // channels x pages x page length
};
