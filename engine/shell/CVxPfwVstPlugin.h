#pragma once
// The general instrument adapter: every instrument-interface operation it overrides is forwarded to one
// operation of a plug-in core, and it follows the core's program selection as a listener.

#include "engine/shell/CVxPfwAudioPlugin.h"
#include "platform/vst/AudioEffect.h"

class CVxPfwVstPlugin : public vst::AudioEffectX, public CPfwAudioPluginListener {
  public:
    static constexpr int kProgramTextLength = 24;
    static constexpr int kEffectNameLength = 32;
    static constexpr int kVendorTextLength = 64;

    CVxPfwVstPlugin(vst::HostCallback host, CVxPfwAudioPlugin* core);

    void open() override;
    void close() override;
    void suspend() override;
    void resume() override;
    void setSampleRate(float rate) override;
    void setBlockSize(int frames) override;
    void processReplacing(float** inputs, float** outputs, int frames) override;
    void setParameter(int index, float value) override;
    float getParameter(int index) override;
    void getParameterLabel(int index, char* text) override;
    void getParameterDisplay(int index, char* text) override;
    void getParameterName(int index, char* text) override;
    bool canParameterBeAutomated(int index) override;
    bool string2parameter(int index, char* text) override;
    int getProgram() override;
    void setProgram(int program) override;
    void setProgramName(const char* name) override;
    void getProgramName(char* text) override;
    bool getProgramNameIndexed(int category, int index, char* text) override;
    int getChunk(void** data, bool isPreset) override;
    // 1 when the core took the chunk, 0 when it refused it (the state is then unchanged).
    int setChunk(void* data, int size, bool isPreset) override;
    int processEvents(vst::VstEvents* events) override;
    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int getVendorVersion() override;

    virtual bool copyProgram(int destination);
    virtual void processAccumulating(float** inputs, float** outputs, int frames);
    virtual void setCurrentProgramFromCore(int program);

    void ProgramChanged(CVxPfwAudioPlugin* plugin, int program) override;

    CVxPfwAudioPlugin* core() const { return core_; }

  private:
    CVxPfwAudioPlugin* core_;
};
