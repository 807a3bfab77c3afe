#pragma once
// The rate converter's owner: renders engine blocks and takes retimed MIDI messages at the engine rate.

#include <cstdint>

#include "platform/vst/VstEvents.h"

class CFsConvListener {
  public:
    virtual ~CFsConvListener() = default;
    // One engine block, adding into outputs.
    virtual void onProcess(float** inputs, float** outputs, int frames) = 0;
    // One engine block, writing outputs.
    virtual void onProcessReplacing(float** inputs, float** outputs, int frames) = 0;
    virtual void onProcessEvents(vst::VstEvents* events) = 0;
    virtual void onSetSampleRate(float rate) = 0;
    virtual void onSetBlockSize(int frames) = 0;
    // packed: status << 24 | data1 << 16 | data2 << 8.
    virtual void onMidiEvent(uint32_t packed, int time) = 0;
    virtual void onBlockBegin() {}
    virtual void onBlockEnd() {}
    virtual void onHostBlockSizeChanged(int /*frames*/) {}
};
