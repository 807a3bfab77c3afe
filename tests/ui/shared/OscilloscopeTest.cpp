// The multi-oscilloscope: where a trace starts, where it is drawn and when frames come.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/uikit/DisplayState.h"
#include "platform/uikit/HeadlessHost.h"
#include "tests/ui/shared/TracePixels.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"

namespace vx {
namespace {

using Scope = VMXMultiOscilloscopeView;
// The number of samples in one channel's page.
constexpr int kPage = Scope::kPageLength;

// Fills one page with amplitude × sin(2π(i + shift) / period); shift moves the phase by that many
// samples.
std::vector<float> sine(int period, int shift, float amplitude = 0.5f) {
    std::vector<float> s(kPage);
    for (int i = 0; i < kPage; ++i)
        s[size_t(i)] = amplitude * float(std::sin(2 * M_PI * double(i + shift) / period));
    return s;
}

TEST(ScopeTrigger, StartsAtTheRisingCrossingWithTheLargestFirstSample) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        float last;
        int expected;
    };
    // The negative background means only the marked samples cross zero upward, so the marked
    // positions are the only candidate starts.
    std::vector<float> twoEqual(kPage, -0.2f), twoRising(kPage, -0.2f), wave(kPage, -0.1f);
    twoEqual[40] = 0.3f, twoEqual[90] = 0.3f;    // equal first samples: the earliest
    twoRising[40] = 0.2f, twoRising[90] = 0.4f;  // the larger first sample wins
    wave[0] = 0.5f;                              // rising from a negative last sample
    const std::vector<Case> cases = {
        {"silence", std::vector<float>(kPage, 0.0f), 0.0f, 0},
        {"all positive", std::vector<float>(kPage, 0.7f), 0.0f, 0},
        {"equal peaks", twoEqual, 0.0f, 40},
        {"larger later", twoRising, 0.0f, 90},
        {"crossing at the first sample", wave, -0.2f, 0},
        {"not beyond the window",
         [] {
             std::vector<float> v(kPage, -0.2f);
             v[300] = 0.9f;
             return v;
         }(),
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument is the sample just before the page; with -0.2 there, a first sample of
        // 0.5 counts as a crossing at index 0.
        EXPECT_EQ(Scope::CalculateStartIndex(0, c.samples.data(), Scope::kTraceLength, c.last), c.expected);
    }
}

TEST(ScopeTrigger, ASineOfAnyPhaseShowsTheSameTrace) {
    const int period = 64;
    std::vector<float> reference;
    for (int shift : {0, 5, 16, 31, 47, 63}) {
        SCOPED_TRACE(shift);
        const std::vector<float> s = sine(period, shift);
        const int start = Scope::CalculateStartIndex(0, s.data(), Scope::kTraceLength, 0.0f);
        // A sine shifted by any phase must start past index 0, so s[start - 1] exists and must lie
        // below zero.
        ASSERT_GT(start, 0);
        EXPECT_GT(s[size_t(start)], 0.0f);
        EXPECT_LT(s[size_t(start) - 1], 0.0f);
        // Each trace is kTraceLength samples from the found start; the first one becomes the
        // reference that the others must match within 1e-6.
        const std::vector<float> trace(s.begin() + start, s.begin() + start + Scope::kTraceLength);
        if (reference.empty()) reference = trace;
        for (size_t j = 0; j < trace.size(); ++j) ASSERT_NEAR(trace[j], reference[j], 1e-6f) << j;
    }
}

// A scope on a window with its own samples; frames come from the host's clock.
struct ScopeOnWindow {
    // The scope sits 10 pt inside the window, and its sample source copies each channel into
    // consecutive pages of kPage floats, channel c at offset c × kPage.
    explicit ScopeOnWindow(const DeviceProfile& profile = DeviceProfile::tablet()) : host(profile) {
        const CGRect b = host.window()->bounds();
        scope = std::make_shared<Scope>(CGRectInset(b, 10, 10));
        scope->setSampleSource([this](float* pages) {
            for (int c = 0; c < Scope::kChannels; ++c)
                std::copy(channels[size_t(c)].begin(), channels[size_t(c)].end(), pages + size_t(c) * kPage);
            return true;
        });
        host.window()->setBackgroundColor(UIColor::blackColor());
        host.window()->addSubview(scope);
        for (auto& c : channels) c.assign(kPage, 0.0f);
    }
    // Renders the scope's traces first, then the whole window, so the returned image holds this
    // frame.
    UIImageRef frame() {
        scope->renderAndUpdate();
        return host.render();
    }
    // Converts a rect in scope coordinates to the window and counts trace pixels in it at the
    // profile's scale.
    int pixelsIn(const UIImageRef& image, const CGRect& scopeRect) {
        return test::tracePixelsIn(*image, host.profile().scale, test::windowRect(scope.get(), scopeRect));
    }
    HeadlessHost host;
    std::shared_ptr<Scope> scope;
    std::vector<std::vector<float>> channels = std::vector<std::vector<float>>(Scope::kChannels);
};

TEST(ScopeDrawing, SilenceIsAFlatLineAndFullScaleLiesOnTheBoxEdge) {
    ScopeOnWindow s;
    s.channels[0].assign(kPage, 0.0f);
    // Values beyond ±1 are expected on the box edges: 3.0 on the top edge, -2.0 on the bottom.
    s.channels[5].assign(kPage, 3.0f);   // beyond full scale: the top edge
    s.channels[9].assign(kPage, -2.0f);  // the bottom edge
    const UIImageRef image = s.frame();
    const CGSize size = s.scope->bounds().size;
    auto band = [](double y) { return CGRectMake(0, y - 2, 0, 4); };
    struct Case {
        int channel;
        double y;  // where the line must lie
    };
    for (const Case& c : {Case{0, 0.0}, Case{5, -1.0}, Case{9, 1.0}}) {
        SCOPED_TRACE(c.channel);
        // The grid is addressed by channel / 4 and channel % 4: channel 5 → (1, 1), channel 9 →
        // (2, 1).
        const Scope::TraceBox box = Scope::gridTraceBox(size, c.channel / 4, c.channel % 4);
        // A 4-pt band around midY + y × halfHeight; y = -1 is the top edge because screen y grows
        // downward.
        CGRect line = band(box.midY + c.y * box.halfHeight);
        line.origin.x = box.x + 2, line.size.width = box.width - 4;
        EXPECT_GT(s.pixelsIn(image, line), int(box.width) / 2);
        // Nothing elsewhere in the box.
        const CGRect rest =
            CGRectMake(box.x + 2, box.midY - box.halfHeight + 4, box.width - 4, box.halfHeight * 2 - 8);
        // For the centre line the upper part of the box must be empty; for an edge line, an 8-pt
        // band across the middle must be empty.
        const CGRect outside =
            c.y == 0 ? CGRectMake(rest.origin.x, rest.origin.y, rest.size.width, box.halfHeight - 6)
                     : CGRectInset(CGRectMake(box.x, box.midY - 4, box.width, 8), 2, 0);
        EXPECT_EQ(s.pixelsIn(image, outside), 0);
    }
}

TEST(ScopeDrawing, EmptyRowsAndUnknownModesDrawNothing) {
    // Row mode with no datasource, and the unknown modes 3 and -1, must leave the scope unlit.
    for (int mode : {Scope::kModeRows, 3, -1}) {
        SCOPED_TRACE(mode);
        ScopeOnWindow s;
        for (auto& c : s.channels) c = sine(64, 0);
        s.scope->setMode(mode);
        s.scope->setContentSize(s.scope->bounds().size);
        const UIImageRef image = s.frame();
        EXPECT_EQ(s.pixelsIn(image, s.scope->bounds()), 0);
    }
}

TEST(ScopeDrawing, RowsFollowTheScrolledContent) {
    ScopeOnWindow s;
    for (auto& c : s.channels) c = sine(64, 0);
    s.scope->setMode(Scope::kModeRows);
    // Three datasource rows over 900 pt of content give 300 pt per row, as the expected positions
    // show.
    s.scope->setDatasource({1, 6, 31});
    const CGSize content{s.scope->bounds().size.width, 900};
    s.scope->setContentSize(content);
    for (double offset : {0.0, 120.0}) {
        SCOPED_TRACE(offset);
        s.scope->setContentOffset({0, offset});
        const UIImageRef image = s.frame();
        for (int row = 0; row < 3; ++row) {
            const Scope::TraceBox box = Scope::rowTraceBox(content, {0, offset}, row, 3);
            // Under the row's 60-pt label band, 6 pt above its bottom, 8 pt in from the sides.
            EXPECT_DOUBLE_EQ(box.rect().origin.y - 4, 300 * row + 60 - offset);
            EXPECT_DOUBLE_EQ(CGRectGetMaxY(box.rect()) + 4, 300 * (row + 1) - 6 - offset);
            EXPECT_DOUBLE_EQ(box.x, 8);
            // Only rows whose box ends inside the visible bounds are checked for drawn pixels.
            if (CGRectGetMaxY(box.rect()) < s.scope->bounds().size.height) {
                EXPECT_GT(s.pixelsIn(image, CGRectInset(box.rect(), 0, -2)), 100) << row;
            }
        }
    }
}

TEST(ScopeDrawing, APartRowShowsTheSumOfItsFourOscillatorsClamped) {
    ScopeOnWindow s;
    // Channels 8–11 are part 2's four oscillators; their 0.4 samples sum to 1.6.
    for (int k = 0; k < 4; ++k) s.channels[size_t(8 + k)].assign(kPage, 0.4f);  // part 2: 1.6, clamped to 1
    s.scope->setMode(Scope::kModeParts);
    const CGSize content = s.scope->bounds().size;
    s.scope->setContentSize(content);
    const UIImageRef image = s.frame();
    const Scope::TraceBox box = Scope::rowTraceBox(content, {0, 0}, 2, 8);
    // The clamped sum puts the line on the top edge of row 2's box, and the middle band must stay
    // empty.
    EXPECT_GT(s.pixelsIn(image, CGRectMake(box.x, box.midY - box.halfHeight - 2, box.width, 4)),
              int(box.width));
    EXPECT_EQ(s.pixelsIn(image, CGRectMake(box.x, box.midY - 3, box.width, 6)), 0);
    // Part 2, oscillator 0 has a buffer; 8 as the first index or 4 as the second gives nullptr.
    ASSERT_NE(s.scope->getBuffer(2, 0), nullptr);
    EXPECT_EQ(s.scope->getBuffer(8, 0), nullptr);
    EXPECT_EQ(s.scope->getBuffer(0, 4), nullptr);
}

// The window is redrawn whole for a frame: a frame whose traces are those already asked for asks nothing.
TEST(ScopeFrames, AFrameAsksForARedrawOnlyWhenItsTracesChanged) {
    ScopeOnWindow s;
    struct Step {
        const char* what;
        std::vector<float> channel3;
        bool redraw;
    };
    const std::vector<Step> steps = {
        {"first frame, silence", std::vector<float>(kPage, 0.0f), true},
        {"silence again", std::vector<float>(kPage, 0.0f), false},
        {"a sine", sine(64, 0), true},
        {"the sine in another phase: the same trace", sine(64, 21), false},
        {"a louder sine", sine(64, 0, 0.8f), true},
        {"silence", std::vector<float>(kPage, 0.0f), true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        s.channels[3] = step.channel3;
        // Rendering first clears any earlier request, so only renderAndUpdate can move the
        // generation counter.
        s.host.render();
        const uint64_t before = DisplayState::generation();
        s.scope->renderAndUpdate();
        EXPECT_EQ(DisplayState::generation() != before, step.redraw);
    }
}

// A changed trace is drawn again where its ribbon lay and where it lies now, nowhere else: its old ribbon
// is gone, the other traces and the rest of the page are not drawn again.
TEST(ScopeFrames, AChangedTraceIsDrawnAgainOnlyWhereItsRibbonLayAndLies) {
    struct Case {
        const char* what;
        float before, after;  // amplitudes of channel 3's sine (0: silence)
    };
    const Case cases[] = {
        {"quieter", 0.8f, 0.2f},
        {"louder", 0.2f, 0.8f},
        {"to silence", 0.8f, 0},
        {"from silence", 0, 0.5f},
    };
    for (const char* profile : {"tablet", "phone"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(profile) + ": " + c.what);
            ScopeOnWindow s(DeviceProfile::fromSetting(profile));
            auto wave = [](float amplitude) {
                return amplitude > 0 ? sine(64, 0, amplitude) : std::vector<float>(kPage, 0.0f);
            };
            s.channels[3] = wave(c.before);
            // Channel 12 changes only its phase, so its trace stays the same and must not add
            // drawn pixels.
            s.channels[12] = sine(40, 0, 0.6f);
            s.frame();
            s.channels[3] = wave(c.after);
            s.channels[12] = sine(40, 7, 0.6f);  // another phase: the same trace
            const UIImageRef image = s.frame();
            const Scope::TraceBox box = Scope::gridTraceBox(s.scope->bounds().size, 0, 3);
            // The frame drew no more than the ribbon's box at the larger amplitude, in device pixels.
            const double scale = s.host.profile().scale;
            const double louder = std::max(c.before, c.after);
            // Half the ribbon's height in device pixels: the larger amplitude × halfHeight, plus
            // half the line width, plus a 2-pt margin, times the scale; with halfHeight 50, line
            // width 2 and scale 2, 0.8 gives (40 + 1 + 2) × 2 = 86.
            const double reach = (louder * box.halfHeight + Scope::kLineWidth / 2 + 2) * scale;
            // The bound is the box width plus the line width plus 6, times scale, by 2 × reach + 2
            // rows; redrawing more of the page than that fails.
            EXPECT_LE(s.host.compositor().counts().pixelsDrawn,
                      int64_t((box.width + Scope::kLineWidth + 6) * scale * (2 * reach + 2)));
            // The old ribbon's peaks are gone where the new one does not reach.
            const double quieter = std::min(c.before, c.after);
            if (c.before > c.after) {
                const double top = box.midY - c.before * box.halfHeight;
                // The space between the old peak and the new one, less the line width and 2 pt,
                // must hold no pixels of the old ribbon.
                const double gap = (c.before - quieter) * box.halfHeight - Scope::kLineWidth - 2;
                EXPECT_EQ(s.pixelsIn(image, CGRectMake(box.x, top - 1, box.width, gap)), 0);
            }
            // The current trace must still be drawn across at least half the box.
            EXPECT_GT(s.pixelsIn(image, CGRectInset(box.rect(), 0, -2)), int(box.width) / 2);
        }
}

TEST(ScopeFrames, ThirtyASecondOnlyWhileWantedAndVisible) {
    ScopeOnWindow s;
    s.host.advance(0.5);
    EXPECT_EQ(s.scope->framesRendered(), 0);  // not started
    s.scope->startAnimation();
    s.host.advance(1.0);
    // A second of host time gives about 30 frames once started, with one frame of slack.
    EXPECT_NEAR(s.scope->framesRendered(), 30, 1);
    const int started = s.scope->framesRendered();
    s.scope->setHidden(true);
    s.host.advance(1.0);
    EXPECT_EQ(s.scope->framesRendered(), started);
    s.scope->setHidden(false);
    s.host.advance(0.5);
    // Half a second after it is shown again adds about 15 frames.
    EXPECT_NEAR(s.scope->framesRendered(), started + 15, 1);
    const int resumed = s.scope->framesRendered();
    s.scope->suspendAnimation();
    s.host.advance(1.0);
    EXPECT_EQ(s.scope->framesRendered(), resumed);
    s.scope->setHidden(true);
    s.scope->setHidden(false);  // visible again, but not wanted
    s.host.advance(1.0);
    EXPECT_EQ(s.scope->framesRendered(), resumed);
    s.scope->startAnimation();
    // Disposing of the display link right after starting means no further frames arrive.
    s.scope->disposeDisplayLink();
    s.host.advance(1.0);
    EXPECT_EQ(s.scope->framesRendered(), resumed);
}

TEST(ScopeFrames, AScopeThatIsGoneGetsNoFrame) {
    ScopeOnWindow s;
    s.scope->startAnimation();
    s.host.advance(0.2);
    s.scope->removeFromSuperview();
    // The weak pointer confirms that the scope is destroyed once the last strong reference is
    // reset.
    std::weak_ptr<Scope> gone = s.scope;
    s.scope.reset();
    EXPECT_TRUE(gone.expired());
    s.host.advance(1.0);  // a frame into the dead view would fail under the sanitizers
}

TEST(ScopeDrawing, TakesNoTouches) {
    ScopeOnWindow s;
    // A hit inside the scope's area lands on the window, so the scope lets touches pass through
    // it.
    EXPECT_EQ(s.host.window()->hitTest(CGPointMake(100, 100), nullptr), s.host.window());
}

}  // namespace
}  // namespace vx
