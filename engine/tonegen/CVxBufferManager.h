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

    int channelCount() const { return channels_; }
    int writePosition() const { return writePosition_; }
    int pageLength() const { return pageLength_; }
    // Page p (0 = being written) of a channel; nullptr for a channel outside the manager.
    float* page(int channel, int p);
    const float* page(int channel, int p) const;
    // Appends frames samples of every channel (blocks[c] for channel c); pages shift when page 0 fills
    // (the oldest page's storage becomes page 0, starting as a copy of the page it follows).
    void Append(const float* const* blocks, int frames);
    // The four pages of a channel, page 0 (being written) first; all null for a channel outside.
    struct Pages {
        float* page[kPages];
    };
    Pages GetChannel(int channel);

  private:
    int channels_;
    int writePosition_ = 0;
    int pageLength_ = kPageLength;
    int firstPage_ = 0;         // where page 0 of every channel is stored; page p follows it cyclically
    std::vector<float> pages_;  // channels x stored pages x page length
};
