/*
 * Turns engine output at the fixed engine rate into host-rate audio. Each render call first works
 * out how far the read position will move. It then asks the listener for whole engine blocks,
 * delivering due MIDI first, until the history holds every frame the taps will touch. It
 * interpolates the host frames in slices and shifts consumed frames out, so the next call starts
 * near the buffer's front. The read and write positions, the ratio and the MIDI ring are shared by
 * the event, render and configuration calls; setSampleRate and setBlockSize restart both
 * positions.
 */
#include "engine/shell/CVxFsConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/TargetClones.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kKernelHalf = 192;  // 12 taps x 16 phases
constexpr double kWindowLength = 386.0;

// A four-term cosine sum over a window kWindowLength samples long. Kernel evaluates it at 192 -
// |m|, so the kernel is symmetric in m.
double BlackmanNuttall(double n) {
    return 0.3635819 - 0.4891775 * std::cos(2.0 * kPi * n / kWindowLength) +
           0.1365995 * std::cos(4.0 * kPi * n / kWindowLength) -
           0.0106411 * std::cos(6.0 * kPi * n / kWindowLength);
}

// m is an offset in sixteenths of an engine sample, and the result is a sinc whose zeros fall
// every kPhases steps, times the window. Example: m = 8 gives x = pi/2, so sin(x)/x ≈ 0.637 times
// BlackmanNuttall(184).
double Kernel(int m) {
    const int a = std::abs(m);
    const double window = BlackmanNuttall(double(kKernelHalf - a));
    if (a == 0) return window;
    if (a % CVxFsConverter::kPhases == 0) return 0.0;  // the sinc's zero crossings, exactly
    const double x = kPi * double(a) / double(CVxFsConverter::kPhases);
    return std::sin(x) / x * window;
}

typedef float Lanes4 __attribute__((vector_size(16)));
typedef float Lanes8 __attribute__((vector_size(32)));

// The soft clip of four samples, lane by lane exactly as SoftClip computes one.
inline Lanes4 SoftClipLanes(Lanes4 x) {
    const Lanes4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const Lanes4 magnitude = x < zero ? -x : x;
    Lanes4 t = magnitude - CVxFsConverter::kClipKnee;
    t = t < zero ? zero : t;
    const Lanes4 s = x < zero ? Lanes4{-1.0f, -1.0f, -1.0f, -1.0f} : Lanes4{1.0f, 1.0f, 1.0f, 1.0f};
    const Lanes4 z = s * t * t * t - x;
    return z * CVxFsConverter::kClipGain - z;
}

// Where one output frame reads: the history frame of its first tap, its phase rows and the blend between
// them.
struct FramePhase {
    const float* src;
    const float* coef;
    float mu;
};

// Example: d = 3.53 gives base 3, f = 8.48, row k = 8 and mu = 0.48. The taps then read history
// frames 3..26, and the result lies 48% of the way from row 8's sum to row 9's. The min holds k at
// 15 if float rounding lifts f to 16, so row k + 1 is still a real row.
__attribute__((always_inline)) inline FramePhase PhaseAt(const float* history,
                                                         const float (*pairs)[CVxFsConverter::kTaps][8],
                                                         float d) {
    constexpr int kPhases = CVxFsConverter::kPhases;
    const int base = int(d);
    const float f = (d - float(base)) * float(kPhases);
    const int k = std::min(int(f), kPhases - 1);
    // The history is frame-major, so frame base starts 4 * base floats in.
    return {history + size_t(base) * 4, pairs[k][0], f - float(k)};
}

// The product of tap t: four channels of one history frame times rows k (lanes 0..3) and k + 1 (4..7).
__attribute__((always_inline)) inline Lanes8 TapProduct(const FramePhase& p, int t) {
    Lanes4 frame;
    std::memcpy(&frame, p.src + 4 * t, sizeof frame);
    Lanes8 c;
    std::memcpy(&c, p.coef + 8 * t, sizeof c);
    return c * __builtin_shufflevector(frame, frame, 0, 1, 2, 3, 0, 1, 2, 3);
}

