/*
 * Builds an alert or action sheet as a view controller. Actions, an optional preferred action and,
 * for alerts only, text fields are collected first, and each change re-runs build once the view
 * exists. build lays out the labels, the fields and one button per shown action from the top down,
 * then reports the total as the preferred content size. A button tap, Return or Escape goes
 * through performAction, which acts once, dismisses the alert, and runs the handler only when the
 * dismissal completes.
 */
#include "platform/uikit/UIAlertController.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/TextLayout.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UITextField.h"

namespace {
constexpr double kAlertWidth = 270;
constexpr double kSheetMaxWidth = 400;
constexpr double kPadding = 16;
constexpr double kAlertButtonHeight = 44;
constexpr double kSheetButtonHeight = 57;
constexpr double kFieldHeight = 26;
const UIColor kSeparator = UIColor::colorWithWhite(0, 0.18);
const UIColor kDestructive = UIColor(1, 0.231, 0.188, 1);
}  // namespace

std::shared_ptr<UIAlertAction> UIAlertAction::actionWithTitle(const std::string& title,
                                                              UIAlertActionStyle style, Handler handler) {
    return std::make_shared<UIAlertAction>(title, style, std::move(handler));
}

UIAlertAction::UIAlertAction(const std::string& title, UIAlertActionStyle style, Handler handler)
    : title_(title), style_(style), handler_(std::move(handler)) {}

void UIAlertAction::setEnabled(bool e) {
    enabled_ = e;
    // build installs this hook, so enabling or disabling an action while the alert shows updates
    // its button at once.
    if (changed_) changed_();
}

void UIAlertAction::runHandler() {
    if (handler_) handler_(this);
}

std::shared_ptr<UIAlertController> UIAlertController::alertControllerWithTitle(
    const std::string& title, const std::string& message, UIAlertControllerStyle preferredStyle) {
    return std::make_shared<UIAlertController>(title, message, preferredStyle);
}

UIAlertController::UIAlertController(const std::string& title, const std::string& message,
                                     UIAlertControllerStyle preferredStyle)
    : message_(message), style_(preferredStyle) {
    setTitle(title);
    // A sheet on the tablet points at its source in a popover; elsewhere alerts are centred boxes.
    const bool popover = preferredStyle == UIAlertControllerStyleActionSheet &&
                         DeviceProfile::current().idiom == UIUserInterfaceIdiomPad;
    setModalPresentationStyle(popover ? UIModalPresentationPopover : UIModalPresentationOverFullScreen);
}

void UIAlertController::setMessage(const std::string& message) {
    message_ = message;
    if (isViewLoaded()) build();
}

void UIAlertController::addAction(const std::shared_ptr<UIAlertAction>& action) {
    if (!action) return;
    actions_.push_back(action);
    if (isViewLoaded()) build();
}

void UIAlertController::setPreferredAction(const std::shared_ptr<UIAlertAction>& action) {
    // An action that was never added is ignored; a null one clears the preference.
    if (action && std::find(actions_.begin(), actions_.end(), action) == actions_.end()) return;
    preferred_ = action;
    if (isViewLoaded()) build();
}

void UIAlertController::addTextFieldWithConfigurationHandler(
    const std::function<void(UITextField*)>& handler) {
    if (style_ != UIAlertControllerStyleAlert) return;  // only alerts take text
    auto field = std::make_shared<UITextField>();
    field->setFont(UIFont::systemFontOfSize(13));
    field->setBorderStyle(UITextBorderStyleLine);
    textFields_.push_back(field);
    if (handler) handler(field.get());
    if (isViewLoaded()) build();
}

std::shared_ptr<UIAlertAction> UIAlertController::cancelAction() const {
    for (const auto& a : actions_)
        if (a->style() == UIAlertActionStyleCancel) return a;
    return nullptr;
}

std::vector<std::shared_ptr<UIAlertAction>> UIAlertController::shownActions() const {
    std::vector<std::shared_ptr<UIAlertAction>> out;
    const auto cancel = cancelAction();
    // A two-action alert shows its buttons side by side with the cancel one on the left; otherwise
    // the cancel action goes to the end, and a sheet in a popover leaves it out altogether.
    const bool twoInARow = style_ == UIAlertControllerStyleAlert && actions_.size() == 2;
    if (cancel && twoInARow) out.push_back(cancel);  // left of the other
    for (const auto& a : actions_)
        if (a != cancel) out.push_back(a);
    // A sheet's cancel goes last; in a popover an outside tap cancels instead.
    if (cancel && !twoInARow && !(style_ == UIAlertControllerStyleActionSheet && inPopover()))
        out.push_back(cancel);
    return out;
}

