#pragma once
// Runs the engine at its fixed 31,250 Hz in 32-sample blocks and produces host-rate output: each new
// engine sample goes through a cubic soft clip, then a windowed-sinc interpolator (16 phases of 24
// taps, linear between neighbouring phases) reads the history at the host rate. MIDI events with
// host-rate offsets are retimed to engine samples and held in a ring until their engine block.
// Everything is allocated at construction; rendering allocates nothing.
//
// The history is frame-major (the four channels of one engine sample side by side), so one output frame
// of all four channels is computed as four-lane vectors: each lane runs exactly the sums a channel of its
// own would, in the same order.

#include <cstdint>
#include <memory>

#include "engine/shell/CFsConvListener.h"
#include "platform/vst/VstEvents.h"

// One retimed MIDI message: time in engine samples from the start of the next engine block; flag 0
// means deliver; packed as status << 24 | data1 << 16 | data2 << 8.
struct ConvMidiEvent {
    int32_t time = 0;
    int32_t flag = 0;
    uint32_t packed = 0;
};

class CVxFsConverter {
  public:
    static constexpr float kEngineRate = 31250.0f;
    static constexpr int kEngineBlock = 32;
    static constexpr int kLookAhead = 24;
    static constexpr int kStartFill = 56;
    static constexpr int kPhases = 16;
    static constexpr int kTaps = 24;
    static constexpr int kMaxChannels = 4;
    static constexpr int kBufferSize = 46496;
    static constexpr int kRingSize = 1024;
    static constexpr int kPiece = 64;  // output frames interpolated per pass over the history
    static constexpr float kClipKnee = 0.422649741f;
    static constexpr float kClipGain = -0.238312751f;

    explicit CVxFsConverter(CFsConvListener* listener);
    virtual ~CVxFsConverter();
    CVxFsConverter(const CVxFsConverter&) = delete;
    CVxFsConverter& operator=(const CVxFsConverter&) = delete;

    // Host-rate render calls of any length; long calls are split into pieces that fit the buffers.
    virtual void process(float** inputs, float** outputs, int frames);
    virtual void processReplacing(float** inputs, float** outputs, int frames);
    // Retimes the MIDI events of the list into the ring; returns 1.
    virtual int processEvents(const vst::VstEvents* events);
    virtual void setSampleRate(float hostRate);
    virtual void setBlockSize(int frames);
    virtual float getSampleRate() { return hostRate_; }
    virtual int getBlockSize() { return hostBlockSize_; }
    virtual void renderAccumulating(float** outputs, int frames);
    virtual void renderReplacing(float** outputs, int frames);

    void Reset();
    void SetNumChannels(int n);
    void SetChannelEnabled(int channel, bool on);

    // The soft clip applied to every engine sample.
    static float SoftClip(float x);
    // Tap t of phase row k (0..16).
    float tableValue(int k, int t) const { return table_[k][t]; }
    float readPosition() const { return readPos_; }
    int writePosition() const { return writePos_; }
    float ratio() const { return ratio_; }
    int numChannels() const { return channelCount_; }
    bool channelEnabled(int c) const { return c >= 0 && c < kMaxChannels && (flags_[c] & 1) != 0; }
    int ringCount() const { return ringCount_; }
    // The most host frames one render pass can take at the current rate.
    int maxFramesPerPass() const { return maxPass_; }

  private:
    void BuildInterpolationTable();
    void RestartPositions();
    void RenderEngineBlock();
    void DeliverDueMidi();
    void Render(float** outputs, int frames, bool accumulate);
    void RenderPieces(float** outputs, int frames, bool accumulate);

    CFsConvListener* listener_;
    float readPos_ = 1.0f;
    float hostRate_ = kEngineRate;
    int hostBlockSize_ = kEngineBlock;
    float ratio_ = 1.0f;
    int writePos_ = kStartFill;
    int channelCount_ = kMaxChannels;
    int maxPass_ = 0;
    float table_[kPhases + 1][kTaps] = {};
    // Rows k and k + 1 of the table side by side for each tap, each value four times (one per channel):
    // what the interpolator multiplies one history frame by.
    alignas(32) float pairTable_[kPhases][kTaps][2 * kMaxChannels] = {};
    // kBufferSize frames of kMaxChannels soft-clipped samples.
    std::unique_ptr<float[]> history_;
    // Where the engine writes one block, a channel per row.
    alignas(16) float engineBlock_[kMaxChannels][kEngineBlock] = {};
    float* engineOut_[kMaxChannels] = {};
    int flags_[kMaxChannels] = {};
    std::unique_ptr<ConvMidiEvent[]> ring_;
    int ringRead_ = 0;
    int ringWrite_ = 0;
    int ringCount_ = 0;
};
