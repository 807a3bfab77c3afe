/*
 * Builds the popovers-and-lists scene from private table and collection sources. viewDidLoad
 * creates a navigation controller whose Menu root holds the BankList. It also creates the right
 * panel: a name field, segments tagged 1, a switch tagged 2, and the tile grid.
 * viewWillLayoutSubviews places these pieces by tag and by device idiom. viewDidAppear runs once:
 * it pushes the banks, preselects a bank row and a tile, opens the Pick popover and presents an
 * alert. The grid's data source is kept in gridSource_ and handed to the collection view as a raw
 * pointer, which the destructor clears.
 */
#include "tools/vx_uidemo/scenes/PopoversAndLists.h"

#include <string>
#include <vector>

#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISwitch.h"

namespace {
const UIColor kAccent(0.21, 0.74, 0.86, 1);
const UIColor kBackdrop = UIColor::colorWithWhite(0.13, 1);

// Read afresh on each call. It picks the smaller phone metrics throughout the scene.
bool phone() { return DeviceProfile::current().idiom == UIUserInterfaceIdiomPhone; }

// The banks: 21 sections of five performances; the three user banks let rows be swiped away.
class BankList : public UITableViewController {
  public:
    BankList() {
        setTitle("Banks");
        // rows_ holds the row count of each section. Deleting a row changes only these counts.
        for (int b = 0; b < 21; ++b) rows_.push_back(5);
    }
    void viewDidLoad() override {
        tableView()->setSectionIndexColor(kAccent);
        tableView()->setSectionIndexBackgroundColor(UIColor::colorWithWhite(0.96, 1));
        tableView()->setRowHeight(phone() ? 36 : 44);
    }
    int numberOfSectionsInTableView(UITableView*) override { return static_cast<int>(rows_.size()); }
    int tableViewNumberOfRowsInSection(UITableView*, int section) override {
        return rows_[static_cast<size_t>(section)];
    }
    std::string tableViewTitleForHeaderInSection(UITableView*, int section) override {
        // Sections 18 to 20 are titled USER 1 to 3 (18 - 17 = 1). The others are BANK 0 to 17.
        return section >= 18 ? "USER " + std::to_string(section - 17) : "BANK " + std::to_string(section);
    }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* table,
                                                                    NSIndexPath p) override {
        auto cell = table->dequeueReusableCellWithIdentifier("Bank");
        // Only newly made cells get their fonts and selection background. Reused cells already
        // carry them.
        if (!cell) {
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyleValue1, "Bank");
            cell->textLabel()->setFont(UIFont::fontWithName("Roboto-Regular", phone() ? 14 : 16));
            cell->detailTextLabel()->setFont(UIFont::fontWithName("Roboto-Light", phone() ? 13 : 15));
            cell->textLabel()->setHighlightedTextColor(UIColor::whiteColor());
            auto selected = std::make_shared<UIView>();
            selected->setBackgroundColor(kAccent);
            cell->setSelectedBackgroundView(selected);
        }
        static const char* const names[] = {"Glass Choir", "Pulse Drive", "Night Bells", "Vector Pad",
                                            "Iron Bass"};
        // Names cycle by section plus row: section 3, row 2 gives 5 % 5 = 0, "Glass Choir", with
        // the detail "3-3".
        cell->textLabel()->setText(names[(p.section() + p.row()) % 5]);
        cell->detailTextLabel()->setText(std::to_string(p.section()) + "-" + std::to_string(p.row() + 1));
        return cell;
    }
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView*) override {
        std::vector<std::string> titles;
        // One index title per section, "0" to "20". This matches the 21 counts set in the
        // constructor.
        for (int b = 0; b < 21; ++b) titles.push_back(std::to_string(b));
        return titles;
    }
    // Only the three user banks can be edited, so only their rows can be swiped away.
    bool tableViewCanEditRowAtIndexPath(UITableView*, NSIndexPath p) override { return p.section() >= 18; }
    void tableViewCommitEditingStyleForRowAtIndexPath(UITableView* table, UITableViewCellEditingStyle,
                                                      NSIndexPath p) override {
        // The count is lowered before the table deletes the row, so the section already reports
        // one row fewer when the table checks it.
        --rows_[static_cast<size_t>(p.section())];
        table->deleteRowsAtIndexPaths({p}, UITableViewRowAnimationFade);
    }

  private:
    std::vector<int> rows_;
};

