#pragma once
// Lane vectors over the rows of a VoiceBlock: one value per lane (kVoiceLanes of them), GCC/Clang vector
// extensions. Built for AVX2 a row is one 256-bit register; in the default x86-64 build each operation is two
// SSE operations, and on targets without SIMD plain per-lane code. Every lane is computed by the same IEEE
// operations in every build, so all give the same samples. Loads and stores go through memcpy (no aliasing
// questions; they compile to vector moves). The bus accumulators stay four lanes wide (Quad).

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/tonegen/VoiceBlock.h"

typedef float LaneF __attribute__((vector_size(4 * kVoiceLanes)));
typedef int32_t LaneI __attribute__((vector_size(4 * kVoiceLanes)));
typedef float QuadF __attribute__((vector_size(16)));
typedef int32_t QuadI __attribute__((vector_size(16)));

static_assert(kVoiceLanes == 8, "the helpers below split a row into two four-lane halves");

// Every helper that takes or returns a lane vector is always inlined: the voice loop is built once per
// instruction set (AVX2 and default), and a 32-byte vector passes differently between functions built for
// the two, so no such call may remain.
#define VX_LANES inline __attribute__((always_inline))

VX_LANES LaneF LoadLanes(const float* p) {
    LaneF v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
VX_LANES LaneI LoadLanes(const int* p) {
    LaneI v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
VX_LANES void StoreLanes(float* p, LaneF v) { std::memcpy(p, &v, sizeof v); }
VX_LANES void StoreLanes(int* p, LaneI v) { std::memcpy(p, &v, sizeof v); }

VX_LANES LaneF SplatF(float x) { return LaneF{x, x, x, x, x, x, x, x}; }
VX_LANES LaneI SplatI(int x) { return LaneI{x, x, x, x, x, x, x, x}; }

// Lanes 0..3 and 4..7 of a row, and a row from two halves.
VX_LANES QuadF LowHalf(LaneF v) { return __builtin_shufflevector(v, v, 0, 1, 2, 3); }
VX_LANES QuadF HighHalf(LaneF v) { return __builtin_shufflevector(v, v, 4, 5, 6, 7); }
VX_LANES LaneF Join(QuadF lo, QuadF hi) { return __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7); }

// All bits set in the lanes whose bit is set in a lane mask.
VX_LANES LaneI LaneSelect(uint32_t mask) {
    const LaneI bits = {1, 2, 4, 8, 16, 32, 64, 128};
    return (SplatI(int(mask)) & bits) != 0;
}

// The lane mask of a comparison result (lanes all-ones or zero).
VX_LANES uint32_t LaneBits(LaneI m) {
#if defined(__SSE2__)
    const QuadI lo = __builtin_shufflevector(m, m, 0, 1, 2, 3);
    const QuadI hi = __builtin_shufflevector(m, m, 4, 5, 6, 7);
    return uint32_t(_mm_movemask_ps(_mm_castsi128_ps(__m128i(lo)))) |
           uint32_t(_mm_movemask_ps(_mm_castsi128_ps(__m128i(hi)))) << 4;
#else
    uint32_t bits = 0;
    for (int l = 0; l < kVoiceLanes; ++l)
        if (m[l]) bits |= 1u << l;
    return bits;
#endif
}

VX_LANES LaneF Choose(LaneI m, LaneF yes, LaneF no) { return m ? yes : no; }
VX_LANES LaneI Choose(LaneI m, LaneI yes, LaneI no) { return m ? yes : no; }

// A slewed value one sample on: current + step, held at the target once the step has passed it (the
// distance beyond the target has the step's sign; a zero step never passes).
VX_LANES LaneF SlewLanes(LaneF current, LaneF target, LaneF step) {
    const LaneF next = current + step;
    return (next - target) * step > SplatF(0.0f) ? target : next;
}

// Per-lane maximum and minimum in the SSE form (a NaN in x gives x).
VX_LANES LaneF MaxLanes(LaneF x, LaneF floor) { return floor > x ? floor : x; }
VX_LANES LaneF MinLanes(LaneF x, LaneF ceiling) { return ceiling < x ? ceiling : x; }

// Samples y0, y1, y2 at pos[lane], pos[lane] + 1, pos[lane] + 2 of the wave memory, as floats. Reads four
// samples from each position (the memory ends with parking samples, so pos + 3 is inside it).
VX_LANES void GatherThree(const int16_t* mem, const int* pos, LaneF& y0, LaneF& y1, LaneF& y2) {
#if defined(__SSE2__)
    QuadF q[2][3];
    for (int h = 0; h < 2; ++h) {
        const int* p = pos + 4 * h;
        const __m128i a = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mem + p[0])),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mem + p[1])));
        const __m128i b = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mem + p[2])),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mem + p[3])));
        const __m128i t0 = _mm_unpacklo_epi16(a, b);    // lanes 0, 2 interleaved
        const __m128i t1 = _mm_unpackhi_epi16(a, b);    // lanes 1, 3 interleaved
        const __m128i u0 = _mm_unpacklo_epi16(t0, t1);  // y0 of lanes 0..3, then y1
        const __m128i u1 = _mm_unpackhi_epi16(t0, t1);  // y2, then y3
        q[h][0] = QuadF(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(u0, u0), 16)));
        q[h][1] = QuadF(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(u0, u0), 16)));
        q[h][2] = QuadF(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(u1, u1), 16)));
    }
    y0 = Join(q[0][0], q[1][0]);
    y1 = Join(q[0][1], q[1][1]);
    y2 = Join(q[0][2], q[1][2]);
#else
    for (int l = 0; l < kVoiceLanes; ++l) {
        y0[l] = float(mem[pos[l]]);
        y1[l] = float(mem[pos[l] + 1]);
        y2[l] = float(mem[pos[l] + 2]);
    }
#endif
}
