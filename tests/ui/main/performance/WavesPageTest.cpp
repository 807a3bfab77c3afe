// The waves page on the real engine: its cells, their texts, the wave browser requests, and the live
// traces of the oscillators that sound.
#include <gtest/gtest.h>

#include <cstring>

#include "PartPageFixture.h"
#include "app/host/HostNotifications.h"
#include "tests/support/Screens.h"
#include "tests/ui/shared/TracePixels.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/main/performance/VMXMainWaveViewController.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/shared/ProgramNameText.h"

namespace vx {
namespace {

// Fixture for the waves page. When `everyPart` is true, every part gets a program before the
// controller exists, so the cells are first built with those programs; passing false keeps the
// engine's own part setup.
struct WavesPage {
    explicit WavesPage(const DeviceProfile& profile = DeviceProfile::tablet(), bool everyPart = true)
        : page(profile) {
        if (everyPart) test::giveEveryPartAProgram(page);
        controller = std::make_shared<VMXMainWaveViewController>();
        page.show(std::make_shared<PageStageController>(controller, PageStageController::Place::WidePage));
        page.host.window()->layoutIfNeeded();
    }
    // Part index 0 to 7 selects the cell; the raw pointer is only valid while the controller holds
    // its cells.
    VMXPartOscCellView* cell(int part) const { return controller->partHolderViews()[size_t(part)].get(); }
    // Looks up the part's bank and program, asks the engine for that program's name in a zeroed
    // 16-byte buffer, and trims trailing spaces so the result can be compared with the cell title.
    std::string programName(int part) {
        char name[16] = {};
        page.engine()->GetProgramName(page.engine()->GetPartParam(part, PartParamId::Bank),
                                      page.engine()->GetPartParam(part, PartParamId::Program), name);
        return withoutTrailing(name);
    }
    // Strips only trailing spaces: "PAD  KEYS   " becomes "PAD  KEYS", and the inner double space
    // stays.
    static std::string withoutTrailing(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    // Unlike programName, the wave name is returned untrimmed, because captions are compared with
    // it as is.
    std::string waveName(int part, int osc) {
        char name[16] = {};
        page.engine()->GetWaveName(page.engine()->GetOscParam(part, osc, OscParamId::WaveBank),
                                   page.engine()->GetOscParam(part, osc, OscParamId::WaveNumber), name);
        return name;
    }
    test::EnginePage page;
    std::shared_ptr<VMXMainWaveViewController> controller;
};

// Cell i sits in column i % 2 and row i / 2. With W = 1000 and H = 600, cell 3 is at x 505, y
// 157.5, 485 wide and 137.5 tall. Row 3 then ends at 590, leaving the same 10-point margin as at
// the top.
TEST(WavesPage, CellsFillTwoColumnsAndFourRowsWithTheScopeOverThem) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        WavesPage w(profile);
        const CGRect b = w.controller->view()->bounds();
        const double W = b.size.width, H = b.size.height;
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const CGRect f = w.cell(i)->frame();
            EXPECT_DOUBLE_EQ(f.origin.x, i % 2 == 0 ? 10 : W / 2 + 5);
            EXPECT_DOUBLE_EQ(f.origin.y, 10 + (i / 2) * (H / 4 - 2.5));
            EXPECT_DOUBLE_EQ(f.size.width, W / 2 - 15);
            EXPECT_DOUBLE_EQ(f.size.height, H / 4 - 12.5);
        }
        // The scope covers all the cells with a 10-point inset, so each trace is drawn over its
        // oscillator box rather than inside it.
        EXPECT_EQ(w.controller->oscilloscopeView()->frame(), CGRectInset(b, 10, 10));
        // Each trace lies inside its oscillator's box.
        VMXMultiOscilloscopeView* scope = w.controller->oscilloscopeView();
        for (int p = 0; p < 8; ++p)
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE(p * 4 + k);
                UIView* box = w.cell(p)->subViews()[size_t(k)].get();
                const CGRect boxInScope = box->convertRectToView(box->bounds(), scope);
                // The scope's own grid rule gives the trace rectangle for part p, oscillator k.
                // This rectangle must match the box that the cell laid out independently.
                const CGRect trace =
                    VMXMultiOscilloscopeView::gridTraceBox(scope->bounds().size, p, k).rect();
                // The 0.01-point outset allows for floating-point rounding between the two
                // layouts.
                EXPECT_TRUE(CGRectContainsRect(CGRectInset(boxInScope, -0.01, -0.01), trace))
                    << boxInScope.origin.x << "," << boxInScope.origin.y << " " << boxInScope.size.width
                    << "x" << boxInScope.size.height << " vs " << trace.origin.x << "," << trace.origin.y
                    << " " << trace.size.width << "x" << trace.size.height;
                EXPECT_NEAR(CGRectGetMidY(trace), CGRectGetMidY(boxInScope), 1e-3);
                EXPECT_NEAR(trace.size.width, boxInScope.size.width, 1e-3);
                // A wave needs room: in a phone's short cells the texts close up over the boxes.
                EXPECT_GE(boxInScope.size.height, 20);
                // The captions sit between the title and the boxes.
                const CGRect caption = w.cell(p)->subLabels()[size_t(k)]->frame();
                // The title may overlap the caption by up to half the caption's height, but no
                // further.
                EXPECT_LE(CGRectGetMaxY(w.cell(p)->title()->frame()),
                          caption.origin.y + caption.size.height / 2);
                EXPECT_LE(CGRectGetMaxY(caption), box->frame().origin.y);
            }
    }
}

