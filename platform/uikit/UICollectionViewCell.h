// The views a collection view shows: UICollectionReusableView (supplementary views such as footers) and
// UICollectionViewCell (an item: a content view for the page's subviews, a background and a selected
// background, selected and highlighted states). The collection view places them by their layout
// attributes (applyLayoutAttributes) and hands them out again for reuse (prepareForReuse).
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UICollectionViewLayout.h"
#include "platform/uikit/UIView.h"

class UICollectionReusableView : public UIView {
  public:
    UICollectionReusableView() : UICollectionReusableView(CGRectZero) {}
    explicit UICollectionReusableView(const CGRect& frame) : UIView(frame) {}
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const std::string& id) { reuseIdentifier_ = id; }  // set by the collection view
    virtual void prepareForReuse() {}
    // Takes the centre, size, transform, alpha, z index (as the layer's z position) and hidden state.
    virtual void applyLayoutAttributes(const UICollectionViewLayoutAttributes& attributes);

  private:
    std::string reuseIdentifier_;
};

class UICollectionViewCell : public UICollectionReusableView {
  public:
    UICollectionViewCell() : UICollectionViewCell(CGRectZero) {}
    explicit UICollectionViewCell(const CGRect& frame);

    UIView* contentView() const { return contentView_.get(); }
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    void prepareForReuse() override;

  private:
    void refresh();
    std::shared_ptr<UIView> contentView_, backgroundView_, selectedBackgroundView_;
    bool selected_ = false, highlighted_ = false;
};
