// VX_TARGET_CLONES(isa): a sample loop built twice, for processors with the instruction set `isa` and for
// every other, the loader choosing one at start (GCC on x86-64; elsewhere, and under clang, the plain build
// only). Floating-point contraction stays off in both builds, so both give the same samples.
//
//   VX_TARGET_CLONES("avx2") void RenderBlock(...);
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VX_TARGET_CLONES(isa) __attribute__((target_clones(isa, "default")))
#else
#define VX_TARGET_CLONES(isa)
#endif