// Starts without the every-part programs so that part 1 can be made a dual (A and C) and part 0
// can be left without a program.
TEST(WavesPage, TitlesAndCaptionsComeFromTheEngine) {
    WavesPage w(DeviceProfile::tablet(), false);
    CVxHost* e = w.page.engine();
    e->SetPartParam(1, PartParamId::Program, 4);
    e->SetPartParam(0, PartParamId::Program, -1);
    e->SetProgramParam(1, ProgramParamId::Structure, 1);  // a dual: A and C
    w.page.render(1);
    // Titles number parts from 1; a part with no program shows six dashes in place of a name.
    EXPECT_EQ(w.cell(0)->title()->text(), "Part 1 : ------");
    EXPECT_EQ(w.cell(1)->title()->text(), "Part 2 : " + w.programName(1));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w.cell(1)->subLabels()[size_t(k)]->text(), w.waveName(1, k));
        // In the dual, the sounding oscillators A and C (k = 0 and 2) get the light title colour,
        // and B and D get the dark one.
        EXPECT_EQ(w.cell(1)->subLabels()[size_t(k)]->textColor(),
                  k % 2 == 0 ? VMXUIFactory::titleLabelColor() : VMXUIFactory::titleDarkLabelColor());
        // Without a program the captions keep the stored waves, all dark.
        EXPECT_EQ(w.cell(0)->subLabels()[size_t(k)]->text(), w.waveName(0, k));
        EXPECT_EQ(w.cell(0)->subLabels()[size_t(k)]->textColor(), VMXUIFactory::titleDarkLabelColor());
    }
    // The shared trimming helper used for titles must keep inner spaces and drop only the trailing
    // ones.
    EXPECT_EQ(withoutTrailingWhiteSpace("PAD  KEYS   "), "PAD  KEYS");
}

// Tapping oscillator box 2 of cell 5 must post exactly one browser request naming the wave
// browser, part 5 and oscillator 2.
TEST(WavesPage, ABoxAsksForTheWaveBrowserOfItsOscillator) {
    WavesPage w;
    std::vector<Dictionary> requests;
    auto observer = NotificationCenter::defaultCenter().addObserver(
        VMXHostBrowserButtonPushed, nullptr, [&](const Notification& n) { requests.push_back(n.userInfo); });
    w.page.tap(w.cell(5)->subViews()[2].get());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].getInt(VMXHostBrowserTypeInfo), BrowserTypeWave);
    EXPECT_EQ(requests[0].getInt(VMXHostBrowserTypePatchPartInfo), 5);
    EXPECT_EQ(requests[0].getInt(VMXHostBrowserTypeWaveInfo), 2);
}

TEST(WavesPage, WavePatchAndPerformanceChangesRefreshTheCellsWhileShown) {
    WavesPage w;
    CVxHost* e = w.page.engine();
    // A wave picked for oscillator B of part 3.
    const int bank = e->GetOscParam(3, 1, OscParamId::WaveBank);
    const int wave = e->GetOscParam(3, 1, OscParamId::WaveNumber);
    // Choosing 41 when the wave is already 40, and 40 otherwise, guarantees the wave number really
    // changes.
    e->SetOscParam(3, 1, OscParamId::WaveNumber, wave == 40 ? 41 : 40);
    w.page.render(1);
    EXPECT_EQ(w.cell(3)->subLabels()[1]->text(), w.waveName(3, 1));
    (void)bank;
    // A patch picked for part 6.
    e->SetPartParam(6, PartParamId::Program, 20);
    w.page.render(1);
    EXPECT_EQ(w.cell(6)->title()->text(), "Part 7 : " + w.programName(6));
    // A performance selected.
    w.page.send({0xC0, 7});
    w.page.render(2);
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(
            w.cell(p)->title()->text(),
            "Part " + std::to_string(p + 1) + " : " +
                (e->GetPartParam(p, PartParamId::Program) < 0 ? std::string("------") : w.programName(p)));

    // Once gone, nothing reaches the page.
    std::weak_ptr<VMXMainWaveViewController> gone = w.controller;
    // Detaching, releasing and then changing a program and advancing time has no expectation: the
    // test passes if no refresh reaches the destroyed page.
    w.page.host.window()->setRootViewController(nullptr);
    w.controller.reset();
    EXPECT_TRUE(gone.expired());
    e->SetPartParam(6, PartParamId::Program, 21);
    w.page.render(1);
    w.page.host.advance(0.5);
}

