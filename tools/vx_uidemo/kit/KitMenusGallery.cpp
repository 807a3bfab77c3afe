/*
 * Builds the menus board: a view controller that places embedded menu, text, list and grid
 * controllers on a fixed 834 x 469 board, wrapped in a ScaledBoardView. It is the delegate of
 * every picker. The constructor makes all children and their navigation stacks up front, and
 * loadView only places them, so the constructor must run before loadView. Picks from the three
 * lists, the grid, the popover part list and the lists the menu pushes all reach picked. picked
 * records the part, writes the label and forwards the pick to the handler when one is set.
 */
#include "tools/vx_uidemo/kit/KitMenusGallery.h"

#include <string>
#include <vector>

#include "platform/uikit/UIPopoverPresentationController.h"
#include "tools/vx_uidemo/kit/ScaledBoard.h"
#include "ui/kit/FactoryText.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {
using F = VMXUIFactory;

constexpr CGSize kMenusBoardSize{834, 469};
constexpr double kRowHeight = 44;
constexpr CGSize kMenuPageSize{232, 184};

// Twelve rows, C to B, each valued by its semitone above C (0 to 11).
Array rootKeys() {
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    std::vector<PickerRow> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({names[i], i});
    return pickerList("ROOT KEY", rows);
}

// Transpose in three sections; an item's value is the amount, its running position amount + 24.
Array transposeSections() {
    std::vector<PickerRow> down, up;
    // DOWN holds -24 to -1 (24 items, positions 0 to 23), so the single 0 of NONE falls at
    // position 24 and UP's +1 to +24 at positions 25 to 48.
    for (int t = -24; t < 0; ++t) down.push_back({std::to_string(t), t});
    for (int t = 1; t <= 24; ++t) up.push_back({"+" + std::to_string(t), t});
    Array sections;
    sections.push_back(pickerSection("DOWN", pickerItems(down)));
    sections.push_back(pickerSection("NONE", pickerItems({{"0", 0}})));
    sections.push_back(pickerSection("UP", pickerItems(up)));
    return sections;
}

// OFF (value -1) comes first, then CC 0 to 95, so an item's running position is its controller
// number + 1, e.g. CC 7 sits at position 8.
Array controllers() {
    struct Named {
        int number;
        const char* name;
    };
    static const Named named[] = {{1, "MOD"},  {2, "BREATH"}, {4, "FOOT"},  {7, "VOL"},
                                  {10, "PAN"}, {11, "EXPR"},  {64, "SUST"}, {65, "PORTA"}};
    std::vector<PickerRow> rows{{"OFF", -1}};
    for (int cc = 0; cc < 96; ++cc) {
        std::string title = "CC " + std::to_string(cc);
        // Each number appears at most once in the table, so a named controller gets exactly one
        // second line, e.g. "CC 7\nVOL". Numbers not in the table keep the bare title.
        for (const Named& n : named)
            if (n.number == cc) title += std::string("\n") + n.name;
        rows.push_back({title, cc});
    }
    return pickerItems(rows);
}

Array parts() {
    std::vector<PickerRow> rows;
    // Shown numbers are one above the values: PART 1 is value 0, PART 8 is value 7.
    for (int p = 0; p < 8; ++p) rows.push_back({"PART " + std::to_string(p + 1), p});
    return pickerList("PART", rows);
}

// Rows for the pages the menu's New and Export rows push; each value is the row's index.
Array templates() { return pickerList("", {{"Empty", 0}, {"Random drums", 1}, {"Random waves", 2}}); }

Array formats() { return pickerList("EXPORT AS", {{"Session", 0}, {"Bank", 1}, {"Dump", 2}}); }

// A menu page of four rows, as the file menus are built: each row lights while pressed and leads on.
class GalleryMenu : public PVMenuViewController {
  public:
    // The delegate is stored as a plain pointer, not owned; every list this menu pushes reports to
    // it.
    explicit GalleryMenu(VMXTableViewControllerDelegate* pickDelegate) : pickDelegate_(pickDelegate) {
        setTitle("Menu");
    }

