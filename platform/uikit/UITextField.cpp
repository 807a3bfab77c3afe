/*
 * Implements a single-line text field on top of a TextEditBuffer that holds the text and
 * selection. Each user edit goes through edit(), which asks the delegate, changes the buffer and
 * then calls changed() to drop cached offsets, scroll the caret into view, restart blinking and
 * send EditingChanged. All geometry rests on offsetOf, a lazily filled table of x positions per
 * byte, which textOriginX, positionAt, caretRect, keepCaretVisible and drawRect all read. Edits
 * and key presses take effect only while editing_ is set, which happens between
 * becomeFirstResponder and resignFirstResponder.
 */
#include "platform/uikit/UITextField.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/uikit/StoreChanged.h"
#include "platform/uikit/UIPasteboard.h"
#include "platform/uikit/UIWindow.h"

namespace {
// Seconds between caret toggles; the timer repeats, so the caret is on for half a second and off
// for half a second.
constexpr double kBlinkInterval = 0.5;
constexpr double kCaretWidth = 2;
// Three bytes per bullet, which offsetOf relies on when it maps a character count to shown bytes
// (count * 3).
const char* const kBullet = "\xE2\x80\xA2";

// Counts characters in the first end bytes by skipping UTF-8 continuation bytes (10xxxxxx); e.g.
// for bytes C3 A9 21, A9 is a continuation byte, so the count up to 3 is 2.
size_t characterCount(const std::string& s, size_t end) {
    size_t n = 0;
    for (size_t i = 0; i < end && i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// One line: line breaks and other control characters typed or pasted are dropped.
std::string oneLine(const std::string& text) {
    std::string out;
    // Bytes below 0x20 and 0x7F are dropped, while bytes 0x80 and above are kept so multi-byte
    // UTF-8 characters survive.
    for (unsigned char c : text)
        if (c >= 0x20 && c != 0x7F) out.push_back(static_cast<char>(c));
    return out;
}
}  // namespace

UITextField::UITextField() : UITextField(CGRectZero) {}

UITextField::UITextField(const CGRect& frame) : UIControl(frame), font_(UIFont::systemFontOfSize(17)) {
    setOpaque(false);
    setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
}

UITextField::~UITextField() { blink_.reset(); }

void UITextField::setText(const std::string& text) {
    // The same text changes nothing shown, unless an edit's caret must be placed again.
    if (!editing_ && oneLine(text) == buffer_.text()) return;
    // Filtered like typed text; the offset cache and scroll are reset because they describe the
    // old text.
    buffer_.setText(oneLine(text));
    offsets_.clear();
    scroll_ = 0;
    if (editing_) keepCaretVisible();
    setNeedsDisplay();
}

void UITextField::setPlaceholder(const std::string& p) {
    if (storeChanged(placeholder_, p)) setNeedsDisplay();
}

void UITextField::setFont(const UIFont& font) {
    // A font that tests false, or the same font, is ignored; a new font invalidates every measured
    // offset.
    if (!font || font == font_) return;
    font_ = font;
    offsets_.clear();
    setNeedsDisplay();
}

void UITextField::setTextColor(const UIColor& c) {
    if (storeChanged(textColor_, c)) setNeedsDisplay();
}

void UITextField::setTextAlignment(NSTextAlignment a) {
    if (storeChanged(alignment_, a)) setNeedsDisplay();
}

void UITextField::setBorderStyle(UITextBorderStyle s) {
    if (storeChanged(borderStyle_, s)) setNeedsDisplay();
}

void UITextField::setSecureTextEntry(bool s) {
    if (s == secure_) return;
    secure_ = s;
    // Switching between characters and bullets changes every measured width.
    offsets_.clear();
    setNeedsDisplay();
}

// Unlike edit(), a selection change is not offered to the delegate and sends no event.
void UITextField::setSelectedRange(NSRange range) {
    buffer_.setSelection(range);
    keepCaretVisible();
    restartBlink();
    setNeedsDisplay();
}

void UITextField::setEnabled(bool e) {
    UIControl::setEnabled(e);
    // Disabling a field being edited ends the edit through resignFirstResponder, so the delegate
    // may still be asked.
    if (!e && isFirstResponder()) resignFirstResponder();
}

// ---- geometry ----

CGRect UITextField::textRectForBounds(const CGRect& b) const {
    // Horizontal padding only, applied to each side: a 100-wide bounds gives an 86-wide text rect
    // for a rounded rect, 92 for line or bezel.
    double inset = 0;
    switch (borderStyle_) {
        case UITextBorderStyleRoundedRect:
            inset = 7;
            break;
        case UITextBorderStyleLine:
        case UITextBorderStyleBezel:
            inset = 4;
            break;
        default:
            break;
    }
    return CGRectInset(b, inset, 0);
}

TextStyle UITextField::style() const {
    // Single line, clipped and left-aligned: alignment is applied by textOriginX, so measured
    // offsets always start at 0.
    TextStyle s;
    s.font = font_;
    s.numberOfLines = 1;
    s.lineBreakMode = NSLineBreakByClipping;
    s.alignment = NSTextAlignmentLeft;
    return s;
}

std::string UITextField::shownText() const {
    if (!secure_) return buffer_.text();
    std::string out;
    // One bullet per character rather than per byte, so a 2-byte character shows one bullet.
    for (size_t i = characterCount(buffer_.text(), buffer_.text().size()); i > 0; --i) out += kBullet;
    return out;
}

double UITextField::offsetOf(size_t position) const {
    const std::string& text = buffer_.text();
    // The cache is valid exactly when it holds one entry per byte position (size + 1); clearing it
    // anywhere forces a remeasure here.
    if (offsets_.size() != text.size() + 1) {
        // Each position's x, measured once per text: the field is short, edits are rare.
        offsets_.assign(text.size() + 1, 0);
        const std::string shown = shownText();
        const TextStyle s = style();
        size_t p = 0;
        while (p < text.size()) {
            const size_t next = buffer_.nextBoundary(p);
            // Secure text shows 3 bytes per character, so the shown prefix for positions up to
            // next is the character count times 3; e.g. for "ab" with next = 1, one bullet (3
            // bytes) is measured.
            const size_t shownEnd = secure_ ? characterCount(text, next) * 3 : next;
            const double x = measureText(shown.substr(0, shownEnd), s).width;
            // Bytes inside a multi-byte character share the x of the boundary that ends it; e.g. a
            // 2-byte first character sets offsets 1 and 2 to its width.
            for (size_t i = p + 1; i <= next; ++i) offsets_[i] = x;
            p = next;
        }
    }
    // Positions past the end clamp to the end of the text.
    return offsets_[std::min(position, text.size())];
}

double UITextField::textOriginX() const {
    const CGRect r = textRectForBounds(bounds());
    const double width = offsetOf(buffer_.text().size());
    // Text wider than the rect ignores alignment and is shifted left by scroll_, which
    // keepCaretVisible maintains.
    if (width > r.size.width) return r.origin.x - scroll_;
    switch (alignment_) {
        case NSTextAlignmentCenter:
            // E.g. a rect at x 7 that is 86 wide, holding text 40 wide, starts the text at 7 + 23
            // = 30.
            return r.origin.x + (r.size.width - width) / 2;
        case NSTextAlignmentRight:
            return r.origin.x + r.size.width - width;
        default:
            return r.origin.x;
    }
}

size_t UITextField::positionAt(double x) const {
    const std::string& text = buffer_.text();
    const double local = x - textOriginX();
    size_t best = 0;
    // Position 0 is the first candidate; each boundary then competes on distance, and ties keep
    // the earlier position. E.g. offsets 0, 10, 20 with local x 14 give 1 (distance 4 against 6).
    double bestDistance = std::fabs(local);
    for (size_t p = buffer_.nextBoundary(0); p <= text.size() && p > 0; p = buffer_.nextBoundary(p)) {
        const double d = std::fabs(offsetOf(p) - local);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
        if (p == text.size()) break;
    }
    return best;
}

CGRect UITextField::caretRect() const {
    const CGRect r = textRectForBounds(bounds());
    // The line height rounded up plus 2, capped at the rect height; e.g. 20.3 gives 23.
    const double h = std::min(r.size.height, std::ceil(font_.lineHeight()) + 2);
    const double x = textOriginX() + offsetOf(buffer_.caret());
    // Centred on the position, so one point of the 2-point caret falls on each side.
    return CGRectMake(std::round(x - kCaretWidth / 2), r.origin.y + std::round((r.size.height - h) / 2),
                      kCaretWidth, h);
}

void UITextField::keepCaretVisible() {
    const CGRect r = textRectForBounds(bounds());
    const double width = offsetOf(buffer_.text().size());
    // Text that fits never scrolls.
    if (width <= r.size.width) {
        scroll_ = 0;
        return;
    }
    const double caret = offsetOf(buffer_.caret());
    // A caret past the right edge (keeping room for its width) scrolls just far enough, and one
    // left of the view scrolls to it. E.g. width 86, caret 100, scroll 0: 100 - 0 > 84, so scroll
    // becomes 16.
    if (caret - scroll_ > r.size.width - kCaretWidth) scroll_ = caret - r.size.width + kCaretWidth;
    if (caret - scroll_ < 0) scroll_ = caret;
    // Keeps the text's end from moving further left than the caret room at the end needs.
    scroll_ = std::clamp(scroll_, 0.0, width - r.size.width + kCaretWidth);
}

CGSize UITextField::sizeThatFits(CGSize) const {
    // Measures border padding with a 100 by 100 probe; a rounded rect gives 86 wide, so pad is 14.
    const CGRect r = textRectForBounds(CGRectMake(0, 0, 100, 100));
    const double pad = 100 - r.size.width;
    return {std::ceil(offsetOf(buffer_.text().size()) + pad + kCaretWidth),
            std::ceil(font_.lineHeight() + 8)};
}

// ---- editing ----

bool UITextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!isEnabled() || !window()) return false;
    // Order matters: the field must be enabled and in a window, then the delegate may refuse, then
    // the base responder must accept, and only then does editing start.
    if (delegate_ && !delegate_->textFieldShouldBeginEditing(this)) return false;
    if (!UIView::becomeFirstResponder()) return false;
    // Holds a strong reference so delegate calls and actions below can't destroy the field
    // mid-call.
    const auto keep = weak_from_this().lock();
    editing_ = true;
    // editing_ is already true here, so setText("") doesn't return early and re-places the caret;
    // the delegate's textFieldShouldClear can keep the text.
    if (clearsOnBeginEditing_ && !buffer_.text().empty()) {
        if (!delegate_ || delegate_->textFieldShouldClear(this)) setText("");
    }
    restartBlink();
    keepCaretVisible();
    setNeedsDisplay();
    if (delegate_) delegate_->textFieldDidBeginEditing(this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    return true;
}

bool UITextField::resignFirstResponder() {
    // A field that isn't first responder just defers to the base.
    if (!isFirstResponder()) return UIView::resignFirstResponder();
    // A field leaving its window ends its edit whatever the delegate says.
    if (delegate_ && !isLeavingWindow() && !delegate_->textFieldShouldEndEditing(this)) return false;
    const auto keep = weak_from_this().lock();
    UIView::resignFirstResponder();
    editing_ = false;
    blink_.reset();
    scroll_ = 0;
    // The caret goes to the end with no selection, so text later shown while not editing starts
    // from there.
    buffer_.setSelection({buffer_.text().size(), 0});
    setNeedsDisplay();
    if (delegate_) delegate_->textFieldDidEndEditing(this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    return true;
}

void UITextField::didMoveToWindow() {
    // Stops the blink timer when the field leaves its window.
    if (!window()) blink_.reset();
}

void UITextField::restartBlink() {
    // The caret is switched on so it shows right after a move or edit; outside an edit no timer is
    // started.
    caretOn_ = true;
    if (!editing_) return;
    std::weak_ptr<UIView> weak = weak_from_this();
    // The timer holds only a weak reference, so it never keeps a discarded field alive; each tick
    // flips caretOn_ and redraws.
    blink_ = vx::MainQueue::main().scheduleTimer(kBlinkInterval, true, [weak](vx::Timer&) {
        if (auto self = weak.lock()) {
            auto* f = static_cast<UITextField*>(self.get());
            f->caretOn_ = !f->caretOn_;
            f->setNeedsDisplay();
        }
    });
}

void UITextField::changed() {
    // Order matters: offsets must be cleared before keepCaretVisible measures the new text.
    offsets_.clear();
    keepCaretVisible();
    restartBlink();
    setNeedsDisplay();
    sendActionsForControlEvents(UIControlEventEditingChanged);
}

bool UITextField::edit(NSRange range, const std::string& replacement) {
    if (!editing_) return false;
    const auto keep = weak_from_this().lock();
    // The delegate sees the byte range before the buffer changes; a refusal leaves text and
    // selection untouched.
    if (delegate_ && !delegate_->textField(this, range, replacement)) return false;
    buffer_.replace(range, replacement);
    changed();
    return true;
}

void UITextField::insertText(const std::string& text) {
    std::string typed = oneLine(text);
    // An ASCII-capable field keeps only what printableAscii returns; if nothing is left, no edit
    // is offered to the delegate.
    if (keyboardType_ == UIKeyboardTypeASCIICapable) typed = printableAscii(typed);
    if (typed.empty()) return;
    // Typed text replaces the selection, or inserts at the caret when the selection is empty.
    edit(buffer_.selection(), typed);
}

void UITextField::deleteBackward() {
    const NSRange r = buffer_.rangeForBackspace();
    // A zero-length range offers no edit, so the delegate isn't asked.
    if (r.length > 0) edit(r, "");
}

bool UITextField::pressKey(UIKeyCode key, unsigned modifiers) {
    if (!editing_) return false;
    const bool shift = modifiers & UIKeyModifierShift;
    // Control counts both as word move and as command, so ctrl+Left moves by word and ctrl+C
    // copies; Alt only moves by word and Command only acts as command.
    const bool word = modifiers & (UIKeyModifierControl | UIKeyModifierAlternate);
    const bool command = modifiers & (UIKeyModifierControl | UIKeyModifierCommand);
    auto moved = [this] {
        keepCaretVisible();
        restartBlink();
        setNeedsDisplay();
        return true;
    };
    switch (key) {
        case UIKeyCode::Backspace:
            deleteBackward();
            return true;
        case UIKeyCode::Delete: {
            const NSRange r = buffer_.rangeForDelete();
            if (r.length > 0) edit(r, "");
            return true;
        }
        case UIKeyCode::Left:
            word ? buffer_.moveWordLeft(shift) : buffer_.moveLeft(shift);
            return moved();
        case UIKeyCode::Right:
            word ? buffer_.moveWordRight(shift) : buffer_.moveRight(shift);
            return moved();
        case UIKeyCode::Home:
        // In one line, Up and Down act as Home and End.
        case UIKeyCode::Up:
            buffer_.moveToStart(shift);
            return moved();
        case UIKeyCode::End:
        case UIKeyCode::Down:
            buffer_.moveToEnd(shift);
            return moved();
        case UIKeyCode::Return: {
            const auto keep = weak_from_this().lock();
            const bool handled = delegate_ || (allControlEvents() & UIControlEventEditingDidEndOnExit);
            // A delegate that refuses Return still consumes the key.
            if (delegate_ && !delegate_->textFieldShouldReturn(this)) return true;
            // The edit ends only when a target listens to EditingDidEndOnExit; a delegate alone
            // doesn't end it.
            if (allControlEvents() & UIControlEventEditingDidEndOnExit) {
                sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
                resignFirstResponder();
            }
            return handled;  // a field nobody listens to leaves Return to its alert
        }
        case UIKeyCode::Escape:
            resignFirstResponder();
            return true;
        case UIKeyCode::A:
            if (!command) return false;
            buffer_.selectAll();
            return moved();
        case UIKeyCode::C:
        case UIKeyCode::X: {
            if (!command) return false;
            const NSRange r = buffer_.selection();
            // Secure text is never copied or cut, and an empty selection copies nothing, yet the
            // key still counts as handled.
            if (r.length == 0 || secure_) return true;
            UIPasteboard::generalPasteboard().setString(buffer_.text().substr(r.location, r.length));
            if (key == UIKeyCode::X) edit(r, "");
            return true;
        }
        case UIKeyCode::V:
            if (!command) return false;
            // Pasted text goes through insertText, so it is filtered like typed text and offered
            // to the delegate.
            insertText(UIPasteboard::generalPasteboard().string());
            return true;
        default:
            return false;
    }
}

// ---- touches ----

void UITextField::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    UIControl::touchesBegan(touches, event);
    UITouch* t = touches.anyObject();
    if (!t || !isEnabled()) return;
    const auto keep = weak_from_this().lock();
    // A tap on a field not yet editing first tries to start the edit; if that is refused, no caret
    // is placed.
    if (!isFirstResponder() && !becomeFirstResponder()) return;
    const size_t p = positionAt(t->locationInView(this).x);
    if (t->tapCount() == 2)
        buffer_.setSelection(buffer_.wordAt(p));
    else if (t->tapCount() >= 3)
        buffer_.selectAll();
    else
        buffer_.setSelection({p, 0});
    // The drag anchor is the tapped position, so a following drag selects from there.
    dragAnchor_ = p;
    keepCaretVisible();
    restartBlink();
    setNeedsDisplay();
}

void UITextField::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    UIControl::touchesMoved(touches, event);
    UITouch* t = touches.anyObject();
    // Drags after a double or triple tap keep the word or full selection.
    if (!t || !editing_ || t->tapCount() > 1) return;
    const size_t p = positionAt(t->locationInView(this).x);
    // The selection runs from anchor to finger in either direction; e.g. anchor 5 and finger 2
    // give location 2, length 3.
    buffer_.setSelection({std::min(p, dragAnchor_), p > dragAnchor_ ? p - dragAnchor_ : dragAnchor_ - p});
    keepCaretVisible();
    setNeedsDisplay();
}

