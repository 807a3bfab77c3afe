#pragma once

// Kinds of engine change that the engine host reports to its owner (HostOwner::NotifyEditor).
enum HostNotifyKind : int {
    MasterVolumeDidChange = 0,
    PerformanceDidChange = 1,
    PatchDidChange = 2,
    WaveDidChange = 3,
    MasterEffectRoutingParameterDidChange = 4,
    MasterEffectParameterDidChange = 5,
    PartParameterDidChange = 6,
    PartPatchParameterDidChange = 7,
    PartOscParameterDidChange = 8,
    PartWaveSeqParameterDidChange = 9,
    PartWaveSeqStepParameterDidChange = 10,
    PartWaveSeqStepSizeDidChange = 11,
    CurrentPartDidChange = 12,
    CurrentOscDidChange = 13,
    JoystickDestinationDidChange = 14,
    PartMuteStatusDidChange = 15,
};

constexpr int kHostNotifyKindCount = 16;
