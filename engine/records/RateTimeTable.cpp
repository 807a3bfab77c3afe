#include "engine/records/RateTimeTable.h"

#include <climits>

namespace vx {

namespace {

constexpr std::array<uint16_t, 100> BuildRateTimeTable() {
    std::array<uint16_t, 100> t{};
    for (int i = 0; i <= 80; ++i) t[size_t(i)] = static_cast<uint16_t>(i + 1);
    constexpr uint16_t kTail[19] = {83,  85,  90,  95,  100, 110, 120, 130, 140, 150,
                                    180, 210, 240, 270, 300, 400, 500, 600, 700};
    for (int i = 0; i < 19; ++i) t[size_t(81 + i)] = kTail[i];
    return t;
}

}  // namespace

const std::array<uint16_t, 100> RateTimeTable = BuildRateTimeTable();

int RateTime(int t) { return RateTimeTable[size_t(std::clamp(t, 0, 99))]; }

int32_t MixSegmentSlope(int a, int b, int time) {
    if (time == 0) return 0;
    // A swing of 128 or more in one time unit does not fit 8.24; it is held at the largest magnitude
    // rather than wrapping into the opposite direction.
    const int64_t magnitude = std::min<int64_t>((int64_t(b >= a ? b - a : a - b) << 24) / time, INT32_MAX);
    return static_cast<int32_t>(b >= a ? magnitude : -magnitude);
}

void UpdateMixEnvelope(ProgramData program) {
    int times[4];
    for (int n = 0; n < 4; ++n) times[n] = RateTime(program.mixTime(n));
    // Forward segments 1..3, the same three backward, then segment 4.
    static constexpr int kOrder[ProgramData::kDerivedTimeCount] = {0, 1, 2, 2, 1, 0, 3};
    for (int i = 0; i < ProgramData::kDerivedTimeCount; ++i)
        program.setDerivedTime(i, static_cast<uint32_t>(times[kOrder[i]]));
    for (int n = 0; n < ProgramData::kMixSegmentCount; ++n) {
        program.setSlopeX(n, MixSegmentSlope(program.mixX(n), program.mixX(n + 1), times[n]));
        program.setSlopeY(n, MixSegmentSlope(program.mixY(n), program.mixY(n + 1), times[n]));
    }
}

}  // namespace vx
