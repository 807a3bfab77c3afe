// Conversion of the instrument's wave-sequence banks (a shared pool of 500 linked steps) into the engine's
// converted layout (each sequence's steps in order in slots 1, 2, ...), and appending converted sequences
// to a bank's list. Every walk is bounded, so a damaged bank (cyclic links, links outside the pool, more
// than 500 steps) converts in bounded time and never writes outside its records.

#include <algorithm>
#include <cstring>

#include "engine/host/CVxHost.h"
#include "engine/host/RecordSizes.h"

using namespace vx;

namespace {

constexpr int kKeptSteps = WaveSeqData::kMaxSteps;  // 127

// A step list over one sequence's step area of a converted bank (256 slots).
StepList AreaList(ConvertedWaveSeqBank bank, int i) {
    return {bank.header(i), bank.stepArea(i), ConvertedWaveSeqBank::kAreaSlotCount};
}

// Writes the steps of `list` (in walk order, at most 127) into slots 1..n of `out` linked by position:
// next and prev by position, loop marks that name a kept step become its position (0 otherwise).
// `waveWord` gives each step's output wave word. Answers the number of steps written.
template <typename WaveWordFn>
int WriteStepsByPosition(ConstStepList list, uint8_t* out, WaveWordFn waveWord) {
    std::vector<int> links;
    list.forEachStep([&](int, int link) { links.push_back(link); });
    const int kept = int(links.size()) < kKeptSteps ? int(links.size()) : kKeptSteps;
    auto positionOf = [&](int link) {
        for (int p = 0; p < kept; ++p)
            if (links[size_t(p)] == link) return p + 1;
        return 0;
    };
    for (int p = 1; p <= kept; ++p) {
        ConstWaveSeqStep from = list.slot(links[size_t(p - 1)]);
        WaveSeqStep to(out + 16 * size_t(p));
        std::memcpy(to.data() + 8, from.data() + 8, 8);  // coarse, fine, crossfade, duration, level, weight
        to.setNext(p < kept ? p + 1 : 0);
        to.setPrev(p - 1);
        const int mark = from.loopMark();
        to.setLoopMark(mark == kLoopMarkNone || mark == kLoopMarkStart ? mark : positionOf(mark));
        to.setWaveWord(waveWord(from));
    }
    return kept;
}

}  // namespace

void CVxHost::ClearTooLongWaveSeqs() {
    tooLongWaveSeqFlag_ = 0;
    std::memset(tooLongWaveSeqNames_, 0, sizeof tooLongWaveSeqNames_);
}

void CVxHost::MarkTooLongWaveSeq(int i, const uint8_t* name, size_t nameSize) {
    uint8_t* kept = tooLongWaveSeqNames_[i];
    tooLongWaveSeqFlag_ = 1;
    std::memset(kept, 0, sizeof tooLongWaveSeqNames_[i]);
    std::memcpy(kept, name, std::min(nameSize, sizeof tooLongWaveSeqNames_[i]));
}

void CVxHost::ConvertWaveSeqData(uint8_t* hardwareBank, uint8_t* convertedBank, int bank) {
    HardwareWaveSeqBank in(hardwareBank);
    ConvertedWaveSeqBank out(convertedBank);
    std::memset(convertedBank, 0, ConvertedWaveSeqBank::kSize);
    for (int i = 0; i < HardwareWaveSeqBank::kSequenceCount; ++i) {
        StepList list = StepListOf(in, i);
        // 1-2. Loop marks and the start link, then the derived header fields and weights, on the pool.
        RebuildWaveSeqLoopMarks(list);
        vx::UpdateWaveSeqTiming(list);
        vx::UpdateWaveSeqStepWeights(list);
        // 3. The steps in order; more than 128 is reported as too long.
        const int count = list.stepCount();
        if (count > kKeptSteps + 1) MarkTooLongWaveSeq(i, in.nameBytes(i), HardwareWaveSeqBank::kNameSize);
        // 4. Header: first 1, start link = start step + 1 (held to the last kept step), the edited
        // positions copied, the derived fields from the recomputed header.
        WaveSeqHeader h = out.header(i);
        ConstWaveSeqHeader src = in.header(i);
        const int kept = count < kKeptSteps ? count : kKeptSteps;
        h.setFirst(kept > 0 ? 1 : 0);
        int startLink = src.startStep() + 1;
        if (kept > 0 && startLink > kept) startLink = kept;
        h.setStartLink(kept > 0 ? startLink : 1);
        std::memcpy(h.data() + 4, src.data() + 4, 12);
        std::memcpy(out.nameBytes(i), in.nameBytes(i), HardwareWaveSeqBank::kNameSize);
        // 5-6. Slot 0 and the free slots after the last step; slots 128..255 stay zero.
        for (int s = 0; s < WaveSeqData::kSlotCount; ++s) out.slot(i, s).clearFree();
        WriteStepsByPosition(list, out.stepArea(i), [bank](ConstWaveSeqStep step) {
            const int word = step.waveWord();
            if ((word & 0xC000) == 0xC000) return ((bank + 6) % 16) * 1024 + (word & 0x3FF);
            return word;
        });
    }
    // 7. Append the 32 converted sequences to the bank's list.
    if (bank >= 0 && bank < kBankCount) AppendWaveSeqBank(convertedBank, waveSeqBanks[size_t(bank)]);
}

void CVxHost::AppendWaveSeqBank(const uint8_t* convertedBank, std::vector<uint8_t>& list) {
    // The converted bank is only read; a const view over it serves the walks.
    ConvertedWaveSeqBank in(const_cast<uint8_t*>(convertedBank));
    for (int i = 0; i < ConvertedWaveSeqBank::kSequenceCount; ++i) {
        const size_t at = list.size();
        list.resize(at + kSeqSize);
        WaveSeqData seq(list.data() + at);
        seq.clearEmpty();
        std::memcpy(seq.header().data(), in.header(i).data(), WaveSeqHeader::kSize);
        std::memcpy(seq.data() + WaveSeqData::kName, in.nameBytes(i), ConvertedWaveSeqBank::kNameSize);

        const ConstStepList area = AreaList(in, i);
        const int count = area.stepCount();
        // Links that stay inside a sequence record: the area's slots can be copied as they are.
        bool fits = count <= kKeptSteps;
        area.forEachStep([&](int, int link) {
            ConstWaveSeqStep s = area.slot(link);
            const int mark = s.loopMark();
            if (link > kKeptSteps || s.next() > kKeptSteps || s.prev() > kKeptSteps ||
                (mark != kLoopMarkNone && mark != kLoopMarkStart && mark > kKeptSteps))
                fits = false;
        });
        if (fits) {
            std::memcpy(seq.slots(), in.stepArea(i), size_t(WaveSeqData::kSlotCount) * WaveSeqStep::kSize);
            continue;
        }
        // Too many steps (or links beyond a record): keep the first 127, re-linked by position.
        if (count > kKeptSteps + 1) MarkTooLongWaveSeq(i, in.nameBytes(i), ConvertedWaveSeqBank::kNameSize);
        const int kept =
            WriteStepsByPosition(area, seq.slots(), [](ConstWaveSeqStep s) { return int(s.waveWord()); });
        WaveSeqHeader h = seq.header();
        h.setFirst(kept > 0 ? 1 : 0);
        StepList own = StepListOf(seq);
        RebuildWaveSeqLoopMarks(own);
        vx::UpdateWaveSeqTiming(own);
        vx::UpdateWaveSeqStepWeights(own);
    }
}
