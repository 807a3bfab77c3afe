#include "tests/support/engine/WaveMemoryKeeper.h"

#include "engine/tonegen/CVxToneGenerator.h"

namespace vx::test {

void keepWaveMemoryLoaded() {
    // Destroyed at exit, after the last case: the memory is freed before the leak scan.
    static CVxToneGenerator keeper;
}

}  // namespace vx::test
