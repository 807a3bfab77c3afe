#pragma once

#include <cstdint>

// One recognised message of a SysEx dump.
struct SysExEntry {
    int32_t kind = 0;
    int32_t offset = 0;
    int32_t length = 0;
};
