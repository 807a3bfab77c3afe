// A board of the kit's menus and pickers as the pages use them: a menu page in its navigation stack
// whose rows push pickers and a text page, a list with section headers, a long list in sections, a grid
// of tiles, a text page, the load meter and a button that opens a list in a popover. Laid out on a board
// of 834 x 469 points, scaled to fill the window.
//
//   auto board = std::make_shared<vx::KitMenusGallery>(figures);
//   board->setPickHandler([](int tag, int value) { ... });   // every picker's pick lands here
//   window->setRootViewController(board);
//
// The root-key list edits the setting of tag 12 and the transpose list that of tag 9 (the part
// parameters of the same numbers); an owner with an engine writes the picks there.
#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "ui/kit/AUCPULoadFigureSource.h"
#include "ui/kit/AUCPULoadView.h"
#include "ui/kit/PVMenuViewController.h"
#include "ui/kit/R5DocumentText.h"
#include "ui/kit/VMXCollectionViewController.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXTableViewController2.h"

namespace vx {

class KitMenusGallery : public UIViewController,
                        public VMXTableViewControllerDelegate,
                        public VMXCollectionViewControllerDelegate {
  public:
    static constexpr int kRootKeyTag = 12, kTransposeTag = 9, kControllerTag = 100, kPartTag = 200,
                         kTemplateTag = 300, kFormatTag = 301;

    explicit KitMenusGallery(std::shared_ptr<AUCPULoadFigureSource> figures);
    ~KitMenusGallery() override;

    using PickHandler = std::function<void(int tag, int value)>;
    void setPickHandler(PickHandler handler) { pickHandler_ = std::move(handler); }

    // The pieces, for tests and demos.
    UINavigationController* menuNavigation() const { return menuNavigation_.get(); }
    PVMenuViewController* menu() const { return menu_.get(); }
    VMXTableViewController* rootKeyList() const { return rootKeys_.get(); }
    VMXTableViewController2* transposeList() const { return transpose_.get(); }
    VMXCollectionViewController* controllerGrid() const { return controllers_.get(); }
    R5DocumentText* textPage() const { return textPage_.get(); }
    AUCPULoadView* loadMeter() const { return loadMeter_.get(); }
    UIButton* popoverButton() const { return popoverButton_.get(); }
    UILabel* lastPickLabel() const { return lastPick_.get(); }
    // The part list shown from the popover button (nullptr before the first opening).
    VMXTableViewController* partList() const { return partList_.get(); }

    // Opens the part list in a popover anchored on the button (as a tap on it does).
    void openPartList();

    void loadView() override;

    void vmxTableViewControllerValueSelected(VMXTableViewController* picker) override;
    void vmxCollectionViewControllerValueSelected(VMXCollectionViewController* picker) override;

  private:
    void embed(const std::shared_ptr<UIViewController>& child, UIView* board, const CGRect& frame);
    void picked(int tag, int value);

    std::shared_ptr<AUCPULoadFigureSource> figures_;
    PickHandler pickHandler_;
    std::shared_ptr<PVMenuViewController> menu_;
    std::shared_ptr<UINavigationController> menuNavigation_, textNavigation_;
    std::shared_ptr<VMXTableViewController> rootKeys_, partList_;
    std::shared_ptr<VMXTableViewController2> transpose_;
    std::shared_ptr<VMXCollectionViewController> controllers_;
    std::shared_ptr<R5DocumentText> textPage_;
    std::shared_ptr<AUCPULoadView> loadMeter_;
    std::shared_ptr<UIButton> popoverButton_;
    std::shared_ptr<UILabel> lastPick_;
    int part_ = 0;  // the part picked last, preselected when the list opens again
};

}  // namespace vx
