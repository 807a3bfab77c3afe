#pragma once
// Four-lane vectors over the rows of a VoiceBlock: GCC/Clang vector extensions, which become SSE on x86-64
// and plain per-lane code on targets without SIMD. Loads and stores go through memcpy (no aliasing
// questions; they compile to single vector moves).

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/tonegen/VoiceBlock.h"

typedef float LaneF __attribute__((vector_size(16)));
typedef int32_t LaneI __attribute__((vector_size(16)));

inline LaneF LoadLanes(const float* p) {
    LaneF v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline LaneI LoadLanes(const int* p) {
    LaneI v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void StoreLanes(float* p, LaneF v) { std::memcpy(p, &v, sizeof v); }
inline void StoreLanes(int* p, LaneI v) { std::memcpy(p, &v, sizeof v); }

inline LaneF SplatF(float x) { return LaneF{x, x, x, x}; }

// All bits set in the lanes whose bit is set in a 4-bit lane mask.
inline LaneI LaneSelect(uint32_t mask) {
    alignas(16) static const int32_t kRows[16][4] = {
        {0, 0, 0, 0},   {-1, 0, 0, 0},   {0, -1, 0, 0},   {-1, -1, 0, 0},  {0, 0, -1, 0},  {-1, 0, -1, 0},
        {0, -1, -1, 0}, {-1, -1, -1, 0}, {0, 0, 0, -1},   {-1, 0, 0, -1},  {0, -1, 0, -1}, {-1, -1, 0, -1},
        {0, 0, -1, -1}, {-1, 0, -1, -1}, {0, -1, -1, -1}, {-1, -1, -1, -1}};
    return LoadLanes(kRows[mask & 15u]);
}

// The 4-bit mask of a comparison result (lanes all-ones or zero).
inline uint32_t LaneBits(LaneI m) {
#if defined(__SSE2__)
    return uint32_t(_mm_movemask_ps(_mm_castsi128_ps(__m128i(m))));
#else
    return (m[0] ? 1u : 0u) | (m[1] ? 2u : 0u) | (m[2] ? 4u : 0u) | (m[3] ? 8u : 0u);
#endif
}

inline LaneF Choose(LaneI m, LaneF yes, LaneF no) { return m ? yes : no; }
inline LaneI Choose(LaneI m, LaneI yes, LaneI no) { return m ? yes : no; }

// A slewed value one sample on: current + step, held at the target once the step has passed it (the
// distance beyond the target has the step's sign; a zero step never passes).
inline LaneF SlewLanes(LaneF current, LaneF target, LaneF step) {
    const LaneF next = current + step;
    return (next - target) * step > SplatF(0.0f) ? target : next;
}

// Per-lane minimum and maximum (the SSE min/max forms: a NaN in x gives x).
inline LaneF MaxLanes(LaneF x, LaneF floor) {
#if defined(__SSE2__)
    return LaneF(_mm_max_ps(__m128(floor), __m128(x)));
#else
    return floor > x ? floor : x;
#endif
}
inline LaneF MinLanes(LaneF x, LaneF ceiling) {
#if defined(__SSE2__)
    return LaneF(_mm_min_ps(__m128(ceiling), __m128(x)));
#else
    return ceiling < x ? ceiling : x;
#endif
}

// Samples y0, y1, y2 at pos[lane], pos[lane] + 1, pos[lane] + 2 of the wave memory, as floats. Reads four
// samples from each position (the memory ends with parking samples, so pos + 3 is inside it).
inline void GatherThree(const int16_t* mem, const int* pos, LaneF& y0, LaneF& y1, LaneF& y2) {
#if defined(__SSE2__)
    const __m128i a = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mem + pos[0])),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mem + pos[1])));
    const __m128i b = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mem + pos[2])),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mem + pos[3])));
    const __m128i t0 = _mm_unpacklo_epi16(a, b);    // lanes 0, 2 interleaved
    const __m128i t1 = _mm_unpackhi_epi16(a, b);    // lanes 1, 3 interleaved
    const __m128i u0 = _mm_unpacklo_epi16(t0, t1);  // y0 of lanes 0..3, then y1
    const __m128i u1 = _mm_unpackhi_epi16(t0, t1);  // y2, then y3
    y0 = LaneF(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(u0, u0), 16)));
    y1 = LaneF(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(u0, u0), 16)));
    y2 = LaneF(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(u1, u1), 16)));
#else
    for (int l = 0; l < kVoiceLanes; ++l) {
        y0[l] = float(mem[pos[l]]);
        y1[l] = float(mem[pos[l] + 1]);
        y2[l] = float(mem[pos[l] + 2]);
    }
#endif
}
