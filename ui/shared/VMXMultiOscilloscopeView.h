// VMXMultiOscilloscopeView: live waveforms of the engine's oscillators as thin turquoise traces over the
// boxes of the page beneath it. A transparent view that takes no touches, laid over a page and covering it.
//
//   auto scope = std::make_shared<vx::VMXMultiOscilloscopeView>(CGRectMake(0, 0, 300, 200));
//   scope->setMode(vx::VMXMultiOscilloscopeView::kModeGrid);   // the waves page's 8 x 4 boxes
//   page->addSubview(scope);
//   scope->startAnimation();        // the page appears: 30 frames a second
//   scope->suspendAnimation();      // the page disappears
//   scope->disposeDisplayLink();    // before the owner lets it go (the destructor does it too)
//
// The engine keeps the latest output of each sounding oscillator in 32 channels (channel = part x 4 +
// oscillator). Each frame copies the channels' pages it draws under the engine core's critical section, so
// the render thread never changes them under our feet, and shows 256 samples of each channel starting at
// the rising zero crossing with the largest first sample, so periodic waves stand still.
//
// Layouts (all in points, y down; the traces keep 6 pt from their boxes' sides):
//   grid (0):  8 parts in two columns and four rows of 4 oscillator boxes (the waves page's cells);
//   rows (1):  one row per `datasource` entry (a channel), the rows of a scrolled content
//              (`contentSize`, `contentOffset`), each trace below the row's 60-pt label band;
//   parts (2): eight part rows of a scrolled content, each the sum of the part's four channels.
// Any other mode draws nothing. Nothing is allocated per frame.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/CADisplayLink.h"
#include "platform/uikit/UIView.h"

namespace vx {

class VMXMultiOscilloscopeView : public UIView {
  public:
    static constexpr int kModeGrid = 0, kModeRows = 1, kModeParts = 2;
    static constexpr int kChannels = 32;
    static constexpr int kPageLength = 512;   // the samples of a channel's page being written
    static constexpr int kTraceLength = 256;  // the samples one trace shows
    static constexpr int kFramesPerSecond = 30;
    static constexpr double kLineWidth = 2;
    static constexpr unsigned kTraceRed = 3, kTraceGreen = 236, kTraceBlue = 188;

    // Where one trace lies, in the view's points (y down): it spans x .. x + width, and a sample s in
    // [-1, 1] is drawn at midY - s x halfHeight.
    struct TraceBox {
        double x = 0, midY = 0, width = 0, halfHeight = 0;
        CGRect rect() const { return CGRectMake(x, midY - halfHeight, width, 2 * halfHeight); }
    };

    // Fills `pages` with page 0 of each of the 32 channels (kPageLength samples each); false when there
    // are none. The default copies the engine's under its core's critical section.
    using SampleSource = std::function<bool(float* pages)>;

    explicit VMXMultiOscilloscopeView(const CGRect& frame);  // initWithFrame:
    ~VMXMultiOscilloscopeView() override;

    int mode() const { return mode_; }
    void setMode(int mode);
    // kModeRows: one channel (part x 4 + oscillator) per row, from the top.
    const std::vector<int>& datasource() const { return datasource_; }
    void setDatasource(std::vector<int> rows);
    // The scrolled rows' offset and content size (modes 1 and 2).
    CGPoint contentOffset() const { return contentOffset_; }
    void setContentOffset(CGPoint offset);
    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);

    void startAnimation();      // drawing wanted: creates or resumes the display link
    void suspendAnimation();    // drawing not wanted: pauses it
    void disposeDisplayLink();  // drawing not wanted: the link is gone
    void setHidden(bool hidden) override;
    bool animateFlag() const { return animateFlag_; }
    // Whether frames come: a display link that is running.
    bool isAnimating() const { return displayLink_ && !displayLink_->isPaused(); }
    int framesRendered() const { return framesRendered_; }
    void setSampleSource(SampleSource source) { source_ = std::move(source); }

    // One frame of the display link: drawView, then a redraw of each trace that differs from the one the
    // last redraw was asked for, where its ribbon lay and lies now (the rest of the page is not drawn again).
    void renderAndUpdate();
    // Copies the engine's channels and picks each trace's start (the first frame sets initted_oscilloscope).
    void drawView(double forTime);
    bool initted_oscilloscope() const { return inittedOscilloscope_; }
    const std::shared_ptr<CADisplayLink>& displayLink() const { return displayLink_; }
    // The samples the last frame drew for a channel (kTraceLength of them), its trigger applied; null for
    // a channel outside 0..31. Takes the next start from the copied page, as a frame does.
    const float* getBuffer(int part, int osc);

    // The start of a trace in buff[first .. end): the rising zero crossing whose first positive sample
    // is the largest (the earliest of equal ones); `first` when there is none. `last` is the sample
    // before buff[first].
    static int CalculateStartIndex(int first, const float* buff, int end, float last);

    static TraceBox gridTraceBox(CGSize size, int part, int osc);
    // The band above a grid cell's oscillator boxes (its title and the boxes' captions) in a cell
    // `cellHeight` tall: 50 points, or 30 in a cell too short to keep its boxes 30 tall under 50 (a phone's).
    static double gridLabelBand(double cellHeight);
    // Row `row` of `rows` of the scrolled content, the view's top showing the content at the offset.
    static TraceBox rowTraceBox(CGSize contentSize, CGPoint contentOffset, int row, int rows);

    void drawRect(const CGRect& rect) override;
    // The traces only paint over the page: no backing of their own.
    bool drawsInOwnBacking() const override { return false; }
    // The traces of the mode, in one turquoise path.
    void drawOscilloscope(CGContextRef context);
    UIView* hitTest(CGPoint point, UIEvent* event) override;

  private:
    void setupView();
    void resumeGL();
    static bool copyEnginePages(float* pages);
    // Fills trace t with the samples of channel c from its trigger; false when there are none.
    bool prepareTrace(int t, int channel);
    bool preparePartSum(int t, int part);
    void drawTrace(CGContextRef c, int t, const TraceBox& box) const;
    // The traces of the mode now: how many, and where trace t lies.
    int traceCount() const;
    TraceBox traceBox(int t) const;
    static CGRect ribbonExtent(const float* samples, const TraceBox& box);

    int mode_ = kModeGrid;
    std::vector<int> datasource_;
    CGPoint contentOffset_{0, 0};
    CGSize contentSize_{0, 0};
    std::shared_ptr<CADisplayLink> displayLink_;
    bool animateFlag_ = false;
    bool inittedOscilloscope_ = false;
    int framesRendered_ = 0;
    SampleSource source_;

    std::array<float, kChannels * kPageLength> pages_{};  // the copied page 0 of every channel
    std::array<float, kChannels> triggerMemory_{};
    std::array<float, kChannels * kTraceLength> traces_{};  // what the frame draws, trace by trace
    std::array<bool, kChannels> traceReady_{};
    // The traces of the last frame that asked for a redraw.
    std::array<float, kChannels * kTraceLength> askedTraces_{};
    std::array<bool, kChannels> askedReady_{};
};

}  // namespace vx
