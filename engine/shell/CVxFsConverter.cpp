#include "engine/shell/CVxFsConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kKernelHalf = 192;  // 12 taps x 16 phases
constexpr double kWindowLength = 386.0;

double BlackmanNuttall(double n) {
    return 0.3635819 - 0.4891775 * std::cos(2.0 * kPi * n / kWindowLength) +
           0.1365995 * std::cos(4.0 * kPi * n / kWindowLength) -
           0.0106411 * std::cos(6.0 * kPi * n / kWindowLength);
}

double Kernel(int m) {
    const int a = std::abs(m);
    const double window = BlackmanNuttall(double(kKernelHalf - a));
    if (a == 0) return window;
    if (a % CVxFsConverter::kPhases == 0) return 0.0;  // the sinc's zero crossings, exactly
    const double x = kPi * double(a) / double(CVxFsConverter::kPhases);
    return std::sin(x) / x * window;
}

}  // namespace

CVxFsConverter::CVxFsConverter(CFsConvListener* listener) : listener_(listener) {
    buffers_ = std::make_unique<float[]>(size_t(kMaxChannels) * kBufferSize);
    for (int c = 0; c < kMaxChannels; ++c) engineOut_[c] = buffers_.get() + size_t(c) * kBufferSize;
    BuildInterpolationTable();
    setBlockSize(kEngineBlock);
    channelCount_ = kMaxChannels;
    for (int& f : flags_) f = 1;
    ring_ = std::make_unique<ConvMidiEvent[]>(kRingSize);
    maxPass_ = int(std::floor(double(kBufferSize - kStartFill - 1) / double(ratio_)));
}

CVxFsConverter::~CVxFsConverter() = default;

void CVxFsConverter::BuildInterpolationTable() {
    for (int k = 0; k <= kPhases; ++k)
        for (int t = 0; t < kTaps; ++t) table_[k][t] = float(Kernel(kPhases * (t - 11) - k));
}

float CVxFsConverter::SoftClip(float x) {
    const float t = std::max(std::fabs(x) - kClipKnee, 0.0f);
    const float s = x < 0.0f ? -1.0f : 1.0f;
    const float z = s * t * t * t - x;
    return z * kClipGain - z;
}

void CVxFsConverter::RestartPositions() {
    readPos_ = 1.0f;
    writePos_ = kStartFill;
}

void CVxFsConverter::setSampleRate(float hostRate) {
    if (!(hostRate > 0.0f)) return;  // a zero or negative rate would give an endless engine run
    hostRate_ = hostRate;
    ratio_ = kEngineRate / hostRate;
    // Keep the last index a pass reads, plus look-ahead and one engine block, inside the buffers.
    maxPass_ = std::max(1, int(std::floor(double(kBufferSize - kStartFill - 1) / double(ratio_))));
    RestartPositions();
    if (listener_) listener_->onSetSampleRate(kEngineRate);
}

void CVxFsConverter::setBlockSize(int frames) {
    hostBlockSize_ = std::max(frames, kEngineBlock);
    RestartPositions();
    if (listener_) {
        listener_->onSetBlockSize(kEngineBlock);
        listener_->onHostBlockSizeChanged(hostBlockSize_);
    }
}

void CVxFsConverter::Reset() {
    RestartPositions();
    for (int c = 0; c < kMaxChannels; ++c) std::fill_n(engineOut_[c], kStartFill, 0.0f);
}

void CVxFsConverter::SetNumChannels(int n) {
    channelCount_ = std::clamp(n, 0, kMaxChannels);
    for (int c = channelCount_; c < kMaxChannels; ++c) flags_[c] &= ~1;
}

void CVxFsConverter::SetChannelEnabled(int channel, bool on) {
    if (channel < 0 || channel >= channelCount_) return;
    if (!on) {
        flags_[channel] &= ~1;
        return;
    }
    if (flags_[channel] == 0) {
        const int start = std::clamp(int(readPos_), 0, kBufferSize - kStartFill);
        std::fill_n(engineOut_[channel] + start, kStartFill, 0.0f);
    }
    flags_[channel] |= 1;
}

int CVxFsConverter::processEvents(const vst::VstEvents* events) {
    if (events == nullptr || events->events == nullptr) return 1;
    for (int i = 0; i < events->numEvents; ++i) {
        const vst::VstEvent* e = events->events[i];
        if (e == nullptr || e->type != vst::kVstMidiType) continue;
        const auto* m = static_cast<const vst::VstMidiEvent*>(e);
        const int time = int(float(m->deltaFrames) * ratio_);
        const uint32_t packed =
            uint32_t(m->midiData[0]) << 24 | uint32_t(m->midiData[1]) << 16 | uint32_t(m->midiData[2]) << 8;
        if (ringCount_ >= kRingSize) {
            // A full ring hands its older half over at once.
            while (ringCount_ > kRingSize / 2) {
                const ConvMidiEvent old = ring_[ringRead_];
                ringRead_ = (ringRead_ + 1) % kRingSize;
                --ringCount_;
                if (listener_) listener_->onMidiEvent(old.packed, old.time);
            }
        }
        ring_[ringWrite_] = ConvMidiEvent{time, 0, packed};
        ringWrite_ = (ringWrite_ + 1) % kRingSize;
        ++ringCount_;
    }
    return 1;
}