// The two rows' sums blended by the position between them, clamped to [-1, 1] lane by lane as std::clamp
// does, stored as one output frame.
__attribute__((always_inline)) inline void StoreFrame(Lanes8 sum, float mu, float* out) {
    const Lanes4 a = __builtin_shufflevector(sum, sum, 0, 1, 2, 3);
    const Lanes4 b = __builtin_shufflevector(sum, sum, 4, 5, 6, 7);
    Lanes4 v = a + (b - a) * mu;
    const Lanes4 lo = {-1.0f, -1.0f, -1.0f, -1.0f}, hi = {1.0f, 1.0f, 1.0f, 1.0f};
    v = v < lo ? lo : (hi < v ? hi : v);
    std::memcpy(out, &v, sizeof v);
}

// The interpolator is also built for AVX2 (one eight-lane product per tap).
#define VX_CONVERTER_CLONES VX_TARGET_CLONES("avx2")

// Interpolates frames output frames of all four channels into out (frame-major), starting at read
// position pos and stepping by ratio; answers the read position after them. Each frame's taps are summed
// in tap order, one long chain of additions; two frames are summed side by side so that two independent
// chains keep the processor busy.
VX_CONVERTER_CLONES float InterpolateFrames(const float* history,
                                            const float (*pairs)[CVxFsConverter::kTaps][8], float pos,
                                            float ratio, int frames, float* out) {
    constexpr int kTaps = CVxFsConverter::kTaps;
    int i = 0;
    for (; i + 1 < frames; i += 2) {
        const FramePhase p0 = PhaseAt(history, pairs, pos);
        pos += ratio;
        const FramePhase p1 = PhaseAt(history, pairs, pos);
        pos += ratio;
        // Each frame still adds its 24 taps in the same order as the single-frame path below. An
        // output frame therefore comes out the same whether it was computed in a pair or alone.
        Lanes8 sum0 = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, sum1 = sum0;
#pragma GCC unroll 24
        for (int t = 0; t < kTaps; ++t) {
            sum0 = sum0 + TapProduct(p0, t);
            sum1 = sum1 + TapProduct(p1, t);
        }
        StoreFrame(sum0, p0.mu, out + 4 * i);
        StoreFrame(sum1, p1.mu, out + 4 * i + 4);
    }
    // An odd frame count leaves one frame for the single-chain path.
    if (i < frames) {
        const FramePhase p = PhaseAt(history, pairs, pos);
        pos += ratio;
        Lanes8 sum = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
#pragma GCC unroll 24
        for (int t = 0; t < kTaps; ++t) sum = sum + TapProduct(p, t);
        StoreFrame(sum, p.mu, out + 4 * i);
    }
    return pos;
}

}  // namespace

CVxFsConverter::CVxFsConverter(CFsConvListener* listener) : listener_(listener) {
    // make_unique<float[]> value-initialises, so the whole history starts at zero.
    history_ = std::make_unique<float[]>(size_t(kMaxChannels) * kBufferSize);
    // The listener renders through these pointers straight into engineBlock_'s rows.
    for (int c = 0; c < kMaxChannels; ++c) engineOut_[c] = engineBlock_[c];
    BuildInterpolationTable();
    setBlockSize(kEngineBlock);
    channelCount_ = kMaxChannels;
    for (int& f : flags_) f = 1;
    ring_ = std::make_unique<ConvMidiEvent[]>(kRingSize);
    // ratio_ is still 1 here, giving floor(46439 / 1) = 46439.
    maxPass_ = int(std::floor(double(kBufferSize - kStartFill - 1) / double(ratio_)));
}

CVxFsConverter::~CVxFsConverter() = default;

