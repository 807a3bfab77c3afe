/*
 * Gives a navigation-bar button its title, style, enabled flag, tint, custom view and tap action,
 * and reports every setter change through an optional change handler so a bar can redraw.
 * sendAction runs the action only when the item is enabled and has one. setShownView records,
 * without owning it, the view that currently shows the item.
 */
#include "platform/uikit/UIBarButtonItem.h"

#include "platform/uikit/UIView.h"

namespace {
// Space items and any unlisted system item get an empty title.
std::string systemItemTitle(UIBarButtonSystemItem item) {
    switch (item) {
        case UIBarButtonSystemItemDone:
            return "Done";
        case UIBarButtonSystemItemCancel:
            return "Cancel";
        case UIBarButtonSystemItemEdit:
            return "Edit";
        case UIBarButtonSystemItemSave:
            return "Save";
        case UIBarButtonSystemItemAdd:
            return "+";
        case UIBarButtonSystemItemUndo:
            return "Undo";
        case UIBarButtonSystemItemRedo:
            return "Redo";
        default:
            return "";
    }
}
}  // namespace

UIBarButtonItem::UIBarButtonItem(const std::string& title, UIBarButtonItemStyle style, Action action)
    : title_(title), style_(style), action_(std::move(action)) {}

// Only the Done system item gets the Done style; every other system item is plain.
UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem systemItem, Action action)
    : title_(systemItemTitle(systemItem)),
      style_(systemItem == UIBarButtonSystemItemDone ? UIBarButtonItemStyleDone : UIBarButtonItemStylePlain),
      action_(std::move(action)) {}

// A custom-view item has an empty title and no action until setAction is called.
UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIView> customView) : customView_(std::move(customView)) {}

void UIBarButtonItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void UIBarButtonItem::setStyle(UIBarButtonItemStyle style) {
    style_ = style;
    changed();
}

void UIBarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    changed();
}

void UIBarButtonItem::setTintColor(const UIColor& color) {
    tintColor_ = color;
    changed();
}

void UIBarButtonItem::setCustomView(std::shared_ptr<UIView> view) {
    customView_ = std::move(view);
    changed();
}

void UIBarButtonItem::sendAction() {
    if (!enabled_ || !action_) return;
    // The call goes through a copy, so the callable stays alive even if it calls setAction and
    // replaces action_ while running.
    const Action action = action_;  // the action may replace itself
    action(this);
}

void UIBarButtonItem::changed() const {
    if (changed_) changed_();
}

void UIBarButtonItem::setShownView(UIView* view) {
    // Only a weak reference is kept, so shownView returns nullptr once the view is destroyed.
    shown_ = view ? view->weak_from_this() : std::weak_ptr<UIView>();
}
