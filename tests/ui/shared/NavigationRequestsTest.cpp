// Page numbers and the requests by which screens ask the main screen for pages and browsers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {
namespace {

// One row of the page table: whether the number has a page, its kind and its title.
struct PageCase {
    int page;
    bool hasPage;
    ScreenPageKind kind;
    std::string title;
};

TEST(ScreenPages, EachNumberHasItsKindAndTitle) {
    const std::vector<PageCase> cases = {
        {0, true, ScreenPageKind::Wide, "LIST"},         {1, true, ScreenPageKind::Wide, "WAVESEQ"},
        {2, true, ScreenPageKind::Wide, "MIDI"},         {5, true, ScreenPageKind::Wide, "WAVES"},
        {6, true, ScreenPageKind::Editor, "MORPH"},      {13, true, ScreenPageKind::Editor, "LFO"},
        {14, false, ScreenPageKind::None, ""},           {15, true, ScreenPageKind::Editor, ""},
        {17, true, ScreenPageKind::Editor, ""},          {18, true, ScreenPageKind::Editor, "OSC MIX"},
        {19, true, ScreenPageKind::Editor, "PITCH A-D"}, {20, true, ScreenPageKind::Editor, "FILTER A-D"},
        {24, true, ScreenPageKind::Editor, "LFO A-D"},   {25, true, ScreenPageKind::Wide, "PERFORM"},
        {26, true, ScreenPageKind::Wide, "BANKS"},       {27, true, ScreenPageKind::Editor, "OSC MORPH"},
        {28, false, ScreenPageKind::None, ""},           {-1, false, ScreenPageKind::None, ""},
        {1000, false, ScreenPageKind::None, ""},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(screenPageHasPage(c.page), c.hasPage);
        EXPECT_EQ(screenPageKind(c.page), c.kind);
        EXPECT_EQ(screenPageTitle(c.page), c.title);
    }
    // The first page is WaveSeq, not List, even though List is number 0.
    EXPECT_EQ(kFirstScreenPage, ScreenPageWaveSeq);
}

// Collects what the main screen would read from each request.
struct RequestRecorder {
    std::vector<ScreenPageRequest> pages;
    std::vector<BrowserRequest> browsers;
    std::vector<Dictionary> browserInfos;
    int closed = 0, games = 0;
    std::vector<ObserverToken> tokens;
    RequestRecorder() {
        auto& center = NotificationCenter::defaultCenter();
        tokens.push_back(center.addObserver(
            VMXHostScreenTransitionDidRequested, nullptr,
            [this](const Notification& n) { pages.push_back(screenPageRequestFrom(n.userInfo)); }));
        tokens.push_back(
            center.addObserver(VMXHostBrowserButtonPushed, nullptr, [this](const Notification& n) {
                browsers.push_back(browserRequestFrom(n.userInfo));
                // The raw userInfo is kept as well, so the test can count which keys a request
                // sent.
                browserInfos.push_back(n.userInfo);
            }));
        tokens.push_back(
            center.addObserver(VMXHostBrowserDidClosed, nullptr, [this](const Notification&) { ++closed; }));
        tokens.push_back(
            center.addObserver(VMXPongButtonPushed, nullptr, [this](const Notification&) { ++games; }));
    }
};

TEST(NavigationRequests, MissingNumbersReadAsZero) {
    // An empty dictionary reads as page 0, which is ScreenPageList, with the Immediate transition.
    const ScreenPageRequest none = screenPageRequestFrom({});
    EXPECT_EQ(none.page, ScreenPageList);
    EXPECT_EQ(none.transition, ScreenTransitionImmediate);
    // With only the type key present, type 2 reads as Switch and the missing page number reads as
    // 0.
    const ScreenPageRequest onlyType = screenPageRequestFrom({{VMXHostScreenTransitionType, 2}});
    EXPECT_EQ(onlyType.page, 0);
    EXPECT_EQ(onlyType.transition, ScreenTransitionSwitch);
    // Type 2 reads as the wave browser, and the missing part and oscillator numbers read as 0.
    const BrowserRequest browser = browserRequestFrom({{VMXHostBrowserTypeInfo, 2}});
    EXPECT_EQ(browser.type, BrowserTypeWave);
    EXPECT_EQ(browser.part, 0);
    EXPECT_EQ(browser.osc, 0);
}

TEST(NavigationRequests, PostedRequestsCarryTheirNumbers) {
    RequestRecorder recorder;
    requestScreenPage(ScreenPageWave, ScreenTransitionSlideIn);
    // A request without a transition arrives as Immediate, which the second recorded page
    // confirms.
    requestScreenPage(ScreenPageWave);  // the wave-sequence edit buttons send no type
    ASSERT_EQ(recorder.pages.size(), 2u);
    EXPECT_EQ(recorder.pages[0].page, ScreenPageWave);
    EXPECT_EQ(recorder.pages[0].transition, ScreenTransitionSlideIn);
    EXPECT_EQ(recorder.pages[1].transition, ScreenTransitionImmediate);

    // A performance browser sends only its type, a patch browser sends its type and part, and a
    // wave-sequence step browser sends its type, part and oscillator.
    requestBrowser(BrowserTypePerformance);
    requestBrowser(BrowserTypePatch, 5);
    requestBrowser(BrowserTypeWaveSeqStep, 7, 3);
    ASSERT_EQ(recorder.browsers.size(), 3u);
    // Only the keys the type uses are sent.
    EXPECT_EQ(recorder.browserInfos[0].size(), 1u);
    EXPECT_EQ(recorder.browserInfos[1].size(), 2u);
    EXPECT_EQ(recorder.browsers[1].part, 5);
    EXPECT_EQ(recorder.browserInfos[2].size(), 3u);
    EXPECT_EQ(recorder.browsers[2].type, BrowserTypeWaveSeqStep);
    EXPECT_EQ(recorder.browsers[2].part, 7);
    EXPECT_EQ(recorder.browsers[2].osc, 3);

    // Each announcement arrives exactly once, with no payload to read.
    announceBrowserClosed();
    requestBallGame();
    EXPECT_EQ(recorder.closed, 1);
    EXPECT_EQ(recorder.games, 1);
}

}  // namespace
}  // namespace vx
