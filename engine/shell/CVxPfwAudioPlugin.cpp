/*
 * Fans each change out to the listeners. Every notify* and set*Automated method wraps its
 * arguments in a lambda that passes this plugin as the source, then hands it to Broadcast. The
 * set*Automated methods only notify: none stores the value or calls the matching set method.
 */
#include "engine/shell/CVxPfwAudioPlugin.h"

#include <algorithm>

void CVxPfwAudioPlugin::setParameterAutomated(int group, int index, int tag, float value) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->ParameterAutomated(this, group, index, tag, value); });
}
void CVxPfwAudioPlugin::notifyParameterChanged(int group, int index, int tag, float value) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->ParameterChanged(this, group, index, tag, value); });
}
void CVxPfwAudioPlugin::setIntParameterAutomated(int group, int index, int tag, int value) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->IntParameterAutomated(this, group, index, tag, value); });
}
void CVxPfwAudioPlugin::notifyIntParameterChanged(int group, int index, int tag, int value) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->IntParameterChanged(this, group, index, tag, value); });
}
void CVxPfwAudioPlugin::setDataParameterAutomated(int group, int index, int tag, const void* data) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->DataParameterAutomated(this, group, index, tag, data); });
}
void CVxPfwAudioPlugin::notifyDataParameterChanged(int group, int index, int tag, const void* data) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->DataParameterChanged(this, group, index, tag, data); });
}
void CVxPfwAudioPlugin::notifyProgramChanged(int program) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->ProgramChanged(this, program); });
}
void CVxPfwAudioPlugin::notifyProgramChunkSet(const void* data, int size) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->ProgramChunkSet(this, data, size); });
}
void CVxPfwAudioPlugin::notifyProgramNameChanged(const char* name) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->ProgramNameChanged(this, name); });
}
void CVxPfwAudioPlugin::notifyBankChanged(int bank) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->BankChanged(this, bank); });
}
void CVxPfwAudioPlugin::notifyBankChunkSet(const void* data, int size) {
    Broadcast([&](CPfwAudioPluginListener* l) { l->BankChunkSet(this, data, size); });
}
void CVxPfwAudioPlugin::updateDisplay() {
    Broadcast([&](CPfwAudioPluginListener* l) { l->UpdateDisplay(this); });
}

// There is no duplicate check, so a listener added twice is called twice per notification and
// needs two removals.
bool CVxPfwAudioPlugin::addListener(CPfwAudioPluginListener* listener) {
    listeners_.push_back(listener);
    return true;
}

// erase shifts later entries down one place, and a Broadcast in progress re-checks the size before
// each call.
bool CVxPfwAudioPlugin::removeListener(CPfwAudioPluginListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

void GetApplicationDataDirectory(char*, int, const char*, const char*, int) {}
