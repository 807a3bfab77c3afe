#pragma once

// The object that hears about every engine change. The core forwards each notification kind to one of
// these operations; implementations must only queue work (calls may come from the render thread).
class CVXEditorBase {
  public:
    virtual ~CVXEditorBase() = default;
    virtual void MasterVolumeDidChange() = 0;
    virtual void PerformanceDidChange(int bank, int index) = 0;
    virtual void PatchDidChange(int part, int bank, int index) = 0;
    virtual void WaveDidChange(int part, int osc, int bank, int index) = 0;
    virtual void PartParameterDidChange(int part, int index) = 0;
    virtual void PartPatchParameterDidChange(int part, int index) = 0;
    virtual void PartOscParameterDidChange(int part, int osc, int index) = 0;
    virtual void PartWaveSeqParameterDidChange(int part, int osc, int index) = 0;
    virtual void PartWaveSeqStepParameterDidChange(int part, int osc, int step, int index) = 0;
    virtual void MasterEffectRoutingParameterDidChange(int index) = 0;
    virtual void MasterEffectParameterDidChange(int effect, int index) = 0;
    virtual void PartWaveSeqStepSizeDidChange(int part, int osc) = 0;
    // which: 0 current part, 1 current oscillator.
    virtual void CurrentSelectionDidChange(int which) = 0;
    virtual void JoystickDestinationDidChange() = 0;
    virtual void PartMuteStatusDidChange() = 0;
};
