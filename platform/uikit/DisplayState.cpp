/*
 * Two process-wide atomic counters with relaxed ordering: a generation that only grows, and a
 * count of running animations. Starting or ending an animation also bumps the generation, so a
 * host draws once more after the last one ends.
 */
#include "platform/uikit/DisplayState.h"

#include <atomic>

namespace {
std::atomic<uint64_t> generationCounter{0};
std::atomic<int> animationCount{0};
}  // namespace

void DisplayState::markChanged() { generationCounter.fetch_add(1, std::memory_order_relaxed); }
uint64_t DisplayState::generation() { return generationCounter.load(std::memory_order_relaxed); }
void DisplayState::animationStarted() {
    animationCount.fetch_add(1, std::memory_order_relaxed);
    markChanged();
}
void DisplayState::animationEnded() {
    animationCount.fetch_sub(1, std::memory_order_relaxed);
    markChanged();
}
int DisplayState::runningAnimations() { return animationCount.load(std::memory_order_relaxed); }
