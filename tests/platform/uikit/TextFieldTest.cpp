/*
 * Drives a text field through a headless host that taps, types and presses keys, with a delegate
 * that logs each callback as a string so tests can compare the whole sequence. FieldFixture places
 * a 200 by 32 field at (100,100) in the window and counts EditingChanged events in changed. Tests
 * read the field's text, selection, caret rectangle and first-responder state after each input.
 * The last test checks TextEditBuffer and printableAscii directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/TextEditBuffer.h"
#include "platform/uikit/UIPasteboard.h"
#include "platform/uikit/UITextField.h"

namespace {

// Records every delegate call in order; may refuse changes past a length.
class TextFieldRecorder : public UITextFieldDelegate {
  public:
    std::vector<std::string> calls;
    size_t maxLength = 1000;
    bool textFieldShouldBeginEditing(UITextField*) override {
        calls.push_back("shouldBegin");
        return true;
    }
    void textFieldDidBeginEditing(UITextField*) override { calls.push_back("didBegin"); }
    // Logs "change location,length" and the quoted replacement, then accepts only if the range
    // lies in the text and the result fits maxLength: with "440.05", inserting one more gives 6 -
    // 0 + 1 = 7, over 6, so it is refused.
    bool textField(UITextField* f, NSRange range, const std::string& s) override {
        calls.push_back("change " + std::to_string(range.location) + "," + std::to_string(range.length) +
                        " \"" + s + "\"");
        return range.end() <= f->text().size() && f->text().size() - range.length + s.size() <= maxLength;
    }
    bool textFieldShouldReturn(UITextField* f) override {
        calls.push_back("shouldReturn");
        // Resigning here is what brings the shouldEnd and didEnd calls after shouldReturn.
        f->resignFirstResponder();
        return true;
    }
    bool textFieldShouldEndEditing(UITextField*) override {
        calls.push_back("shouldEnd");
        return true;
    }
    void textFieldDidEndEditing(UITextField*) override { calls.push_back("didEnd"); }
};

struct FieldFixture {
    HeadlessHost host;
    std::shared_ptr<UITextField> field = std::make_shared<UITextField>(CGRectMake(100, 100, 200, 32));
    TextFieldRecorder recorder;
    int changed = 0;
    FieldFixture() {
        field->setBorderStyle(UITextBorderStyleRoundedRect);
        field->setDelegate(&recorder);
        field->addTarget(
            this, [this](UIControl*) { ++changed; }, UIControlEventEditingChanged);
        host.window()->addSubview(field);
    }
    // Clears the delegate so the field, which the window keeps alive, never points at the
    // destroyed recorder.
    ~FieldFixture() { field->setDelegate(nullptr); }
};

TEST(TextField, TypingBackspaceAndReturnAskTheDelegateForEveryEdit) {
    FieldFixture f;
    // The point lies inside the field's window rectangle of x 100 to 300 and y 100 to 132.
    f.host.tap({200, 116});
    EXPECT_TRUE(f.field->isFirstResponder());
    EXPECT_TRUE(f.host.window()->wantsTextInput());
    f.host.typeText("Song");
    f.host.pressKey(UIKeyCode::Backspace);
    EXPECT_TRUE(f.host.pressKey(UIKeyCode::Return));
    // Backspace with the caret at 4 asks to replace range 3,1 with nothing.
    EXPECT_EQ(f.recorder.calls,
              (std::vector<std::string>{"shouldBegin", "didBegin", "change 0,0 \"S\"", "change 1,0 \"o\"",
                                        "change 2,0 \"n\"", "change 3,0 \"g\"", "change 3,1 \"\"",
                                        "shouldReturn", "shouldEnd", "didEnd"}));
    EXPECT_EQ(f.field->text(), "Son");
    // Four characters and one backspace make five EditingChanged events.
    EXPECT_EQ(f.changed, 5);
    EXPECT_FALSE(f.field->isFirstResponder());
    EXPECT_FALSE(f.host.window()->wantsTextInput());
}

TEST(TextField, RefusedChangesLeaveTheTextAsItWas) {
    FieldFixture f;
    f.recorder.maxLength = 6;
    f.field->becomeFirstResponder();
    f.host.typeText("440.055");
    // Seven characters typed, six accepted, so six EditingChanged events.
    EXPECT_EQ(f.field->text(), "440.05");  // a seventh character cannot be typed
    f.field->setText("abc");               // setText asks nobody and sends nothing
    EXPECT_EQ(f.changed, 6);
    EXPECT_EQ(f.field->text(), "abc");
}

TEST(TextField, AsciiCapableFieldsTakePrintableAsciiOnly) {
    FieldFixture f;
    f.field->setKeyboardType(UIKeyboardTypeASCIICapable);
    f.field->becomeFirstResponder();
    f.recorder.calls.clear();
    // The non-ASCII bytes are dropped before the delegate is asked, so no call is logged.
    f.host.typeText("\xC3\xA9");  // é
    EXPECT_EQ(f.field->text(), "");
    EXPECT_TRUE(f.recorder.calls.empty());
    f.host.typeText("Caf\xC3\xA9 2");
    EXPECT_EQ(f.field->text(), "Caf 2");
    // Other keyboards keep their type as data and take any text.
    f.field->setKeyboardType(UIKeyboardTypeDecimalPad);
    f.host.typeText("\xC3\xA9");
    EXPECT_EQ(f.field->text(), "Caf 2\xC3\xA9");
    // Backspace removes both bytes of the last character.
    f.host.pressKey(UIKeyCode::Backspace);  // one character, two bytes
    EXPECT_EQ(f.field->text(), "Caf 2");
}

TEST(TextField, OneFirstResponderPerWindowAndLeavingTheWindowEndsTheEdit) {
    FieldFixture f;
    auto other = std::make_shared<UITextField>(CGRectMake(100, 200, 200, 32));
    f.host.window()->addSubview(other);
    f.field->becomeFirstResponder();
    // The tap lands on the other field, at window y 200 to 232, which takes first responder from
    // this one.
    f.host.tap({200, 216});
    EXPECT_TRUE(other->isFirstResponder());
    EXPECT_FALSE(f.field->isFirstResponder());
    EXPECT_EQ(f.recorder.calls.back(), "didEnd");
    f.field->becomeFirstResponder();
    f.recorder.calls.clear();
    // Removal from the window ends editing without asking shouldEnd.
    f.field->removeFromSuperview();
    EXPECT_EQ(f.recorder.calls, (std::vector<std::string>{"didEnd"}));  // not asked: it has to go
    EXPECT_EQ(f.host.window()->firstResponder(), nullptr);
}

TEST(TextField, CaretKeysSelectionAndTheClipboard) {
    FieldFixture f;
    f.field->setText("Vector Pad");
    f.field->becomeFirstResponder();
    EXPECT_EQ(f.field->selectedRange(), NSMakeRange(10, 0));
    // Shift and Control with Left select back to the start of the last word: range 7,3, "Pad".
    f.host.pressKey(UIKeyCode::Left, UIKeyModifierShift | UIKeyModifierControl);
    EXPECT_EQ(f.field->selectedRange(), NSMakeRange(7, 3));
    f.host.pressKey(UIKeyCode::X, UIKeyModifierControl);
    EXPECT_EQ(f.field->text(), "Vector ");
    EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "Pad");
    // Home moves the caret to 0, so the paste puts "Pad" in front.
    f.host.pressKey(UIKeyCode::Home);
    f.host.pressKey(UIKeyCode::V, UIKeyModifierControl);
    EXPECT_EQ(f.field->text(), "PadVector ");
    // Select all, then typing replaces the whole text.
    f.host.pressKey(UIKeyCode::A, UIKeyModifierControl);
    f.host.typeText("Bass");
    EXPECT_EQ(f.field->text(), "Bass");
    // The caret is drawn where the text ends, inside the field.
    const CGRect caret = f.field->caretRect();
    EXPECT_GT(caret.origin.x, 7);
    EXPECT_LT(CGRectGetMaxX(caret), 200);
}

TEST(TextField, LongTextScrollsToKeepTheCaretInView) {
    FieldFixture f;
    f.field->becomeFirstResponder();
    // The caret stays inside the field's 200-point width yet right of 100, so the text has
    // scrolled; Home brings it back to 8 or less.
    f.host.typeText("A long session name that cannot fit in the field");
    const CGRect caret = f.field->caretRect();
    EXPECT_LE(CGRectGetMaxX(caret), 200);
    EXPECT_GT(caret.origin.x, 100);
    f.host.pressKey(UIKeyCode::Home);
    EXPECT_LE(f.field->caretRect().origin.x, 8);
}

TEST(TextEditBuffer, EditsStepOverWholeCharacters) {
    TextEditBuffer b;
    // 'a' is byte 0, the two-byte character bytes 1 and 2, 'z' byte 3; the caret ends at 4, one
    // Left gives 3 and the next skips both bytes to 1.
    b.setText("a\xC3\xA9z");  // a é z
    b.moveLeft(false);
    EXPECT_EQ(b.caret(), 3u);
    b.moveLeft(false);
    EXPECT_EQ(b.caret(), 1u);
    // The range covers the two bytes of the character after the caret.
    EXPECT_EQ(b.rangeForDelete(), NSMakeRange(1, 2));
    b.setSelection({2, 0});  // inside é: moved to its start
    EXPECT_EQ(b.caret(), 1u);
    // Non-ASCII bytes and the tab are both dropped.
    EXPECT_EQ(printableAscii("Caf\xC3\xA9\t!"), "Caf!");
}

}  // namespace
