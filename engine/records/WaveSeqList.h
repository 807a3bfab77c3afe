#pragma once
// Step lists: a wave-sequence header and its slot array, walked along the next links. The same routines
// serve an oscillator's WaveSeqData (128 slots, links 1..127) and the shared step pool of a
// HardwareWaveSeqBank (501 entries, links 1..500). Every walk is bounded: it stops at a next link of 0, at
// any link outside the slot array, and after as many steps as the array has linkable slots, so a damaged
// or hostile record can neither loop forever nor lead a walk outside the record.

#include "engine/records/HardwareWaveSeqBank.h"
#include "engine/records/OscData.h"

namespace vx {

template <typename Byte>
struct StepListT {
    WaveSeqHeaderT<Byte> header;
    Byte* slots = nullptr;
    int slotCount = 0;  // links 1..slotCount-1 are valid; at most 513

    StepListT() = default;
    StepListT(WaveSeqHeaderT<Byte> h, Byte* s, int count) : header(h), slots(s), slotCount(count) {}
    template <typename Other>
    requires std::is_const_v<Byte> StepListT(const StepListT<Other>& o)
        : header(o.header), slots(o.slots), slotCount(o.slotCount) {}

    bool isLink(int link) const { return link >= 1 && link < slotCount; }
    int maxSteps() const { return slotCount > 0 ? slotCount - 1 : 0; }
    WaveSeqStepT<Byte> slot(int link) const { return WaveSeqStepT<Byte>(slots + 16 * size_t(link)); }

    // Calls f(position, link) for each step in order, bounded as described above.
    template <typename F>
    void forEachStep(F&& f) const {
        int link = header.first();
        for (int position = 0; position < maxSteps() && isLink(link); ++position) {
            f(position, link);
            link = slot(link).next();
        }
    }
    // Number of steps a bounded walk meets.
    int stepCount() const {
        int n = 0;
        forEachStep([&](int, int) { ++n; });
        return n;
    }
    // Link of the step at a position; 0 when there is none.
    int linkAt(int position) const {
        int found = 0;
        forEachStep([&](int p, int link) {
            if (p == position) found = link;
        });
        return found;
    }
};

using StepList = StepListT<uint8_t>;
using ConstStepList = StepListT<const uint8_t>;

// The step list of an oscillator's wave sequence.
inline StepList StepListOf(WaveSeqData seq) { return {seq.header(), seq.slots(), WaveSeqData::kSlotCount}; }
inline ConstStepList StepListOf(ConstWaveSeqData seq) {
    return {seq.header(), seq.slots(), WaveSeqData::kSlotCount};
}
// Sequence i of a hardware bank over the bank's shared step pool.
inline StepList StepListOf(HardwareWaveSeqBank bank, int i) {
    return {bank.header(i), bank.pool(), HardwareWaveSeqBank::kPoolSlotCount};
}
inline ConstStepList StepListOf(ConstHardwareWaveSeqBank bank, int i) {
    return {bank.header(i), bank.pool(), HardwareWaveSeqBank::kPoolSlotCount};
}

// Rewrites the loop marks from the header's loop start and loop end, and the start link from its start
// step (0 when the start step is past the last step).
void RebuildWaveSeqLoopMarks(StepList list);

// Limits the crossfades and derives the crossfade flag, start time, total time and modulation range.
// Answers false (and zeroes the positions and times) for an empty list.
bool UpdateWaveSeqTiming(StepList list);
bool UpdateWaveSeqTiming(WaveSeqHeader header, uint8_t* slots);

// Derives each step's modulation weight for the keyboard and velocity sources. False for an empty list.
bool UpdateWaveSeqStepWeights(StepList list);
bool UpdateWaveSeqStepWeights(WaveSeqHeader header, uint8_t* slots);

// Inserts a step at position (counted from 1; the number of steps + 1 appends) into the first free slot.
// Refused, changing nothing, when no slot is free, the position is outside 1..steps + 1, the duration is
// outside 1..500 or the total time would pass 0x7FFF. Out-of-range coarse, fine and level become 0.
bool InsertWaveSeqStep(StepList list, int position, int bank, int wave, int duration, int crossfade,
                       int level, int coarse, int fine);
bool InsertWaveSeqStep(WaveSeqHeader header, uint8_t* slots, int position, int bank, int wave, int duration,
                       int crossfade, int level, int coarse, int fine);

// Removes the step at position (counted from 0) and frees its slot; loop start, loop end and start step at
// or after the position (and not 0) move back by one. Refused for an empty list or a position outside
// 0..steps - 1 (or 255 and above).
bool RemoveWaveSeqStep(OscData osc, int position);
bool RemoveWaveSeqStep(WaveSeqData seq, int position);

}  // namespace vx
