/*
 * Drives one effect object offline. The constructors obtain work memory and the effect,
 * PutIntoService wires the parameter event queue and eight scratch channels, and Restart brings
 * the effect to its starting state. The parameter setters write through the effect, so each write
 * can carry a sample offset into the next block. ProcessBlock lays the buses into the channel
 * array, runs the effect and empties the queue, while Settle and Render split longer signals into
 * 32-frame blocks. The stored switch and source values let Restart apply them again.
 */
#include "effects/harness/FxHarness.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "effects/FxTypeRegistry.h"

FxHarness::FxHarness(int type, int slot) : type_(type) {
    // In slot 1, types 54 and 55 are built as type 0, while type_ still records the type that was
    // asked for.
    int made = (slot == 1 && (type == 54 || type == 55)) ? 0 : type;
    workMemory_ = CVxfxDsp::AllocateWorkMemory();
    // A failed allocation throws before any effect exists, so the destructor never runs on a
    // half-built harness.
    if (workMemory_ == nullptr) throw std::bad_alloc();
    effect_ = CreateFxDsp(made, workMemory_, 0);
    PutIntoService();
}

// type_ is -1 here because this effect was not made from a type number.
FxHarness::FxHarness(std::unique_ptr<CVxfxDsp> effect) : type_(-1) {
    if (!effect) throw std::invalid_argument("FxHarness needs an effect");
    workMemory_ = CVxfxDsp::AllocateWorkMemory();
    if (workMemory_ == nullptr) throw std::bad_alloc();
    effect_ = std::move(effect);
    PutIntoService();
}

FxHarness::~FxHarness() {
    // The effect is released before the work memory that Restart attached to it is freed.
    effect_.reset();
    CVxfxDsp::FreeWorkMemory(workMemory_);
}

void FxHarness::PutIntoService() {
    queueEntries_.reset(new FxParamEvent[CVxfxDsp::kDefaultQueueCapacity]());
    queue_.entries = queueEntries_.get();
    queue_.capacity = CVxfxDsp::kDefaultQueueCapacity;
    effect_->UseEventQueue(&queue_);
    scratch_.reset(new float[8 * kMaxBlockFrames]());
    // Channel c starts c*4096 floats into one buffer, so each channel holds up to kMaxBlockFrames
    // frames.
    for (int c = 0; c < 8; ++c) channels_[c] = scratch_.get() + c * kMaxBlockFrames;
    Restart();
}

void FxHarness::Restart() {
    CVxfxDsp& fx = *effect_;
    fx.AttachWorkMemory(workMemory_);
    fx.Clear();
    fx.Activate();
    fx.SetParameter(FxDspParam::Switch, 0, switchValue_);
    for (int p = FxDspParam::Mix; p < 32; ++p) fx.SetParameter(p, 0, fx.GetDefaultValue(p));
    for (int k = 0; k < 4; ++k) {
        int s = fx.GetModSource(k);
        // Each of the four modulation slots gets the stored value of the source it uses, and
        // sources outside 0..14 are skipped.
        if (s >= 0 && s < 15) fx.SetParameter(FxModValueParam(k), 0, sourceValues_[s]);
    }
}

float FxHarness::SetParamNormalized(int param, float x, int sampleOffset) {
    if (param == FxModSourceParam(0) || param == FxModSourceParam(1) || param == FxModSourceParam(2) ||
        param == FxModSourceParam(3)) {
        // Choosing a source for a slot also writes that source's stored value to the parameter two
        // above it, at the same sample offset, so the slot's value follows the new source.
        int s = NormalizedToStep(15, 0, x);
        effect_->SetParameter(param + 2, sampleOffset, sourceValues_[s]);
    }
    return effect_->SetParameter(param, sampleOffset, x);
}

float FxHarness::SetParam(int param, int value, int sampleOffset) {
    // Integer writes go through SetParamNormalized so that they get the same modulation-source
    // handling.
    return SetParamNormalized(param, effect_->ValueToNormalized(param, value), sampleOffset);
}

int FxHarness::GetParam(int param) const {
    return effect_->NormalizedToValue(param, effect_->GetParameter(param));
}

void FxHarness::SetEffectSwitch(bool on) {
    switchValue_ = on ? 1.0f : 0.0f;
    effect_->SetParameter(FxDspParam::Switch, 0, switchValue_);
}

void FxHarness::SetModSourceValue(int source, float value, int sampleOffset) {
    if (source < 0 || source >= 15) return;
    // Source 0 always holds 0, whatever value is passed.
    float v = source == 0 ? 0.0f : value;
    sourceValues_[source] = v;
    for (int k = 0; k < 4; ++k) {
        // Only slots that use this source right now get the value. The stored copy serves slots
        // switched to it later.
        if (effect_->GetModSource(k) == source) effect_->SetParameter(FxModValueParam(k), sampleOffset, v);
    }
}

void FxHarness::ProcessBlock(const float* const buses[4], float* outLeft, float* outRight, int frames,
                             bool replacing) {
    // Frame counts below 0 become 0 and counts above 4096 become 4096, so the copies below stay
    // inside each channel.
    frames = std::clamp(frames, 0, static_cast<int>(kMaxBlockFrames));
    for (int c = 0; c < 4; ++c) {
        std::memcpy(channels_[4 + c], buses[c], sizeof(float) * frames);
        // Channels 0/1 start as copies of A and B and are the working pair the effect overwrites;
        // channels 4..7 keep all four buses untouched.
        if (c < 2) std::memcpy(channels_[c], buses[c], sizeof(float) * frames);
    }
    if (replacing) {
        effect_->ProcessReplacing(channels_, channels_, frames, 0);
        std::memcpy(outLeft, channels_[0], sizeof(float) * frames);
        std::memcpy(outRight, channels_[1], sizeof(float) * frames);
    } else {
        float* outs[2] = {outLeft, outRight};
        effect_->Process(channels_, outs, frames, 0);
    }
    // The queue is emptied after every block, so events not consumed in this block never reach the
    // next one.
    effect_->ClearEventQueue();
}

void FxHarness::Settle(int frames) {
    // Each pass renders up to 32 frames of silence on all buses and discards the output, so 100
    // frames run as 32, 32, 32 and 4.
    float zeros[kBlockFrames] = {};
    float sink[2][kBlockFrames];
    const float* buses[4] = {zeros, zeros, zeros, zeros};
    while (frames > 0) {
        int n = std::min(frames, kBlockFrames);
        ProcessBlock(buses, sink[0], sink[1], n);
        frames -= n;
    }
}

FxStereo FxHarness::Render(const FxStereo& in) { return Render(FxBusesFromStereo(in)); }

FxStereo FxHarness::Render(const FxBuses& in) {
    FxStereo out;
    const size_t frames = in.size();
    out.resize(frames);
    for (int c = 1; c < 4; ++c) {
        // Buses B..D are checked against bus A, whose length sets the output length. Longer buses
        // are read only up to that length.
        if (in.bus[c].size() < frames) throw std::invalid_argument("FxHarness: buses of different lengths");
    }
    for (size_t pos = 0; pos < frames; pos += kBlockFrames) {
        int n = static_cast<int>(std::min<size_t>(kBlockFrames, frames - pos));
        // These point into each bus at pos. The last block may be shorter, so a 70-frame input
        // runs as 32, 32 and 6.
        const float* buses[4] = {&in.bus[0][pos], &in.bus[1][pos], &in.bus[2][pos], &in.bus[3][pos]};
        ProcessBlock(buses, &out.left[pos], &out.right[pos], n);
    }
    return out;
}
