// UITableView: a vertical list of rows in sections, each with an optional header and footer, in a scroll
// view. Only the rows on screen have cells: the data source hands out cells (dequeueReusableCell... takes
// them back from rows that scrolled away), so a table of thousands of rows keeps a screenful of cells.
// Plain tables keep the header of the section at the top in view. A data source with index titles gets an
// index strip at the right edge; touching a title scrolls its section to the top. A tap selects a row (the
// delegate hears it); a row the data source lets edit can be swiped left to show its delete button, whose
// tap commits the deletion. Row insertions and deletions (alone or between beginUpdates and endUpdates)
// animate; counts that do not add up are logged and the table reloads.
//
//   table->setDataSource(this);                   // both cleared by the owner's destructor
//   table->setDelegate(this);
//   table->registerClassForCellReuseIdentifier<UITableViewCell>("Cell");
//   auto cell = table->dequeueReusableCellWithIdentifierForIndexPath("Cell", indexPath);
//   table->selectRowAtIndexPath(NSIndexPath::indexPathForRow(40, 0), true, UITableViewScrollPositionMiddle);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableViewCell.h"

// Declares the table view's outward surface, built from a data source, a delegate and the scroll
// view that points at both without owning either. The data source answers counts, cells, titles
// and index titles, and every method except the row count and the cell has a default. The delegate
// is also a UIScrollViewDelegate, so one object can hear scrolling as well as answer heights and
// header views and learn of selection and editing. Inside the table, Section records hold each
// section's cached geometry, and visible_ maps on-screen rows to their cells. pool_ keeps the
// cells waiting for reuse under their identifiers, and factories_ makes fresh cells when a
// registered identifier's pool is empty.
class UITableView;
class TableIndexStrip;

enum UITableViewStyle { UITableViewStylePlain = 0, UITableViewStyleGrouped = 1 };

enum UITableViewScrollPosition {
    UITableViewScrollPositionNone = 0,
    UITableViewScrollPositionTop = 1,
    UITableViewScrollPositionMiddle = 2,
    UITableViewScrollPositionBottom = 3,
};

enum UITableViewRowAnimation {
    UITableViewRowAnimationFade = 0,
    UITableViewRowAnimationRight = 1,
    UITableViewRowAnimationLeft = 2,
    UITableViewRowAnimationTop = 3,
    UITableViewRowAnimationBottom = 4,
    UITableViewRowAnimationNone = 5,
    UITableViewRowAnimationMiddle = 6,
    UITableViewRowAnimationAutomatic = 100,
};

enum UITableViewCellSeparatorStyle {
    UITableViewCellSeparatorStyleNone = 0,
    UITableViewCellSeparatorStyleSingleLine = 1,
    UITableViewCellSeparatorStyleSingleLineEtched = 2,
};

// Answered by a delegate that leaves a height to the table (its rowHeight or section header height).
inline constexpr double UITableViewAutomaticDimension = -1;

// The default section header and footer: a text label on a light grey band.
class UITableViewHeaderFooterView : public UIView {
  public:
    // The reuse identifier defaults to empty. textLabel() and contentView() return raw pointers
    // into views this object keeps through shared_ptr members, so they stay valid only while the
    // header view lives.
    explicit UITableViewHeaderFooterView(const std::string& reuseIdentifier = "");
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    UILabel* textLabel() const { return textLabel_.get(); }
    UIView* contentView() const { return contentView_.get(); }
    void layoutSubviews() override;

  private:
    std::string reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_;
};

