/*
 * Adapts one plug-in core to the instrument interface of its base class, forwarding each override
 * to a single core call. The constructor sizes the base with the core's program count and its
 * parameter count for 0, then registers the adapter as a core listener. When the core's program
 * changes, ProgramChanged passes the new number through setCurrentProgramFromCore into the base's
 * own program number. Parameter calls pass 0 as the core's first argument. Text getters hand the
 * core a fixed capacity per buffer kind, and chunk calls pick program or bank state by the preset
 * flag.
 */
#include "engine/shell/CVxPfwVstPlugin.h"

CVxPfwVstPlugin::CVxPfwVstPlugin(vst::HostCallback host, CVxPfwAudioPlugin* core)
    : vst::AudioEffectX(host, core->getNumPrograms(), core->getNumParameters(0)), core_(core) {
    // The registration is what lets the core call ProgramChanged; InstrumentSession removes it
    // when it ends.
    core_->addListener(this);
}

void CVxPfwVstPlugin::open() { core_->open(); }
void CVxPfwVstPlugin::close() { core_->close(); }
void CVxPfwVstPlugin::suspend() { core_->suspend(); }
void CVxPfwVstPlugin::resume() { core_->resume(); }

void CVxPfwVstPlugin::setSampleRate(float rate) {
    // The base's stored rate is set first, then the core's, so both hold the same value.
    AudioEffectX::setSampleRate(rate);
    core_->setSampleRate(rate);
}

// The block size follows the same order as the sample rate: base first, then core.
void CVxPfwVstPlugin::setBlockSize(int frames) {
    AudioEffectX::setBlockSize(frames);
    core_->setBlockSize(frames);
}

void CVxPfwVstPlugin::processReplacing(float** inputs, float** outputs, int frames) {
    core_->processReplacing(inputs, outputs, frames);
}
// The accumulating entry maps to the core's process, and the replacing one to the core's
// processReplacing.
void CVxPfwVstPlugin::processAccumulating(float** inputs, float** outputs, int frames) {
    core_->process(inputs, outputs, frames);
}

// The trailing 0 is also passed as it stands; both zeros match the 0 used for the parameter count
// in the constructor.
void CVxPfwVstPlugin::setParameter(int index, float value) { core_->setParameter(0, index, 0, value); }
float CVxPfwVstPlugin::getParameter(int index) { return core_->getParameter(0, index); }
void CVxPfwVstPlugin::getParameterLabel(int index, char* text) {
    // Label, display and name all use the 24-character program text capacity.
    core_->getParameterLabel(0, index, text, kProgramTextLength);
}
void CVxPfwVstPlugin::getParameterDisplay(int index, char* text) {
    core_->getParameterDisplay(0, index, text, kProgramTextLength);
}
void CVxPfwVstPlugin::getParameterName(int index, char* text) {
    core_->getParameterName(0, index, text, kProgramTextLength);
}
bool CVxPfwVstPlugin::canParameterBeAutomated(int index) { return core_->canParameterBeAutomated(0, index); }
bool CVxPfwVstPlugin::string2parameter(int index, char* text) {
    return core_->string2parameter(0, index, text, 0);
}

int CVxPfwVstPlugin::getProgram() { return core_->getProgram(); }
// The core's second argument is always 0 from here.
void CVxPfwVstPlugin::setProgram(int program) { core_->setProgram(program, 0); }
void CVxPfwVstPlugin::setProgramName(const char* name) { core_->setProgramName(name); }
void CVxPfwVstPlugin::getProgramName(char* text) { core_->getProgramName(text, kProgramTextLength); }

// The category argument is ignored.
bool CVxPfwVstPlugin::getProgramNameIndexed(int, int index, char* text) {
    // An index outside 0 to count minus 1 returns false and leaves text untouched; with 8
    // programs, index 8 is refused.
    if (index < 0 || index >= core_->getNumPrograms()) return false;
    core_->getProgramNameIndexed(index, text, kProgramTextLength);
    return true;
}

bool CVxPfwVstPlugin::copyProgram(int destination) { return core_->copyProgram(destination); }

int CVxPfwVstPlugin::getChunk(void** data, bool isPreset) {
    // The return value is the core's chunk size, and data receives the core's buffer.
    return isPreset ? core_->getProgramChunk(data) : core_->getBankChunk(data);
}

int CVxPfwVstPlugin::setChunk(void* data, int size, bool isPreset) {
    const bool ok = isPreset ? core_->setProgramChunk(data, size) : core_->setBankChunk(data, size);
    // The core's bool becomes the interface's int: 1 when taken, 0 when refused.
    return ok ? 1 : 0;
}

int CVxPfwVstPlugin::processEvents(vst::VstEvents* events) {
    // A missing block or list is treated as handled, and 1 is returned just as after a full pass.
    if (events == nullptr || events->events == nullptr) return 1;
    // The count is read again after each call: a MIDI message may change the list's owner.
    for (int i = 0; i < events->numEvents; ++i) {
        const vst::VstEvent* e = events->events[i];
        // Null entries and non-MIDI kinds are skipped without stopping the loop.
        if (e == nullptr || e->type != vst::kVstMidiType) continue;
        const auto* m = static_cast<const vst::VstMidiEvent*>(e);
        // The three status and data bytes go to the core with the event's frame offset within the
        // coming slice.
        core_->processMidiEvent(m->midiData[0], m->midiData[1], m->midiData[2], m->deltaFrames);
    }
    return 1;
}

// The name buffer holds 32 characters, while vendor and product use 64.
bool CVxPfwVstPlugin::getEffectName(char* text) { return core_->getEffectName(text, kEffectNameLength); }
bool CVxPfwVstPlugin::getVendorString(char* text) { return core_->getVendorString(text, kVendorTextLength); }
bool CVxPfwVstPlugin::getProductString(char* text) {
    return core_->getProductString(text, kVendorTextLength);
}
int CVxPfwVstPlugin::getVendorVersion() { return core_->getVendorVersion(); }

// This is virtual, so a subclass can change how a core-side selection is recorded.
void CVxPfwVstPlugin::setCurrentProgramFromCore(int program) { setCurrentProgramNumber(program); }
void CVxPfwVstPlugin::ProgramChanged(CVxPfwAudioPlugin*, int program) { setCurrentProgramFromCore(program); }
