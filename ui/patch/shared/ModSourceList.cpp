/*
 * Builds the "MOD SRC" picker for one oscillator parameter and keeps the most recently opened one.
 * makeModSourceList fills one section with sources 0 to kModSourceCount - 1 and marks the stored
 * value. ModSourceListHolder clears the old list's delegates before each open and again on
 * destruction.
 */
#include "ui/patch/shared/ModSourceList.h"

#include <vector>

#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXWaveParamNames.h"
#include "ui/patch/shared/OscParamControls.h"

namespace vx {

CGSize modSourceListSize() {
    const bool tablet = DeviceProfile::current().idiom == UIUserInterfaceIdiomPad;
    return CGSizeMake(kModSourceListWidth, tablet ? kModSourceListTabletHeight : kModSourceListPhoneHeight);
}

std::shared_ptr<VMXTableViewController> makeModSourceList(int osc, int index,
                                                          VMXTableViewControllerDelegate* delegate) {
    std::vector<PickerRow> rows;
    for (int source = 0; source < kModSourceCount; ++source)
        rows.push_back({modSourceString(source), source});
    // index becomes the list's tag, so the delegate can write the choice to list->tag().
    auto list = std::make_shared<VMXTableViewController>(pickerList("MOD SRC", rows), index);
    list->setPreferredContentSize(modSourceListSize());
    list->setDelegate(delegate);
    list->setValue(readOscParam(osc, index));
    return list;
}

ModSourceListHolder::~ModSourceListHolder() { forget(); }

const std::shared_ptr<VMXTableViewController>& ModSourceListHolder::open(
    int osc, int index, VMXTableViewControllerDelegate* delegate) {
    forget();
    list_ = makeModSourceList(osc, index, delegate);
    return list_;
}

void ModSourceListHolder::forget() {
    // Only the delegates are cleared; list_ itself stays until open replaces it or the holder is
    // destroyed.
    if (!list_) return;
    list_->setDelegate(nullptr);
    if (auto* popover = list_->popoverPresentationController()) popover->setDelegate(nullptr);
}

}  // namespace vx
