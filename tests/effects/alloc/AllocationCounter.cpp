/*
 * Counts allocations while alloc_counter::counting is set. Under the address sanitizer this goes
 * through its malloc hook; otherwise malloc, calloc and realloc are defined here and forward to
 * glibc's internal entry points. Frees are not counted.
 */
#include "AllocationCounter.h"

#include <cstdlib>

namespace alloc_counter {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace alloc_counter

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (declared here: the compiler does not ship the header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, size_t) {
    if (alloc_counter::counting.load(std::memory_order_relaxed)) ++alloc_counter::allocations;
}
void OnFree(const volatile void*) {}
// Initialised during static initialisation, so the hooks are in place before any test runs.
const int kInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace

#else

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t n) {
    if (alloc_counter::counting.load(std::memory_order_relaxed)) ++alloc_counter::allocations;
    // Forwards to glibc's own implementation; calling malloc here would re-enter this wrapper.
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t s) {
    if (alloc_counter::counting.load(std::memory_order_relaxed)) ++alloc_counter::allocations;
    return __libc_calloc(n, s);
}
void* realloc(void* p, size_t n) {
    if (alloc_counter::counting.load(std::memory_order_relaxed)) ++alloc_counter::allocations;
    return __libc_realloc(p, n);
}
}

#endif
