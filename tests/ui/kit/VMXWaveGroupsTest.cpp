/*
 * Tests the mapping between wave lists and (bank, wave) pairs. typeForBank sorts a wave into list
 * 1 to 4 or 0, numberOfSamples gives each list's length, and groupIndexFor and
 * waveIndexForGroupIndex convert between a place in a list and a wave. WaveCodeOf and WaveOfCode
 * pack a pair into one integer, and waveName turns a list place into a host-supplied name. The
 * round-trip test ties the converters together by checking that each place of lists 0 to 4 maps to
 * a wave that maps back to it. Two small host types supply GetWaveName, so the tests can record
 * requests and feed an unterminated buffer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/VMXWaveGroups.h"

namespace vx {
namespace {

// Names every wave "b<bank>w<wave>" and records the calls; refuses what the engine refuses.
struct FakeWaveNameHost {
    // Each requested (bank, wave) is recorded, so tests can prove that refused input reached no
    // call and that no request used a wave below 32.
    std::vector<std::pair<int, int>> calls;
    bool GetWaveName(int bank, int wave, char* out) {
        calls.emplace_back(bank, wave);
        const std::string name = "b" + std::to_string(bank) + "w" + std::to_string(wave);
        // "%-10s" pads with spaces to ten characters, so "b10w32" becomes "b10w32    ", the form
        // the expectations compare against.
        snprintf(out, VMXWaveGroups::kWaveNameBufferSize, "%-10s", name.c_str());
        return true;
    }
};

// Fills the whole buffer without a terminator: the name must stop at the buffer's end.
struct UnterminatedNameHost {
    bool GetWaveName(int, int, char* out) {
        // The loop writes every byte of the buffer and no terminator. Although false is returned,
        // the expected result is eleven 'x' characters rather than "ERROR".
        for (int i = 0; i < VMXWaveGroups::kWaveNameBufferSize; ++i) out[i] = 'x';
        return false;
    }
};

TEST(VMXWaveGroups, TypeOfAWave) {
    const struct {
        int bank, wave;
        WaveListType type;
    } cases[] = {
        {10, 46, 1},  {10, 484, 1}, {10, 163, 2}, {10, 253, 2}, {10, 486, 2}, {10, 515, 2},
        {10, 278, 3}, {10, 309, 3}, {10, 310, 4}, {10, 341, 4}, {10, 49, 0},  {10, 254, 0},
        {10, 485, 0}, {12, 40, 0},  {11, 46, 0},  {10, 31, 0},
    };
    // Only bank 10 gets a nonzero type: wave 46 is type 1 in bank 10 but type 0 in bank 11.
    // Neighbours such as 309/310 and 484/485/486 mark the edges between lists.
    for (const auto& c : cases)
        EXPECT_EQ(VMXWaveGroups::typeForBank(c.bank, c.wave), c.type) << c.bank << "/" << c.wave;
}

TEST(VMXWaveGroups, ListSizes) {
    const int64_t sizes[] = {780, 79, 121, 32, 32};
    // A null host pointer still yields the fixed sizes.
    for (WaveListType type = 0; type <= 4; ++type)
        EXPECT_EQ(VMXWaveGroups::numberOfSamples(type, static_cast<FakeWaveNameHost*>(nullptr)), sizes[type]);
    // Types outside 0..4 fall back to list 0's length.
    EXPECT_EQ(VMXWaveGroups::numberOfSamples(-1), 780);
    EXPECT_EQ(VMXWaveGroups::numberOfSamples(5), 780);
}

TEST(VMXWaveGroups, WaveToPosition) {
    const struct {
        WaveListType type;
        int bank, wave;
        int64_t position;
    } cases[] = {
        {0, 10, 32, 0},   {0, 10, 515, 483}, {0, 11, 32, 484}, {0, 12, 32, 485}, {0, 13, 97, 598},
        {0, 14, 32, 599}, {0, 15, 130, 713}, {0, 16, 97, 779}, {0, 10, 5, -27},  {0, 17, 40, 0},
        {0, 3, 40, 8},    {7, 11, 32, 484},  {2, 10, 486, 91}, {1, 10, 49, 0},   {1, 10, 46, 0},
        {1, 10, 484, 78}, {3, 10, 310, 0},   {4, 10, 341, 31},
    };
    // In list 0, bank 10 starts at place 0 with wave 32 and the other banks follow, so bank 11
    // wave 32 is 484. No clamp applies: bank 10 wave 5 gives 5 - 32 = -27. Type 7 behaves like
    // type 0, and a wave outside a family list gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(VMXWaveGroups::groupIndexFor(c.type, c.bank, c.wave), c.position)
            << c.type << ": " << c.bank << "/" << c.wave;
}

TEST(VMXWaveGroups, PositionToWave) {
    const struct {
        WaveListType type;
        int position;
        wavedata_t wave;
    } cases[] = {
        {0, 0, {10, 32}},   {0, 483, {10, 515}}, {0, 484, {11, 32}}, {0, 532, {12, 79}}, {0, 533, {13, 32}},
        {0, 614, {14, 47}}, {0, 615, {15, 32}},  {0, 779, {16, 97}}, {0, 780, {10, 32}}, {0, -1, {10, 32}},
        {1, 0, {10, 46}},   {1, 78, {10, 484}},  {1, 79, {10, 32}},  {1, -1, {10, 32}},  {2, 90, {10, 253}},
        {2, 91, {10, 486}}, {3, 31, {10, 309}},  {4, 32, {10, 32}},
    };
    for (const auto& c : cases) {
        // Any place past either end, in any list, yields list 0's first wave {10, 32}, not the
        // list's own first wave.
        const wavedata_t wave = VMXWaveGroups::waveIndexForGroupIndex(c.type, c.position);
        EXPECT_EQ(wave, c.wave) << c.type << ": " << c.position << " gave " << wave.bank << "/" << wave.index;
    }
}

TEST(VMXWaveGroups, EveryPositionOfEveryListRoundTrips) {
    // This set spans all family lists, so a wave listed in two families fails the insert.
    std::set<std::pair<int, int>> inFamilies;
    for (WaveListType type = 0; type <= 4; ++type) {
        const int64_t count = VMXWaveGroups::numberOfSamples(type);
        std::set<std::pair<int, int>> seen;
        for (int p = 0; p < count; ++p) {
            const wavedata_t wave = VMXWaveGroups::waveIndexForGroupIndex(type, p);
            ASSERT_EQ(VMXWaveGroups::groupIndexFor(type, wave.bank, wave.index), p) << "type " << type;
            ASSERT_GE(wave.index, 32);
            EXPECT_TRUE(seen.insert({wave.bank, wave.index}).second) << "a wave twice in list " << type;
            // List 0 holds every wave, so the family-only checks are skipped for it.
            if (type == 0) continue;
            EXPECT_EQ(wave.bank, 10);
            // No wave lies in two families, and each family wave reports its own family.
            EXPECT_TRUE(inFamilies.insert({wave.bank, wave.index}).second);
            EXPECT_EQ(VMXWaveGroups::typeForBank(wave.bank, wave.index), type);
            // Each family wave keeps its list-0 place, index - 32, which puts it inside the
            // bank-10 run of list 0.
            EXPECT_EQ(VMXWaveGroups::groupIndexFor(0, wave.bank, wave.index), wave.index - 32);
        }
    }
}

TEST(VMXWaveGroups, WaveCodesCarryBankAndNumber) {
    // The bank sits in the high 16 bits and the wave in the low 16.
    EXPECT_EQ(WaveCodeOf({16, 97}), 16 * 65536 + 97);
    EXPECT_EQ(WaveOfCode(WaveCodeOf({12, 79})), (wavedata_t{12, 79}));
    const wavedata_t wave = WaveOfCode(WaveCodeOf(VMXWaveGroups::waveIndexForGroupIndex(0, 600)));
    EXPECT_EQ(VMXWaveGroups::groupIndexFor(0, wave.bank, wave.index), 600);
}

TEST(VMXWaveGroups, NamesComeFromTheHost) {
    FakeWaveNameHost host;
    // The second argument is a list place. Place 32 is past list 3's 32 entries and -1 is before
    // list 1, so both give "ERROR" without asking the host.
    EXPECT_EQ(VMXWaveGroups::waveName(3, 32, &host), "ERROR");
    EXPECT_EQ(VMXWaveGroups::waveName(1, -1, &host), "ERROR");
    EXPECT_TRUE(host.calls.empty());
    // Unlike lists 1 and 3, an out-of-range place in list 0 is named as its first wave.
    EXPECT_EQ(VMXWaveGroups::waveName(0, 780, &host), "b10w32    ");
    EXPECT_EQ(VMXWaveGroups::waveName(0, 484, &host), "b11w32    ");
    EXPECT_EQ(VMXWaveGroups::waveName(2, 91, &host), "b10w486   ");
    EXPECT_EQ(VMXWaveGroups::waveName(0, -5, &host), "b10w32    ");  // never a negative wave number
    for (const auto& [bank, wave] : host.calls) EXPECT_GE(wave, 32);

    UnterminatedNameHost unterminated;
    EXPECT_EQ(VMXWaveGroups::waveName(0, 0, &unterminated), std::string(11, 'x'));
    // A null host gives "ERROR".
    EXPECT_EQ(VMXWaveGroups::waveName(0, 0, static_cast<FakeWaveNameHost*>(nullptr)), "ERROR");
}

}  // namespace
}  // namespace vx
