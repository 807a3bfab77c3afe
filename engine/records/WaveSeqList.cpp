/*
 * Keeps a wave sequence's doubly linked step list and the fields derived from it. Insert and
 * remove first snapshot the links with a bounded walk, then rewrite the next and prev links and
 * the header's first link. Afterwards three passes run in a fixed order. The loop-mark pass writes
 * the marks and the start link from the header's positions. The timing pass reads those marks and
 * that link, and the weight pass reads the start step and the step count. The raw-pointer
 * overloads wrap the slots with the oscillator's slot count.
 */
#include "engine/records/WaveSeqList.h"

#include <array>
#include <bitset>

namespace vx {

namespace {

// Enough for the largest slot array, the hardware bank's 501-entry pool (slot arrays hold at most 513).
constexpr int kWalkCapacity = 512;

// The links of the steps in order, bounded like every walk.
struct StepLinks {
    // Links in walk order, so a position indexes the array directly; steps past the capacity are
    // left out of the snapshot.
    std::array<uint16_t, kWalkCapacity> links{};
    int count = 0;

    explicit StepLinks(ConstStepList list) {
        list.forEachStep([&](int, int link) {
            if (count < kWalkCapacity) links[size_t(count++)] = static_cast<uint16_t>(link);
        });
    }
};

// Keeps derived times inside 0..0x7FFF, the same limit insertion checks the total time against.
int ClampTime(int t) { return std::clamp(t, 0, 0x7FFF); }

}  // namespace

// Example: loop start 1, loop end 3 and links 5, 2, 9, 4. Slot 2 gets 0xFFFE, slot 4 gets 2 (the
// loop start's link), and slots 5 and 9 get 0xFFFF. When loop start equals loop end, the link is
// remembered before the end test, so that step carries its own link.
void RebuildWaveSeqLoopMarks(StepList list) {
    WaveSeqHeader h = list.header;
    const int loopStart = h.loopStart(), loopEnd = h.loopEnd(), startStep = h.startStep();
    int remembered = 0;
    int startLink = 0;
    list.forEachStep([&](int j, int link) {
        if (j == loopStart) remembered = link;
        uint16_t mark = kLoopMarkNone;
        if (j == loopEnd)
            mark = static_cast<uint16_t>(remembered);  // 0 when the loop end comes before the loop start
        else if (j == loopStart)
            mark = kLoopMarkStart;
        list.slot(link).setLoopMark(mark);
        // A start step at or past the step count leaves startLink 0.
        if (j == startStep) startLink = link;
    });
    h.setStartLink(static_cast<uint32_t>(startLink));
}

bool UpdateWaveSeqTiming(StepList list) {
    WaveSeqHeader h = list.header;
    StepLinks walk(list);
    if (walk.count == 0) {
        h.setLoopStart(0);
        h.setLoopEnd(0);
        h.setStartStep(0);
        h.setModRange(0);
        h.setStartTime(0);
        h.setTotalTime(0);
        return false;
    }
    // The flag is cleared first and set again only if some limited crossfade stays nonzero.
    h.setCrossfadeFlag(false);
    // The loop-mark limits apply only to a forward loop (direction 0) that repeats at least once.
    const bool looping = h.loopDirection() == 0 && h.loopRepeats() > 0;
    const int startLink = h.startLink();
    int acc = 0, prevXf = 0, xf = 0, startTime = 0;
    // Until a loop-start mark is met, a loop end's crossfade is capped at twice the first step's
    // duration.
    int loopLimit = 2 * list.slot(walk.links[0]).duration();
    bool anyCrossfade = false;
    for (int i = 0; i < walk.count; ++i) {
        WaveSeqStep s = list.slot(walk.links[size_t(i)]);
        const int dur = s.duration();
        // Crossfades are in half duration units. A step gives at most twice its duration less what
        // the previous crossfade took, and at most twice the next step's duration. Example:
        // durations 10 and 20 with crossfades 30 and 15. Step 0 gets min(30, 20, 40) = 20, and
        // step 1 gets min(15, 40 - 20) = 15.
        xf = std::min<int>(s.crossfade(), 2 * dur - prevXf);
        if (i + 1 < walk.count) xf = std::min(xf, 2 * list.slot(walk.links[size_t(i + 1)]).duration());
        if (looping) {
            const uint16_t mark = s.loopMark();
            // The loop start records what its own crossfade leaves of its duration; the loop end's
            // crossfade may not exceed that.
            if (mark == kLoopMarkStart)
                loopLimit = 2 * dur - xf;
            else if (mark != kLoopMarkNone)
                xf = std::min(xf, loopLimit);
        }
        s.setCrossfade(static_cast<uint32_t>(xf));
        // The start time is the sum of the durations before the start link's step; it is 0 when no
        // step has that link.
        if (walk.links[size_t(i)] == startLink) startTime = acc;
        if (xf != 0) anyCrossfade = true;
        acc += dur;
        prevXf = xf;
    }
    // Only the last step's crossfade adds to the total, at half its value; in the example above 30
    // + 15 / 2 = 37.
    const int total = ClampTime(acc + xf / 2);
    h.setCrossfadeFlag(anyCrossfade);
    h.setStartTime(static_cast<uint32_t>(ClampTime(startTime)));
    h.setTotalTime(static_cast<uint32_t>(total));
    // Integer scaling by modAmount / 127, so in the example an amount of 64 gives 37 * 64 / 127 =
    // 18.
    h.setModRange(std::clamp(total * h.modAmount() / 127, -32768, 32767));
    return true;
}

bool UpdateWaveSeqTiming(WaveSeqHeader header, uint8_t* slots) {
    return UpdateWaveSeqTiming(StepList(header, slots, WaveSeqData::kSlotCount));
}

bool UpdateWaveSeqStepWeights(StepList list) {
    WaveSeqHeader h = list.header;
    const int n = list.stepCount();
    if (n == 0) return false;
    if (h.modSourceByte() & 0x7C) return true;  // only the keyboard and velocity sources use weights
    const int amount = h.modAmount();
    // An amount of 0 gives every step full weight.
    if (amount == 0) {
        list.forEachStep([&](int, int link) { list.slot(link).setWeight(127); });
        return true;
    }
    const int magnitude = static_cast<int8_t>(amount < 0 ? -amount : amount);  // -128 stays -128
    const int g = static_cast<int16_t>(8191 / magnitude);
    const int st = h.startStep();
    list.forEachStep([&](int j, int link) {
        // d is the number of steps before the start step for the steps before it, and the number
        // from the start step to the end for the rest; both are at least 1 here. Example: amount
        // 64 gives g = 127, and 5 steps with start step 2 weigh 127, 63, 0, 42, 84.
        const int d = j < st ? st : n - st;
        const int distance = j < st ? st - j : j - st;
        const int w = g * distance / d;
        list.slot(link).setWeight(static_cast<uint16_t>(w) >= 127 ? 127 : (w & 0xFF));
    });
    return true;
}

bool UpdateWaveSeqStepWeights(WaveSeqHeader header, uint8_t* slots) {
    return UpdateWaveSeqStepWeights(StepList(header, slots, WaveSeqData::kSlotCount));
}

bool InsertWaveSeqStep(StepList list, int position, int bank, int wave, int duration, int crossfade,
                       int level, int coarse, int fine) {
    WaveSeqHeader h = list.header;
    StepLinks walk(list);
    // Marks every link the walk reached, so a slot marked free but still linked is not reused.
    std::bitset<kWalkCapacity> linked;
    for (int i = 0; i < walk.count; ++i)
        if (walk.links[size_t(i)] < kWalkCapacity) linked.set(walk.links[size_t(i)]);

    // The first free slot that no step links to (a damaged record may mark a linked slot free).
    const int lastSlot = std::min(list.slotCount - 1, WaveSeqData::kMaxSteps);
    int link = 0;
    // The search starts at 1 because link 0 means no step.
    for (int s = 1; s <= lastSlot && link == 0; ++s)
        if (list.slot(s).isFree() && !linked.test(size_t(s))) link = s;
    // Every refusal comes before the first write, so a refused insert leaves the record unchanged.
    if (link == 0) return false;
    if (position < 1 || position > walk.count + 1) return false;
    if (duration < 1 || duration > 500) return false;
    if (h.totalTime() + duration > 0x7FFF) return false;

    const bool highWave = wave >= kStepWaveSplit;
    WaveSeqStep step = list.slot(link);
    // The slot is zeroed first, so a step inserted at position 1 keeps prev 0.
    std::memset(step.data(), 0, WaveSeqStep::kSize);
    step.setLoopMark(kLoopMarkNone);
    step.setWeight(127);
    step.setWaveWord(static_cast<uint32_t>((StepWaveBankCode(bank) << 10) | StepWaveBits(wave)));
    // Waves from the split up store coarse with the bias added; an out-of-range coarse stores just
    // the bias, which reads back as 0.
    const int bias = highWave ? kCoarseHighWaveBias : 0;
    step.setCoarseByte(coarse >= -24 && coarse <= 24 ? coarse + bias : bias);
    step.setFine(fine >= -99 && fine <= 99 ? fine : 0);
    step.setCrossfade(static_cast<uint32_t>(crossfade));
    step.setDuration(static_cast<uint32_t>(duration));
    step.setLevel(level >= 0 && level <= 99 ? level : 0);

    if (position == 1) {
        // On an empty list the new step becomes the only one, with next 0.
        const int oldFirst = walk.count > 0 ? walk.links[0] : 0;
        step.setNext(static_cast<uint32_t>(oldFirst));
        if (oldFirst) list.slot(oldFirst).setPrev(static_cast<uint32_t>(link));
        h.setFirst(static_cast<uint32_t>(link));
    } else {
        // position - 2 is the 0-based index of the step before; appending (position = count + 1)
        // leaves after at 0.
        const int before = walk.links[size_t(position - 2)];
        const int after = position - 1 < walk.count ? walk.links[size_t(position - 1)] : 0;
        step.setPrev(static_cast<uint32_t>(before));
        step.setNext(static_cast<uint32_t>(after));
        list.slot(before).setNext(static_cast<uint32_t>(link));
        if (after) list.slot(after).setPrev(static_cast<uint32_t>(link));
    }
    // The order matters: timing reads the loop marks and the start link that this first pass
    // writes.
    RebuildWaveSeqLoopMarks(list);
    UpdateWaveSeqTiming(list);
    UpdateWaveSeqStepWeights(list);
    return true;
}

bool InsertWaveSeqStep(WaveSeqHeader header, uint8_t* slots, int position, int bank, int wave, int duration,
                       int crossfade, int level, int coarse, int fine) {
    return InsertWaveSeqStep(StepList(header, slots, WaveSeqData::kSlotCount), position, bank, wave, duration,
                             crossfade, level, coarse, fine);
}

bool RemoveWaveSeqStep(WaveSeqData seq, int position) {
    StepList list = StepListOf(seq);
    WaveSeqHeader h = list.header;
    StepLinks walk(list);
    // Position counts from 0 here, unlike insertion.
    if (position < 0 || position >= 255 || walk.count == 0 || position >= walk.count) return false;

    const int link = walk.links[size_t(position)];
    const int after = position + 1 < walk.count ? walk.links[size_t(position + 1)] : 0;
    if (position == 0) {
        h.setFirst(static_cast<uint32_t>(after));
        // The new first step has its prev link cleared.
        if (after) list.slot(after).setPrev(0);
    } else {
        const int before = walk.links[size_t(position - 1)];
        list.slot(before).setNext(static_cast<uint32_t>(after));
        if (after) list.slot(after).setPrev(static_cast<uint32_t>(before));
    }
    // The slot is zeroed and marked free only after its neighbours are relinked around it.
    list.slot(link).clearFree();

    // Positions at or after the removed one shift back, and 0 never moves. Example: removing
    // position 2 turns loop start 2 into 1 and loop end 5 into 4.
    auto moveBack = [&](int value) { return value != 0 && value >= position ? value - 1 : value; };
    h.setLoopStart(moveBack(h.loopStart()));
    h.setLoopEnd(moveBack(h.loopEnd()));
    h.setStartStep(moveBack(h.startStep()));

    RebuildWaveSeqLoopMarks(list);
    UpdateWaveSeqTiming(list);
    UpdateWaveSeqStepWeights(list);
    return true;
}

bool RemoveWaveSeqStep(OscData osc, int position) { return RemoveWaveSeqStep(osc.waveSeq(), position); }

}  // namespace vx