    void viewDidLoad() override {
        PVMenuViewController::viewDidLoad();
        view()->setBackgroundColor(UIColor::whiteColor());
        const char* const titles[] = {"New", "Import", "Export", "Rename"};
        // The width is read once at load; the rows and their separator lines follow later width
        // changes through the flexible-width mask.
        const double width = view()->bounds().size.width;
        for (int i = 0; i < 4; ++i) {
            auto row = std::make_shared<UIButton>(CGRectMake(0, kRowHeight * i, width, kRowHeight));
            row->setTitle(titles[i], UIControlStateNormal);
            row->setTitleColor(F::titleDarkLabelColor(), UIControlStateNormal);
            row->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
            row->titleLabel()->setFont(UIFont::fontWithName("Roboto-Regular", 15));
            row->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
            row->setTitleEdgeInsets({0, 16, 0, 0});
            row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
            row->setEnabled(i != 3);  // nothing to rename yet: a blank arrow
            attachRowHighlight(row.get());
            row->addTarget(
                this,
                [this, i](UIControl* b) {
                    resetButtonColor(b);
                    // The tapped row's index chooses the page; the lambda captures this, so it
                    // relies on the menu outliving its rows.
                    transitToViewController(nextPage(i), true);
                },
                UIControlEventTouchUpInside);
            addRightArrow(row.get());
            // A 1-point separator inset 16 points from the left, along the row's bottom edge (y =
            // 43 in a 44-point row).
            auto line = std::make_shared<UIView>(CGRectMake(16, kRowHeight - 1, width - 16, 1));
            line->setBackgroundColor(UIColor::colorWithWhite(0.9, 1));
            line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
            row->addSubview(line);
            view()->addSubview(row);
        }
    }

  private:
    // Row 1 gets a text page, row 0 the template list, and rows 2 and 3 the format list. Row 3 is
    // disabled, so a tap reaches here only for rows 0 to 2.
    std::shared_ptr<UIViewController> nextPage(int row) {
        if (row == 1) {
            auto text = std::make_shared<R5DocumentText>();
            text->setCaption("Dump files");
            text->setText("No dump files.\nCopy .syx files into\nthe Documents folder.");
            return text;
        }
        std::shared_ptr<VMXTableViewController> list =
            row == 0 ? std::make_shared<VMXTableViewController>(templates(), KitMenusGallery::kTemplateTag)
                     : std::make_shared<VMXTableViewController>(formats(), KitMenusGallery::kFormatTag);
        // Only the template list goes without its header view.
        list->setHasHeaderView(row != 0);
        // -1 matches no row's value (0 to 2) in either list.
        list->setValue(-1);
        // The pushed list reports its pick to the gallery, like the board's own pickers.
        list->setDelegate(pickDelegate_);
        return list;
    }

    VMXTableViewControllerDelegate* pickDelegate_;
};

std::shared_ptr<UINavigationController> navigationFor(const std::shared_ptr<UIViewController>& root) {
    auto nav = std::make_shared<UINavigationController>(root);
    // An opaque bar, so the page's content is laid out below the bar rather than under it.
    nav->navigationBar()->setTranslucent(false);
    nav->navigationBar()->setBarTintColor(UIColor::whiteColor());
    return nav;
}
}  // namespace

// The children are made here, before loadView places them; the menu and the sessions text page
// each get their own navigation stack.
KitMenusGallery::KitMenusGallery(std::shared_ptr<AUCPULoadFigureSource> figures)
    : figures_(std::move(figures)) {
    menu_ = std::make_shared<GalleryMenu>(this);
    menu_->setPreferredContentSize(kMenuPageSize);  // the panel's room, as an owner sizes its menu
    menuNavigation_ = navigationFor(menu_);
    textPage_ = std::make_shared<R5DocumentText>();
    textPage_->setCaption("Sessions");
    textPage_->setText("No session files.\nSave one from the file menu.");
    textNavigation_ = navigationFor(textPage_);
    rootKeys_ = std::make_shared<VMXTableViewController>(rootKeys(), kRootKeyTag);
    rootKeys_->setDelegate(this);
    transpose_ = std::make_shared<VMXTableViewController2>(transposeSections(), kTransposeTag);
    transpose_->setValue(24);  // the running position of "0"
    transpose_->setDelegate(this);
    controllers_ = std::make_shared<VMXCollectionViewController>(controllers(), kControllerTag);
    controllers_->setValue(8);  // the item of CC 7
    controllers_->setDelegate(this);
}

KitMenusGallery::~KitMenusGallery() = default;

// Containment in the usual order: add the child, size and insert its view, then tell it the move
// is done. The view goes onto the inner board, not onto this controller's own view.
void KitMenusGallery::embed(const std::shared_ptr<UIViewController>& child, UIView* board,
                            const CGRect& frame) {
    addChildViewController(child);
    child->view()->setFrame(frame);
    board->addSubview(child->viewRef());
    child->didMoveToParentViewController(this);
}

