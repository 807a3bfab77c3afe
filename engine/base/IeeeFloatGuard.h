// The engine and the effects bound the floats that come from outside (normalized parameters, a host's
// tempo, restored state) with IEEE comparisons that NaN and infinities fail, and their sounds depend on
// every rounding step. The build keeps IEEE semantics (-fno-fast-math in the top CMakeLists.txt); a unit
// built with -ffast-math or -ffinite-math-only, where those comparisons may be dropped, does not compile.
#pragma once

#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error "built with -ffast-math or -ffinite-math-only: the NaN and infinity bounds need IEEE semantics"
#endif
