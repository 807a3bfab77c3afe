#pragma once
// A format-independent plug-in core: parameters (group, index, caller's tag), programs, banks, opaque
// chunks, rendering, MIDI, rate and names, plus a list of listeners that hear about changes. Every
// notification reaches the listeners last-registered first. The core never owns a listener.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/shell/CPfwAudioPluginListener.h"

class CVxPfwAudioPlugin {
  public:
    CVxPfwAudioPlugin() = default;
    virtual ~CVxPfwAudioPlugin() = default;
    CVxPfwAudioPlugin(const CVxPfwAudioPlugin&) = delete;
    CVxPfwAudioPlugin& operator=(const CVxPfwAudioPlugin&) = delete;

    virtual void open() {}
    virtual void close() {}

    virtual void setParameter(int /*group*/, int /*index*/, int /*tag*/, float /*value*/) {}
    virtual void setParameterAutomated(int group, int index, int tag, float value);
    virtual void notifyParameterChanged(int group, int index, int tag, float value);
    virtual float getParameter(int /*group*/, int /*index*/) { return 0.0f; }
    virtual void setIntParameter(int /*group*/, int /*index*/, int /*tag*/, int /*value*/) {}
    virtual void setIntParameterAutomated(int group, int index, int tag, int value);
    virtual void notifyIntParameterChanged(int group, int index, int tag, int value);
    virtual int getIntParameter(int /*group*/, int /*index*/) { return 0; }
    virtual void setDataParameter(int /*group*/, int /*index*/, int /*tag*/, const void* /*data*/) {}
    virtual void setDataParameterAutomated(int group, int index, int tag, const void* data);
    virtual void notifyDataParameterChanged(int group, int index, int tag, const void* data);
    virtual const void* getDataParameter(int /*group*/, int /*index*/) { return nullptr; }
    virtual bool string2parameter(int /*group*/, int /*index*/, const char* /*text*/, int /*flags*/) {
        return false;
    }
    virtual void getParameterDisplay(int /*group*/, int /*index*/, char* /*text*/, int /*length*/) {}
    virtual void getParameterName(int /*group*/, int /*index*/, char* /*text*/, int /*length*/) {}
    virtual void getParameterLabel(int /*group*/, int /*index*/, char* /*text*/, int /*length*/) {}
    virtual bool canParameterBeAutomated(int /*group*/, int /*index*/) { return false; }
    virtual void beginEdit(int /*group*/, int /*index*/) {}
    virtual void endEdit(int /*group*/, int /*index*/) {}
    virtual int getNumParameters(int /*group*/) { return 0; }
    virtual int getNumParameterGroups() { return 1; }

    virtual int getNumPrograms() { return 1; }
    virtual void setProgram(int /*program*/, int /*flags*/) {}
    virtual void notifyProgramChanged(int program);
    virtual int getProgram() { return 0; }
    // True when the chunk was taken (a core without program chunks takes any and changes nothing).
    virtual bool setProgramChunk(const void* /*data*/, int /*size*/) { return true; }
    virtual void notifyProgramChunkSet(const void* data, int size);
    virtual int getProgramChunk(void** /*data*/) { return 0; }
    virtual int getProgramChunkSize() { return 0; }
    virtual bool copyProgram(int /*destination*/) { return false; }
    virtual void setProgramName(const char* /*name*/) {}
    virtual void notifyProgramNameChanged(const char* name);
    virtual void getProgramName(char* /*text*/, int /*length*/) {}
    virtual void getProgramNameIndexed(int /*index*/, char* /*text*/, int /*length*/) {}
    virtual void getBankProgramName(int /*bank*/, int /*index*/, char* /*text*/, int /*length*/) {}

    virtual int getNumBanks() { return 1; }
    virtual void setBank(int /*bank*/) {}
    virtual void notifyBankChanged(int bank);
    virtual int getBank() { return 0; }
    // True when the whole state was restored; false leaves it unchanged.
    virtual bool setBankChunk(const void* /*data*/, int /*size*/) { return false; }
    virtual void notifyBankChunkSet(const void* data, int size);
    virtual int getBankChunk(void** /*data*/) { return 0; }
    virtual int getBankChunkSize() { return 0; }

    virtual void process(float** /*inputs*/, float** /*outputs*/, int /*frames*/) {}
    virtual void processReplacing(float** /*inputs*/, float** /*outputs*/, int /*frames*/) {}
    virtual void processDoubleReplacing(double** /*inputs*/, double** /*outputs*/, int /*frames*/) {}
    virtual void processMidiEvent(int /*status*/, int /*data1*/, int /*data2*/, int /*deltaFrames*/) {}
    virtual void reserved1() {}
    virtual void reserved2() {}
    virtual void reserved3() {}
    virtual void updateDisplay();

    virtual int getNumInputs() { return 1; }
    virtual int getNumOutputs() { return 1; }
    virtual void setSampleRate(float /*rate*/) {}
    virtual float getSampleRate() { return 44100.0f; }
    virtual void setBlockSize(int /*frames*/) {}
    virtual int getBlockSize() { return 1; }
    virtual void resume() {}
    virtual void suspend() {}
    virtual bool getEffectName(char* /*text*/, int /*length*/) { return false; }
    virtual bool getVendorString(char* /*text*/, int /*length*/) { return false; }
    virtual bool getProductString(char* /*text*/, int /*length*/) { return false; }
    virtual int getVendorVersion() { return 0; }
    virtual int32_t getUniqueID() = 0;

    // Appends the listener (the same one may be added twice); always true.
    bool addListener(CPfwAudioPluginListener* listener);
    // Removes the earliest registration of the listener; false when it is not registered.
    bool removeListener(CPfwAudioPluginListener* listener);
    int listenerCount() const { return int(listeners_.size()); }

  protected:
    // Calls f(listener) on every listener, last registered first. The count is taken once and the list
    // is read again before each call, so a listener that registers another does not break the walk.
    template <typename F>
    void Broadcast(F&& f) {
        const size_t n = listeners_.size();
        for (size_t i = n; i-- > 0;) {
            if (i < listeners_.size()) f(listeners_[i]);
        }
    }

  private:
    std::vector<CPfwAudioPluginListener*> listeners_;
};

// The per-user data directory hook. On this platform it leaves the buffer as the caller filled it.
void GetApplicationDataDirectory(char* buffer, int size, const char* vendor, const char* product, int flags);
