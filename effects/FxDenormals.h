#pragma once

// Flush-to-zero and denormals-are-zero for the calling thread while the guard lives. The render
// thread and the DSP tests run the effects under it.

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

class FxScopedDenormalFlush {
  public:
    FxScopedDenormalFlush() {
#if defined(__x86_64__) || defined(__i386__)
        saved_ = _mm_getcsr();
        _mm_setcsr(saved_ | 0x8040u);  // FTZ (bit 15) and DAZ (bit 6)
#elif defined(__aarch64__)
        unsigned long fpcr;
        __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
        saved_ = fpcr;
        fpcr |= (1ul << 24);  // FZ
        __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr));
#endif
    }
    ~FxScopedDenormalFlush() {
#if defined(__x86_64__) || defined(__i386__)
        _mm_setcsr(static_cast<unsigned>(saved_));
#elif defined(__aarch64__)
        __asm__ __volatile__("msr fpcr, %0" : : "r"(saved_));
#endif
    }
    FxScopedDenormalFlush(const FxScopedDenormalFlush&) = delete;
    FxScopedDenormalFlush& operator=(const FxScopedDenormalFlush&) = delete;

  private:
    unsigned long saved_ = 0;
};
