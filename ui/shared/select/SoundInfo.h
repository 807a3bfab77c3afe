// SoundInfo: one sound the sound grid lists: its card (bank) and number, or a place in a ranking.
#pragma once

namespace vx {

struct SoundInfo {
    bool IsRankMode = false;  // an entry of a ranking (the grid lists none)
    int CardIndex = 0;
    int SoundIndex = 0;
    int Rank = 0;  // read only in rank mode
};

}  // namespace vx
