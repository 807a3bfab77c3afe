/*
 * Drives alerts and action sheets through HeadlessHost by presenting them, tapping buttons at
 * computed screen points, pressing keys and typing text. The tests then check which action
 * handlers ran and what the window's presentation stack holds. AlertFixture installs a root view
 * controller and builds alerts whose actions append "title:index" to handled, so each test can
 * compare the exact order in which handlers ran. The advance(0.3) steps give animated
 * presentations and dismissals time to run before values are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UITextField.h"

namespace {

struct AlertFixture {
    HeadlessHost host;
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::vector<std::string> handled;
    AlertFixture() { host.window()->setRootViewController(root); }

    // n counts positions in styles, not button positions, so an action's name stays fixed even
    // when the alert lays its buttons out in a different order.
    std::shared_ptr<UIAlertController> alert(const std::string& title,
                                             std::vector<UIAlertActionStyle> styles = {
                                                 UIAlertActionStyleDefault}) {
        auto a = UIAlertController::alertControllerWithTitle(title, "message", UIAlertControllerStyleAlert);
        int n = 0;
        for (auto style : styles) {
            const std::string name = title + ":" + std::to_string(n++);
            a->addAction(UIAlertAction::actionWithTitle(
                name, style, [this, name](UIAlertAction*) { handled.push_back(name); }));
        }
        return a;
    }
    void tapButton(UIAlertController* a, size_t index) {
        // Layout first, so the button's bounds and position are current before its centre is
        // converted to window coordinates (a nullptr view means the window).
        host.window()->layoutIfNeeded();
        UIButton* b = a->buttons().at(index).get();
        host.tap(b->convertPointToView({b->bounds().size.width / 2, b->bounds().size.height / 2}, nullptr));
        host.advance(0.3);
    }
};

TEST(Alert, TwoAskedForAtOnceShowOneAfterTheOther) {
    AlertFixture f;
    auto first = f.alert("first"), second = f.alert("second");
    f.root->presentViewController(first, true, nullptr);
    // Asked for while the first is still showing, the second alert waits in the queue:
    // waitingCount is 1 and its view is not even loaded yet.
    f.root->presentViewController(second, true, nullptr);
    f.host.advance(0.3);
    EXPECT_EQ(f.host.window()->presentations().topmost(), first.get());
    EXPECT_EQ(f.host.window()->presentations().waitingCount(), 1u);
    EXPECT_FALSE(second->isViewLoaded());
    f.tapButton(first.get(), 0);
    // The first's handler runs once it is gone; then the second shows.
    EXPECT_EQ(f.handled, (std::vector<std::string>{"first:0"}));
    // The second alert needs its own presentation time once the first is dismissed.
    f.host.advance(0.3);
    EXPECT_EQ(f.host.window()->presentations().topmost(), second.get());
    // The queued alert is presented by the root, not by the alert that was showing before it.
    EXPECT_EQ(second->presentingViewController(), f.root.get());
    f.tapButton(second.get(), 0);
    EXPECT_EQ(f.handled, (std::vector<std::string>{"first:0", "second:0"}));
    EXPECT_EQ(f.host.window()->presentations().count(), 0u);
}

TEST(Alert, BoxIsCentredWithTheCancelButtonLeftOfTheOther) {
    AlertFixture f;
    auto a = f.alert("Delete?", {UIAlertActionStyleDestructive, UIAlertActionStyleCancel});
    f.root->presentViewController(a, false, nullptr);
    f.host.window()->layoutIfNeeded();
    const CGRect box = a->view()->convertRectToView(a->view()->bounds(), nullptr);
    // 512, 384 is the window centre these expectations assume for the headless host.
    EXPECT_NEAR(CGRectGetMidX(box), 512, 1);
    EXPECT_NEAR(CGRectGetMidY(box), 384, 1);
    EXPECT_EQ(box.size.width, 270);
    ASSERT_EQ(a->buttons().size(), 2u);
    // The styles are {Destructive, Cancel}, so action 1 is the cancel action; finding it at button
    // 0 shows cancel is placed first.
    EXPECT_EQ(a->buttons()[0]->currentTitle(), "Delete?:1");  // the cancel action
    EXPECT_LT(a->buttons()[0]->frame().origin.x, a->buttons()[1]->frame().origin.x);
    // Equal y means the two buttons share one row.
    EXPECT_EQ(a->buttons()[0]->frame().origin.y, a->buttons()[1]->frame().origin.y);
    // Touches outside the box do nothing: an alert waits for its buttons.
    f.host.tap({50, 50});
    f.host.advance(0.3);
    EXPECT_EQ(f.host.window()->presentations().topmost(), a.get());
}

TEST(Alert, ReturnRunsThePreferredActionAndEscapeTheCancelOne) {
    const struct {
        UIKeyCode key;
        bool preferSecond;
        const char* expected;
    } cases[] = {{UIKeyCode::Return, false, "k:0"},
                 {UIKeyCode::Return, true, "k:2"},
                 {UIKeyCode::Escape, false, "k:1"}};
    for (const auto& c : cases) {
        AlertFixture f;
        auto a =
            f.alert("k", {UIAlertActionStyleDefault, UIAlertActionStyleCancel, UIAlertActionStyleDefault});
        if (c.preferSecond)
            a->setPreferredAction(a->actions()[2]);
        else
            a->actions()[2]->setEnabled(false);  // one enabled action besides cancel: Return takes it
        f.root->presentViewController(a, false, nullptr);
        // pressKey reports whether the key was handled.
        EXPECT_TRUE(f.host.pressKey(c.key));
        f.host.advance(0.3);
        EXPECT_EQ(f.handled, (std::vector<std::string>{c.expected}));
        EXPECT_EQ(f.host.window()->presentations().count(), 0u);
    }
}

TEST(Alert, TextFieldsTakeTypingFirst) {
    AlertFixture f;
    auto a = f.alert("name");
    UITextField* configured = nullptr;
    a->addTextFieldWithConfigurationHandler([&](UITextField* field) {
        configured = field;
        field->setPlaceholder("Name");
    });
    f.root->presentViewController(a, true, nullptr);
    f.host.advance(0.3);
    ASSERT_EQ(a->textFields().size(), 1u);
    // The field passed to the configuration handler is the same object the alert later lists.
    EXPECT_EQ(a->textFields()[0].get(), configured);
    // After presentation the field owns the keyboard, so typed text goes into it rather than to
    // the alert.
    EXPECT_TRUE(configured->isFirstResponder());
    f.host.typeText("Lead");
    EXPECT_EQ(configured->text(), "Lead");
    f.host.pressKey(UIKeyCode::Return);  // the field leaves Return to the alert
    f.host.advance(0.3);
    // The only action, name:0, is the one Return runs once the field passes the key on.
    EXPECT_EQ(f.handled, (std::vector<std::string>{"name:0"}));
}

TEST(Alert, ActionSheetOnTheTabletIsAPopoverWhoseOutsideTapCancels) {
    AlertFixture f;
    auto source = std::make_shared<UIView>(CGRectMake(500, 300, 40, 40));
    f.root->view()->addSubview(source);
    auto sheet = UIAlertController::alertControllerWithTitle("", "", UIAlertControllerStyleActionSheet);
    sheet->addAction(UIAlertAction::actionWithTitle("INSERT", UIAlertActionStyleDefault, nullptr));
    sheet->addAction(UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyleCancel,
                                                    [&](UIAlertAction*) { f.handled.push_back("cancel"); }));
    // On this host an action sheet comes with a popover controller, which must be anchored before
    // it is presented.
    ASSERT_NE(sheet->popoverPresentationController(), nullptr);
    sheet->popoverPresentationController()->setSourceView(source.get());
    f.root->presentViewController(sheet, false, nullptr);
    f.host.window()->layoutIfNeeded();
    // Of the two actions only INSERT gets a button.
    EXPECT_EQ(sheet->buttons().size(), 1u);  // no cancel button in a popover
    // A tap far from the popover still runs the cancel action's handler, even though it has no
    // button.
    f.host.tap({50, 700});
    f.host.advance(0.3);
    EXPECT_EQ(f.handled, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(f.host.window()->presentations().count(), 0u);
}

}  // namespace