// Only the row count and the cell for a row must be written. The other methods default to one
// section, no titles, no editable rows and no section index.
class UITableViewDataSource {
  public:
    virtual ~UITableViewDataSource() = default;
    // Called per section, with section in the range numberOfSectionsInTableView reported.
    virtual int tableViewNumberOfRowsInSection(UITableView* tableView, int section) = 0;
    virtual std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                            NSIndexPath indexPath) = 0;
    virtual int numberOfSectionsInTableView(UITableView* tableView) {
        (void)tableView;
        return 1;
    }
    virtual std::string tableViewTitleForHeaderInSection(UITableView* tableView, int section) {
        (void)tableView;
        (void)section;
        return "";
    }
    virtual std::string tableViewTitleForFooterInSection(UITableView* tableView, int section) {
        (void)tableView;
        (void)section;
        return "";
    }
    // Rows that may be swiped to show their delete button (none unless the data source says so).
    virtual bool tableViewCanEditRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) {
        (void)tableView;
        (void)indexPath;
        return false;
    }
    virtual void tableViewCommitEditingStyleForRowAtIndexPath(UITableView* tableView,
                                                              UITableViewCellEditingStyle editingStyle,
                                                              NSIndexPath indexPath) {
        (void)tableView;
        (void)editingStyle;
        (void)indexPath;
    }
    // The default empty list means the data source offers no index titles.
    virtual std::vector<std::string> sectionIndexTitlesForTableView(UITableView* tableView) {
        (void)tableView;
        return {};
    }
    // By default the title at position i scrolls to section i. Override it when titles and
    // sections do not line up one for one, for example an A to Z index over a list that has no
    // section for some letters.
    virtual int tableViewSectionForSectionIndexTitleAtIndex(UITableView* tableView, const std::string& title,
                                                            int index) {
        (void)tableView;
        (void)title;
        return index;
    }
};

// Every method has a default, so a delegate overrides only what it needs. Because it derives from
// UIScrollViewDelegate, a single object can serve both roles.
class UITableViewDelegate : public UIScrollViewDelegate {
  public:
    // The default answers UITableViewAutomaticDimension. An override can return it for some rows
    // and a fixed height for others.
    virtual double tableViewHeightForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) {
        (void)tableView;
        (void)indexPath;
        return UITableViewAutomaticDimension;
    }
    virtual double tableViewHeightForHeaderInSection(UITableView* tableView, int section) {
        (void)tableView;
        (void)section;
        return UITableViewAutomaticDimension;
    }
    virtual double tableViewHeightForFooterInSection(UITableView* tableView, int section) {
        (void)tableView;
        (void)section;
        return UITableViewAutomaticDimension;
    }
    virtual std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView* tableView, int section) {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView* tableView, int section) {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual void tableViewWillDisplayCellForRowAtIndexPath(UITableView* tableView, UITableViewCell* cell,
                                                           NSIndexPath indexPath) {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }
    virtual void tableViewWillDisplayHeaderViewForSection(UITableView* tableView, UIView* view, int section) {
        (void)tableView;
        (void)view;
        (void)section;
    }
    // Defaults to true, so every row may highlight unless the delegate refuses.
    virtual bool tableViewShouldHighlightRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) {
        (void)tableView;
        (void)indexPath;
        return true;
    }
    // The row to select instead (nullopt: none).
    virtual std::optional<NSIndexPath> tableViewWillSelectRowAtIndexPath(UITableView* tableView,
                                                                         NSIndexPath indexPath) {
        (void)tableView;
        // The default keeps the tapped row unchanged.
        return indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual void tableViewDidDeselectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(UITableView* tableView,
                                                                   NSIndexPath indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView* tableView,
                                                                               NSIndexPath indexPath) {
        (void)tableView;
        (void)indexPath;
        // The default editing style for a row is delete.
        return UITableViewCellEditingStyleDelete;
    }
    virtual std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView* tableView,
                                                                                   NSIndexPath indexPath) {
        (void)tableView;
        (void)indexPath;
        // The default label on the delete button.
        return "Delete";
    }
    virtual void tableViewWillBeginEditingRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    // Takes an optional path, so it can be called with nullopt.
    virtual void tableViewDidEndEditingRowAtIndexPath(UITableView* tableView,
                                                      std::optional<NSIndexPath> indexPath) {
        (void)tableView;
        (void)indexPath;
    }
};