void UIAlertController::loadView() {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, kAlertWidth, 100));
    root->setBackgroundColor(UIColor::colorWithWhite(0.97, 1));
    root->layer()->setCornerRadius(inPopover() ? 0 : 13);
    root->setClipsToBounds(true);
    setView(root);
    build();
}

void UIAlertController::build() {
    UIView* root = view();
    // Each build starts over: the old buttons and separators are removed, while the labels and
    // fields are made once and reused.
    for (auto& b : buttons_) b->removeFromSuperview();
    for (auto& s : separators_) s->removeFromSuperview();
    buttons_.clear();
    separators_.clear();
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<UILabel>();
        messageLabel_ = std::make_shared<UILabel>();
        for (auto* l : {&titleLabel_, &messageLabel_}) {
            (*l)->setNumberOfLines(0);
            (*l)->setTextAlignment(NSTextAlignmentCenter);
            (*l)->setLineBreakMode(NSLineBreakByWordWrapping);
            root->addSubview(*l);
        }
    }
    const bool sheet = style_ == UIAlertControllerStyleActionSheet;
    titleLabel_->setFont(sheet ? UIFont::boldSystemFontOfSize(13) : UIFont::boldSystemFontOfSize(17));
    titleLabel_->setTextColor(sheet ? UIColor::colorWithWhite(0.45, 1) : UIColor::blackColor());
    titleLabel_->setText(title());
    messageLabel_->setFont(UIFont::systemFontOfSize(13));
    messageLabel_->setTextColor(sheet ? UIColor::colorWithWhite(0.45, 1) : UIColor::blackColor());
    messageLabel_->setText(message_);
    for (auto& f : textFields_)
        if (f->superview() != root) root->addSubview(f);
    for (const auto& action : shownActions()) {
        auto b = UIButton::buttonWithType(UIButtonTypeSystem);
        b->setTitle(action->title(), UIControlStateNormal);
        // The preferred action is bold; with none, an alert's cancel button is bold, but a sheet's
        // never is.
        const bool bold = action.get() == preferred_.get() ||
                          (!preferred_ && action->style() == UIAlertActionStyleCancel && !sheet);
        b->titleLabel()->setFont(bold ? UIFont::boldSystemFontOfSize(sheet ? 20 : 17)
                                      : UIFont::systemFontOfSize(sheet ? 20 : 17));
        if (action->style() == UIAlertActionStyleDestructive)
            b->setTitleColor(kDestructive, UIControlStateNormal);
        b->setEnabled(action->isEnabled());
        b->setAccessibilityLabel(action->title());
        // The button keeps only a raw pointer; performAction looks it up again in actions_ before
        // it uses it.
        UIAlertAction* raw = action.get();
        b->addTarget(
            this, [this, raw](UIControl*) { performAction(raw); }, UIControlEventTouchUpInside);
        // The hook holds the button weakly, so a hook left on an action after its button is gone
        // does nothing.
        std::weak_ptr<UIView> weakButton = b;
        action->setChangeHandler([weakButton, raw] {
            if (auto v = weakButton.lock()) static_cast<UIButton*>(v.get())->setEnabled(raw->isEnabled());
        });
        root->addSubview(b);
        buttons_.push_back(b);
    }
    // The size it asks for: the texts wrapped at the box's width, then the fields and the buttons.
    const double width = sheet && !inPopover()
                             ? std::min(kSheetMaxWidth, UIScreen::mainScreen().bounds().size.width - 20)
                             : (sheet ? 304 : kAlertWidth);
    // A sheet outside a popover is 20 narrower than the screen, up to 400 (a 375-wide screen gives
    // 355); a popover sheet is 304 wide and an alert 270. Text wraps 16 inside each edge, so an
    // alert's labels get 238.
    const double textWidth = width - 2 * kPadding;
    double y = 0;
    const bool hasText = !title().empty() || !message_.empty();
    // The top margin is added only when there is a title or a message: 14 on a sheet, 20 on an
    // alert.
    if (hasText) y += sheet ? 14 : 20;
    auto place = [&](UILabel* l, double gap) {
        // An empty label is hidden and takes no space, its gap included.
        if (l->text().empty()) {
            l->setHidden(true);
            return;
        }
        l->setHidden(false);
        const CGSize s = l->sizeThatFits({textWidth, 0});
        y += gap;
        l->setFrame(CGRectMake(kPadding, y, textWidth, std::ceil(s.height)));
        y += std::ceil(s.height);
    };
    place(titleLabel_.get(), 0);
    // The 4-point gap is added only when a title sits above the message.
    place(messageLabel_.get(), title().empty() ? 0 : 4);
    for (auto& f : textFields_) {
        y += 10;
        f->setFrame(CGRectMake(kPadding, y, textWidth, kFieldHeight));
        y += kFieldHeight;
    }
    // Example: an alert with a title 22 high, a message 32 high and two buttons gives
    // 20+22+4+32+20 = 98, then the 44-point row ends at 142.
    if (hasText || !textFields_.empty()) y += sheet ? 14 : 20;
    const double rowHeight = sheet ? kSheetButtonHeight : kAlertButtonHeight;
    auto separator = [&](const CGRect& r) {
        auto s = std::make_shared<UIView>(r);
        s->setBackgroundColor(kSeparator);
        root->addSubview(s);
        separators_.push_back(s);
    };
    // Two alert buttons share one row, each half the width, with a vertical hairline between them,
    // in the order shownActions gave.
    if (buttons_.size() == 2 && !sheet) {
        separator(CGRectMake(0, y, width, 0.5));
        buttons_[0]->setFrame(CGRectMake(0, y, width / 2, rowHeight));
        buttons_[1]->setFrame(CGRectMake(width / 2, y, width / 2, rowHeight));
        separator(CGRectMake(width / 2, y, 0.5, rowHeight));
        y += rowHeight;
    } else {
        for (size_t i = 0; i < buttons_.size(); ++i) {
            // Every button has a hairline above it, except a first button with nothing over it.
            if (i > 0 || hasText || !textFields_.empty()) separator(CGRectMake(0, y, width, 0.5));
            buttons_[i]->setFrame(CGRectMake(0, y, width, rowHeight));
            y += rowHeight;
        }
    }
    // With no text, no fields and no buttons, y stays 0, yet the height is still one button row.
    setPreferredContentSize({width, std::max(y, rowHeight)});
}

