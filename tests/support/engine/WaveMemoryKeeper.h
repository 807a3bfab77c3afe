// Keeps the engine's wave memory loaded for the rest of a test process.
//
// The engine frees the wave memory with its last tone generator, so a program that builds and destroys an
// engine per case would read, unscramble and fault in the 14 MB again for every case. A fixture that builds
// an engine calls this once its engine exists: from then on one idle generator lives until the process
// exits, and later engines find the memory loaded. Programs that check the engine's own load-and-free rule
// must not call it.
#pragma once

namespace vx::test {

void keepWaveMemoryLoaded();

}  // namespace vx::test
