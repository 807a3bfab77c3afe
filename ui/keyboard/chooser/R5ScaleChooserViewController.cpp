/*
 * Presents five side-by-side lists for the play scale host: scale type, key, octave position,
 * octave range and scale steps. Each list is its own UITableView, with this controller as data
 * source and delegate. A row selection calls the host's setter. The host's change notifications
 * are observed only between viewWillAppear and viewDidDisappear, and each one reloads every list
 * and reselects the host's current values. On disappearing, a scale type that differs from the one
 * seen at viewDidAppear is reported through VMXParse.
 */
#include "ui/keyboard/chooser/R5ScaleChooserViewController.h"

#include <algorithm>
#include <string>

#include "app/backend/VMXParse.h"
#include "app/scale/KeyboardScaleType.h"
#include "app/scale/ScaleHost.h"
#include "app/scale/ScaleNotifications.h"
#include "ui/keyboard/chooser/ScaleParamTableHeaderView.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

using tavo::vmxapp::scale::GetKeyName;
using tavo::vmxapp::scale::GetScaleTypeName;

namespace {

// Indexed by the column a table maps to, so kColumns must keep the Column order.
struct ColumnText {
    const char* header;
    const char* accessibilityLabel;
};

// Left to right: scale type, key, octave position, octave range, scale steps.
constexpr ColumnText kColumns[] = {
    {"Scale Type", "Scale Type"},        {"Key", "Key"},
    {"Oct Position", "Octave Position"}, {"Oct Range", "Octave Range"},
    {"Scale Step", "Scale Step"},
};

constexpr int kKeyCount = 12;
// Rows 0..7 are shown as -1..6 and passed to SetOctPosition unchanged.
constexpr int kOctPositionCount = 8;
// Rows 0..3 stand for octave ranges 1..4.
constexpr int kOctRangeCount = 4;

}  // namespace

R5ScaleChooserViewController::R5ScaleChooserViewController() { setTitle("Scale"); }

R5ScaleChooserViewController::~R5ScaleChooserViewController() {
    for (int c = 0; c < ColumnCount; ++c)
        if (auto& t = table(Column(c))) {
            // Detaches the tables so none calls back into the destroyed controller.
            t->setDataSource(nullptr);
            t->setDelegate(nullptr);
        }
}

void R5ScaleChooserViewController::setScale(ScaleHost* scale) {
    if (scale == scale_) return;
    scale_ = scale;
    // Before the view loads there are no tables to reload. viewDidAppear reloads them anyway.
    if (isViewLoaded()) reloadAllTables();
}

CGSize R5ScaleChooserViewController::preferredContentSize() const {
    // One scale-type column, four narrow columns and four gaps, 540 pt high.
    return {scaleTableWidth + 4 * keyTableWidth + 4 * tableViewInterval, 540};
}

std::shared_ptr<UITableView>& R5ScaleChooserViewController::table(Column column) {
    switch (column) {
        case Type:
            return typeTableView_;
        case Key:
            return keyTableView_;
        case OctPosition:
            return octPositionTableView_;
        case OctRange:
            return octRangeTableView_;
        // Steps and any other value fall here.
        default:
            return numStepsTableView_;
    }
}

R5ScaleChooserViewController::Column R5ScaleChooserViewController::columnOf(const UITableView* t) const {
    if (t == typeTableView_.get()) return Type;
    if (t == keyTableView_.get()) return Key;
    if (t == octPositionTableView_.get()) return OctPosition;
    if (t == octRangeTableView_.get()) return OctRange;
    // Any unmatched table, null included, is treated as the steps list.
    return Steps;
}

void R5ScaleChooserViewController::viewDidLoad() { setUpOutlets(); }

