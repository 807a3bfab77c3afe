// UIBarButtonItem: a button of a navigation bar, with a title (or a system item's title) or a view of its
// own, and an action that runs when it is tapped.
//
//   navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
//       "More", UIBarButtonItemStylePlain, [this](UIBarButtonItem*) { moreButtonPushed(); }));
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/UIColor.h"

class UIView;

enum UIBarButtonItemStyle {
    UIBarButtonItemStylePlain = 0,
    UIBarButtonItemStyleBordered = 1,
    UIBarButtonItemStyleDone = 2,
};

enum UIBarButtonSystemItem {
    UIBarButtonSystemItemDone = 0,
    UIBarButtonSystemItemCancel = 1,
    UIBarButtonSystemItemEdit = 2,
    UIBarButtonSystemItemSave = 3,
    UIBarButtonSystemItemAdd = 4,
    UIBarButtonSystemItemFlexibleSpace = 5,
    UIBarButtonSystemItemFixedSpace = 6,
    UIBarButtonSystemItemUndo = 21,
    UIBarButtonSystemItemRedo = 22,
};

class UIBarButtonItem {
  public:
    using Action = std::function<void(UIBarButtonItem* item)>;

    UIBarButtonItem(const std::string& title, UIBarButtonItemStyle style, Action action);
    UIBarButtonItem(UIBarButtonSystemItem systemItem, Action action);
    explicit UIBarButtonItem(std::shared_ptr<UIView> customView);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    UIBarButtonItemStyle style() const { return style_; }
    void setStyle(UIBarButtonItemStyle style);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    UIColor tintColor() const { return tintColor_; }  // nil: the bar's
    void setTintColor(const UIColor& color);
    const std::shared_ptr<UIView>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<UIView> view);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void setAction(Action action) { action_ = std::move(action); }
    // Runs the action (what a tap on the item does).
    void sendAction();

    // The bar showing the item is told of changes (set by the bar; not owned).
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    // The view that shows the item on a bar now (a popover may point at it), or nullptr.
    UIView* shownView() const { return shown_.lock().get(); }
    void setShownView(UIView* view);

  private:
    void changed() const;
    std::string title_;
    UIBarButtonItemStyle style_ = UIBarButtonItemStylePlain;
    bool enabled_ = true;
    UIColor tintColor_;
    std::shared_ptr<UIView> customView_;
    int tag_ = 0;
    Action action_;
    std::function<void()> changed_;
    std::weak_ptr<UIView> shown_;
};