// The navigation root: three rows, the first leads to the banks.
class Menu : public UITableViewController {
  public:
    explicit Menu(std::shared_ptr<UITableViewController> banks) : banks_(std::move(banks)) {
        setTitle("Library");
    }
    int tableViewNumberOfRowsInSection(UITableView*, int) override { return 3; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* table,
                                                                    NSIndexPath p) override {
        auto cell = table->dequeueReusableCellWithIdentifierForIndexPath("Menu", p);
        static const char* const rows[] = {"Banks", "Waves", "Sessions"};
        // p.row() is always below 3, the row count returned above.
        cell->textLabel()->setText(rows[p.row()]);
        cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView*, NSIndexPath p) override {
        // Pushes only while the banks have no parent. viewDidAppear already pushes them, and
        // pushing the same controller twice is avoided.
        if (p.row() == 0 && banks_ && !banks_->parentViewController())
            navigationController()->pushViewController(banks_, true);
    }

  private:
    std::shared_ptr<UITableViewController> banks_;
};

// The popover's list: templates with a line of description each.
class PickList : public UITableViewController {
  public:
    PickList() {
        setTitle("Templates");
        setPreferredContentSize({380, 306});
    }
    int tableViewNumberOfRowsInSection(UITableView*, int) override { return 6; }
    double tableViewHeightForRowAtIndexPath(UITableView*, NSIndexPath) override { return 52; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* table,
                                                                    NSIndexPath p) override {
        auto cell = table->dequeueReusableCellWithIdentifier("Pick");
        if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "Pick");
        static const char* const titles[] = {
            "EP",           "Random Drum Sequence", "Random Wave Sequence", "Full Random Sequence",
            "Init Program", "Init Wave Sequence"};
        static const char* const details[] = {"An electric piano to start from", "Drum hits on sixteen steps",
                                              "Waves stepping in time",          "Everything at random",
                                              "One oscillator, no effects",      "One step of a sine"};
        cell->textLabel()->setText(titles[p.row()]);
        cell->detailTextLabel()->setText(details[p.row()]);
        // The checkmark marks row 2, "Random Wave Sequence".
        cell->setAccessoryType(p.row() == 2 ? UITableViewCellAccessoryCheckmark
                                            : UITableViewCellAccessoryNone);
        return cell;
    }
};

// A grid tile whose two-line centred label fills it and follows its size.
class Tile : public UICollectionViewCell {
  public:
    explicit Tile(const CGRect& frame) : UICollectionViewCell(frame) {
        setBackgroundColor(UIColor::colorWithWhite(0.95, 1));
        label_ = std::make_shared<UILabel>(bounds());
        label_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        label_->setFont(UIFont::fontWithName("Roboto-Regular", 13));
        label_->setTextColor(UIColor::colorWithWhite(0.45, 1));
        label_->setHighlightedTextColor(kAccent);
        label_->setTextAlignment(NSTextAlignmentCenter);
        label_->setNumberOfLines(2);
        contentView()->addSubview(label_);
    }
    UILabel* label() const { return label_.get(); }
    // Selection is passed on to the label's highlight, so a selected tile's text turns the accent
    // colour.
    void setSelected(bool s) override {
        UICollectionViewCell::setSelected(s);
        label_->setHighlighted(s);
    }

  private:
    std::shared_ptr<UILabel> label_;
};
}  // namespace