void R5ScaleChooserViewController::setUpOutlets() {
    view()->setBackgroundColor(UIColor::whiteColor());
    for (int c = 0; c < ColumnCount; ++c) {
        // Created with a zero frame. layoutTableViews gives each table its place.
        auto t = std::make_shared<UITableView>(CGRectZero, UITableViewStylePlain);
        t->setDataSource(this);
        t->setDelegate(this);
        t->setRowHeight(kRowHeight);
        t->setSectionHeaderHeight(kHeaderHeight);
        t->setBackgroundColor(UIColor::clearColor());
        t->setSeparatorColor(UIColor::clearColor());
        t->setSeparatorInset(UIEdgeInsetsZero);
        t->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
        t->setIndicatorStyle(UIScrollViewIndicatorStyleDefault);
        t->setBounces(false);
        view()->addSubview(t);
        // table() returns a reference to the member, so the new table is stored there.
        table(Column(c)) = std::move(t);
    }
}

void R5ScaleChooserViewController::viewWillLayoutSubviews() { layoutTableViews(); }

void R5ScaleChooserViewController::layoutTableViews() {
    const double height = view()->bounds().size.height;
    double x = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        // Columns run left to right. The key list starts at scaleTableWidth + tableViewInterval,
        // and each later list is one keyTableWidth + tableViewInterval further right.
        const double width = c == Type ? scaleTableWidth : keyTableWidth;
        if (auto& t = table(Column(c))) t->setFrame(CGRectMake(x, 0, width, height));
        x += width + tableViewInterval;
    }
}

int R5ScaleChooserViewController::rowCount(Column column) const {
    if (!scale_) return 0;  // nothing to show or set without a host
    switch (column) {
        case Type:
            return ScaleHost::kScaleCount;
        case Key:
            return kKeyCount;
        case OctPosition:
            return kOctPositionCount;
        case OctRange:
            return kOctRangeCount;
        default:
            // The steps list offers one row per degree of the current scale.
            return scale_->GetDegreeCount();
    }
}

// Dereferences scale_ without checking, so callers must ensure a host.
int R5ScaleChooserViewController::selectedRow(Column column) const {
    switch (column) {
        case Type:
            return scale_->scaleType();
        case Key:
            return scale_->key();
        case OctPosition:
            return scale_->octPosition();
        case OctRange:
            // Range 1..4 becomes rows 0..3, the inverse of the + 1 used on selection.
            return scale_->octRange() - 1;
        default:
            // Steps are capped at the degree count so the row exists: with 5 degrees and 7 steps,
            // row 4 is selected.
            return std::min(scale_->GetDegreeCount(), scale_->scaleSteps()) - 1;
    }
}

int R5ScaleChooserViewController::tableViewNumberOfRowsInSection(UITableView* tableView, int) {
    return rowCount(columnOf(tableView));
}

std::shared_ptr<UITableViewCell> R5ScaleChooserViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, NSIndexPath indexPath) {
    // Cells are reused by identifier. Only newly made cells get the popover decoration.
    auto cell = tableView->dequeueReusableCellWithIdentifier("ScaleCell");
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "ScaleCell");
        VMXUIFactory::decorateTableViewCellInsideOfPopover(cell.get());
    }
    const int row = indexPath.row();
    std::string text;
    switch (columnOf(tableView)) {
        case Type:
            text = GetScaleTypeName(row);
            break;
        case Key:
            text = GetKeyName(row);
            break;
        case OctPosition:
            // Row 0 reads "-1", row 7 reads "6".
            text = std::to_string(row - 1);
            break;
        default:
            // Octave range and steps: row 0 reads "1".
            text = std::to_string(row + 1);
            break;
    }
    cell->textLabel()->setText(text);
    return cell;
}

// Every list shows its header, at the tables' header height.
double R5ScaleChooserViewController::tableViewHeightForHeaderInSection(UITableView* tableView, int) {
    return tableView->sectionHeaderHeight();
}

std::shared_ptr<UIView> R5ScaleChooserViewController::tableViewViewForHeaderInSection(UITableView* tableView,
                                                                                      int) {
    // Looks up header and accessibility text by the table's column.
    const ColumnText& column = kColumns[columnOf(tableView)];
    auto header = std::make_shared<ScaleParamTableHeaderView>();
    UILabel* title = header->title();
    title->setFont(UIFont::fontWithName("Roboto-Regular", 11));
    title->setBackgroundColor(VMXUIFactory::activeColor());
    title->setTextColor(VMXUIFactory::titleDarkLabelColor());
    title->setText(column.header);
    title->setIsAccessibilityElement(true);
    title->setAccessibilityLabel(column.accessibilityLabel);
    title->setAccessibilityLanguage("en-US");
    header->setAlpha(0.9);
    return header;
}