void UITextField::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    UIControl::touchesEnded(touches, event);
}

// ---- drawing ----

void UITextField::drawRect(const CGRect&) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const CGRect b = bounds();
    switch (borderStyle_) {
        case UITextBorderStyleRoundedRect: {
            // Inset by half a point so the 1-point stroke falls inside the bounds.
            const UIBezierPath path = UIBezierPath::bezierPathWithRoundedRect(CGRectInset(b, 0.5, 0.5), 5);
            // The white fill is drawn only when no background colour is set.
            if (!backgroundColor()) {
                CGContextSetFillColorWithColor(c, UIColor::whiteColor());
                CGContextAddPath(c, path);
                CGContextFillPath(c);
            }
            CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0.8, 1));
            CGContextSetLineWidth(c, 1);
            CGContextAddPath(c, path);
            CGContextStrokePath(c);
            break;
        }
        case UITextBorderStyleLine:
            CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0.2, 1));
            CGContextStrokeRectWithWidth(c, CGRectInset(b, 0.5, 0.5), 1);
            break;
        case UITextBorderStyleBezel:
            CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0.55, 1));
            CGContextStrokeRectWithWidth(c, CGRectInset(b, 0.5, 0.5), 1);
            break;
        default:
            break;
    }
    const CGRect r = textRectForBounds(b);
    CGContextSaveGState(c);
    // The clip is widened by the caret width on each side so a caret at either edge isn't cut off.
    CGContextClipToRect(c, CGRectInset(r, -kCaretWidth, 0));
    const TextStyle s = style();
    const double lineHeight = std::ceil(font_.lineHeight());
    const double y = r.origin.y + std::round((r.size.height - lineHeight) / 2);
    const double x = textOriginX();
    const NSRange sel = buffer_.selection();
    // The selection is tinted at a quarter of the tint colour's alpha, spanning the offsets of its
    // ends.
    if (editing_ && sel.length > 0) {
        const double a = offsetOf(sel.location), e = offsetOf(sel.end());
        CGContextSetFillColorWithColor(c, tintColor().colorWithAlphaComponent(0.25));
        CGContextFillRect(c, CGRectMake(x + a, y, e - a, lineHeight));
    }
    if (buffer_.text().empty()) {
        if (!placeholder_.empty()) {
            TextStyle ps = s;
            // The placeholder honours the alignment (natural as left) and truncates at its tail,
            // unlike the text, which textOriginX positions.
            ps.alignment = alignment_ == NSTextAlignmentNatural ? NSTextAlignmentLeft : alignment_;
            ps.lineBreakMode = NSLineBreakByTruncatingTail;
            drawText(c, placeholder_, ps, CGRectMake(r.origin.x, y, r.size.width, lineHeight),
                     UIColor::colorWithWhite(0.7, 1));
        }
    } else {
        UIColor color = textColor_;
        // Disabled text is drawn at 44% of its colour's alpha.
        if (!isEnabled()) color = color.colorWithAlphaComponent(color.alpha() * 0.44);
        const double width = offsetOf(buffer_.text().size());
        // The draw rect is at least the measured width plus 1 and never narrower than the text
        // rect; the clip above limits what shows.
        drawText(c, shownText(), s, CGRectMake(x, y, std::max(width + 1, r.size.width), lineHeight), color);
    }
    // The caret is drawn only while editing, in the blink's on phase, and with no selection.
    if (editing_ && caretOn_ && sel.length == 0) {
        CGContextSetFillColorWithColor(c, tintColor());
        CGContextFillRect(c, caretRect());
    }
    CGContextRestoreGState(c);
}
