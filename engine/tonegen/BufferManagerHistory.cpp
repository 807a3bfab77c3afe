// The oscilloscope history: blocks appended page by page; a full page 0 shifts every channel's pages down.
// The shift copies one page instead of moving three: the oldest page's storage becomes page 0 and takes a
// copy of the new page 1, so the part of page 0 not yet written holds what it held before the shift.

#include <cstring>

#include "engine/tonegen/CVxBufferManager.h"

void CVxBufferManager::Append(const float* const* blocks, int frames) {
    if (blocks == nullptr || frames <= 0) return;
    for (int done = 0; done < frames;) {
        if (writePosition_ >= pageLength_) {
            firstPage_ = (firstPage_ + kPages - 1) % kPages;
            for (int c = 0; c < channels_; ++c)
                std::memcpy(page(c, 0), page(c, 1), sizeof(float) * size_t(pageLength_));
            writePosition_ = 0;
        }
        const int run =
            frames - done < pageLength_ - writePosition_ ? frames - done : pageLength_ - writePosition_;
        for (int c = 0; c < channels_; ++c)
            if (blocks[c])
                std::memcpy(page(c, 0) + writePosition_, blocks[c] + done, sizeof(float) * size_t(run));
        writePosition_ += run;
        done += run;
    }
}

CVxBufferManager::Pages CVxBufferManager::GetChannel(int channel) {
    Pages p{};
    for (int i = 0; i < kPages; ++i) p.page[i] = page(channel, i);
    return p;
}
