/*
 * Copies each stereo input pair to its output pair frame by frame, flushing each input sample
 * through FxFlushInput after applying the writes due at that frame. Process adds into the outputs,
 * while ProcessReplacing overwrites them.
 */
#include "effects/CVxfx000Dsp.h"

#include "effects/FxTypeRegistry.h"

// kAdd selects adding into the outputs (Process) or storing (ProcessReplacing).
template <bool kAdd>
void CVxfx000Dsp::PassThrough(float** inputs, float** outputs, int frames, int channel) {
    float* inL = inputs[channel];
    // Buffers channel and channel + 1 form the pair, so channel must leave room for a right
    // buffer.
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        float l = FxFlushInput(&inL[i]);
        float r = FxFlushInput(&inR[i]);
        if constexpr (kAdd) {
            outL[i] += l;
            outR[i] += r;
        } else {
            outL[i] = l;
            outR[i] = r;
        }
    }
}

void CVxfx000Dsp::Process(float** inputs, float** outputs, int frames, int channel) {
    PassThrough<true>(inputs, outputs, frames, channel);
}

void CVxfx000Dsp::ProcessReplacing(float** inputs, float** outputs, int frames, int channel) {
    PassThrough<false>(inputs, outputs, frames, channel);
}

VX_FX_TYPE_MAKER(000)
