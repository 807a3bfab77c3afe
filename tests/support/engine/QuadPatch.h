// QuadPatch: the worst case for the voice render, written into a performance's part 0 — four oscillators,
// each a four-step crossfading wave sequence, resonant filter, LFO 1 on pitch, optionally hard sync.
// The benchmark plays the plain form (the same waves, crossfade and duration everywhere); the output
// table test the varied form (cutoff, crossfade and duration differ per oscillator and step, and the
// steps alternate between a single-cycle wave and a sampled one), so that more paths take part.
//
//   std::vector<uint8_t> bytes(vx::PerformanceData::kSize, 0);
//   BuildQuadPatch(vx::PerformanceData(bytes.data()), {.hardSync = true, .varied = true});
#pragma once

#include <cstdint>

#include "engine/records/PerformanceData.h"
#include "engine/records/ProgramStructure.h"
#include "tests/support/engine/PlainPerformance.h"

struct QuadPatchShape {
    bool hardSync = true;
    bool varied = false;
};

inline void BuildQuadPatch(vx::PerformanceData perf, QuadPatchShape shape = {}) {
    SetUpOnePart(perf, 50);
    vx::ProgramData prog = perf.program(0);
    prog.setStructure(int8_t(vx::kStructureQuad));
    prog.setHardSync(shape.hardSync ? 1 : 0);
    for (int o = 0; o < 4; ++o) {
        vx::OscData osc = prog.osc(o);
        osc.setPitchSlope(50);
        osc.setLevel(99);
        for (int i = 0; i < 4; ++i) osc.setU8(size_t(38 + i), 99);
        osc.setU8(37, 20);
        osc.setFilterCutoff(shape.varied ? 60 + 5 * o : 60);
        osc.setFilterResonanceByte(0x80 | 80);  // resonance mode
        osc.setU8(6, 60);                       // LFO 1 rate
        osc.setU8(7, 99);                       // LFO 1 amount
        osc.setU8(48, kModLfo1);                // pitch source 1: LFO 1
        osc.setU8(49, 20);
        vx::WaveSeqData seq = osc.waveSeq();
        seq.clearEmpty();
        vx::WaveSeqHeader h = seq.header();
        h.setFirst(1);
        h.setStartLink(1);
        for (int s = 1; s <= 4; ++s) {
            vx::WaveSeqStep st = seq.slot(s);
            st.setNext(uint32_t(s < 4 ? s + 1 : 0));
            st.setPrev(uint32_t(s - 1));
            st.setLoopMark(0xFFFF);
            if (shape.varied) {
                // Even steps: a single-cycle wave; odd steps: a sampled wave of kind 3 or 4.
                st.setWaveWord(s % 2 == 0 ? uint32_t(40 + s + o)
                                          : uint32_t((3 + s / 2 % 2) << 10 | (32 + 5 * s + o)));
                st.setCrossfade(uint32_t(6 + o));
                st.setDuration(uint32_t(3 + s));
            } else {
                st.setWaveWord(uint32_t(32 + s));
                st.setCrossfade(6);
                st.setDuration(4);
            }
            st.setU8(vx::WaveSeqStep::kLevel, 99);
        }
    }
}