// About 30 frames in one second while shown, give or take one. After detaching, the count must
// freeze and the scope must report it is no longer animating.
TEST(WavesPage, TheScopeRunsOnlyWhileThePageIsShown) {
    WavesPage w;
    VMXMultiOscilloscopeView* scope = w.controller->oscilloscopeView();
    w.page.host.advance(1.0);
    EXPECT_NEAR(scope->framesRendered(), 30, 1);
    auto keep = w.controller;
    w.page.host.window()->setRootViewController(nullptr);
    const int shown = scope->framesRendered();
    w.page.host.advance(1.0);
    EXPECT_EQ(scope->framesRendered(), shown);
    EXPECT_FALSE(scope->isAnimating());
}

// A held note on two parts (four oscillators and one): every oscillator that sounds draws its trace in its
// own box; the silent ones draw a flat line through the middle of theirs.
void holdANote(WavesPage& w) {
    CVxHost* e = w.page.engine();
    // Only parts 0 and 1 play; the other parts are switched off so their boxes stay silent.
    for (int p = 0; p < 8; ++p) e->SetPartParam(p, PartParamId::Active, p < 2 ? 1 : 0);
    e->SetPartParam(0, PartParamId::Program, e->GetPartParam(1, PartParamId::Program));  // a loud piano
    e->SetProgramParam(0, ProgramParamId::Structure, 2);                                 // part 1: all four
    e->SetProgramParam(1, ProgramParamId::Structure, 0);                                 // part 2: A only
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 4; ++k) e->SetOscParam(p, k, OscParamId::AmpTime1, 0);  // sounding at once
    w.page.host.runPending();
    // Note-on on channel 1, note 60, velocity 110.
    w.page.send({0x90, 60, 110});
    w.page.render(12);
    // Pushes the latest audio into the scope's drawing before the window image is rendered.
    w.controller->oscilloscopeView()->renderAndUpdate();
}

// Checks parts 0 to 2: part 2 is inactive, so its boxes act as a silent control. The bands above
// and below the centre leave out a 5-point strip around the middle line. For a box 40 tall, "away"
// covers rows 0 to 17.5 and "awayLow" covers rows 22.5 to 40.
TEST(WavesPage, AHeldNoteDrawsTracesInTheBoxesOfTheOscillatorsThatSound) {
    WavesPage w;
    holdANote(w);
    // A peak above 0.01 confirms the note is actually sounding, so empty traces cannot pass for
    // silence.
    ASSERT_GT(w.page.peak(), 0.01f);
    const UIImageRef image = w.page.host.render();
    const double scale = w.page.host.profile().scale;
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(p * 4 + k);
            UIView* box = w.cell(p)->subViews()[size_t(k)].get();
            const CGRect r = test::windowRect(box, box->bounds());
            const CGRect flat = CGRectMake(r.origin.x, CGRectGetMidY(r) - 3, r.size.width, 6);
            // Off the centre line by more than the line's own width.
            const CGRect away = CGRectMake(r.origin.x, r.origin.y, r.size.width, r.size.height / 2 - 2.5);
            const CGRect awayLow =
                CGRectMake(r.origin.x, CGRectGetMidY(r) + 2.5, r.size.width, r.size.height / 2 - 2.5);
            // An oscillator counts as sounding only if the engine reports it active and its part
            // is one of the two played.
            const bool sounding = w.page.engine()->IsOscActive(p, k) && p < 2;
            const int offCentre =
                test::tracePixelsIn(*image, scale, away) + test::tracePixelsIn(*image, scale, awayLow);
            if (sounding) {
                EXPECT_GT(offCentre, 10);
            } else {
                EXPECT_EQ(offCentre, 0);
                EXPECT_GT(test::tracePixelsIn(*image, scale, flat), 10);  // silence: the flat line
            }
        }
}

class WavesScreen : public ::testing::TestWithParam<const char*> {};

// The same held note is stored as a picture on each profile.
TEST_P(WavesScreen, ANoteSounding) {
    WavesPage w(DeviceProfile::fromSetting(GetParam()));
    holdANote(w);
    EXPECT_TRUE(test::writeScreen(w.page.host, "waves-page"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, WavesScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