// Row k, tap t holds Kernel(16 * (t - 11) - k), so tap 11 of row 0 is the kernel centre (m = 0)
// and each row down shifts every tap by one sixteenth of a sample. Seventeen rows are built so
// that row k + 1 exists for k = 15 when the pairs are filled.
void CVxFsConverter::BuildInterpolationTable() {
    for (int k = 0; k <= kPhases; ++k)
        for (int t = 0; t < kTaps; ++t) table_[k][t] = float(Kernel(kPhases * (t - 11) - k));
    for (int k = 0; k < kPhases; ++k)
        for (int t = 0; t < kTaps; ++t)
            for (int c = 0; c < kMaxChannels; ++c) {
                pairTable_[k][t][c] = table_[k][t];
                pairTable_[k][t][kMaxChannels + c] = table_[k + 1][t];
            }
}

// Below the knee t is 0 and the result is x * (1 - kClipGain): x = 0.2 gives z = -0.2 and about
// 0.2477. Above the knee, s * t^3 has the sign of x and reduces the magnitude of the result.
float CVxFsConverter::SoftClip(float x) {
    const float t = std::max(std::fabs(x) - kClipKnee, 0.0f);
    const float s = x < 0.0f ? -1.0f : 1.0f;
    const float z = s * t * t * t - x;
    return z * kClipGain - z;
}

// kStartFill equals kLookAhead plus one engine block (24 + 32).
void CVxFsConverter::RestartPositions() {
    readPos_ = 1.0f;
    writePos_ = kStartFill;
}

void CVxFsConverter::setSampleRate(float hostRate) {
    if (!(hostRate > 0.0f)) return;  // a zero or negative rate would give an endless engine run
    hostRate_ = hostRate;
    // Example: 48,000 Hz gives a ratio of about 0.651 engine samples per host frame and maxPass_ =
    // floor(46439 / 0.651...) = 71330.
    ratio_ = kEngineRate / hostRate;
    // Keep the last index a pass reads, plus look-ahead and one engine block, inside the buffers.
    maxPass_ = std::max(1, int(std::floor(double(kBufferSize - kStartFill - 1) / double(ratio_))));
    RestartPositions();
    // The listener hears the engine rate, never the host rate.
    if (listener_) listener_->onSetSampleRate(kEngineRate);
}

void CVxFsConverter::setBlockSize(int frames) {
    // The host block size never drops below one engine block. The listener is told the fixed
    // engine block size and, separately, the host size.
    hostBlockSize_ = std::max(frames, kEngineBlock);
    RestartPositions();
    if (listener_) {
        listener_->onSetBlockSize(kEngineBlock);
        listener_->onHostBlockSizeChanged(hostBlockSize_);
    }
}

void CVxFsConverter::Reset() {
    RestartPositions();
    // Only the frames below the write position a restart sets are zeroed; new engine blocks are
    // written from that position on.
    std::fill_n(history_.get(), size_t(kStartFill) * kMaxChannels, 0.0f);
}

void CVxFsConverter::SetNumChannels(int n) {
    channelCount_ = std::clamp(n, 0, kMaxChannels);
    // Channels at or above the new count lose their enable bit, and raising the count again does
    // not restore it.
    for (int c = channelCount_; c < kMaxChannels; ++c) flags_[c] &= ~1;
}

void CVxFsConverter::SetChannelEnabled(int channel, bool on) {
    if (channel < 0 || channel >= channelCount_) return;
    if (!on) {
        flags_[channel] &= ~1;
        return;
    }
    // flags_ of 0 means the channel was off. Turning such a channel on zeroes kStartFill of its
    // frames from the frame under the read position, with the start clamped so the span stays
    // inside the buffer.
    if (flags_[channel] == 0) {
        const int start = std::clamp(int(readPos_), 0, kBufferSize - kStartFill);
        for (int i = start; i < start + kStartFill; ++i)
            history_[size_t(i) * kMaxChannels + size_t(channel)] = 0.0f;
    }
    flags_[channel] |= 1;
}

