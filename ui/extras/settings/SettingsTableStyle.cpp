#include "ui/extras/settings/SettingsTableStyle.h"

#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

std::shared_ptr<UIView> makeSettingsSectionHeader(const std::string& title) {
    auto header = std::make_shared<UIView>();
    auto label = std::make_shared<UILabel>(header->bounds());
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    label->setText(title);
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setFont(UIFont::fontWithName("Roboto-Regular", 11));
    label->setTextColor(VMXUIFactory::titleDarkLabelColor());
    label->setBackgroundColor(VMXUIFactory::activeColor());
    header->addSubview(label);
    return header;
}

std::shared_ptr<UITableViewCell> makeSettingsCell(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleValue1, reuseIdentifier);
    cell->setBackgroundColor(UIColor::clearColor());
    UILabel* text = cell->textLabel();
    text->setFont(UIFont::fontWithName("Roboto-Regular", 13));
    text->setTextColor(VMXUIFactory::titleDarkLabelColor());
    text->setHighlightedTextColor(VMXUIFactory::activeColor());
    text->setBackgroundColor(UIColor::clearColor());
    text->setIsAccessibilityElement(true);
    text->setAccessibilityLanguage("en-US");
    cell->detailTextLabel()->setTextColor(VMXUIFactory::titleDarkLabelColor());
    cell->detailTextLabel()->setFont(text->font());
    cell->setSeparatorInset(UIEdgeInsetsZero);
    auto selected = std::make_shared<UIView>();
    selected->setBackgroundColor(UIColor::clearColor());
    selected->setClipsToBounds(true);
    cell->setSelectedBackgroundView(selected);
    // The popover rows centre their text; a row with a value beside it reads from the left.
    text->setTextAlignment(NSTextAlignmentLeft);
    return cell;
}

double SettingsListViewController::tableViewHeightForRowAtIndexPath(UITableView*, NSIndexPath) {
    return kSettingsRowHeight;
}

double SettingsListViewController::tableViewHeightForHeaderInSection(UITableView* tableView, int) {
    return tableView->sectionHeaderHeight();
}

std::shared_ptr<UIView> SettingsListViewController::tableViewViewForHeaderInSection(UITableView*,
                                                                                    int section) {
    return makeSettingsSectionHeader(sectionTitle(section));
}

}  // namespace vx
