// WRITE as a person meets it in the program: on the main screen the program builds, the header bar's WRITE
// and the wave-sequence editor's Write open the write dialog on the sound's own slot; a slot chosen and a
// name confirmed write the sound; and once the program has gone to the background (backup and library
// saved), a new launch on the same files finds the sound in its user bank.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "ivelmorantix/HeadlessApp.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "tests/ivelmorantix/AppHome.h"
#include "tests/support/Screens.h"
#include "ui/files/ProgramWritePopover.h"
#include "ui/files/R5FileSaveAsDialogViewController.h"
#include "ui/files/VMXProgramWriteViewController.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/main/screen/VMXMainViewController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPart = 0, kOsc = 0;

std::string trimmed(const char* text, size_t capacity) { return std::string(text, strnlen(text, capacity)); }

// The program launched headless on files of the test's own, relaunched on the same files when asked.
class WriteFlow : public testing::Test {
  protected:
    WriteFlow() : home_("write-flow") { home_.env.set("LANGUAGE", "en"); }
    ~WriteFlow() override { app_.reset(); }

    void launch(const DeviceProfile& profile = DeviceProfile::tablet()) {
        app_.reset();
        app_ = std::make_unique<HeadlessApp>(home_.defaultsFile(), HeadlessApp::Options{profile});
        ASSERT_TRUE(app_->launch());
        settle();
    }
    // Saved as the program saves when it leaves the screen, then started again on the same files.
    void quitAndRelaunch(const DeviceProfile& profile = DeviceProfile::tablet()) {
        UIApplication::sharedApplication().enterBackground();
        launch(profile);
    }
    CVxHost& engine() { return *app_->environment().host(); }
    vx::VMXMainViewController* main() { return vx::test::mainScreen(*app_); }
    void settle(double seconds = 1.0) { vx::test::settle(*app_, seconds); }
    void tap(UIView* view) { vx::test::tapCentre(*app_, view, 0.5); }

    // Taps a WRITE control; the dialog it opened on `presenter` (null when none), checked for its mode and
    // the slot it marks.
    vx::VMXProgramWriteViewController* openWriteDialog(UIViewController* presenter, UIButton* write, int mode,
                                                       int markedBank, int markedSlot) {
        tap(write);
        auto* popover = dynamic_cast<vx::ProgramWritePopover*>(presenter->presentedViewController());
        auto* dialog = popover
                           ? dynamic_cast<vx::VMXProgramWriteViewController*>(popover->topViewController())
                           : nullptr;
        if (dialog == nullptr) {
            ADD_FAILURE() << "no write dialog";
            return nullptr;
        }
        EXPECT_EQ(dialog->mode(), mode);
        EXPECT_EQ(dialog->tableView()->indexPathForSelectedRow(),
                  NSIndexPath::indexPathForRow(markedSlot, markedBank - 18));
        return dialog;
    }
    // A tap on the slot, then the name typed over the proposed one and confirmed with Return.
    void writeAt(vx::VMXProgramWriteViewController* dialog, int bank, int slot, const std::string& name) {
        UITableView* table = dialog->tableView();
        const NSIndexPath path = NSIndexPath::indexPathForRow(slot, bank - 18);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
        settle(0.1);
        auto cell = table->cellForRowAtIndexPath(path);
        ASSERT_NE(cell, nullptr);
        tap(cell.get());
        auto* nameDialog = dynamic_cast<vx::R5FileSaveAsDialogViewController*>(
            dialog->navigationController()->topViewController());
        ASSERT_NE(nameDialog, nullptr);
        tap(nameDialog->textFieldTitle());
        HeadlessHost& host = app_->host();
        host.pressKey(UIKeyCode::A, UIKeyModifierControl);
        host.pressKey(UIKeyCode::Backspace);
        host.typeText(name);
        host.pressKey(UIKeyCode::Return);
        settle();
    }
    vx::VMXWaveSeqEditViewController* openWaveSeqEditor() {
        vx::requestScreenPage(vx::ScreenPageWave);
        settle();
        auto* container =
            dynamic_cast<vx::VMXWaveCompositViewController*>(main()->currentPageViewController());
        return container ? dynamic_cast<vx::VMXWaveSeqEditViewController*>(container->mainViewController())
                         : nullptr;
    }