void UIAlertController::viewWillLayoutSubviews() {
    // The box lays itself out at its own width; a narrower frame (a small window) scales nothing.
}

void UIAlertController::viewDidAppear(bool) {
    // The first field takes the focus once the alert shows, so typing goes straight into it.
    if (!textFields_.empty()) textFields_.front()->becomeFirstResponder();
}

void UIAlertController::performAction(UIAlertAction* action) {
    // acted_ lets only the first accepted action through, so later taps or keys during the
    // dismissal are ignored; a disabled action does nothing.
    if (acted_ || !action || !action->isEnabled()) return;
    // keep shares ownership of the action, found in actions_, so it stays alive until the handler
    // runs after the dismissal; an action not in this alert is refused.
    std::shared_ptr<UIAlertAction> keep;
    for (const auto& a : actions_)
        if (a.get() == action) keep = a;
    if (!keep) return;
    acted_ = true;
    // The fields give up the keyboard before the dismissal starts.
    for (auto& f : textFields_) f->resignFirstResponder();
    dismissViewControllerAnimated(true, [keep] { keep->runHandler(); });
}

bool UIAlertController::handleKey(UIKeyCode key, unsigned) {
    if (key == UIKeyCode::Escape) {
        // Without a cancel action, Escape returns false and leaves the key to others.
        if (auto c = cancelAction()) {
            performAction(c.get());
            return true;
        }
        return false;
    }
    if (key != UIKeyCode::Return) return false;
    UIAlertAction* chosen = preferred_.get();
    // With no preferred action, Return picks the only enabled non-cancel action, else the sole
    // action when there is just one: OK with Cancel picks OK.
    if (!chosen) {
        std::vector<UIAlertAction*> others;
        for (const auto& a : actions_)
            if (a->style() != UIAlertActionStyleCancel && a->isEnabled()) others.push_back(a.get());
        if (others.size() == 1) chosen = others.front();
        if (!chosen && actions_.size() == 1) chosen = actions_.front().get();
    }
    if (!chosen) return false;
    // Returns true even when performAction ignores the choice because the action is disabled or
    // the alert has already acted.
    performAction(chosen);
    return true;
}