void R5ScaleChooserViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) {
    // Without a host every list is empty, so there is nothing to set.
    if (!scale_) return;
    const int row = indexPath.row();
    // Each setter posts its notification, which reloads every list (the steps follow a new scale).
    switch (columnOf(tableView)) {
        case Type:
            scale_->SetScaleType(row);
            break;
        case Key:
            scale_->SetKey(row);
            break;
        case OctPosition:
            scale_->SetOctPosition(row);
            break;
        case OctRange:
            scale_->SetOctRange(row + 1);
            break;
        default:
            scale_->SetScaleStep(row + 1);
            break;
    }
}

void R5ScaleChooserViewController::reloadAllTables() {
    reloadTablesWithScrollPosition(UITableViewScrollPositionNone, false);
}

void R5ScaleChooserViewController::reloadTablesWithScrollPosition(UITableViewScrollPosition scrollPosition,
                                                                  bool animated) {
    if (!isViewLoaded()) return;
    // All lists are reloaded before any is selected. This way the selections use fresh row counts,
    // such as a steps list resized for a new scale type.
    static constexpr Column kOrder[] = {Type, Key, OctRange, Steps, OctPosition};
    for (Column c : kOrder) table(c)->reloadData();
    // Without a host, the lists are left empty and nothing is selected.
    if (!scale_) return;
    for (Column c : kOrder)
        table(c)->selectRowAtIndexPath(NSIndexPath::indexPathForRow(selectedRow(c), 0), animated,
                                       scrollPosition);
}

// Each change reloads every list, because one value can change another list's rows or selection.
void R5ScaleChooserViewController::scaleChanged() { reloadAllTables(); }
void R5ScaleChooserViewController::keyChanged() { reloadAllTables(); }
void R5ScaleChooserViewController::scaleStepsChanged() { reloadAllTables(); }
void R5ScaleChooserViewController::octRangeChanged() { reloadAllTables(); }
void R5ScaleChooserViewController::octPositionChanged() { reloadAllTables(); }

void R5ScaleChooserViewController::observe() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Registers a block that calls the given member handler and returns its token.
    auto on = [this, &center](const char* name, void (R5ScaleChooserViewController::*handler)()) {
        return center.addObserver(name, nullptr,
                                  [this, handler](const Notification&) { (this->*handler)(); });
    };
    // Assigning replaces any tokens held from an earlier appearance.
    observers_ = {on(ScaleScaleChangedNotification, &R5ScaleChooserViewController::scaleChanged),
                  on(ScaleKeyChangedNotification, &R5ScaleChooserViewController::keyChanged),
                  on(ScaleScaleStepChangedNotification, &R5ScaleChooserViewController::scaleStepsChanged),
                  on(ScaleOctRangeChangedNotification, &R5ScaleChooserViewController::octRangeChanged),
                  on(ScaleOctPositionChangedNotification, &R5ScaleChooserViewController::octPositionChanged)};
}

void R5ScaleChooserViewController::viewWillAppear(bool) { observe(); }

void R5ScaleChooserViewController::viewDidAppear(bool) {
    reloadTablesWithScrollPosition(UITableViewScrollPositionMiddle, true);
    // Remembers the scale type at appearance for the comparison in viewDidDisappear.
    if (scale_) lastScale_ = scale_->scaleType();
}

void R5ScaleChooserViewController::viewDidDisappear(bool) {
    // Drops every token before anything else, so no notification reaches the lists while hidden.
    for (ObserverToken& token : observers_) token.reset();
    // Reports only when a host is set and its scale type changed while shown.
    if (!scale_ || scale_->scaleType() == lastScale_) return;
    const int type = scale_->scaleType();
    VMXParse::sharedInstance().reportScaleSelected(GetScaleTypeName(type), type);
}

}  // namespace vx
