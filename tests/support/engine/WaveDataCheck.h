// The wave memory that the tests of a sounding engine need: loaded (now, if no engine has loaded it yet),
// or a failure that says the wave data is missing and how it is made. Without it every voice is silent,
// so a test that plays sounds fails instead of passing or skipping on silence.
//
//   ASSERT_TRUE(vx::test::waveMemoryLoaded());
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/tonegen/CVxToneGenerator.h"

namespace vx::test {

inline testing::AssertionResult waveMemoryLoaded() {
    if (CVxToneGenerator::HasWaveMemory() || CVxToneGenerator::LoadWaveRom())
        return testing::AssertionSuccess();
    const char* folder = std::getenv("VX_RESOURCE_DIR");
    return testing::AssertionFailure()
           << "the wave data is missing: no readable vxdatex in "
           << (folder && *folder ? folder : VX_RESOURCE_BUILD_DIR)
           << ". tools/vxgen generates it from content/ at build time: cmake --build <build folder> --target "
              "vx_wave_data";
}

}  // namespace vx::test
