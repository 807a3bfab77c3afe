// The engine host's audio and MIDI entry points: MIDI into the tone generator's queue, voices onto the four
// buses, the buses through the effect processor into the output channels.

#include <algorithm>
#include <cstring>

#include "engine/host/CVxHost.h"
#include "engine/host/ToneGeneratorCalls.h"

using namespace vx;

void CVxHost::SetSampleRate(float rate) { sampleRate_ = rate; }

float CVxHost::GetSampleRate() { return sampleRate_; }

void CVxHost::SetBlockSize(int frames) {
    const int n = std::max(frames, 0);
    for (auto& bus : busBuffers) {
        bus.reset(new float[size_t(n) + 1]);  // one spare float keeps a zero-frame block addressable
        std::fill(bus.get(), bus.get() + n + 1, 0.0f);
    }
    blockSize_ = n;
}

int CVxHost::ProcessEvents(const vst::VstEvents* events) {
    if (events == nullptr || events->events == nullptr) return 1;
    for (int i = 0; i < events->numEvents; ++i) {
        const vst::VstEvent* e = events->events[i];
        if (e == nullptr || e->type != vst::kVstMidiType) continue;
        const auto* m = static_cast<const vst::VstMidiEvent*>(e);
        tg::PostMidiEvent(toneGenerator_, m->midiData[0], m->midiData[1] & 0x7F, m->midiData[2] & 0x7F,
                          e->deltaFrames, false);
    }
    return 1;
}

void CVxHost::ProcessMidiMessage(int status, int data1, int data2, int deltaFrames, int isLocal) {
    tg::PostMidiEvent(toneGenerator_, status & 0xFF, data1 & 0x7F, data2 & 0x7F, deltaFrames, isLocal != 0);
}

void CVxHost::Process(float** inputs, float** outputs, int frames) {
    ProcessReplacing(inputs, outputs, frames);
}

void CVxHost::ProcessReplacing(float** /*inputs*/, float** outputs, int frames) {
    if (outputs == nullptr || blockSize_ < 1) return;
    for (int b = 0; b < kBusCount; ++b)
        if (outputs[b] == nullptr) return;
    // The buses hold one block; a longer request is rendered in block-sized pieces.
    float* buses[kBusCount];
    float* outs[kBusCount];
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, blockSize_);
        for (int b = 0; b < kBusCount; ++b) {
            buses[b] = busBuffers[size_t(b)].get();
            outs[b] = outputs[b] + done;
        }
        tg::Render(toneGenerator_, buses, n);
        effects_.ProcessReplacing(buses, outs, n);
        done += n;
    }
}

void CVxHost::SetTempo(double bpm) { toneGenerator_.SetTempo(bpm); }

double CVxHost::GetTempo() const { return toneGenerator_.GetTempo(); }
