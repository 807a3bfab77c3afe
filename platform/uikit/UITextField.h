// UITextField: one line of editable text. A tap makes it the first responder (one per window) and puts
// the caret where it landed (two taps select a word, three everything); typed text replaces the
// selection; Backspace, Delete, the arrows (with shift: selecting), Home, End and ctrl+A/C/X/V edit as
// on the desktop; Return asks the delegate (textFieldShouldReturn) and sends EditingDidEndOnExit; Escape
// ends the edit. Every change a person makes is offered to the delegate first (textField: range and
// replacement) and then sent as EditingChanged; setText changes the text without either. There is no
// on-screen keyboard: an ASCII-capable field takes printable ASCII only; the other keyboard settings are
// kept as data. Leaving the window ends the edit (textFieldDidEndEditing).
//
//   auto field = std::make_shared<UITextField>(CGRectMake(0, 0, 130, 32));
//   field->setBorderStyle(UITextBorderStyleRoundedRect);
//   field->setKeyboardType(UIKeyboardTypeDecimalPad);
//   field->setDelegate(this);                     // cleared by the owner's destructor
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/graphics/TextLayout.h"
#include "platform/uikit/NSRange.h"
#include "platform/uikit/TextEditBuffer.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIKeyInput.h"

class UITextField;

enum UITextBorderStyle {
    UITextBorderStyleNone = 0,
    UITextBorderStyleLine = 1,
    UITextBorderStyleBezel = 2,
    UITextBorderStyleRoundedRect = 3,
};

enum UIKeyboardType {
    UIKeyboardTypeDefault = 0,
    UIKeyboardTypeASCIICapable = 1,
    UIKeyboardTypeNumbersAndPunctuation = 2,
    UIKeyboardTypeURL = 3,
    UIKeyboardTypeNumberPad = 4,
    UIKeyboardTypePhonePad = 5,
    UIKeyboardTypeNamePhonePad = 6,
    UIKeyboardTypeEmailAddress = 7,
    UIKeyboardTypeDecimalPad = 8,
    UIKeyboardTypeTwitter = 9,
    UIKeyboardTypeWebSearch = 10,
};

enum UIReturnKeyType {
    UIReturnKeyDefault = 0,
    UIReturnKeyGo = 1,
    UIReturnKeyNext = 4,
    UIReturnKeySearch = 6,
    UIReturnKeyDone = 9,
};

enum UITextAutocorrectionType {
    UITextAutocorrectionTypeDefault = 0,
    UITextAutocorrectionTypeNo = 1,
    UITextAutocorrectionTypeYes = 2,
};

enum UITextAutocapitalizationType {
    UITextAutocapitalizationTypeNone = 0,
    UITextAutocapitalizationTypeWords = 1,
    UITextAutocapitalizationTypeSentences = 2,
    UITextAutocapitalizationTypeAllCharacters = 3,
};

enum UITextFieldViewMode {
    UITextFieldViewModeNever = 0,
    UITextFieldViewModeWhileEditing = 1,
    UITextFieldViewModeUnlessEditing = 2,
    UITextFieldViewModeAlways = 3,
};

class UITextFieldDelegate {
  public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField* textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidBeginEditing(UITextField* textField) { (void)textField; }
    virtual bool textFieldShouldEndEditing(UITextField* textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidEndEditing(UITextField* textField) { (void)textField; }
    // shouldChangeCharactersInRange:replacementString: (byte range of the present text).
    virtual bool textField(UITextField* textField, NSRange range, const std::string& replacementString) {
        (void)textField;
        (void)range;
        (void)replacementString;
        return true;
    }
    virtual bool textFieldShouldClear(UITextField* textField) {
        (void)textField;
        return true;
    }
    virtual bool textFieldShouldReturn(UITextField* textField) {
        (void)textField;
        return true;
    }
};

class UITextField : public UIControl, public UIKeyInput {
  public:
    UITextField();
    explicit UITextField(const CGRect& frame);
    ~UITextField() override;

    const std::string& text() const { return buffer_.text(); }
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& c);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment a);
    UITextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(UITextBorderStyle s);
    UIKeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(UIKeyboardType t) { keyboardType_ = t; }
    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType t) { returnKeyType_ = t; }
    UITextAutocorrectionType autocorrectionType() const { return autocorrection_; }
    void setAutocorrectionType(UITextAutocorrectionType t) { autocorrection_ = t; }
    UITextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
    void setAutocapitalizationType(UITextAutocapitalizationType t) { autocapitalization_ = t; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool c) { clearsOnBeginEditing_ = c; }
    UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(UITextFieldViewMode m) { clearButtonMode_ = m; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool a) { adjustsFontSizeToFitWidth_ = a; }
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double s) { minimumFontSize_ = s; }
    UITextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(UITextFieldDelegate* d) { delegate_ = d; }
    bool isEditing() const { return editing_; }
    NSRange selectedRange() const { return buffer_.selection(); }
    void setSelectedRange(NSRange range);

    CGRect textRectForBounds(const CGRect& bounds) const;
    CGRect editingRectForBounds(const CGRect& bounds) const { return textRectForBounds(bounds); }
    CGRect placeholderRectForBounds(const CGRect& bounds) const { return textRectForBounds(bounds); }
    // Where the caret stands (view coordinates) while editing.
    CGRect caretRect() const;

    // First responder.
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // UIKeyInput.
    bool hasText() const override { return !buffer_.text().empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool pressKey(UIKeyCode key, unsigned modifiers) override;

    void setEnabled(bool e) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void drawRect(const CGRect& rect) override;
    bool drawsInOwnBacking() const override { return false; }
    CGSize sizeThatFits(CGSize size) const override;
    void didMoveToWindow() override;

  private:
    bool edit(NSRange range, const std::string& replacement);  // offered to the delegate first
    TextStyle style() const;
    std::string shownText() const;           // bullets for secure entry
    double offsetOf(size_t position) const;  // x of a text position from the text's start
    size_t positionAt(double x) const;       // nearest position to an x in view coordinates
    double textOriginX() const;              // view x where the text starts
    void keepCaretVisible();
    void restartBlink();
    void changed();

    TextEditBuffer buffer_;
    std::string placeholder_;
    UIFont font_;
    UIColor textColor_ = UIColor::blackColor();
    NSTextAlignment alignment_ = NSTextAlignmentNatural;
    UITextBorderStyle borderStyle_ = UITextBorderStyleNone;
    UIKeyboardType keyboardType_ = UIKeyboardTypeDefault;
    UIReturnKeyType returnKeyType_ = UIReturnKeyDefault;
    UITextAutocorrectionType autocorrection_ = UITextAutocorrectionTypeDefault;
    UITextAutocapitalizationType autocapitalization_ = UITextAutocapitalizationTypeSentences;
    bool secure_ = false, clearsOnBeginEditing_ = false, adjustsFontSizeToFitWidth_ = false;
    double minimumFontSize_ = 0;
    UITextFieldViewMode clearButtonMode_ = UITextFieldViewModeNever;
    UITextFieldDelegate* delegate_ = nullptr;
    bool editing_ = false;
    bool caretOn_ = true;
    double scroll_ = 0;                    // how far long text is moved left to keep the caret in view
    mutable std::vector<double> offsets_;  // x of each byte position (filled for the shown text)
    vx::TimerRef blink_;
    size_t dragAnchor_ = 0;
};