void CVxFsConverter::DeliverDueMidi() {
    while (ringCount_ > 0) {
        const ConvMidiEvent& oldest = ring_[ringRead_];
        if (oldest.time > kEngineBlock - 1) {
            for (int i = 0, j = ringRead_; i < ringCount_; ++i, j = (j + 1) % kRingSize)
                ring_[j].time -= kEngineBlock;
            return;
        }
        const ConvMidiEvent e = oldest;
        ringRead_ = (ringRead_ + 1) % kRingSize;
        --ringCount_;
        if (e.flag == 0 && listener_) listener_->onMidiEvent(e.packed, 0);
    }
}

void CVxFsConverter::RenderEngineBlock() {
    // Every buffer gets an output pointer, so an engine that always writes four channels stays in bounds.
    for (int c = 0; c < kMaxChannels; ++c)
        engineOut_[c] = buffers_.get() + size_t(c) * kBufferSize + writePos_;
    DeliverDueMidi();
    if (listener_) listener_->onProcessReplacing(engineOut_, engineOut_, kEngineBlock);
    for (int c = 0; c < channelCount_; ++c) {
        if ((flags_[c] & 1) == 0) continue;
        float* p = engineOut_[c];
        for (int i = 0; i < kEngineBlock; ++i) p[i] = SoftClip(p[i]);
    }
    writePos_ += kEngineBlock;
}

void CVxFsConverter::Render(float** outputs, int frames, bool accumulate) {
    if (frames < 0) frames = 0;
    int needed = int(std::ceil(std::fma(ratio_, float(frames), readPos_))) - 1;
    needed = std::clamp(needed, 0, kBufferSize - kLookAhead - kEngineBlock - 1);
    while (needed + kLookAhead >= writePos_) RenderEngineBlock();

    if (channelCount_ == 0) {
        for (int i = 0; i < frames; ++i) readPos_ += ratio_;
    } else {
        const float* buf = buffers_.get();
        for (int i = 0; i < frames; ++i) {
            const float d = readPos_;
            const int base = int(d);
            const float f = (d - float(base)) * float(kPhases);
            const int k = std::min(int(f), kPhases - 1);
            const float mu = f - float(k);
            const float* rowA = table_[k];
            const float* rowB = table_[k + 1];
            for (int c = 0; c < channelCount_; ++c) {
                if ((flags_[c] & 1) == 0 || outputs == nullptr || outputs[c] == nullptr) continue;
                const float* src = buf + size_t(c) * kBufferSize + base;
                float a = 0.0f;
                float b = 0.0f;
                for (int t = 0; t < kTaps; ++t) {
                    a += rowA[t] * src[t];
                    b += rowB[t] * src[t];
                }
                const float v = std::clamp(a + (b - a) * mu, -1.0f, 1.0f);
                if (accumulate)
                    outputs[c][i] += v;
                else
                    outputs[c][i] = v;
            }
            readPos_ += ratio_;
        }
    }
    if (!accumulate && outputs != nullptr) {
        for (int c = 0; c < kMaxChannels; ++c)
            if ((c >= channelCount_ || (flags_[c] & 1) == 0) && outputs[c] != nullptr)
                std::fill_n(outputs[c], frames, 0.0f);
    }

    // Drop what no later call reads; keep the read position in (0, 1].
    int n = needed;
    readPos_ -= float(n);
    while (readPos_ <= 0.0f) {
        readPos_ += 1.0f;
        --n;
    }
    while (readPos_ > 1.0f) {
        readPos_ -= 1.0f;
        ++n;
    }
    n = std::clamp(n, 0, writePos_);
    writePos_ -= n;
    for (int c = 0; c < channelCount_; ++c) {
        if ((flags_[c] & 1) == 0) continue;
        float* b = buffers_.get() + size_t(c) * kBufferSize;
        std::memmove(b, b + n, size_t(writePos_) * sizeof(float));
    }
}

void CVxFsConverter::renderReplacing(float** outputs, int frames) { Render(outputs, frames, false); }
void CVxFsConverter::renderAccumulating(float** outputs, int frames) { Render(outputs, frames, true); }

void CVxFsConverter::RenderPieces(float** outputs, int frames, bool accumulate) {
    float* piece[kMaxChannels] = {};
    int done = 0;
    do {
        const int count = std::min(frames - done, maxPass_);
        for (int c = 0; c < kMaxChannels; ++c) piece[c] = outputs && outputs[c] ? outputs[c] + done : nullptr;
        if (count > hostBlockSize_) setBlockSize(count);
        if (listener_) listener_->onBlockBegin();
        Render(outputs ? piece : nullptr, count, accumulate);
        if (listener_) listener_->onBlockEnd();
        done += count;
    } while (done < frames);
}

void CVxFsConverter::processReplacing(float**, float** outputs, int frames) {
    RenderPieces(outputs, frames, false);
}
void CVxFsConverter::process(float**, float** outputs, int frames) { RenderPieces(outputs, frames, true); }
