#pragma once
// Our own small instrument base classes: the stored properties a plug-in declares (rate, block size,
// current program, id, channel counts, flags) and the operations a host calls. A host callback is
// optional; without one the calls that would inform a host only update the object.

#include <cstdint>

#include "platform/vst/VstEvents.h"

namespace vst {

class AudioEffect;

// Host requests sent through the callback.
enum HostOpcode : int32_t {
    kHostAutomate = 0,
    kHostBeginEdit = 43,
    kHostEndEdit = 44,
};

using HostCallback = intptr_t (*)(AudioEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                  void* ptr, float opt);

class AudioEffect {
  public:
    AudioEffect(HostCallback host, int numPrograms, int numParams);
    virtual ~AudioEffect() = default;
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float rate) { sampleRate_ = rate; }
    virtual void setBlockSize(int frames) { blockSize_ = frames; }
    virtual void processReplacing(float** inputs, float** outputs, int frames);

    virtual void setParameter(int index, float value);
    virtual float getParameter(int index);
    // Sets the parameter and tells a host that it changed.
    virtual void setParameterAutomated(int index, float value);
    virtual void getParameterLabel(int index, char* text);
    virtual void getParameterDisplay(int index, char* text);
    virtual void getParameterName(int index, char* text);

    virtual int getProgram() { return currentProgram_; }
    virtual void setProgram(int program) { currentProgram_ = program; }
    virtual void setProgramName(const char* name);
    virtual void getProgramName(char* text);
    virtual int getChunk(void** data, bool isPreset);
    virtual int setChunk(void* data, int size, bool isPreset);

    float sampleRate() const { return sampleRate_; }
    int blockSize() const { return blockSize_; }
    int numPrograms() const { return numPrograms_; }
    int numParams() const { return numParams_; }
    int32_t uniqueID() const { return uniqueId_; }
    int numInputs() const { return numInputs_; }
    int numOutputs() const { return numOutputs_; }
    bool canReplace() const { return canReplacing_; }
    bool chunksUsed() const { return programsAreChunks_; }
    HostCallback host() const { return host_; }

  protected:
    void setUniqueID(int32_t id) { uniqueId_ = id; }
    void setNumInputs(int n) { numInputs_ = n; }
    void setNumOutputs(int n) { numOutputs_ = n; }
    void canProcessReplacing(bool on = true) { canReplacing_ = on; }
    void programsAreChunks(bool on = true) { programsAreChunks_ = on; }
    void setCurrentProgramNumber(int program) { currentProgram_ = program; }
    intptr_t callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  private:
    HostCallback host_;
    float sampleRate_ = 44100.0f;
    int blockSize_ = 1024;
    int numPrograms_;
    int numParams_;
    int currentProgram_ = 0;
    int32_t uniqueId_ = 0;
    int numInputs_ = 1;
    int numOutputs_ = 2;
    bool canReplacing_ = false;
    bool programsAreChunks_ = false;
};

// The extended base: event input, names, the synth flag and edit gestures.
class AudioEffectX : public AudioEffect {
  public:
    using AudioEffect::AudioEffect;

    virtual int processEvents(VstEvents* events);
    virtual bool canParameterBeAutomated(int index);
    virtual bool string2parameter(int index, char* text);
    virtual bool getProgramNameIndexed(int category, int index, char* text);
    virtual bool getEffectName(char* text);
    virtual bool getVendorString(char* text);
    virtual bool getProductString(char* text);
    virtual int getVendorVersion() { return 0; }

    // Start and end of a user gesture on a parameter; true when a host took the call.
    bool beginEdit(int index);
    bool endEdit(int index);
    bool synth() const { return isSynth_; }

  protected:
    void isSynth(bool on = true) { isSynth_ = on; }

  private:
    bool isSynth_ = false;
};

}  // namespace vst
