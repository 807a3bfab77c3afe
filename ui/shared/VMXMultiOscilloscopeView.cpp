#include "ui/shared/VMXMultiOscilloscopeView.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/ImageContext.h"
#include "ui/kit/ChangeMarksView.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

constexpr int kParts = 8;
constexpr int kOscillators = 4;
// The grid's margins: m inside a box, the gap between the two columns and the four rows of cells, and the
// band above the boxes of a cell that holds its title and captions (narrower in a short cell, so that the
// boxes keep a height to show a wave in).
constexpr float kGridInset = 6, kGridColumnGap = 10, kGridRowGap = 10, kGridPadding = 4;
constexpr double kGridLabelBand = 50, kGridShortLabelBand = 30, kGridLeastBox = 30;
// The rows' margins: t at both sides, m under a row, the label band above a row's trace.
constexpr double kRowSide = 8, kRowInset = 6, kRowLabelBand = 60, kRowPadding = 8;

float clampSample(float s) { return s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s); }

}  // namespace

VMXMultiOscilloscopeView::VMXMultiOscilloscopeView(const CGRect& frame) : UIView(frame) { setupView(); }

// Transparent, drawn over the page, taking no touches.
void VMXMultiOscilloscopeView::setupView() {
    setMultipleTouchEnabled(false);
    setUserInteractionEnabled(false);
    setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
    setAlpha(1);
    // The traces change with every frame while anything sounds: drawn straight where the frame is drawn.
    layer()->setRetainsDrawing(false);
}

VMXMultiOscilloscopeView::~VMXMultiOscilloscopeView() { disposeDisplayLink(); }

void VMXMultiOscilloscopeView::setMode(int mode) { changeAndRedraw(*this, mode_, mode); }

void VMXMultiOscilloscopeView::setDatasource(std::vector<int> rows) {
    changeAndRedraw(*this, datasource_, std::move(rows));
}

void VMXMultiOscilloscopeView::setContentOffset(CGPoint offset) {
    changeAndRedraw(*this, contentOffset_, offset);
}

void VMXMultiOscilloscopeView::setContentSize(CGSize size) { changeAndRedraw(*this, contentSize_, size); }

// ---------------------------------------------------------------------------------------------------------
// The frame clock

void VMXMultiOscilloscopeView::startAnimation() {
    animateFlag_ = true;
    resumeGL();
}

void VMXMultiOscilloscopeView::suspendAnimation() {
    animateFlag_ = false;
    resumeGL();
}

void VMXMultiOscilloscopeView::disposeDisplayLink() {
    animateFlag_ = false;
    if (displayLink_) displayLink_->invalidate();
    displayLink_.reset();
}

void VMXMultiOscilloscopeView::setHidden(bool hidden) {
    const bool changed = hidden != isHidden();
    UIView::setHidden(hidden);
    if (changed) resumeGL();
}

