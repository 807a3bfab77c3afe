/*
 * Fills the note tables the header declares. Three of them are computed by constexpr builders in
 * the anonymous namespace, and the two pure-tuning rows are written out literally. The pan table
 * is put together from two literal half-tables, mirrored about its centre. CentsToUnits clamps its
 * argument before indexing, so any int reads an entry inside the 200-entry cents table.
 */
#include "engine/tonegen/NoteTables.h"

namespace {

constexpr std::array<int, 128> MakeVelocityCurve() {
    std::array<int, 128> t{};
    for (int v = 0; v < 128; ++v) t[size_t(v)] = (v * v + 63) / 127;  // round(v^2 / 127)
    return t;
}

// round(c x 128 / 99), kept inside a signed byte: exact at 0 and at both ends, rising, never more
// than 1.68 away from c x 1.28.
constexpr std::array<int8_t, 200> MakeCentsTable() {
    std::array<int8_t, 200> t{};
    for (int c = -100; c < 100; ++c) {
        int m = c < 0 ? -c : c;
        // Rounding the magnitude and then restoring the sign keeps the table symmetric about 0.
        // The ends go past a byte and are clamped: c = 99 gives 25443 / 198 = 128 and stores 127,
        // and c = -100 gives -129 and stores -128.
        int v = (m * 128 * 2 + 99) / (2 * 99);
        if (c < 0) v = -v;
        if (v < -128) v = -128;
        if (v > 127) v = 127;
        t[size_t(c + 100)] = int8_t(v);
    }
    return t;
}

constexpr std::array<uint16_t, 101> MakePitchSlopeTable() {
    std::array<uint16_t, 101> t{};
    for (int i = 0; i <= 50; ++i) t[size_t(i)] = uint16_t(i * 65536 / 100);
    // The upper half counts down from 65536, so entries i and 100 - i sum to 65536: i = 1 gives
    // 655 and i = 99 gives 64881. Entry 100 would be 65536, which does not fit a uint16, hence the
    // 65535 below.
    for (int i = 51; i < 100; ++i) t[size_t(i)] = uint16_t(65536 - (100 - i) * 65536 / 100);
    t[100] = 65535;
    return t;
}

constexpr uint8_t kPanA[51] = {255, 254, 253, 252, 250, 249, 248, 246, 245, 244, 242, 241, 240,
                               238, 237, 236, 234, 233, 231, 230, 229, 227, 226, 224, 223, 221,
                               220, 218, 217, 215, 214, 212, 211, 209, 208, 206, 204, 203, 201,
                               200, 198, 196, 195, 193, 191, 190, 188, 186, 184, 183, 181};
constexpr uint8_t kPanB[51] = {0,   25,  36,  44,  51,  57,  62,  67,  72,  76,  80,  84,  88,
                               91,  95,  98,  102, 105, 108, 111, 114, 116, 119, 122, 124, 127,
                               131, 133, 135, 138, 140, 142, 145, 147, 149, 151, 153, 156, 158,
                               160, 162, 164, 166, 168, 170, 172, 173, 175, 177, 179, 181};

constexpr std::array<PanGains, 101> MakePanTable() {
    std::array<PanGains, 101> t{};
    for (int i = 0; i <= 50; ++i) {
        t[size_t(i)] = {kPanA[i], kPanB[i]};
        t[size_t(100 - i)] = {kPanB[i], kPanA[i]};  // symmetric
    }
    return t;
}

}  // namespace

const std::array<int, 128> VelocityCurve = MakeVelocityCurve();
const std::array<int, 12> PureMajorTable = {0, -30, 4, 15, -14, -2, -32, 2, -28, -16, 17, -12};
const std::array<int, 12> PureMinorTable = {0, 33, 4, 16, -14, -2, 31, 2, 14, -16, 18, -12};
const std::array<int8_t, 200> CentsToPitchUnits = MakeCentsTable();
const std::array<PanGains, 101> PanTable = MakePanTable();
const std::array<uint16_t, 101> PitchSlopeTable = MakePitchSlopeTable();

int CentsToUnits(int cents) {
    if (cents < -100) cents = -100;
    if (cents > 99) cents = 99;
    return CentsToPitchUnits[size_t(cents + 100)];
}
