/*
 * Numbers the single waves a wave-sequence step can pick, in five lists. Lists 1 to 4 are
 * constexpr tables of bank-10 waves built from inclusive runs by ListOfRuns. List 0 (any other
 * type) is computed from kBankSpans, which lay banks 10 to 16 end to end over positions 0..779.
 * Every public operation first asks FamilyList for a table and falls back to the bank arithmetic
 * when it gets an empty span.
 */
#include "ui/kit/VMXWaveGroups.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <span>

namespace vx {

namespace {

constexpr int kWaveListBank = 10;

// Inclusive runs of wave numbers of bank 10.
struct WaveRun {
    int first;
    int last;
};

// Expands the runs, in order, into (bank 10, wave) pairs; N must equal the runs' total, e.g.
// {{278, 309}} gives 32 pairs.
template <size_t N>
constexpr std::array<wavedata_t, N> ListOfRuns(std::initializer_list<WaveRun> runs) {
    std::array<wavedata_t, N> list{};
    size_t at = 0;
    for (const WaveRun& run : runs)
        for (int wave = run.first; wave <= run.last; ++wave) list[at++] = {kWaveListBank, wave};
    if (at != N) throw "wave list size differs from its runs";  // fails the constant evaluation
    return list;
}

// Percussive, plucked and vocal sounds.
// clang-format off
constexpr auto kList1 = ListOfRuns<79>({{46, 48}, {53, 55}, {62, 62}, {65, 66}, {68, 68}, {72, 73}, {77, 77},
                                        {87, 87}, {110, 117}, {123, 143}, {444, 444}, {446, 449}, {451, 451},
                                        {455, 484}});
// clang-format on
constexpr auto kList2 = ListOfRuns<121>({{163, 253}, {486, 515}});
constexpr auto kList3 = ListOfRuns<32>({{278, 309}});
constexpr auto kList4 = ListOfRuns<32>({{310, 341}});

// The family table of types 1 to 4; empty for any other type.
std::span<const wavedata_t> FamilyList(WaveListType type) {
    switch (type) {
        case 1:
            return kList1;
        case 2:
            return kList2;
        case 3:
            return kList3;
        case 4:
            return kList4;
        default:
            return {};
    }
}

// List 0: each wave bank's first position and the number of its single waves (numbered from 32).
struct BankSpan {
    int bank;
    int firstPosition;
    int count;
};

// The spans are contiguous: each firstPosition is the previous one plus its count (0, 484, 485,
// 533, 599, 615, 714), so each position 0..779 belongs to exactly one bank; the static_assert
// checks only the last end.
constexpr BankSpan kBankSpans[] = {
    {10, 0, 484}, {11, 484, 1}, {12, 485, 48}, {13, 533, 66}, {14, 599, 16}, {15, 615, 99}, {16, 714, 66},
};
constexpr int kFirstSingleWave = 32;
constexpr int kAllWavesCount = 780;
constexpr wavedata_t kFallbackWave = {kWaveListBank, kFirstSingleWave};

static_assert(kBankSpans[6].firstPosition + kBankSpans[6].count == kAllWavesCount);

// Position to wave in list 0; positions outside 0..779 give the first wave.
wavedata_t WaveOfAllWavesPosition(int position) {
    for (const BankSpan& span : kBankSpans) {
        // Example: position 500 falls in bank 12 (485..532) and gives wave 500 - 485 + 32 = 47.
        if (position >= span.firstPosition && position < span.firstPosition + span.count)
            return {span.bank, position - span.firstPosition + kFirstSingleWave};
    }
    return kFallbackWave;
}

}  // namespace

WaveListType VMXWaveGroups::typeForBank(int bank, int index) {
    // The four tables share no wave, so the search order does not change the answer.
    for (WaveListType type = 1; type <= 4; ++type) {
        for (const wavedata_t& wave : FamilyList(type))
            if (wave == wavedata_t{bank, index}) return type;
    }
    return 0;
}

int64_t VMXWaveGroups::groupIndexFor(WaveListType type, int bank, int index) {
    const auto list = FamilyList(type);
    if (!list.empty()) {
        for (size_t position = 0; position < list.size(); ++position)
            if (list[position] == wavedata_t{bank, index}) return static_cast<int64_t>(position);
        // 0 is also the position of the list's first entry, so a missing wave cannot be told apart
        // from it.
        return 0;
    }
    // Bank 10 starts at position 0, so its offset is the wave number minus 32; banks below 10 are
    // numbered the same way. Example: bank 13, wave 40 gives 40 - 32 + 533 = 541. The wave number
    // is not checked against the bank's count.
    if (bank <= kWaveListBank) return static_cast<int64_t>(index) - kFirstSingleWave;
    for (const BankSpan& span : kBankSpans)
        if (span.bank == bank) return static_cast<int64_t>(index) - kFirstSingleWave + span.firstPosition;
    return 0;
}

wavedata_t VMXWaveGroups::waveIndexForGroupIndex(WaveListType type, int groupIndex) {
    const auto list = FamilyList(type);
    if (list.empty()) return WaveOfAllWavesPosition(groupIndex);
    // The unsigned cast also sends negative positions to the fallback wave.
    if (static_cast<unsigned>(groupIndex) >= list.size()) return kFallbackWave;
    return list[static_cast<size_t>(groupIndex)];
}

int64_t VMXWaveGroups::numberOfSamples(WaveListType type) {
    const auto list = FamilyList(type);
    return list.empty() ? kAllWavesCount : static_cast<int64_t>(list.size());
}

bool VMXWaveGroups::waveForName(WaveListType type, int groupIndex, wavedata_t& wave) {
    const auto list = FamilyList(type);
    // List 0 never fails: a position outside 0..779 names the fallback wave (10, 32).
    if (!list.empty() && static_cast<unsigned>(groupIndex) >= list.size()) return false;
    wave = waveIndexForGroupIndex(type, groupIndex);
    return true;
}

std::string VMXWaveGroups::textOfNameBuffer(const char* buffer) {
    // strnlen stops at the buffer size, so a buffer with no zero yields all 11 characters.
    return std::string(buffer, strnlen(buffer, kWaveNameBufferSize));
}

}  // namespace vx
