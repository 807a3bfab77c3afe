// ModSourceList: the "MOD SRC" list a patch page opens from a modulation-source button — one section of
// the 13 sources, tagged with the source parameter, the stored source marked, 170 x 500 pt on the tablet
// and 170 x 560 pt on the phone. The page presents it as a popover that stays a popover on the phone
// (its adaptive style answers "none") and writes each choice; the list stays open until a touch outside.
//
//   ModSourceListHolder modList;                          // OscEditingPage holds the pages' one
//   presentPopoverMenu(page, modList.open(osc, button->tag(), page), button, CGSizeZero, page);
//   // the page, told the choice:
//   void vmxTableViewControllerValueSelected(VMXTableViewController* list) override {
//       writeOscParam(oscIndex(), list->tag(), list->value());         // the notification redraws
//   }
//
// The list may outlive the page (the window holds its popover): when the holder dies the list and its
// popover call nobody. Main thread only.
#pragma once

#include <memory>

#include "platform/graphics/Geometry.h"
#include "ui/kit/VMXTableViewController.h"

namespace vx {

inline constexpr double kModSourceListWidth = 170;
inline constexpr double kModSourceListTabletHeight = 500;
inline constexpr double kModSourceListPhoneHeight = 560;
CGSize modSourceListSize();  // by the device profile

// A new list for the source parameter `index` of the oscillator in the current part.
std::shared_ptr<VMXTableViewController> makeModSourceList(int osc, int index,
                                                          VMXTableViewControllerDelegate* delegate);

class ModSourceListHolder {
  public:
    ModSourceListHolder() = default;
    ~ModSourceListHolder();
    ModSourceListHolder(const ModSourceListHolder&) = delete;
    ModSourceListHolder& operator=(const ModSourceListHolder&) = delete;

    // Makes the list to present (the one opened before forgets its delegate).
    const std::shared_ptr<VMXTableViewController>& open(int osc, int index,
                                                        VMXTableViewControllerDelegate* delegate);
    VMXTableViewController* list() const { return list_.get(); }

  private:
    void forget();
    std::shared_ptr<VMXTableViewController> list_;
};

}  // namespace vx