// The grid of controller tiles, four to a row.
class PopoversAndListsScene::Grid : public UICollectionViewDataSource,
                                    public UICollectionViewDelegateFlowLayout {
  public:
    int collectionViewNumberOfItemsInSection(UICollectionView*, int) override { return 96; }
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView* grid,
                                                                               NSIndexPath p) override {
        // The cast relies on Tile being registered under "FlowLayoutCell" in viewDidLoad.
        auto cell =
            std::static_pointer_cast<Tile>(grid->dequeueReusableCellWithReuseIdentifier("FlowLayoutCell", p));
        // Item 0 reads "Off"; item 5 reads "CC 5".
        cell->label()->setText(p.item() == 0 ? "Off" : "CC " + std::to_string(p.item()));
        return cell;
    }
    CGSize collectionViewLayoutSizeForItemAtIndexPath(UICollectionView* grid, UICollectionViewLayout*,
                                                      NSIndexPath) override {
        // Four squares per row: at the 328-point grid width, (328 - 8) / 4 = 80. Four tiles plus
        // three 2-point gaps take 326 points.
        const double s = (grid->bounds().size.width - 4 * 2) / 4;
        return {s, s};
    }
};

PopoversAndListsScene::PopoversAndListsScene() = default;

// The grid is shared and can outlive gridSource_, which it knows only by raw pointer. So both
// links are cleared here.
PopoversAndListsScene::~PopoversAndListsScene() {
    if (grid_) {
        grid_->setDataSource(nullptr);
        grid_->setDelegate(nullptr);
    }
}

void PopoversAndListsScene::viewDidLoad() {
    UIView* root = view();
    root->setBackgroundColor(kBackdrop);
    banks_ = std::make_shared<BankList>();
    menu_ = std::make_shared<Menu>(banks_);
    navigation_ = std::make_shared<UINavigationController>(menu_);
    navigation_->navigationBar()->setTranslucent(false);
    navigation_->navigationBar()->setBarTintColor(UIColor::whiteColor());
    navigation_->navigationBar()->setTintColor(kAccent);
    // Child containment order: add the child, add its view, then report that the move is finished.
    addChildViewController(navigation_);
    navigation_->view()->layer()->setCornerRadius(8);
    root->addSubview(navigation_->viewRef());
    navigation_->didMoveToParentViewController(this);

    panel_ = std::make_shared<UIView>();
    panel_->setBackgroundColor(UIColor::colorWithWhite(0.2, 1));
    panel_->layer()->setCornerRadius(8);
    root->addSubview(panel_);
    nameField_ = std::make_shared<UITextField>();
    nameField_->setBorderStyle(UITextBorderStyleRoundedRect);
    nameField_->setPlaceholder("Session name");
    nameField_->setText("Song");
    nameField_->setKeyboardType(UIKeyboardTypeASCIICapable);
    nameField_->setFont(UIFont::fontWithName("Roboto-Light", 17));
    nameField_->setTintColor(kAccent);
    panel_->addSubview(nameField_);
    auto segments = std::make_shared<UISegmentedControl>(std::vector<std::string>{"Level", "Coarse", "Fine"});
    segments->setSelectedSegmentIndex(0);
    segments->setTintColor(kAccent);
    // Tags 1 and 2 are how viewWillLayoutSubviews finds the segments and the switch.
    segments->setTag(1);
    panel_->addSubview(segments);
    auto toggle = std::make_shared<UISwitch>();
    toggle->setOn(true);
    toggle->setOnTintColor(kAccent);
    toggle->setTag(2);
    panel_->addSubview(toggle);
    pickItem_ = std::make_shared<UIBarButtonItem>("Pick", UIBarButtonItemStylePlain,
                                                  [this](UIBarButtonItem*) { pick(); });
    // The item sits on the banks' navigation item, so Pick shows only while the banks are on top.
    banks_->navigationItem()->setRightBarButtonItem(pickItem_);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(2);
    layout->setMinimumInteritemSpacing(2);
    // The starting 328-point width is the cap that layout keeps later.
    grid_ = std::make_shared<UICollectionView>(CGRectMake(0, 0, 328, 300), layout);
    grid_->setBackgroundColor(UIColor::colorWithWhite(0.8, 1));
    grid_->registerClassForCellWithReuseIdentifier<Tile>("FlowLayoutCell");
    gridSource_ = std::make_shared<Grid>();
    grid_->setDataSource(gridSource_.get());
    grid_->setDelegate(gridSource_.get());
    panel_->addSubview(grid_);
}

