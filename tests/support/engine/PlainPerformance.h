#pragma once
// A plain test performance: part 0 plays oscillator A alone, over the whole keyboard, whose wave source is
// a wave sequence of the given steps (one sine step by default), amplitude envelope held full, filter open,
// bus A only; the other parts have no program. And the measurements the render tests take of it.

#include <cmath>
#include <vector>

#include "engine/records/PerformanceData.h"
#include "engine/records/ProgramStructure.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "tests/support/ZeroCrossings.h"

constexpr int kSawWave = 32;
constexpr int kSineWave = 35;

struct StepSpec {
    int wave = kSineWave;
    int duration = 500;
    int crossfade = 0;
    int level = 99;
    int loopMark = 0xFFFF;
    int weight = 127;  // modulation weight (key and velocity start walks)
};

inline void SetUpPlainOsc(vx::OscData osc) {
    osc.setPitchSlope(50);
    osc.setLevel(99);
    for (int i = 0; i < 4; ++i) osc.setU8(size_t(38 + i), 99);  // amplitude levels
    osc.setU8(37, 20);                                          // release
    for (int i = 0; i < 5; ++i) osc.setU8(size_t(28 + i), 99);
    osc.setFilterCutoff(99);
    osc.setFilterResonanceByte(0);  // exciter mode, amount 0
    osc.setBusMask(1);
}

// Writes the steps as links 1..n in order (position i = link i + 1).
inline void WritePlainSteps(vx::WaveSeqData seq, const std::vector<StepSpec>& steps, int loopStart = 0,
                            int loopEnd = 0, int loopByte = 0) {
    seq.clearEmpty();
    vx::WaveSeqHeader h = seq.header();
    h.setFirst(1);
    h.setStartLink(1);
    h.setStartStep(0);
    h.setLoopStart(uint32_t(loopStart));
    h.setLoopEnd(uint32_t(loopEnd));
    h.setLoopByte(uint32_t(loopByte));
    const int n = int(steps.size());
    for (int i = 0; i < n; ++i) {
        vx::WaveSeqStep s = seq.slot(i + 1);
        s.setNext(uint32_t(i + 1 < n ? i + 2 : 0));
        s.setPrev(uint32_t(i > 0 ? i : 0));
        s.setLoopMark(uint32_t(steps[size_t(i)].loopMark));
        s.setWaveWord(uint32_t(steps[size_t(i)].wave));
        s.setCoarseByte(0);
        s.setFine(0);
        s.setCrossfade(uint32_t(steps[size_t(i)].crossfade));
        s.setDuration(uint32_t(steps[size_t(i)].duration));
        s.setU8(vx::WaveSeqStep::kLevel, steps[size_t(i)].level);
        s.setWeight(uint32_t(steps[size_t(i)].weight));
    }
}

// One part in a zeroed performance record: part 0 plays program 0 over the whole keyboard and every
// velocity, poly, at full level, to the given bus byte; the other parts have no program.
inline void SetUpOnePart(vx::PerformanceData perf, int bus) {
    for (int k = 0; k < 8; ++k) perf.part(k).setProgram(-1);
    vx::PartData p = perf.part(0);
    p.setProgram(0);
    p.setActive(1);
    p.setLevel(99);
    p.setKeyLow(0);
    p.setKeyHigh(127);
    p.setVelocityLow(1);
    p.setVelocityHigh(127);
    p.setVoiceMode(1);
    p.setKeyPriority(2);
    p.setBus(bus);
}

// Fills a zeroed performance record.
inline void BuildPlainPerformance(vx::PerformanceData perf) {
    SetUpOnePart(perf, 105);
    perf.program(0).setStructure(int8_t(vx::kStructureSingle));
    for (int o = 0; o < 4; ++o) SetUpPlainOsc(perf.program(0).osc(o));
    WritePlainSteps(perf.program(0).osc(0).waveSeq(), {StepSpec{}});
}

// The frequency from the rising zero crossings after sample `from`, at the engine rate; 0 without two.
inline double MeasuredFrequency(const std::vector<float>& x, size_t from) {
    return vx::test::RisingCrossingFrequency(x, CVxToneGenerator::kEngineRate, from);
}

inline double MeasuredRms(const std::vector<float>& x, size_t from, size_t to) {
    double s = 0.0;
    for (size_t i = from; i < to && i < x.size(); ++i) s += double(x[i]) * x[i];
    return std::sqrt(s / double(to - from));
}