int CVxFsConverter::processEvents(const vst::VstEvents* events) {
    if (events == nullptr || events->events == nullptr) return 1;
    for (int i = 0; i < events->numEvents; ++i) {
        const vst::VstEvent* e = events->events[i];
        if (e == nullptr || e->type != vst::kVstMidiType) continue;
        const auto* m = static_cast<const vst::VstMidiEvent*>(e);
        // Offsets are scaled to engine samples and truncated: 100 host frames at 48,000 Hz becomes
        // int(65.1) = 65.
        const int time = int(float(m->deltaFrames) * ratio_);
        const uint32_t packed =
            uint32_t(m->midiData[0]) << 24 | uint32_t(m->midiData[1]) << 16 | uint32_t(m->midiData[2]) << 8;
        // A full ring of 1024 drops to 512 by immediate delivery, each event with its own time,
        // before the write, so no undelivered event is overwritten.
        if (ringCount_ >= kRingSize) {
            // A full ring hands its older half over at once.
            while (ringCount_ > kRingSize / 2) {
                const ConvMidiEvent old = ring_[ringRead_];
                ringRead_ = (ringRead_ + 1) % kRingSize;
                --ringCount_;
                if (listener_) listener_->onMidiEvent(old.packed, old.time);
            }
        }
        // Flag 0 marks the event for delivery.
        ring_[ringWrite_] = ConvMidiEvent{time, 0, packed};
        ringWrite_ = (ringWrite_ + 1) % kRingSize;
        ++ringCount_;
    }
    return 1;
}

// Only the oldest event is tested. Due events (time 0..31) go out at offset 0, the start of the
// block about to render. The first event not yet due lowers every remaining time by one block.
// Example: time 65 becomes 33, then 1, and goes out at the start of the third block.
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

// The engine renders in place into engineBlock_. Each of its 32 frames is then soft-clipped as one
// four-lane vector into the history at writePos_.
void CVxFsConverter::RenderEngineBlock() {
    DeliverDueMidi();
    if (listener_) listener_->onProcessReplacing(engineOut_, engineOut_, kEngineBlock);
    // Every channel is clipped and kept, enabled or not, so a channel switched on finds a whole history.
    float* frame = history_.get() + size_t(writePos_) * kMaxChannels;
    for (int i = 0; i < kEngineBlock; ++i, frame += kMaxChannels) {
        const Lanes4 x = {engineBlock_[0][i], engineBlock_[1][i], engineBlock_[2][i], engineBlock_[3][i]};
        const Lanes4 y = SoftClipLanes(x);
        std::memcpy(frame, &y, sizeof y);
    }
    writePos_ += kEngineBlock;
}