class UITableView : public UIScrollView {
  public:
    using CellFactory = std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)>;

    UITableView(const CGRect& frame, UITableViewStyle style);  // initWithFrame:style:
    // With no arguments this builds a zero-sized plain table.
    explicit UITableView(const CGRect& frame = CGRectZero) : UITableView(frame, UITableViewStylePlain) {}
    ~UITableView() override;

    UITableViewStyle style() const { return style_; }
    UITableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(UITableViewDataSource* d);  // not owned
    UITableViewDelegate* delegate() const { return tableDelegate_; }
    void setDelegate(UITableViewDelegate* d);  // not owned; also the scroll view's delegate

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double h);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double h);
    double estimatedRowHeight() const { return estimatedRowHeight_; }  // kept as data: heights are exact
    void setEstimatedRowHeight(double h) { estimatedRowHeight_ = h; }
    UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle s);
    UIColor separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const UIColor& c);
    UIEdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const UIEdgeInsets& insets);
    const std::shared_ptr<UIView>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool a) { allowsMultipleSelection_ = a; }
    bool isEditing() const { return editing_; }  // kept as data: rows edit by swiping
    void setEditing(bool e) { editing_ = e; }
    void setEditingAnimated(bool e, bool animated);
    UIColor sectionIndexColor() const { return sectionIndexColor_; }
    void setSectionIndexColor(const UIColor& c);
    UIColor sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
    void setSectionIndexBackgroundColor(const UIColor& c);
    UIColor sectionIndexTrackingBackgroundColor() const { return sectionIndexTrackingBackgroundColor_; }
    void setSectionIndexTrackingBackgroundColor(const UIColor& c);
    int sectionIndexMinimumDisplayRowCount() const { return sectionIndexMinimumDisplayRowCount_; }
    void setSectionIndexMinimumDisplayRowCount(int n) { sectionIndexMinimumDisplayRowCount_ = n; }

    // Cells.
    void registerClassForCellReuseIdentifier(CellFactory factory, const std::string& reuseIdentifier);
    // Wraps Cell in a factory that always builds it with UITableViewCellStyleDefault and the
    // identifier. Cell therefore needs a (style, identifier) constructor. Register a CellFactory
    // directly to get the Value1, Value2 or Subtitle layouts.
    template <class Cell>
    void registerClassForCellReuseIdentifier(const std::string& reuseIdentifier) {
        registerClassForCellReuseIdentifier(
            [](const std::string& id) { return std::make_shared<Cell>(UITableViewCellStyleDefault, id); },
            reuseIdentifier);
    }
    // A cell given back by a row that left the screen (or a new one of the registered class), else nullptr.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier);
    // The same, always a cell: the registered class (a default cell when none is registered).
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifierForIndexPath(
        const std::string& reuseIdentifier, NSIndexPath indexPath);

    // Data.
    void reloadData();
    void reloadSectionIndexTitles();
    // Answers from sections_, the table's own cached layout, without asking the data source.
    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                UITableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                UITableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                UITableViewRowAnimation animation);
    // Section changes reload the table once their counts are checked.
    void insertSections(const std::vector<int>& sections, UITableViewRowAnimation animation);
    void deleteSections(const std::vector<int>& sections, UITableViewRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, UITableViewRowAnimation animation);

    // Geometry (content coordinates).
    CGRect rectForSection(int section);
    CGRect rectForHeaderInSection(int section);
    CGRect rectForFooterInSection(int section);
    CGRect rectForRowAtIndexPath(NSIndexPath indexPath);
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point);
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell* cell) const;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(NSIndexPath indexPath) const;  // on screen only
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::vector<NSIndexPath> indexPathsForVisibleRows() const;
    UIView* headerViewForSection(int section) const;
    void scrollToRowAtIndexPath(NSIndexPath indexPath, UITableViewScrollPosition atScrollPosition,
                                bool animated);

    // Selection (no delegate calls).
    std::optional<NSIndexPath> indexPathForSelectedRow() const;
    // Returns a copy of selected_ in the order that vector keeps.
    std::vector<NSIndexPath> indexPathsForSelectedRows() const { return selected_; }
    void selectRowAtIndexPath(std::optional<NSIndexPath> indexPath, bool animated,
                              UITableViewScrollPosition scrollPosition);
    void deselectRowAtIndexPath(NSIndexPath indexPath, bool animated);

    // The row showing its delete button, if any.
    std::optional<NSIndexPath> indexPathForRowShowingDelete() const { return swipedRow_; }
    UIButton* deleteConfirmationButton() const { return deleteButton_.get(); }
    TableIndexStrip* indexStrip() const { return indexStrip_.get(); }

    void layoutSubviews() override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  protected:
    void contentOffsetChanged() override;

  private:
    void placeIndexStrip();
    // Cached geometry for one section, in content coordinates.
    struct Section {
        // top and bottom bound the whole section, header and footer included.
        double top = 0, headerHeight = 0, footerHeight = 0, bottom = 0;
        // rowTops has one entry per row, so its size is the section's row count as last loaded.
        std::vector<double> rowTops;  // each row's top; the next row's top (or the footer's) is its bottom
        double rowsEnd = 0;
        std::string headerTitle, footerTitle;
    };
    // One batch of changes gathered before they are applied together. Both animations start as
    // UITableViewRowAnimationAutomatic until a call sets them.
    struct Updates {
        std::vector<NSIndexPath> inserted, deleted, reloaded;
        UITableViewRowAnimation insertAnimation = UITableViewRowAnimationAutomatic;
        UITableViewRowAnimation deleteAnimation = UITableViewRowAnimationAutomatic;
        bool sectionsChanged = false;
        int sectionDelta = 0;
    };
    void loadIfNeeded();
    void computeGeometry();
    double rowBottom(const Section& s, size_t row) const;
    double rowHeightAt(NSIndexPath p);
    void recycle(const std::shared_ptr<UITableViewCell>& cell);
    void recycleAll();
    void tileCells();
    void tileHeaders();
    std::shared_ptr<UITableViewCell> makeCell(NSIndexPath p);
    void configure(UITableViewCell* cell, NSIndexPath p);
    double cellWidth() const;
    void applyUpdates(Updates u);
    std::optional<NSIndexPath> rowOfTouch(UITouch* touch) const;
    void tapRow(NSIndexPath p);
    void swiped();
    void openDeleteConfirmation(NSIndexPath p, bool animated);
    void closeDeleteConfirmation(bool animated);
    void scrollToSectionIndex(const std::string& title, int index);
    void clampOffset();

    UITableViewStyle style_;
    UITableViewDataSource* dataSource_ = nullptr;
    UITableViewDelegate* tableDelegate_ = nullptr;
    // Default heights: 44 for rows, 28 for section headers and footers. An estimated row height of
    // 0 means none is set.
    double rowHeight_ = 44, sectionHeaderHeight_ = 28, sectionFooterHeight_ = 28, estimatedRowHeight_ = 0;
    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyleSingleLine;
    // Separators default to light grey at full alpha.
    UIColor separatorColor_ = UIColor::colorWithWhite(0.78, 1);
    // UIEdgeInsets lists top, left, bottom, right, so separators start 15 points in from the left
    // edge and reach the right edge.
    UIEdgeInsets separatorInset_{0, 15, 0, 0};
    std::shared_ptr<UIView> tableHeaderView_, tableFooterView_, backgroundView_;
    bool allowsSelection_ = true, allowsMultipleSelection_ = false, editing_ = false;
    // The three index colours start default-constructed until their setters run.
    UIColor sectionIndexColor_, sectionIndexBackgroundColor_, sectionIndexTrackingBackgroundColor_;
    int sectionIndexMinimumDisplayRowCount_ = 0;

    bool loaded_ = false;
    std::vector<Section> sections_;
    double contentHeight_ = 0;
    // A std::map, so NSIndexPath must provide operator<. Iteration follows that ordering rather
    // than screen position.
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> visible_;
    // Cells waiting for reuse, grouped by reuse identifier.
    std::unordered_map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> pool_;
    // Factories registered through registerClassForCellReuseIdentifier, keyed by reuse identifier.
    std::unordered_map<std::string, CellFactory> factories_;
    // Header and footer views, keyed by section number.
    std::map<int, std::shared_ptr<UIView>> headers_, footers_;
    std::vector<std::shared_ptr<UITableViewCell>> leaving_;  // deleted rows fading out
    // An unordered_set, so NSIndexPath needs a std::hash specialization and equality.
    std::unordered_set<NSIndexPath> appearing_;              // inserted rows to fade in when made
    std::vector<NSIndexPath> selected_;
    std::optional<NSIndexPath> pressed_;
    bool swallowTouch_ = false;
    int updateDepth_ = 0;
    Updates pending_;
    std::shared_ptr<TableIndexStrip> indexStrip_;
    std::shared_ptr<UIPanGestureRecognizer> swipe_;
    // swipedRow_ is the value indexPathForRowShowingDelete returns.
    std::optional<NSIndexPath> swipedRow_, swipingRow_;
    // The delete button is shared with the cell it appears in, and deleteButton_ keeps it alive
    // between swipes.
    std::shared_ptr<UIButton> deleteButton_;
    double deleteButtonWidth_ = 0;
};
