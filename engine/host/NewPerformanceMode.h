#pragma once
// What CVxHost::NewPerformance builds: the one-part electric-piano template, or four generated parts
// playing random drum sequences, random wave sequences, or a random mixture.

enum NewPerformanceMode : int {
    EpTemplate = 0,
    DrumSequence = 1,
    WaveSequence = 2,
    FullRandom = 3,
};
