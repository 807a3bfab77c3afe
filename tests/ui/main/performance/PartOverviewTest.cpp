// The phone's part overview on the real engine: its texts, the program list and the selection.
#include <gtest/gtest.h>

#include "PartPageFixture.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/main/performance/VMXPartParamsViewController.h"
#include "ui/main/performance/VMXPerformanceEditorViewController.h"

namespace vx {
namespace {

using Overview = VMXPartParamsViewController;
using test::setPart;

// Checks the phone's part overview of the performance editor against the live engine. The first
// test runs the overview's static text functions over a table of inputs and expected strings,
// out-of-range inputs included, which give empty text. The other tests build an OverviewPage,
// write part parameters with setPart, which runs pending host work so the overview's observers
// refill the labels before they are read, and then check texts, colours, selection and frames
// through the container's partVc.
TEST(PartOverviewTexts, EachBoxHasItsTable) {
    // Each case holds a plain function pointer, so only static functions of the overview or free
    // functions fit the table.
    struct Case {
        std::string (*text)(int);
        int value;
        std::string expected;
    };
    // Worked readings: bus 0 and 100 are the pure buses, and the values between show a mix whose A
    // share falls as B rises, so 1 gives A99/B:01 and 99 gives A01/B:99. Note 60 is C4, which puts
    // 0 at C-1 and 127 at G9.
    const std::vector<Case> cases = {
        {Overview::fxBusString, 0, "BUS-A"},     {Overview::fxBusString, 1, "A99/B:01"},
        {Overview::fxBusString, 50, "A50/B:50"}, {Overview::fxBusString, 99, "A01/B:99"},
        {Overview::fxBusString, 100, "BUS-B"},   {Overview::fxBusString, 102, "C+D"},
        {Overview::fxBusString, 105, "PATCH"},   {Overview::fxBusString, 106, ""},
        {Overview::fxBusString, -1, ""},         {Overview::transposeString, 0, "0"},
        {Overview::transposeString, 12, "+12"},  {Overview::transposeString, -5, "-5"},
        {Overview::detuneString, 1, "+1"},       {Overview::noteString, 0, "C-1"},
        {Overview::noteString, 60, "C4"},        {Overview::noteString, 127, "G9"},
        {Overview::noteString, 128, ""},         {Overview::noteString, -1, ""},
        {Overview::sustainString, 0, "ENABLED"}, {Overview::sustainString, 1, "DISABLED"},
        {Overview::sustainString, 2, ""},        {Overview::voiceModeString, 2, "UNI RETRIG"},
        {Overview::voiceModeString, 4, ""},      {Overview::keyPriorityString, 3, "---"},
        {Overview::scaleString, 16, ""},         {Overview::rootKeyString, 11, "B"},
        {Overview::levelString, 99, "99"},       {Overview::velocityString, 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " from " + std::to_string(c.value));
        EXPECT_EQ(c.text(c.value), c.expected);
    }
}

// Gives every part a program before the editor exists, mounts the editor in a wide page stage and
// forces a layout, so frames are final before any test reads them.
struct OverviewPage {
    OverviewPage() : page(DeviceProfile::phone()) {
        test::giveEveryPartAProgram(page);
        container = std::make_shared<VMXPerformanceEditorViewController>();
        page.show(std::make_shared<PageStageController>(container, PageStageController::Place::WidePage));
        page.host.window()->layoutIfNeeded();
    }
    Overview* overview() const { return container->partVc().get(); }
    test::EnginePage page;
    std::shared_ptr<VMXPerformanceEditorViewController> container;
};

// The zeroed 16-byte buffer keeps a 15-character name terminated. If the engine call fails, the
// failure is recorded and the buffer is returned as it stands.
std::string programName(CVxHost* engine, int bank, int program) {
    char name[16] = {};
    EXPECT_TRUE(engine->GetProgramName(bank, program, name));
    return name;
}

TEST(PartOverview, ProgramLabelsNameBankNumberAndPaddedName) {
    OverviewPage o;
    // Bank 3 shows as ROM4 and bank 18 as USER 1. With retrievePatchBankName(20) giving USER 3,
    // user banks count up from bank 18.
    setPart(o.page, 0, {{PartParamId::Bank, 3}, {PartParamId::Program, 12}});
    setPart(o.page, 1, {{PartParamId::Bank, 18}, {PartParamId::Program, 4}});
    setPart(o.page, 2, {{PartParamId::Program, -1}});
    o.overview()->updatePerformance();  // a program write that leaves no program is not reported
    const std::string name = programName(o.page.engine(), 3, 12);
    // The name keeps its padding: all 15 characters follow the bank and program prefix untrimmed.
    EXPECT_EQ(name.size(), 15u);
    EXPECT_EQ(o.overview()->partLabels()[0]->text(), "ROM4 12:" + name);
    EXPECT_EQ(o.overview()->partLabels()[1]->text(), "USER 1 4:" + programName(o.page.engine(), 18, 4));
    EXPECT_EQ(o.overview()->partLabels()[2]->text(), "");
    EXPECT_EQ(Overview::retrievePatchBankName(20), "USER 3");
    // Part 0 is selected: white on dark; the others dark text on a light shade.
    EXPECT_EQ(o.overview()->partLabels()[0]->textColor(), UIColor::whiteColor());
    EXPECT_EQ(o.overview()->partLabels()[0]->backgroundColor(), UIColor::colorWithWhite(0, 0.9));
    EXPECT_EQ(o.overview()->partLabels()[2]->textColor(), UIColor::blackColor());
    // Both backgrounds are black and differ only in alpha: 0.9 on the selected row, 0.1 on the
    // others.
    EXPECT_EQ(o.overview()->partLabels()[2]->backgroundColor(), UIColor::colorWithWhite(0, 0.1));
}

TEST(PartOverview, TappingAnotherPartMovesTheHighlightAndRefillsTheBoxes) {
    OverviewPage o;
    // Part 4 is written while part 0 is selected, so none of these values shows until the tap
    // below. The Mode word (2 << 2) | 1 carries voice mode 2 and key priority 1, read back as UNI
    // RETRIG and HI.
    setPart(o.page, 4,
            {{PartParamId::Level, 42},
             {PartParamId::Delay, 300},
             {PartParamId::Transpose, -3},
             {PartParamId::Detune, 7},
             {PartParamId::Bus, 101},
             {PartParamId::SustainSwitch, 1},
             {PartParamId::Mode, (2 << 2) | 1},
             {PartParamId::Scale, 1},
             {PartParamId::RootKey, 4},
             {PartParamId::KeyZoneHigh, 96},
             {PartParamId::KeyZoneLow, 24},
             {PartParamId::VelocityZoneHigh, 120},
             {PartParamId::VelocityZoneLow, 8}});
    Overview* v = o.overview();
    // The selected part again: nothing happens, not even a refill.
    v->partLevel()->setText("kept");
    // The sentinel text survives only if tapping the selected part skips the refill that would
    // overwrite it.
    o.page.tap(v->partButtons()[0].get());
    EXPECT_EQ(v->selectedPartNumber(), 0);
    EXPECT_EQ(v->partLevel()->text(), "kept");

    o.page.tap(v->partButtons()[4].get());
    EXPECT_EQ(v->selectedPartNumber(), 4);
    EXPECT_EQ(v->partLabels()[4]->textColor(), UIColor::whiteColor());
    EXPECT_EQ(v->partLabels()[0]->textColor(), UIColor::blackColor());
    // Worked readings: bus 101 gives BUS-C, one past BUS-B at 100, and detune gets an explicit
    // plus sign. With C4 at note 60, key zone 96 and 24 give C7 and C1.
    const std::vector<std::pair<UILabel*, std::string>> boxes = {{v->partLevel(), "42"},
                                                                 {v->partDelay(), "300"},
                                                                 {v->partTranspose(), "-3"},
                                                                 {v->partDetune(), "+7"},
                                                                 {v->partFXBus(), "BUS-C"},
                                                                 {v->partSustain(), "DISABLED"},
                                                                 {v->partVoiceMode(), "UNI RETRIG"},
                                                                 {v->partKeyPriority(), "HI"},
                                                                 {v->partScale(), "EQUAL TEMP 2"},
                                                                 {v->partRootKey(), "E"},
                                                                 {v->partKeyHi(), "C7"},
                                                                 {v->partKeyLo(), "C1"},
                                                                 {v->partVelocityHi(), "120"},
                                                                 {v->partVelocityLo(), "8"}};
    for (const auto& [box, text] : boxes) EXPECT_EQ(box->text(), text);

    // The engine's reports refill the page; the selection stays.
    setPart(o.page, 4, {{PartParamId::Level, 43}});
    // The level box follows without a tap because the selected part's parameter report reaches the
    // overview.
    EXPECT_EQ(v->partLevel()->text(), "43");
    // Switching the performance and running its pending report refills the page but leaves part 4
    // selected.
    o.page.engine()->SelectPerformance(0, 1);
    o.page.host.runPending();
    EXPECT_EQ(v->selectedPartNumber(), 4);
}

TEST(PartOverview, HearsNothingOnceItHasDisappearedOrIsGone) {
    OverviewPage o;
    setPart(o.page, 0, {{PartParamId::Level, 50}});
    EXPECT_EQ(o.overview()->partLevel()->text(), "50");
    // Once another controller replaces the editor, the write of 51 no longer reaches the label.
    o.page.show(std::make_shared<UIViewController>());
    setPart(o.page, 0, {{PartParamId::Level, 51}});
    EXPECT_EQ(o.overview()->partLevel()->text(), "50");
    // The weak pointer shows that nothing else, registered observers included, keeps the editor
    // alive after the test drops its reference.
    std::weak_ptr<VMXPerformanceEditorViewController> gone = o.container;
    o.container.reset();
    EXPECT_TRUE(gone.expired());
    setPart(o.page, 0, {{PartParamId::Level, 52}});  // no observer may call into the dead page
}

TEST(PartOverview, BoxesCoverTheRightHalfOfTheirCells) {
    OverviewPage o;
    const Overview::Layout& phone = Overview::layoutFor(UIUserInterfaceIdiomPhone);
    // A box fills the right half of its cell: the cell at x 182 puts it at 257, 75 wide, and 2
    // points below the row top of 12.
    EXPECT_EQ(o.overview()->partLevel()->frame(), CGRectMake(182 + 75, 12 + 2, 75, 21));
    EXPECT_EQ(o.overview()->partVelocityLo()->frame(), CGRectMake(362 + 75, 187 + 2, 75, 21));
    // Program label k sits at y 12 + 25k + 2, so label 7 is at 189, 130 wide, starting at the
    // phone layout's programX.
    EXPECT_EQ(o.overview()->partLabels()[7]->frame(), CGRectMake(phone.programX, 12 + 25 * 7 + 2, 130, 21));
    // The pad layout carries its own row table, whose sixth row starts at 264.
    EXPECT_EQ(Overview::layoutFor(UIUserInterfaceIdiomPad).cellRows[5], 264);
}

// The overview where a phone shows its LIST page: screens/part-overview-page-PROFILE.png.
class PartOverviewScreen : public ::testing::TestWithParam<const char*> {};

// The page is built by hand because the profile comes from the test parameter. Part 2 gets a user
// bank, transpose +12 and bus 40 so the picture holds non-default texts, and part 1 is tapped to
// move the highlight.
TEST_P(PartOverviewScreen, SecondPartSelected) {
    test::EnginePage page(DeviceProfile::fromSetting(GetParam()));
    test::giveEveryPartAProgram(page);
    setPart(page, 2, {{PartParamId::Bank, 18}, {PartParamId::Transpose, 12}, {PartParamId::Bus, 40}});
    auto container = std::make_shared<VMXPerformanceEditorViewController>();
    page.show(std::make_shared<PageStageController>(container, PageStageController::Place::WidePage));
    page.host.window()->layoutIfNeeded();
    page.tap(container->partVc()->partButtons()[1].get());
    EXPECT_EQ(container->partVc()->selectedPartNumber(), 1);
    EXPECT_TRUE(test::writeScreen(page.host, "part-overview-page"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, PartOverviewScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
