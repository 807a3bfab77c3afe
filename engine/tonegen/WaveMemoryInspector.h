#pragma once
// Walks every wave of every source of a loaded wave memory: describes each wave (kind, zones, root
// keys, loop points, sample ranges) and checks that every table record, sample range and loop lies
// inside the memory and that the parking samples are zero.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tonegen/WaveMemory.h"

struct WaveInspection {
    int waves = 0;  // waves resolved (directory entries read)
    int zones = 0;  // zones checked
    std::vector<std::string> errors;
};

// Appends one line per wave and zone to `listing` when it is not null.
WaveInspection InspectWaveMemory(const int16_t* memory, const WaveSource sources[vxwave::kWaveSourceCount],
                                 std::string* listing);
