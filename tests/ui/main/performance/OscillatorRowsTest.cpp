// The part oscillator rows on the real engine: boxes by program structure, texts, taps, and the row traces
// of the scope over them.
#include <gtest/gtest.h>

#include "PartPageFixture.h"
#include "tests/support/Screens.h"
#include "tests/ui/shared/TracePixels.h"
#include "tools/vx_uidemo/stage/OscillatorRowsBoard.h"
#include "ui/shared/ProgramNameText.h"
#include "ui/shared/VMXPartOscCellView2.h"

namespace vx {
namespace {

// Fixture that gives every part a program and shows an oscillator-rows board in the given mode and
// profile. rows() holds one cell per part, indexed by part.
struct RowsBoard {
    explicit RowsBoard(int mode, const DeviceProfile& profile = DeviceProfile::tablet()) : page(profile) {
        test::giveEveryPartAProgram(page);
        board = std::make_shared<OscillatorRowsBoard>(mode);
        page.show(board);
        page.host.window()->layoutIfNeeded();
    }
    VMXPartOscCellView2* row(int part) const { return board->rows()[size_t(part)].get(); }
    // The structure write is delivered by runPending, but the rows only rebuild from the engine
    // when reload() is called explicitly.
    void setStructure(int part, int structure) {
        page.engine()->SetProgramParam(part, ProgramParamId::Structure, structure);
        page.host.runPending();
        board->reload();
    }
    test::EnginePage page;
    std::shared_ptr<OscillatorRowsBoard> board;
};

// In the cases, structure 0 puts all four boxes in one row and shows only A. Structure 1 puts A
// and B in row 0 and C and D in row 1, and shows A and C. Structure 2 gives each box its own row.
// Each row must be exactly kOscillatorRowHeight high, so the cell grows with its row count.
TEST(OscillatorRows, BoxesStackByTheProgramsStructure) {
    RowsBoard b(VMXPartOscCellView2::kModeOscillators);
    struct Case {
        int structure, rows;
        std::vector<int> rowOfBox;
        std::vector<bool> shown;
    };
    const std::vector<Case> cases = {
        {0, 1, {0, 0, 0, 0}, {true, false, false, false}},
        {1, 2, {0, 0, 1, 1}, {true, false, true, false}},
        {2, 4, {0, 1, 2, 3}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        b.setStructure(3, c.structure);
        VMXPartOscCellView2* row = b.row(3);
        const CGRect bounds = row->bounds();
        EXPECT_EQ(row->oscillatorRows(), c.rows);
        const double d = bounds.size.height / c.rows;
        EXPECT_DOUBLE_EQ(d, OscillatorRowsBoard::kOscillatorRowHeight);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            // Box k spans the full width at y = 60 + row·d and is d − 60 high, leaving 60 points
            // above each box. For structure 1, box 2 starts at 60 + d.
            EXPECT_EQ(row->subViews()[size_t(k)]->frame(),
                      CGRectMake(0, 60 + c.rowOfBox[size_t(k)] * d, bounds.size.width, d - 60));
            EXPECT_EQ(row->subViews()[size_t(k)]->isHidden(), !c.shown[size_t(k)]);
            EXPECT_EQ(row->subLabels()[size_t(k)]->isHidden(), !c.shown[size_t(k)]);
            // Each box's label sits 20 points above its box.
            EXPECT_DOUBLE_EQ(row->subLabels()[size_t(k)]->frame().origin.y,
                             60 + c.rowOfBox[size_t(k)] * d - 20);
        }
    }
}

TEST(OscillatorRows, TitlesCaptionsAndThePartWithoutAProgram) {
    RowsBoard b(VMXPartOscCellView2::kModeOscillators);
    CVxHost* e = b.page.engine();
    // The name buffers are zero-filled, 16 chars long. The title is the one-based part number, ".
    // ", and the program name with trailing white space removed.
    char name[16] = {};
    e->GetPartProgramName(1, name);
    EXPECT_EQ(b.row(1)->title()->text(), "2. " + withoutTrailingWhiteSpace(name));
    char seq[16] = {};
    e->GetOscWaveSeqName(1, 0, seq);
    EXPECT_EQ(b.row(1)->subLabels()[0]->text(), std::string(seq));
    // Part index 4 loses its program. Its title then reads "5. ------" and all four boxes hide.
    e->SetPartParam(4, PartParamId::Program, -1);
    b.page.host.runPending();
    b.board->reload();
    EXPECT_EQ(b.row(4)->title()->text(), "5. ------");
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(b.row(4)->subViews()[size_t(k)]->isHidden()) << k;
}

TEST(OscillatorRows, TheMixerShowsThePartNumberAndOneBox) {
    // Mode 1 is the mixer form: the title is "Part " plus the one-based number, with one visible
    // box, no labels and one row.
    RowsBoard b(1);
    VMXPartOscCellView2* row = b.row(2);
    EXPECT_EQ(row->title()->text(), "Part 3");
    EXPECT_FALSE(row->subViews()[0]->isHidden());
    for (int k = 1; k < 4; ++k) EXPECT_TRUE(row->subViews()[size_t(k)]->isHidden()) << k;
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(row->subLabels()[size_t(k)]->isHidden()) << k;
    EXPECT_EQ(row->oscillatorRows(), 1);
}

TEST(OscillatorRows, ATapReportsThePartsChannel) {
    RowsBoard b(VMXPartOscCellView2::kModeOscillators);
    // Row 7 gets a quad program, and the board is scrolled to the bottom (content height minus
    // bounds height) so row 7 is on screen to be tapped.
    b.setStructure(7, 2);
    b.board->scrollView()->setContentOffset(
        {0, b.board->scrollView()->contentSize().height - b.board->scrollView()->bounds().size.height});
    b.page.host.window()->layoutIfNeeded();
    b.page.tap(b.row(7)->subViews()[3].get());
    // The channel is part·4 + oscillator: 7·4 + 3 = 31, and 7·4 + 1 = 29.
    EXPECT_EQ(b.board->lastTappedChannel(), 31);
    b.page.tap(b.row(7)->subViews()[1].get());
    EXPECT_EQ(b.board->lastTappedChannel(), 29);
}

TEST(OscillatorRows, EachRowTraceLiesInItsBoxAlsoWhenScrolled) {
    RowsBoard b(VMXPartOscCellView2::kModeOscillators);
    // Part index 0 is quad and part index 1 is dual, so the scope's first six sources are channels
    // 0, 1, 2, 3, 4 and 6.
    b.setStructure(0, 2);
    b.setStructure(1, 1);
    VMXMultiOscilloscopeView* scope = b.board->oscilloscope();
    // The same check runs unscrolled and at 130 points down, so each trace must follow its box as
    // the board scrolls.
    for (double offset : {0.0, 130.0}) {
        SCOPED_TRACE(offset);
        b.board->scrollView()->setContentOffset({0, offset});
        const int n = int(scope->datasource().size());
        // Rows 0..3: part 1's four oscillators; rows 4 and 5: part 2's A and C.
        const std::vector<std::pair<int, int>> boxes = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}};
        // Other parts may add more traces, but at least these six must be present.
        ASSERT_GE(n, 6);
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(scope->datasource()[i], boxes[i].first * 4 + boxes[i].second);
            UIView* box = b.row(boxes[i].first)->subViews()[size_t(boxes[i].second)].get();
            // Each box is converted into the scope's coordinates, and the trace box for row i of n
            // must fall entirely inside it.
            const CGRect inScope = box->convertRectToView(box->bounds(), scope);
            const CGRect trace =
                VMXMultiOscilloscopeView::rowTraceBox(scope->contentSize(), scope->contentOffset(), int(i), n)
                    .rect();
            EXPECT_TRUE(CGRectContainsRect(inScope, trace)) << i;
        }
    }
}

class OscillatorRowsScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(OscillatorRowsScreen, ANoteSounding) {
    RowsBoard b(VMXPartOscCellView2::kModeOscillators, DeviceProfile::fromSetting(GetParam()));
    CVxHost* e = b.page.engine();
    // Only part 0 stays active, dual, with AmpTime1 zero on all four oscillators. A note-on for
    // key 57 at velocity 110 then sounds, and the scope renders before the screen is written.
    for (int p = 1; p < 8; ++p) e->SetPartParam(p, PartParamId::Active, 0);
    b.setStructure(0, 1);
    for (int k = 0; k < 4; ++k) e->SetOscParam(0, k, OscParamId::AmpTime1, 0);
    b.page.send({0x90, 57, 110});
    b.page.render(12);
    b.board->oscilloscope()->renderAndUpdate();
    EXPECT_TRUE(test::writeScreen(b.page.host, "oscillator-rows"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, OscillatorRowsScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
