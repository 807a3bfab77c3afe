#pragma once
// The engine's instrument: puts the rate converter between host-rate calls and the core, so the core
// always runs at 31,250 Hz in blocks of 32 samples.

#include <memory>

#include "engine/shell/CFsConvListener.h"
#include "engine/shell/CVxFsConverter.h"
#include "engine/shell/CVxPfwVstPlugin.h"

class CVXCore;

class CVXVst : public CVxPfwVstPlugin, public CFsConvListener {
  public:
    static constexpr float kDefaultTempo = 104.5f;

    CVXVst(vst::HostCallback host, CVXCore* core);
    ~CVXVst() override;

    void setSampleRate(float hostRate) override;
    void setBlockSize(int frames) override;
    void resume() override;
    void processReplacing(float** inputs, float** outputs, int frames) override;
    void processAccumulating(float** inputs, float** outputs, int frames) override;
    int processEvents(vst::VstEvents* events) override;
    // Takes effect at the start of the next render call.
    void SetAuxOutputsEnabled(bool enabled);

    void onProcess(float** inputs, float** outputs, int frames) override;
    void onProcessReplacing(float** inputs, float** outputs, int frames) override;
    void onProcessEvents(vst::VstEvents* events) override;
    void onSetSampleRate(float rate) override;
    void onSetBlockSize(int frames) override;
    void onMidiEvent(uint32_t packed, int time) override;

    void ParameterAutomated(CVxPfwAudioPlugin* plugin, int group, int index, int tag, float value) override;

    virtual float getMinTempo() { return 20.0f; }
    virtual float getMaxTempo() { return 400.0f; }

    CVxFsConverter& converter() { return *converter_; }
    bool auxOutputsEnabled() const { return auxOutputs_; }

  private:
    void ApplyPendingReconfiguration();

    CVXCore* vxCore_;
    std::unique_ptr<CVxFsConverter> converter_;
    float tempo_ = kDefaultTempo;
    bool reconfigurePending_ = false;
    bool auxOutputs_ = false;
};

// Suspends the instrument through its base; true.
bool SuspendPlugin(CVXVst* plugin);