void KitMenusGallery::loadView() {
    // All frames below are in board points; the ScaledBoardView fits the whole board to the
    // screen, so none of them depends on the screen size.
    auto board = std::make_shared<UIView>(CGRectMake(0, 0, kMenusBoardSize.width, kMenusBoardSize.height));
    board->setBackgroundColor(UIColor::colorWithRed(0.09, 0.11, 0.12, 1));
    setView(std::make_shared<ScaledBoardView>(UIScreen::mainScreen().bounds(), board));
    UIView* b = board.get();

    addBoardGroup(b, CGRectMake(8, 8, 240, 252), "POPOVER MENU");
    // The frame adds the navigation bar's height above the menu's 232 x 184 content size.
    embed(menuNavigation_, b,
          CGRectMake(12, 28, kMenuPageSize.width, kMenuPageSize.height + kNavigationBarHeight));

    addBoardGroup(b, CGRectMake(8, 266, 240, 195), "TEXT PAGE");
    embed(textNavigation_, b, CGRectMake(12, 286, 232, 171));

    addBoardGroup(b, CGRectMake(256, 8, 160, 453), "LIST");
    embed(rootKeys_, b, CGRectMake(260, 28, 152, 429));

    addBoardGroup(b, CGRectMake(424, 8, 160, 453), "LONG LIST");
    embed(transpose_, b, CGRectMake(428, 28, 152, 429));

    addBoardGroup(b, CGRectMake(592, 8, 234, 300), "GRID");
    embed(controllers_, b, CGRectMake(596, 28, 226, 276));

    addBoardGroup(b, CGRectMake(592, 314, 234, 147), "LOAD AND POPOVER");
    // A light backdrop 2 points larger on every side than the meter: 598, 396, 222 x 44 around
    // 600, 398, 218 x 40.
    auto backdrop = std::make_shared<UIView>(CGRectMake(598, 396, 222, 44));
    backdrop->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
    backdrop->layer()->setCornerRadius(4);
    b->addSubview(backdrop);
    // The meter reads the same figures_ source the gallery was given.
    loadMeter_ = std::make_shared<AUCPULoadView>(CGRectMake(600, 398, 218, 40), figures_);
    b->addSubview(loadMeter_);
    popoverButton_ = F::generateTitledButtonAt(CGRectMake(600, 334, 110, 28), "PART", 14);
    popoverButton_->addTarget(
        this, [this](UIControl*) { openPartList(); }, UIControlEventTouchUpInside);
    b->addSubview(popoverButton_);
    lastPick_ = F::generateFunctionLabelAt(CGRectMake(600, 366, 218, 24), "NO PICK YET");
    b->addSubview(lastPick_);
}

void KitMenusGallery::openPartList() {
    // Returns while the list is still presented, so a second tap does not present it twice.
    // Otherwise a fresh list is built on each opening.
    if (partList_ && partList_->presentingViewController()) return;
    partList_ = std::make_shared<VMXTableViewController>(parts(), kPartTag);
    partList_->setPreferredContentSize({170, 216});
    // Preselects the part picked last (0 before any pick).
    partList_->setValue(part_);
    partList_->setDelegate(this);
    partList_->setModalPresentationStyle(UIModalPresentationPopover);
    UIPopoverPresentationController* pop = partList_->popoverPresentationController();
    pop->setSourceView(popoverButton_.get());
    pop->setSourceRect(popoverButton_->bounds());
    pop->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    pop->setBackgroundColor(UIColorTavo::popoverBackgroundColor());
    pop->setPassthroughViews({viewRef()});  // the board stays usable while the list is open
    presentViewController(partList_, true, nullptr);
}

// Table and grid picks both funnel into picked, with the picker's tag telling them apart.
void KitMenusGallery::vmxTableViewControllerValueSelected(VMXTableViewController* picker) {
    picked(picker->tag(), picker->value());
}

void KitMenusGallery::vmxCollectionViewControllerValueSelected(VMXCollectionViewController* picker) {
    picked(picker->tag(), picker->value());
}

void KitMenusGallery::picked(int tag, int value) {
    // Only the part list's pick is remembered, for the next opening. Every pick is written to the
    // label, e.g. tag 200 with value 3 gives "PICKED: TAG 200, VALUE 3", and is then passed to the
    // handler if one is set.
    if (tag == kPartTag) part_ = value;
    setKernedText(lastPick_.get(), "PICKED: TAG " + std::to_string(tag) + ", VALUE " + std::to_string(value),
                  0.5);
    if (pickHandler_) pickHandler_(tag, value);
}

}  // namespace vx
