#pragma once
// An observer of a plug-in core. Every operation has an empty default; the first argument is the core
// that sends it.

class CVxPfwAudioPlugin;

class CPfwAudioPluginListener {
  public:
    virtual ~CPfwAudioPluginListener() = default;
    virtual void ParameterChanged(CVxPfwAudioPlugin*, int /*group*/, int /*index*/, int /*tag*/,
                                  float /*value*/) {}
    virtual void IntParameterChanged(CVxPfwAudioPlugin*, int /*group*/, int /*index*/, int /*tag*/,
                                     int /*value*/) {}
    virtual void DataParameterChanged(CVxPfwAudioPlugin*, int /*group*/, int /*index*/, int /*tag*/,
                                      const void* /*data*/) {}
    virtual void ParameterAutomated(CVxPfwAudioPlugin*, int /*group*/, int /*index*/, int /*tag*/,
                                    float /*value*/) {}
    virtual void IntParameterAutomated(CVxPfwAudioPlugin*, int /*group*/, int /*index*/, int /*tag*/,
                                       int /*value*/) {}
    virtual void DataParameterAutomated(CVxPfwAudioPlugin*, int /*group*/, int /*index*/, int /*tag*/,
                                        const void* /*data*/) {}
    virtual void ProgramChanged(CVxPfwAudioPlugin*, int /*program*/) {}
    virtual void ProgramChunkSet(CVxPfwAudioPlugin*, const void* /*data*/, int /*size*/) {}
    virtual void ProgramNameChanged(CVxPfwAudioPlugin*, const char* /*name*/) {}
    virtual void BankChanged(CVxPfwAudioPlugin*, int /*bank*/) {}
    virtual void BankChunkSet(CVxPfwAudioPlugin*, const void* /*data*/, int /*size*/) {}
    virtual void MidiEventProcessed(CVxPfwAudioPlugin*, int /*status*/, int /*data1*/, int /*data2*/,
                                    int /*deltaFrames*/, bool /*isLocal*/) {}
    virtual void UpdateDisplay(CVxPfwAudioPlugin*) {}
    virtual void Reserved() {}
};
