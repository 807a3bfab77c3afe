// VMXCollectionViewController: the grid picker: the datasource's items (a flat array of {"title",
// "value"}, PickerDatasource.h) as square tiles, four to a row, 2 pt apart on a grey ground. A pick
// stores the item's "value" and tells the delegate; the grid never closes itself.
//
//   auto grid = std::make_shared<vx::VMXCollectionViewController>(controllers, kControllerTag);
//   grid->setValue(current);     // the tile to select once the grid is on screen; outside the items: none
//   grid->setDelegate(this);     // vmxCollectionViewControllerValueSelected(grid)
//
// The tile's side follows the view's width on every layout: (width - 4 x 2) / 4, so 80 pt at 328 pt.
// The delegate may die before the grid: the grid then calls nobody.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/WeakDelegate.h"

namespace vx {

class VMXCollectionViewController;

class VMXCollectionViewControllerDelegate : public DelegateLifetime {
  public:
    virtual void vmxCollectionViewControllerValueSelected(VMXCollectionViewController* picker) = 0;
};

class VMXCollectionViewController : public UIViewController,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegate {
  public:
    static constexpr const char* kCellIdentifier = "FlowLayoutCell";
    static constexpr double kSpacing = 2;
    static constexpr int kTilesPerRow = 4;

    VMXCollectionViewController(Array datasource, int tag);  // initWithDatasource:andTag:
    ~VMXCollectionViewController() override;

    const Array& datasource() const { return datasource_; }
    void setDatasource(Array datasource);  // the grid reloads when it is loaded
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int value() const { return value_; }
    void setValue(int value) { value_ = value; }
    VMXCollectionViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(VMXCollectionViewControllerDelegate* delegate) { delegate_.set(delegate); }
    UICollectionView* collectionView();
    UICollectionViewFlowLayout* flowLayout() const { return layout_.get(); }

    void loadView() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    int collectionViewNumberOfItemsInSection(UICollectionView* collectionView, int section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView* collectionView, NSIndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                NSIndexPath indexPath) override;

  private:
    Array datasource_;
    int tag_;
    int value_ = 0;
    WeakDelegate<VMXCollectionViewControllerDelegate> delegate_;
    std::shared_ptr<UICollectionViewFlowLayout> layout_;
    std::shared_ptr<UICollectionView> grid_;
};

}  // namespace vx