void PopoversAndListsScene::pick() {
    // Nothing happens while the last popover is still shown. Otherwise a new list and navigation
    // controller are made on each call.
    if (popover_ && popover_->presentingViewController()) return;
    auto list = std::make_shared<PickList>();
    if (phone()) list->setPreferredContentSize({300, 216});
    popover_ = std::make_shared<UINavigationController>(list);
    popover_->setModalPresentationStyle(UIModalPresentationPopover);
    auto* pop = popover_->popoverPresentationController();
    // Anchored to the bar item rather than a view, so the arrow points at Pick.
    pop->setBarButtonItem(pickItem_);
    pop->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    pop->setBackgroundColor(UIColor::whiteColor());
    presentViewController(popover_, true, nullptr);
}

// For a 1024 x 768 non-phone view: the navigation frame is 16, 16, 360, 736; the panel starts at
// 392 and is 616 wide; the grid is 328 wide from y 93, with a height of 768 - 32 - 93 - 10 = 633.
void PopoversAndListsScene::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    const bool small = phone();
    const double m = small ? 8 : 16;
    const double navWidth = small ? 250 : 360;
    navigation_->view()->setFrame(CGRectMake(m, m, navWidth, b.size.height - 2 * m));
    const double x = m + navWidth + m;
    const double panelWidth = b.size.width - x - m;
    panel_->setFrame(CGRectMake(x, m, panelWidth, b.size.height - 2 * m));
    const double row = small ? 30 : 34;
    // Leaves room on the right for the 51-point switch and two 10-point gaps.
    nameField_->setFrame(CGRectMake(10, 10, panelWidth - 20 - 51 - 10, row));
    if (UIView* toggle = panel_->viewWithTag(2))
        toggle->setFrame(CGRectMake(panelWidth - 10 - 51, 10 + (row - 31) / 2, 51, 31));
    double y = 10 + row + 10;
    if (UIView* segments = panel_->viewWithTag(1)) {
        // On a phone the segments are hidden and y is not advanced, so the grid moves up into
        // their place.
        segments->setHidden(small);
        if (!small) {
            segments->setFrame(CGRectMake(10, y, panelWidth - 20, 29));
            y += 29 + 10;
        }
    }
    const double gridWidth = std::min(328.0, panelWidth - 20);
    grid_->setFrame(CGRectMake(10, y, gridWidth, b.size.height - 2 * m - y - 10));
}

void PopoversAndListsScene::viewDidAppear(bool) {
    if (shownOnce_) return;
    shownOnce_ = true;
    // A push without animation leaves Menu beneath the banks. Later taps on Banks in Menu then do
    // nothing.
    navigation_->pushViewController(banks_, false);
    // Preselects row 2 of section 3 in the banks and item 5, "CC 5", in the grid.
    banks_->tableView()->selectRowAtIndexPath(NSIndexPath::indexPathForRow(2, 3), false,
                                              UITableViewScrollPositionNone);
    grid_->selectItemAtIndexPath(NSIndexPath::indexPathForItem(5, 0), false,
                                 UICollectionViewScrollPositionNone);
    // The bar shows "Pick" once it has laid out; the popover points at it from then on.
    pick();
    alert_ = UIAlertController::alertControllerWithTitle(
        "Save the session?", "\u201CSong\u201D has changes that are not saved.", UIAlertControllerStyleAlert);
    // Both actions have no handler; they only close the alert.
    alert_->addAction(UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyleCancel, nullptr));
    alert_->addAction(UIAlertAction::actionWithTitle("Save", UIAlertActionStyleDefault, nullptr));
    presentViewController(alert_, true, nullptr);
}
