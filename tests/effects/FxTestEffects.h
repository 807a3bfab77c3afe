#pragma once

// Small effects for testing the base and the processor: they use the base's wet level and
// deferred writes the way a family does, so the switch logic and queue timing can be measured.

#include <vector>

#include "effects/CVxfxDsp.h"

// Output = the dry/wet crossfade of the input with a wet signal of `wetValue` (a constant), through
// the base's wet level; records the wet level and a probe word (written by deferred writes) per sample.
class FakeWetDsp : public CVxfxDsp {
  public:
    FakeWetDsp(void* wm, int maxEvents, int type = 0) : CVxfxDsp(wm, maxEvents), type_(type) {}

    void Process(float** in, float** out, int frames, int channel) override {
        Run(in, out, frames, channel, true);
    }
    void ProcessReplacing(float** in, float** out, int frames, int channel) override {
        Run(in, out, frames, channel, false);
    }
    float GetDefaultValue(int param) const override {
        if (param == FirstFamilyParam) return 0.25f;
        return CVxfxDsp::GetDefaultValue(param);
    }
    float SetParameter(int param, int offset, float x) override {
        if (param == FirstFamilyParam) {
            family_ = x;
            PushFloatWrite(offset, &probe_, x);
            return x;
        }
        return CVxfxDsp::SetParameter(param, offset, x);
    }
    float GetParameter(int param) const override {
        return param == FirstFamilyParam ? family_ : CVxfxDsp::GetParameter(param);
    }
    float ValueToNormalized(int param, int value) const override {
        return param == FirstFamilyParam ? value / 100.0f : CVxfxDsp::ValueToNormalized(param, value);
    }
    int NormalizedToValue(int param, float x) const override {
        return param == FirstFamilyParam ? static_cast<int>(x * 100.0f + 0.5f)
                                         : CVxfxDsp::NormalizedToValue(param, x);
    }

    static constexpr int FirstFamilyParam = 20;
    float wetValue = 0.0f;
    float probe_ = 0.0f;
    float family_ = 0.25f;
    int type_;
    std::vector<float> wetTrace;  // filled only when traceOn
    std::vector<float> probeTrace;
    bool traceOn = false;
    int activations = 0;
    void Activate() override {
        ++activations;
        CVxfxDsp::Activate();
    }

  private:
    void Run(float** in, float** out, int frames, int channel, bool add) {
        for (int i = 0; i < frames; ++i) {
            ApplyDueWrites(i);
            float l = FxFlushInput(&in[channel][i]);
            float r = FxFlushInput(&in[channel + 1][i]);
            float w = AdvanceWetLevel();
            if (traceOn) {
                wetTrace.push_back(w);
                probeTrace.push_back(probe_);
            }
            float ol = FxOutputMix(l, wetValue, w), orr = FxOutputMix(r, wetValue, w);
            if (add) {
                out[channel][i] += ol;
                out[channel + 1][i] += orr;
            } else {
                out[channel][i] = ol;
                out[channel + 1][i] = orr;
            }
        }
    }
};

// Like a footswitch family: the effects switch (parameter 2) sets the mix to 100 when on, 0 when off.
class FootswitchDsp : public FakeWetDsp {
  public:
    using FakeWetDsp::FakeWetDsp;
    float SetParameter(int param, int offset, float x) override {
        float r = FakeWetDsp::SetParameter(param, offset, x);
        if (param == FxDspParam::Switch)
            FakeWetDsp::SetParameter(FxDspParam::Mix, offset, r >= 0.5f ? 1.0f : 0.0f);
        return r;
    }
};
