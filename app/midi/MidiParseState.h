// Where a source's byte stream stands between complete MIDI messages.
#pragma once

#include <cstdint>

enum class MidiParseState : uint8_t {
    Idle = 0,
    InSysEx = 1,
    AwaitFirstData = 2,  // the first of two data bytes
    AwaitSecondData = 3,
    AwaitOnlyData = 4,  // the one data byte of a program change or channel pressure
};
