/*
 * Default behaviour for an audio effect's base classes. Most methods do nothing and answer 0 or
 * false, so a subclass overrides only what it uses. Every call to the host goes through callHost,
 * which answers 0 when no host callback was given. setParameterAutomated changes the effect's own
 * value first and then tells the host. beginEdit and endEdit answer true only when the host's
 * reply is nonzero.
 */
#include "platform/vst/AudioEffect.h"

namespace vst {

AudioEffect::AudioEffect(HostCallback host, int numPrograms, int numParams)
    : host_(host), numPrograms_(numPrograms), numParams_(numParams) {}

void AudioEffect::processReplacing(float**, float**, int) {}
void AudioEffect::setParameter(int, float) {}
float AudioEffect::getParameter(int) { return 0.0f; }

void AudioEffect::setParameterAutomated(int index, float value) {
    setParameter(index, value);
    callHost(kHostAutomate, index, 0, nullptr, value);
}

void AudioEffect::getParameterLabel(int, char*) {}
void AudioEffect::getParameterDisplay(int, char*) {}
void AudioEffect::getParameterName(int, char*) {}
void AudioEffect::setProgramName(const char*) {}
void AudioEffect::getProgramName(char*) {}
int AudioEffect::getChunk(void**, bool) { return 0; }
int AudioEffect::setChunk(void*, int, bool) { return 0; }

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // With no host callback, beginEdit and endEdit therefore answer false.
    return host_ != nullptr ? host_(this, opcode, index, value, ptr, opt) : 0;
}

int AudioEffectX::processEvents(VstEvents*) { return 0; }
bool AudioEffectX::canParameterBeAutomated(int) { return false; }
bool AudioEffectX::string2parameter(int, char*) { return false; }
bool AudioEffectX::getProgramNameIndexed(int, int, char*) { return false; }
bool AudioEffectX::getEffectName(char*) { return false; }
bool AudioEffectX::getVendorString(char*) { return false; }
bool AudioEffectX::getProductString(char*) { return false; }

bool AudioEffectX::beginEdit(int index) { return callHost(kHostBeginEdit, index, 0, nullptr, 0.0f) != 0; }
bool AudioEffectX::endEdit(int index) { return callHost(kHostEndEdit, index, 0, nullptr, 0.0f) != 0; }

}  // namespace vst