void CVxFsConverter::Render(float** outputs, int frames, bool accumulate) {
    if (frames < 0) frames = 0;
    // needed is the whole number of history frames the read position will have passed. Example:
    // ratio 0.651, 512 frames and read position 1 give ceil(334.33) - 1 = 334. Blocks are then
    // rendered until writePos_ passes 358, so from 56, ten blocks bring it to 376.
    int needed = int(std::ceil(std::fma(ratio_, float(frames), readPos_))) - 1;
    // The clamp keeps needed + kLookAhead + kEngineBlock below kBufferSize, so the last block
    // rendered still fits.
    needed = std::clamp(needed, 0, kBufferSize - kLookAhead - kEngineBlock - 1);
    while (needed + kLookAhead >= writePos_) RenderEngineBlock();

    // With no channels or no outputs the engine still runs, and the read position advances by the
    // same repeated addition the interpolator uses.
    if (channelCount_ == 0 || outputs == nullptr) {
        for (int i = 0; i < frames; ++i) readPos_ += ratio_;
    } else {
        // Disabled channels get a null target and are skipped.
        float* out[kMaxChannels] = {};
        for (int c = 0; c < channelCount_; ++c)
            if ((flags_[c] & 1) != 0) out[c] = outputs[c];
        // A slice of output frames at a time, frame-major, then spread over the channels.
        alignas(32) float piece[kPiece * kMaxChannels];
        // Slices are kPiece frames, and readPos_ carries from one slice to the next.
        for (int done = 0; done < frames;) {
            const int n = std::min(frames - done, kPiece);
            readPos_ = InterpolateFrames(history_.get(), pairTable_, readPos_, ratio_, n, piece);
            for (int c = 0; c < kMaxChannels; ++c) {
                float* o = out[c];
                if (o == nullptr) continue;
                o += done;
                if (accumulate)
                    for (int i = 0; i < n; ++i) o[i] += piece[i * kMaxChannels + c];
                else
                    for (int i = 0; i < n; ++i) o[i] = piece[i * kMaxChannels + c];
            }
            done += n;
        }
    }
    // In replacing mode, channels beyond the count or disabled are zeroed, while accumulate mode
    // leaves them untouched. All four output pointers are read here, so outputs needs kMaxChannels
    // entries.
    if (!accumulate && outputs != nullptr) {
        for (int c = 0; c < kMaxChannels; ++c)
            if ((c >= channelCount_ || (flags_[c] & 1) == 0) && outputs[c] != nullptr)
                std::fill_n(outputs[c], frames, 0.0f);
    }

    // Drop what no later call reads; keep the read position in (0, 1].
    int n = needed;
    // Continuing the example: 334.33 - 334 = 0.33 is already in (0, 1], so 334 frames are dropped
    // and writePos_ goes from 376 to 42. Old frame 334 becomes frame 0, where the next call's
    // first tap starts.
    readPos_ -= float(n);
    // These loops move n when the clamp on needed, or rounding that differs from the accumulated
    // position, leaves it outside (0, 1].
    while (readPos_ <= 0.0f) {
        readPos_ += 1.0f;
        --n;
    }
    while (readPos_ > 1.0f) {
        readPos_ -= 1.0f;
        ++n;
    }
    // n never exceeds the frames written, so writePos_ cannot go negative.
    n = std::clamp(n, 0, writePos_);
    writePos_ -= n;
    float* h = history_.get();
    std::memmove(h, h + size_t(n) * kMaxChannels, size_t(writePos_) * kMaxChannels * sizeof(float));
}

void CVxFsConverter::renderReplacing(float** outputs, int frames) { Render(outputs, frames, false); }
void CVxFsConverter::renderAccumulating(float** outputs, int frames) { Render(outputs, frames, true); }

// Splits a call into passes of at most maxPass_ frames, each bracketed by onBlockBegin and
// onBlockEnd. Output pointers are offset by the frames already done, and a null outputs stays
// null. The do-while runs once even for zero frames.
void CVxFsConverter::RenderPieces(float** outputs, int frames, bool accumulate) {
    float* piece[kMaxChannels] = {};
    int done = 0;
    do {
        const int count = std::min(frames - done, maxPass_);
        for (int c = 0; c < kMaxChannels; ++c) piece[c] = outputs && outputs[c] ? outputs[c] + done : nullptr;
        // A pass longer than the host block size last set is announced through setBlockSize first,
        // which also restarts both positions.
        if (count > hostBlockSize_) setBlockSize(count);
        if (listener_) listener_->onBlockBegin();
        Render(outputs ? piece : nullptr, count, accumulate);
        if (listener_) listener_->onBlockEnd();
        done += count;
    } while (done < frames);
}

// Inputs are ignored; only output is produced.
void CVxFsConverter::processReplacing(float**, float** outputs, int frames) {
    RenderPieces(outputs, frames, false);
}
void CVxFsConverter::process(float**, float** outputs, int frames) { RenderPieces(outputs, frames, true); }
