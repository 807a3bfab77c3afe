/*
 * Connects a host to the core through the rate converter, in both directions. Host render, event,
 * rate and block-size calls go to the converter, which holds this object as its listener and calls
 * the on* methods back at engine rate. Those methods reach the base plugin's own versions by
 * qualified name, so they do not loop back through this class's overrides into the converter.
 */
#include "engine/shell/CVXVst.h"

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"

CVXVst::CVXVst(vst::HostCallback host, CVXCore* core) : CVxPfwVstPlugin(host, core), vxCore_(core) {
    converter_ = std::make_unique<CVxFsConverter>(this);
    tempo_ = kDefaultTempo;
    // The host hears the default tempo only when the core has one; the core always hears it.
    if (vxCore_->host()) vxCore_->host()->SetTempo(double(tempo_));
    vxCore_->TempoChanged(tempo_);
    setUniqueID(vxCore_->getUniqueID());
    setNumInputs(vxCore_->getNumInputs());
    setNumOutputs(vxCore_->getNumOutputs());
    canProcessReplacing(true);
    programsAreChunks(true);
    isSynth(true);
}

CVXVst::~CVXVst() = default;

void CVXVst::setSampleRate(float hostRate) { converter_->setSampleRate(hostRate); }
void CVXVst::setBlockSize(int frames) { converter_->setBlockSize(frames); }

void CVXVst::resume() {
    CVxPfwVstPlugin::resume();
    converter_->Reset();
}

// The flag is cleared before the changes are applied. Restoring the count to four first undoes any
// lower count, then channels 0 and 1 stay on and 2 and 3 follow auxOutputs_.
void CVXVst::ApplyPendingReconfiguration() {
    if (!reconfigurePending_) return;
    reconfigurePending_ = false;
    converter_->SetNumChannels(4);
    converter_->SetChannelEnabled(0, true);
    converter_->SetChannelEnabled(1, true);
    converter_->SetChannelEnabled(2, auxOutputs_);
    converter_->SetChannelEnabled(3, auxOutputs_);
}

void CVXVst::processReplacing(float** inputs, float** outputs, int frames) {
    ApplyPendingReconfiguration();
    converter_->processReplacing(inputs, outputs, frames);
}

void CVXVst::processAccumulating(float** inputs, float** outputs, int frames) {
    ApplyPendingReconfiguration();
    converter_->process(inputs, outputs, frames);
}

int CVXVst::processEvents(vst::VstEvents* events) {
    converter_->processEvents(events);
    // The result is 1 whatever the list held.
    return 1;
}

void CVXVst::SetAuxOutputsEnabled(bool enabled) {
    auxOutputs_ = enabled;
    reconfigurePending_ = true;
}

void CVXVst::onProcess(float** inputs, float** outputs, int frames) {
    CVxPfwVstPlugin::processAccumulating(inputs, outputs, frames);
}
void CVXVst::onProcessReplacing(float** inputs, float** outputs, int frames) {
    CVxPfwVstPlugin::processReplacing(inputs, outputs, frames);
}
void CVXVst::onProcessEvents(vst::VstEvents* events) { CVxPfwVstPlugin::processEvents(events); }
void CVXVst::onSetSampleRate(float rate) { CVxPfwVstPlugin::setSampleRate(rate); }
void CVXVst::onSetBlockSize(int frames) { CVxPfwVstPlugin::setBlockSize(frames); }

// Unpacks the converter's status << 24 | data1 << 16 | data2 << 8 word. The converter's time is
// dropped and delta 0 is passed, because due events already arrive at the start of an engine
// block.
void CVXVst::onMidiEvent(uint32_t packed, int) {
    vxCore_->HandleMidiEvent(int(packed >> 24), int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF), 0,
                             false);
}

// Group and tag are dropped; only index and value reach the two-argument setParameterAutomated.
void CVXVst::ParameterAutomated(CVxPfwAudioPlugin*, int, int index, int, float value) {
    setParameterAutomated(index, value);
}

bool SuspendPlugin(CVXVst* plugin) {
    // A null plugin is accepted and the result is still true.
    if (plugin != nullptr) static_cast<vst::AudioEffectX*>(plugin)->suspend();
    return true;
}
