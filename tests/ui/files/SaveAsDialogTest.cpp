// The save-as name dialog in a popover: what it shows, the text it hands over (typed, pasted or empty)
// by OK and by Return alike, the popover closing after it, and nothing handed over when the popover is
// closed by a tap outside.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIPopoverPresentationController.h"
#include "tests/support/PopoverStage.h"
#include "tests/support/Screens.h"
#include "tests/ui/files/FilePagesFixture.h"
#include "ui/files/R5FileSaveAsDialogViewController.h"

namespace vx {
namespace {

struct Handed {
    std::vector<std::string> texts;
    int secondsNotNull = 0;
};

struct DismissListener : UIPopoverPresentationControllerDelegate {
    int heard = 0;
    void popoverPresentationControllerDidDismissPopover(UIPopoverPresentationController*) override {
        ++heard;
    }
};

class SaveAsFixture : public test::FilePagesFixture {
  public:
    explicit SaveAsFixture(const DeviceProfile& profile = DeviceProfile::tablet())
        : FilePagesFixture(profile) {}
    void open(const std::string& initial) {
        dialog = std::make_shared<R5FileSaveAsDialogViewController>();
        dialog->setInitialFileName(initial);  // before the view exists
        dialog->setBlock([this](const std::string& text, const void* second) {
            handed.texts.push_back(text);
            if (second != nullptr) ++handed.secondsNotNull;
        });
        navigation = stage.presentInNavigation(dialog);
        navigation->popoverPresentationController()->setDelegate(&listener);
    }
    bool shown() { return stage.root()->presentedViewController() != nullptr; }

    Handed handed;
    DismissListener listener;
    std::shared_ptr<R5FileSaveAsDialogViewController> dialog;
    std::shared_ptr<UINavigationController> navigation;
};

class SaveAsDialogPage : public ::testing::TestWithParam<bool> {};

TEST_P(SaveAsDialogPage, ShowsTheInitialNameAFieldAndAnOKButton) {
    SaveAsFixture f(GetParam() ? DeviceProfile::phone() : DeviceProfile::tablet());
    f.open("New Session");
    EXPECT_EQ(f.dialog->titleLabel()->text(), "Export sound data");
    UITextField* field = f.dialog->textFieldTitle();
    EXPECT_EQ(field->text(), "New Session");
    EXPECT_EQ(field->borderStyle(), UITextBorderStyleRoundedRect);
    const double width = f.dialog->view()->bounds().size.width;
    EXPECT_EQ(field->frame(), CGRectMake(14, 14, width - 28, 40));
    EXPECT_EQ(f.dialog->okButton()->frame(), CGRectMake(0, 71, width, 40));
    EXPECT_EQ(f.dialog->okButton()->currentTitle(), "OK");
    // A name set while the dialog shows replaces the field's text.
    f.dialog->setInitialFileName("Other");
    EXPECT_EQ(field->text(), "Other");
    f.dialog->setInitialFileName("New Session");
    EXPECT_TRUE(test::writeScreen(f.page.host, "save-as-dialog"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, SaveAsDialogPage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });

TEST(SaveAsDialog, ANarrowPopoverShowsTheWholeFieldAndButton) {
    // On the phone, from a button right of the middle (a page's Write), the popover has less room than a
    // menu's width: the dialog takes the room it has rather than scrolling sideways with its field cut.
    test::EnginePage page(DeviceProfile::phone());
    test::PopoverStage stage(page, CGRectMake(400, 40, 60, 24));
    auto dialog = std::make_shared<R5FileSaveAsDialogViewController>();
    auto navigation = stage.presentInNavigation(dialog);
    const double room = navigation->view()->bounds().size.width;
    ASSERT_LT(room, PVMenuViewController::kMenuContentSize.width);
    EXPECT_EQ(dialog->view()->bounds().size.width, room);
    EXPECT_EQ(dialog->textFieldTitle()->frame(), CGRectMake(14, 14, room - 28, 40));
    EXPECT_EQ(dialog->okButton()->frame(), CGRectMake(0, 71, room, 40));
}

TEST(SaveAsDialog, OKAndReturnHandOverTheTextAsItStandsAndClose) {
    struct Case {
        const char* typed;  // nullptr: left as proposed
        bool byReturn;
        const char* handed;
    };
    const Case cases[] = {
        {nullptr, false, "Song"},       {nullptr, true, "Song"}, {"  Live Set ", false, "  Live Set "},
        {"Live Set", true, "Live Set"}, {"", false, ""},         {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed ? c.typed : "(proposed)") + (c.byReturn ? " Return" : " OK"));
        SaveAsFixture f;
        f.open("Song");
        f.tap(f.dialog->textFieldTitle());
        if (c.typed) f.retype(c.typed, false);
        if (c.byReturn)
            f.page.host.pressKey(UIKeyCode::Return);
        else
            f.tap(f.dialog->okButton());
        f.stage.settle();
        EXPECT_EQ(f.handed.texts, std::vector<std::string>{c.handed});
        EXPECT_EQ(f.handed.secondsNotNull, 0);
        EXPECT_FALSE(f.shown());
        EXPECT_EQ(f.listener.heard, 1);  // the presenter's usual close handling runs
        f.page.host.advance(1.0);        // the button's highlight fades after the page has gone
    }
}

TEST(SaveAsDialog, ClosingThePopoverOutsideHandsNothingOver) {
    SaveAsFixture f;
    f.open("Song");
    f.tap(f.dialog->textFieldTitle());
    f.retype("Unsaved", false);
    std::weak_ptr<R5FileSaveAsDialogViewController> gone = f.dialog;
    f.dialog.reset();
    f.navigation.reset();
    f.stage.dismiss();
    EXPECT_TRUE(f.handed.texts.empty());
    EXPECT_TRUE(gone.expired());
    f.page.host.advance(1.0);
}

}  // namespace
}  // namespace vx
