// UITableViewCell: one row of a table: a content view holding an image, a text label and (by style) a
// detail label, an accessory at the right (a chevron, a checkmark, a detail button or a view of the
// page's own), a background and a selected background, and a separator line under it.
//   Default: image, then the text.            Value1: text left, grey detail right.
//   Value2: small right-aligned text, detail. Subtitle: text over a small detail.
// The table hands cells out for reuse (prepareForReuse) and shows the swipe-to-delete button in them.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

enum UITableViewCellStyle {
    UITableViewCellStyleDefault = 0,
    UITableViewCellStyleValue1 = 1,
    UITableViewCellStyleValue2 = 2,
    UITableViewCellStyleSubtitle = 3,
};

enum UITableViewCellAccessoryType {
    UITableViewCellAccessoryNone = 0,
    UITableViewCellAccessoryDisclosureIndicator = 1,
    UITableViewCellAccessoryDetailDisclosureButton = 2,
    UITableViewCellAccessoryCheckmark = 3,
    UITableViewCellAccessoryDetailButton = 4,
};

enum UITableViewCellSelectionStyle {
    UITableViewCellSelectionStyleNone = 0,
    UITableViewCellSelectionStyleBlue = 1,
    UITableViewCellSelectionStyleGray = 2,
    UITableViewCellSelectionStyleDefault = 3,
};

enum UITableViewCellEditingStyle {
    UITableViewCellEditingStyleNone = 0,
    UITableViewCellEditingStyleDelete = 1,
    UITableViewCellEditingStyleInsert = 2,
};

class UITableViewCell : public UIView {
  public:
    UITableViewCell(UITableViewCellStyle style,
                    const std::string& reuseIdentifier);  // initWithStyle:reuseIdentifier:
    explicit UITableViewCell(const CGRect& frame);        // default style, no identifier

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    UITableViewCellStyle style() const { return style_; }
    UIView* contentView() const { return contentView_.get(); }
    UILabel* textLabel() const { return textLabel_.get(); }
    UILabel* detailTextLabel() const { return detailTextLabel_.get(); }  // nullptr in the default style
    UIImageView* imageView() const { return imageView_.get(); }

    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    const std::shared_ptr<UIView>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<UIView> view);
    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle s);
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view);
    UIEdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const UIEdgeInsets& insets);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    virtual void setSelectedAnimated(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    virtual void setHighlightedAnimated(bool highlighted, bool animated);
    virtual void prepareForReuse();

    void layoutSubviews() override;

    // Set by the table.
    void setSeparator(bool shown, const UIColor& color, double leftInset);
    // The red button a left swipe reveals (nullptr hides it); the content slides left by its width.
    void showDeleteConfirmation(const std::shared_ptr<UIButton>& button, double width, bool animated);
    void setSwipeOffset(double offset);  // while the finger drags, 0 or negative
    double swipeOffset() const { return swipeOffset_; }
    UIView* accessoryShown() const;  // the accessory on screen (the page's view or the drawn one)

  private:
    void refreshSelection();
    std::string reuseIdentifier_;
    UITableViewCellStyle style_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_, detailTextLabel_;
    std::shared_ptr<UIImageView> imageView_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryNone;
    std::shared_ptr<UIView> accessoryView_, drawnAccessory_;
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyleDefault;
    std::shared_ptr<UIView> backgroundView_, selectedBackgroundView_, defaultSelectedBackground_;
    std::shared_ptr<UIView> separator_;
    UIEdgeInsets separatorInset_{0, 15, 0, 0};
    bool selected_ = false, highlighted_ = false;
    double swipeOffset_ = 0;
    std::shared_ptr<UIButton> deleteButton_;
};
