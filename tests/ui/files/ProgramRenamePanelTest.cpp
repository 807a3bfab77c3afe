// The program rename panel: its frames in both arrangements, the comment that follows the card kind at
// once, layouts only when the arrangement changes, and the name reported when editing ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/VMXLocalizedMessage.h"
#include "tests/support/Screens.h"
#include "tests/ui/files/FilePagesFixture.h"
#include "ui/files/R5ProgramRenameView.h"

namespace vx {
namespace {

// Records every name the panel reports, in order, including empty ones.
struct Renames : R5ProgramRenameViewDelegate {
    std::vector<std::string> names;
    void programRenamed(R5ProgramRenameView*, const std::string& name) override { names.push_back(name); }
};

// Position 0 puts the right-aligned caption beside the band; positions 1 and 3 stack a
// left-aligned caption above it. For 1024 by 120 side by side, the 40 pt rows sit at (120-40)/2 =
// 40, and the band runs from 248 to 1000. Stacked, the 80 pt pair is centred at (120-80)/2 = 20,
// and that same 20 is the side margin, so the band is 1024-40 = 984 wide. The field is inset 4 pt
// from the band, and the comment starts 44 pt below the band's top.
TEST(ProgramRenamePanel, FramesOfBothArrangements) {
    struct Case {
        double width, height;
        int position;
        CGRect caption, band, field, comment;
        NSTextAlignment alignment;
    };
    const Case cases[] = {
        {1024,
         120,
         0,
         {0, 40, 240, 40},
         {248, 40, 752, 40},
         {252, 40, 748, 40},
         {252, 84, 752, 20},
         NSTextAlignmentRight},
        {1024,
         120,
         1,
         {20, 20, 240, 40},
         {20, 60, 984, 40},
         {24, 60, 980, 40},
         {24, 104, 984, 20},
         NSTextAlignmentLeft},
        {568,
         125,
         0,
         {0, 42.5, 240, 40},
         {248, 42.5, 296, 40},
         {252, 42.5, 292, 40},
         {252, 86.5, 296, 20},
         NSTextAlignmentRight},
        {568,
         125,
         3,
         {22.5, 22.5, 240, 40},
         {22.5, 62.5, 523, 40},
         {26.5, 62.5, 519, 40},
         {26.5, 106.5, 523, 20},
         NSTextAlignmentLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " position " + std::to_string(c.position));
        // A new panel for each case, so no earlier position or layout carries over.
        auto panel = std::make_shared<R5ProgramRenameView>(CGRectMake(0, 0, c.width, c.height));
        panel->setBrowserPosition(c.position);
        panel->layoutIfNeeded();
        EXPECT_EQ(panel->caption()->frame(), c.caption);
        EXPECT_EQ(panel->fieldbg()->frame(), c.band);
        EXPECT_EQ(panel->field()->frame(), c.field);
        EXPECT_EQ(panel->comment()->frame(), c.comment);
        EXPECT_EQ(panel->caption()->textAlignment(), c.alignment);
        EXPECT_EQ(panel->caption()->text(), "Type new name:");
        EXPECT_EQ(panel->blur()->frame(), panel->bounds());
        EXPECT_EQ(dynamic_cast<UIBlurEffect*>(panel->blur()->effect().get())->style(), UIBlurEffectStyleDark);
    }
}

// The library mode changes the comment text at once, without any layout pass. Neither that change
// nor setting the position it already has adds a pass. Only a real change of position adds exactly
// one.
TEST(ProgramRenamePanel, TheCommentFollowsTheCardKindAtOnceAndOnlyANewArrangementLaysOut) {
    auto panel = std::make_shared<R5ProgramRenameView>(CGRectMake(0, 0, 1024, 120));
    panel->layoutIfNeeded();
    const int passes = panel->layoutPasses();
    EXPECT_EQ(panel->comment()->text(), VMXLocalizedMessage::getText(LocalizedMessageId::UserCardsInSession));
    panel->setIsLibraryMode(true);
    EXPECT_EQ(panel->comment()->text(), VMXLocalizedMessage::getText(LocalizedMessageId::LibraryCardsShared));
    panel->layoutIfNeeded();
    EXPECT_EQ(panel->layoutPasses(), passes);
    panel->setBrowserPosition(0);  // the same again
    panel->layoutIfNeeded();
    EXPECT_EQ(panel->layoutPasses(), passes);
    panel->setBrowserPosition(1);
    panel->layoutIfNeeded();
    EXPECT_EQ(panel->layoutPasses(), passes + 1);
    EXPECT_EQ(panel->comment()->text(), VMXLocalizedMessage::getText(LocalizedMessageId::LibraryCardsShared));
}

class ProgramRenamePanelPage : public ::testing::TestWithParam<bool> {};

// On a phone the panel is stacked (position 1) and 150 pt tall; on a tablet it is side by side and
// 120 pt tall. It is pinned to the bottom of the shown page.
TEST_P(ProgramRenamePanelPage, ReportsTheTypedNameWhenEditingEnds) {
    test::FilePagesFixture f(GetParam() ? DeviceProfile::phone() : DeviceProfile::tablet());
    auto page = std::make_shared<UIViewController>();
    f.page.show(page);
    page->view()->setBackgroundColor(UIColor::colorWithWhite(0.45, 1));  // the panel darkens what lies behind
    const CGSize size = page->view()->bounds().size;
    // Caption above the field needs the taller panel: the comment ends 24 pt below the middle band.
    const double height = GetParam() ? 150 : 120;
    auto panel =
        std::make_shared<R5ProgramRenameView>(CGRectMake(0, size.height - height, size.width, height));
    panel->setBrowserPosition(GetParam() ? 1 : 0);
    page->view()->addSubview(panel);
    Renames renames;
    panel->setDelegate(&renames);
    EXPECT_FALSE(panel->field()->isFirstResponder());

    // startEdit fills the field with the given name and makes it first responder. The typed text
    // is appended to "Warm", and Return ends editing and reports the whole name.
    panel->startEdit("Warm");
    EXPECT_TRUE(panel->field()->isFirstResponder());
    EXPECT_EQ(panel->field()->text(), "Warm");
    EXPECT_EQ(panel->field()->keyboardType(), UIKeyboardTypeASCIICapable);
    EXPECT_EQ(panel->field()->autocorrectionType(), UITextAutocorrectionTypeNo);
    f.page.host.typeText(" Pad");
    f.page.host.runPending();
    EXPECT_TRUE(test::writeScreen(f.page.host, "program-rename-panel"));
    f.page.host.pressKey(UIKeyCode::Return);
    EXPECT_FALSE(panel->field()->isFirstResponder());
    EXPECT_EQ(renames.names, std::vector<std::string>{"Warm Pad"});

    // An empty field still reports, with an empty name.
    panel->startEdit();
    EXPECT_EQ(panel->field()->text(), "");
    f.page.host.pressKey(UIKeyCode::Return);
    EXPECT_EQ(renames.names, (std::vector<std::string>{"Warm Pad", ""}));

    // stopEdit leaves the field disabled.
    panel->stopEdit();
    EXPECT_FALSE(panel->field()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProgramRenamePanelPage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });

}  // namespace
}  // namespace vx