    vx::test::AppHome home_;
    std::unique_ptr<HeadlessApp> app_;
};

TEST_F(WriteFlow, HeaderWriteStoresTheEditedPerformanceInAUserBankThatANewLaunchFinds) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        fs::remove_all(home_.dir());  // each layout starts from nothing
        launch(profile);
        // A performance of the second user bank, then an edit that tells the written sound apart.
        ASSERT_TRUE(engine().SelectPerformance(19, 7));
        ASSERT_TRUE(engine().SetPartParam(kPart, int(PartParamId::Transpose), 5));
        settle();
        vx::VMXHeaderViewController* header = main()->headerViewController();
        vx::VMXProgramWriteViewController* dialog =
            openWriteDialog(header, header->writeButton(), vx::kWriteModePerformance, 19, 7);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(vx::test::writeScreen(app_->host(), "write-from-header"));

        writeAt(dialog, 20, 12, "Night Drive");
        EXPECT_EQ(header->presentedViewController(), nullptr) << "the popover closes after the write";
        char name[16] = {};
        engine().GetPerformanceName(20, 12, name);
        EXPECT_EQ(trimmed(name, sizeof name), "Night Drive    ");

        quitAndRelaunch(profile);
        engine().GetPerformanceName(20, 12, name);
        EXPECT_EQ(trimmed(name, sizeof name), "Night Drive    ");
        ASSERT_TRUE(engine().SelectPerformance(20, 12));
        EXPECT_EQ(engine().GetPartParam(kPart, int(PartParamId::Transpose)), 5);
    }
}

TEST_F(WriteFlow, EditorWriteStoresTheOscillatorsSequenceInAUserBankThatANewLaunchFinds) {
    launch();
    // The oscillator plays a sequence of the first user bank; one step more tells the written one apart.
    ASSERT_TRUE(engine().SetOscParam(kPart, kOsc, int(OscParamId::WaveBank), 18));
    ASSERT_TRUE(engine().SetOscParam(kPart, kOsc, int(OscParamId::WaveNumber), 4));
    ASSERT_TRUE(engine().InsertStep(kPart, kOsc, 0, 10, 40, 12, 0, 80, 0, 0));
    const int steps = engine().GetStepCount(kPart, kOsc);
    vx::VMXWaveSeqEditViewController* editor = openWaveSeqEditor();
    ASSERT_NE(editor, nullptr);
    vx::VMXProgramWriteViewController* dialog =
        openWriteDialog(editor, editor->writeButton(), vx::kWriteModeWaveSeq, 18, 4);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(vx::test::writeScreen(app_->host(), "write-from-editor"));

    writeAt(dialog, 20, 9, "Pulse Seq");
    EXPECT_EQ(editor->presentedViewController(), nullptr);
    char name[11] = {};
    engine().GetWaveName(20, 9, name);
    const std::string written = trimmed(name, sizeof name);
    EXPECT_NE(written.find("Pulse Se"), std::string::npos) << written;

    quitAndRelaunch();
    engine().GetWaveName(20, 9, name);
    EXPECT_EQ(trimmed(name, sizeof name), written);
    // The oscillator plays it from its new slot; loaded again from the bank, it has the step it was written
    // with.
    EXPECT_EQ(engine().GetOscParam(kPart, kOsc, int(OscParamId::WaveBank)), 20);
    EXPECT_EQ(engine().GetOscParam(kPart, kOsc, int(OscParamId::WaveNumber)), 9);
    ASSERT_TRUE(engine().SetOscParam(kPart, kOsc, int(OscParamId::WaveNumber), 8));
    ASSERT_TRUE(engine().SetOscParam(kPart, kOsc, int(OscParamId::WaveNumber), 9));
    EXPECT_EQ(engine().GetStepCount(kPart, kOsc), steps);
    EXPECT_EQ(engine().GetStepParam(kPart, kOsc, 0, int(vx::StepParamId::Duration)), 12);
    EXPECT_EQ(engine().GetStepParam(kPart, kOsc, 0, int(vx::StepParamId::Level)), 80);
}

}  // namespace