void VMXMultiOscilloscopeView::resumeGL() {
    if (!isHidden() && animateFlag_) {
        if (displayLink_) {
            displayLink_->setPaused(false);
        } else {
            // The link is owned here and invalidated before this view goes, so the raw pointer stays valid.
            displayLink_ =
                CADisplayLink::displayLinkWithTarget([this](CADisplayLink*) { renderAndUpdate(); });
            displayLink_->setPreferredFramesPerSecond(kFramesPerSecond);
            displayLink_->addToRunLoop();
        }
    } else if (displayLink_) {
        displayLink_->setPaused(true);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Samples

bool VMXMultiOscilloscopeView::copyEnginePages(float* pages) {
    PageEngine* host = engineHost();
    return host != nullptr && host->CopyOscilloscopePages(pages, kChannels, kPageLength);
}

int VMXMultiOscilloscopeView::CalculateStartIndex(int first, const float* buff, int end, float last) {
    float best = 0;
    int result = first;
    float prev = last;
    for (int i = first; i < end; ++i) {
        const float s = buff[i];
        if (s * -prev > 0 && s > 0 && s > best) {
            result = i;
            best = s;
        }
        prev = s;
    }
    return result;
}

const float* VMXMultiOscilloscopeView::getBuffer(int part, int osc) {
    if (part < 0 || part >= kParts || osc < 0 || osc >= kOscillators) return nullptr;
    const int channel = part * kOscillators + osc;
    const float* page = pages_.data() + size_t(channel) * kPageLength;
    const int start = CalculateStartIndex(0, page, kTraceLength, triggerMemory_[channel]);
    triggerMemory_[channel] = page[start];
    return page + start;
}

bool VMXMultiOscilloscopeView::prepareTrace(int t, int channel) {
    const float* samples = getBuffer(channel / kOscillators, channel % kOscillators);
    traceReady_[t] = samples != nullptr;
    if (samples != nullptr)
        std::memcpy(&traces_[size_t(t) * kTraceLength], samples, sizeof(float) * kTraceLength);
    return traceReady_[t];
}

bool VMXMultiOscilloscopeView::preparePartSum(int t, int part) {
    const float* s[kOscillators];
    for (int k = 0; k < kOscillators; ++k)
        if ((s[k] = getBuffer(part, k)) == nullptr) return traceReady_[t] = false;
    float* out = &traces_[size_t(t) * kTraceLength];
    for (int j = 0; j < kTraceLength; ++j) out[j] = clampSample((s[0][j] + s[1][j]) + (s[2][j] + s[3][j]));
    return traceReady_[t] = true;
}

void VMXMultiOscilloscopeView::renderAndUpdate() {
    drawView(displayLink_ ? displayLink_->duration() : 1.0 / kFramesPerSecond);
    // Traces the window already has (silence, a held note whose trigger finds the same cycle) would be
    // drawn again for nothing; a changed one is drawn again where its ribbon lay and now lies.
    const int shown = traceCount();
    for (int t = 0; t < kChannels; ++t) {
        const auto from = traces_.begin() + ptrdiff_t(t) * kTraceLength;
        const auto asked = askedTraces_.begin() + ptrdiff_t(t) * kTraceLength;
        const bool ready = traceReady_[size_t(t)];
        if (ready == askedReady_[size_t(t)] && (!ready || std::equal(from, from + kTraceLength, asked)))
            continue;
        if (t < shown) {
            const TraceBox box = traceBox(t);
            const CGRect before = askedReady_[size_t(t)] ? ribbonExtent(&*asked, box) : CGRectNull;
            setNeedsDisplayInRect(CGRectUnion(before, ready ? ribbonExtent(&*from, box) : CGRectNull));
        }
        std::copy(from, from + kTraceLength, asked);
        askedReady_[size_t(t)] = ready;
    }
}

// Where the ribbon of these samples reaches in its box: between its lowest and highest sample, the
// ribbon's half width and a point more around them.
CGRect VMXMultiOscilloscopeView::ribbonExtent(const float* samples, const TraceBox& box) {
    if (box.width <= 0 || box.halfHeight <= 0) return CGRectNull;
    float low = 1, high = -1;
    for (int j = 0; j < kTraceLength; ++j) {
        const float s = clampSample(samples[j]);
        low = std::min(low, s);
        high = std::max(high, s);
    }
    const double margin = kLineWidth / 2 + 1;
    const double top = box.midY - double(high) * box.halfHeight - margin;
    const double bottom = box.midY - double(low) * box.halfHeight + margin;
    return CGRectMake(box.x - margin, top, box.width + 2 * margin, bottom - top);
}

void VMXMultiOscilloscopeView::drawView(double forTime) {
    (void)forTime;  // every frame shows the latest samples, whatever time passed
    inittedOscilloscope_ = true;
    ++framesRendered_;
    if (!(source_ ? source_(pages_.data()) : copyEnginePages(pages_.data()))) pages_.fill(0.0f);
    traceReady_.fill(false);
    if (mode_ == kModeGrid) {
        for (int c = 0; c < kChannels; ++c) prepareTrace(c, c);
    } else if (mode_ == kModeRows) {
        const int rows = std::min<int>(int(datasource_.size()), kChannels);
        for (int i = 0; i < rows; ++i) prepareTrace(i, datasource_[size_t(i)]);
    } else if (mode_ == kModeParts) {
        for (int p = 0; p < kParts; ++p) preparePartSum(p, p);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Geometry and drawing

VMXMultiOscilloscopeView::TraceBox VMXMultiOscilloscopeView::gridTraceBox(CGSize size, int part, int osc) {
    // Single precision, from the bottom edge up, as the grid was first laid out; y turned down at the end.
    const float W = float(size.width), H = float(size.height);
    const float m = kGridInset;
    const float g = (W - kGridColumnGap) * 0.5f;        // a column of parts
    const float h = (H - 3 * kGridRowGap) * 0.25f;      // a row of parts
    const float l = (g - 5 * kGridInset) * 0.25f;       // one oscillator's trace
    const float o = h - float(gridLabelBand(h)) - m;    // one oscillator's box height
    const int r = 3 - (part * kOscillators + osc) / 8;  // parts 0 and 1 at the top
    const int c = part % 2;
    TraceBox box;
    // The right column's cells start one column and the gap between the columns further right.
    box.x = (l + m) * float(osc) + (g + kGridColumnGap) * float(c) + m;
    const float midUp = (h + kGridRowGap) * float(r) + m + 0.5f * o;
    box.midY = double(H - midUp);
    box.width = l;
    box.halfHeight = (o - kGridPadding) / 2;
    return box;
}

double VMXMultiOscilloscopeView::gridLabelBand(double cellHeight) {
    return cellHeight - kGridLabelBand - kGridInset >= kGridLeastBox ? kGridLabelBand : kGridShortLabelBand;
}

VMXMultiOscilloscopeView::TraceBox VMXMultiOscilloscopeView::rowTraceBox(CGSize contentSize,
                                                                         CGPoint contentOffset, int row,
                                                                         int rows) {
    TraceBox box;
    if (rows <= 0) return box;
    const double R = contentSize.height / rows;
    const double o = R - kRowLabelBand - kRowInset;
    // The row's bottom on screen: rows are counted from the top of the content, which scrolls up by the
    // offset; the trace sits kRowInset above it.
    const double rowBottom = R * (row + 1) - contentOffset.y;
    box.x = kRowSide;
    box.width = contentSize.width - 2 * kRowSide;
    box.midY = rowBottom - kRowInset - 0.5 * o;
    box.halfHeight = (o - kRowPadding) / 2;
    return box;
}

// A trace is filled as a ribbon around its polyline rather than stroked: the points are less than a point
// apart, and a stroke of such short segments costs the rasterizer many times more. At each point the ribbon
// reaches halfway to its neighbours' heights, and kLineWidth / 2 beyond, so steep edges stay unbroken.
void VMXMultiOscilloscopeView::drawTrace(CGContextRef c, int t, const TraceBox& box) const {
    if (!traceReady_[size_t(t)] || box.width <= 0 || box.halfHeight <= 0) return;
    const float* s = &traces_[size_t(t) * kTraceLength];
    const double step = box.width / kTraceLength;
    const double half = kLineWidth / 2;
    auto y = [&](int j) {
        j = j < 0 ? 0 : (j >= kTraceLength ? kTraceLength - 1 : j);
        return box.midY - double(clampSample(s[j])) * box.halfHeight;
    };
    auto reach = [&](int j, bool up) {
        const double here = y(j), before = (here + y(j - 1)) / 2, after = (here + y(j + 1)) / 2;
        return up ? std::min({here, before, after}) - half : std::max({here, before, after}) + half;
    };
    CGContextBeginPath(c);
    CGContextMoveToPoint(c, box.x, reach(0, true));
    for (int j = 1; j < kTraceLength; ++j) CGContextAddLineToPoint(c, box.x + j * step, reach(j, true));
    for (int j = kTraceLength - 1; j >= 0; --j) CGContextAddLineToPoint(c, box.x + j * step, reach(j, false));
    CGContextClosePath(c);
    CGContextFillPath(c);
}

void VMXMultiOscilloscopeView::drawRect(const CGRect&) {
    if (inittedOscilloscope_) drawOscilloscope(UIGraphicsGetCurrentContext());
}

int VMXMultiOscilloscopeView::traceCount() const {
    switch (mode_) {
        case kModeGrid:
            return kChannels;
        case kModeRows:
            return std::min<int>(int(datasource_.size()), kChannels);
        case kModeParts:
            return kParts;
        default:
            return 0;
    }
}

VMXMultiOscilloscopeView::TraceBox VMXMultiOscilloscopeView::traceBox(int t) const {
    if (mode_ == kModeGrid) return gridTraceBox(bounds().size, t / kOscillators, t % kOscillators);
    const int rows = mode_ == kModeParts ? kParts : int(datasource_.size());
    return rowTraceBox(contentSize_, contentOffset_, t, rows);
}

void VMXMultiOscilloscopeView::drawOscilloscope(CGContextRef c) {
    CGContextSaveGState(c);
    CGContextSetRGBFillColor(c, kTraceRed / 255.0, kTraceGreen / 255.0, kTraceBlue / 255.0, 1);
    // Hard edges: antialiased ribbons cost five times as much, and a trace moves every frame anyway.
    CGContextSetShouldAntialias(c, false);
    for (int t = 0; t < traceCount(); ++t) drawTrace(c, t, traceBox(t));
    CGContextRestoreGState(c);
}

UIView* VMXMultiOscilloscopeView::hitTest(CGPoint, UIEvent*) { return nullptr; }

}  // namespace vx
