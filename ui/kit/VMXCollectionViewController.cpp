/*
 * Runs the grid picker as the data source and delegate of its own collection view. The flow layout
 * is made in the constructor and the grid in loadView. The item count and titles come from the
 * PickerDatasource readers over the flat item array. A tap stores the item's "value" and tells the
 * weak delegate, and viewDidAppear selects the tile whose index equals value_.
 */
#include "ui/kit/VMXCollectionViewController.h"

#include "platform/uikit/DeviceProfile.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXCollectionViewCell.h"

namespace vx {

VMXCollectionViewController::VMXCollectionViewController(Array datasource, int tag)
    : datasource_(std::move(datasource)), tag_(tag), layout_(std::make_shared<UICollectionViewFlowLayout>()) {
    // The same spacing is used between rows and between tiles in a row.
    layout_->setMinimumLineSpacing(kSpacing);
    layout_->setMinimumInteritemSpacing(kSpacing);
}

VMXCollectionViewController::~VMXCollectionViewController() {
    if (grid_) {
        // The grid is shared and may outlive this controller, so its data source and delegate
        // pointers to this controller are cleared first.
        grid_->setDataSource(nullptr);
        grid_->setDelegate(nullptr);
    }
}

void VMXCollectionViewController::setDatasource(Array datasource) {
    datasource_ = std::move(datasource);
    // Only a loaded grid reloads; an unloaded one reads the new array when loadView builds it.
    if (grid_) grid_->reloadData();
}

UICollectionView* VMXCollectionViewController::collectionView() {
    // Asking for the view makes it load, so grid_ exists before it is returned.
    view();
    return grid_.get();
}

void VMXCollectionViewController::loadView() {
    // The screen bounds are only a starting frame; the tile size is derived from the real width at
    // each layout.
    grid_ = std::make_shared<UICollectionView>(UIScreen::mainScreen().bounds(), layout_);
    grid_->setBackgroundColor(UIColor::colorWithWhite(0.8, 1));
    grid_->registerClassForCellWithReuseIdentifier<VMXCollectionViewCell>(kCellIdentifier);
    grid_->setDataSource(this);
    grid_->setDelegate(this);
    setView(grid_);
}

void VMXCollectionViewController::viewWillLayoutSubviews() {
    UIViewController::viewWillLayoutSubviews();
    const double side =
        (view()->bounds().size.width - kTilesPerRow * layout_->minimumLineSpacing()) / kTilesPerRow;
    const CGSize tile = CGSizeMake(side, side);
    if (!(layout_->itemSize() == tile)) layout_->setItemSize(tile);  // an unchanged size keeps the layout
}

void VMXCollectionViewController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    // A value outside the items, including any value when the datasource is empty, selects
    // nothing.
    if (value_ < 0 || value_ >= pickerCount(datasource_)) return;
    grid_->selectItemAtIndexPath(NSIndexPath::indexPathForItem(value_, 0), true,
                                 UICollectionViewScrollPositionCenteredVertically);
}

int VMXCollectionViewController::collectionViewNumberOfItemsInSection(UICollectionView*, int) {
    return pickerCount(datasource_);
}

std::shared_ptr<UICollectionViewCell> VMXCollectionViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView* collectionView, NSIndexPath indexPath) {
    auto cell = collectionView->dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath);
    // Only this kit's tiles get a title; any other cell is returned as it came.
    if (auto* tile = dynamic_cast<VMXCollectionViewCell*>(cell.get()))
        tile->titleLabel()->setText(pickerTitle(datasource_, indexPath.item()));
    return cell;
}

void VMXCollectionViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView*,
                                                                         NSIndexPath indexPath) {
    // The item's "value" is stored, not its index; an out-of-range item reads as 0.
    value_ = pickerValue(datasource_, indexPath.item());
    // The weak delegate reads null once its target has died, and then nobody is called.
    if (VMXCollectionViewControllerDelegate* d = delegate_.get())
        d->vmxCollectionViewControllerValueSelected(this);
}

}  // namespace vx
