/*
 * Lays out a vertical scrolling list of sections of rows. computeGeometry asks the data source and
 * the delegate once per load for counts and heights, and stores each section's top, row tops, rows
 * end and bottom. Every lookup, tiling pass and scroll target reads those stored offsets.
 * layoutSubviews tiles only the rows, headers and footers that meet the bounds, taking cells from
 * per-identifier reuse pools and handing them back when they leave. Selection, the pressed row and
 * an open swipe-to-delete button are kept as index paths. Batched row updates remap them through
 * one ItemUpdateMap per section, falling back to a full reload whenever the counts disagree.
 */
#include "platform/uikit/UITableView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/graphics/TextLayout.h"
#include "platform/uikit/ItemUpdateMap.h"
#include "platform/uikit/TableIndexStrip.h"
#include "platform/uikit/UIGestureRecognizer.h"

namespace {
constexpr double kHeaderZ = 10;      // section headers over the rows
constexpr double kStripZ = 100;      // the index strip over the headers
constexpr double kBackgroundZ = -1;  // the background view under everything
// Duration of the fade-in of inserted rows, the slide or fade of deleted ones, and the move of the
// remaining rows during an update.
constexpr double kUpdateDuration = 0.3;

// Linear search; selected_ is a plain vector, so each membership test walks the whole selection.
template <class T>
bool contains(const std::vector<T>& list, const T& x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}
}  // namespace

// ---- header and footer view ----

UITableViewHeaderFooterView::UITableViewHeaderFooterView(const std::string& reuseIdentifier)
    : UIView(CGRectMake(0, 0, 320, 28)), reuseIdentifier_(reuseIdentifier) {
    // The default view is 320 x 28. The content view resizes with it, so the label's frame is set
    // in layoutSubviews.
    setBackgroundColor(UIColor::colorWithWhite(0.97, 1));
    contentView_ = std::make_shared<UIView>(bounds());
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(contentView_);
    textLabel_ = std::make_shared<UILabel>();
    textLabel_->setFont(UIFont::boldSystemFontOfSize(14));
    textLabel_->setTextColor(UIColor::colorWithWhite(0.3, 1));
    contentView_->addSubview(textLabel_);
}

void UITableViewHeaderFooterView::layoutSubviews() {
    const CGRect b = contentView_->bounds();
    // 15-point margins on both sides; the width never goes below 0.
    textLabel_->setFrame(CGRectMake(15, 0, std::max(0.0, b.size.width - 30), b.size.height));
}

// ---- the table ----

UITableView::UITableView(const CGRect& frame, UITableViewStyle style) : UIScrollView(frame), style_(style) {
    // A grouped table gets a grey background and 18-point section headers and footers by default.
    setBackgroundColor(style == UITableViewStyleGrouped ? UIColor::colorWithWhite(0.94, 1)
                                                        : UIColor::whiteColor());
    // A vertical bounce even when the rows fit, so a short table still follows a drag.
    setAlwaysBounceVertical(true);
    if (style == UITableViewStyleGrouped) sectionHeaderHeight_ = sectionFooterHeight_ = 18;
    indexStrip_ = std::make_shared<TableIndexStrip>();
    indexStrip_->setHidden(true);
    indexStrip_->layer()->setZPosition(kStripZ);
    // The jump callback captures this; the destructor clears it.
    indexStrip_->setJump([this](const std::string& title, int index) { scrollToSectionIndex(title, index); });
    addSubview(indexStrip_);
    swipe_ = std::make_shared<UIPanGestureRecognizer>();
    swipe_->setMaximumNumberOfTouches(1);
    // A second one-finger pan, used only for swipe to delete. gestureRecognizerShouldBegin lets it
    // start only for a mostly horizontal drag on an editable row.
    swipe_->addTarget(this, [this](UIGestureRecognizer*) { swiped(); });
    addGestureRecognizer(swipe_);
    deleteButton_ = std::make_shared<UIButton>(UIButtonTypeCustom);
    deleteButton_->setBackgroundColor(UIColor(1, 0.231, 0.188, 1));
    deleteButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    deleteButton_->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    deleteButton_->addTarget(
        this,
        [this](UIControl*) {
            // Does nothing when no delete button is open or there is no data source. The lock
            // keeps the table alive while the data source runs, since it may drop its last
            // reference to the table.
            if (!swipedRow_ || !dataSource_) return;
            const NSIndexPath row = *swipedRow_;
            const auto keep = weak_from_this().lock();
            dataSource_->tableViewCommitEditingStyleForRowAtIndexPath(this, UITableViewCellEditingStyleDelete,
                                                                      row);
            if (swipedRow_ == row) closeDeleteConfirmation(true);  // the data source kept the row
        },
        UIControlEventTouchUpInside);
}

// Clears the callbacks that captured this, since the strip and the button are shared objects that
// other owners may keep.
UITableView::~UITableView() {
    indexStrip_->setJump(nullptr);
    deleteButton_->removeTarget(this, UIControlEventAllEvents);
}

// Before the first load the setters only store the value; once loaded, each one rebuilds
// everything through reloadData.
void UITableView::setDataSource(UITableViewDataSource* d) {
    dataSource_ = d;
    if (loaded_) reloadData();
}

// The same object also becomes the scroll delegate, so it receives the scroll callbacks as well.
void UITableView::setDelegate(UITableViewDelegate* d) {
    tableDelegate_ = d;
    UIScrollView::setDelegate(d);
    if (loaded_) reloadData();
}

void UITableView::setRowHeight(double h) {
    rowHeight_ = std::max(0.0, h);
    if (loaded_) reloadData();
}

void UITableView::setSectionHeaderHeight(double h) {
    sectionHeaderHeight_ = std::max(0.0, h);
    if (loaded_) reloadData();
}

void UITableView::setSectionFooterHeight(double h) {
    sectionFooterHeight_ = std::max(0.0, h);
    if (loaded_) reloadData();
}

void UITableView::setSeparatorStyle(UITableViewCellSeparatorStyle s) {
    separatorStyle_ = s;
    // Only visible cells are updated here; cells made later are configured by makeCell.
    for (auto& [p, c] : visible_) configure(c.get(), p);
}

void UITableView::setSeparatorColor(const UIColor& c) {
    separatorColor_ = c;
    for (auto& [p, cell] : visible_) configure(cell.get(), p);
}

void UITableView::setSeparatorInset(const UIEdgeInsets& insets) {
    separatorInset_ = insets;
    for (auto& [p, cell] : visible_) configure(cell.get(), p);
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    if (loaded_) reloadData();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    if (loaded_) reloadData();
}

void UITableView::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->layer()->setZPosition(kBackgroundZ);
        backgroundView_->setUserInteractionEnabled(false);
        addSubview(backgroundView_);
    }
    setNeedsLayout();
}

// Only records the flag.
void UITableView::setEditingAnimated(bool e, bool) { editing_ = e; }

void UITableView::setSectionIndexColor(const UIColor& c) {
    sectionIndexColor_ = c;
    indexStrip_->setTitleColor(c);
}

void UITableView::setSectionIndexBackgroundColor(const UIColor& c) {
    sectionIndexBackgroundColor_ = c;
    indexStrip_->setBackgroundColor(c);
}

void UITableView::setSectionIndexTrackingBackgroundColor(const UIColor& c) {
    sectionIndexTrackingBackgroundColor_ = c;
    indexStrip_->setTrackingBackgroundColor(c);
}

// ---- cells ----

void UITableView::registerClassForCellReuseIdentifier(CellFactory factory,
                                                      const std::string& reuseIdentifier) {
    // An empty factory unregisters the identifier.
    if (factory)
        factories_[reuseIdentifier] = std::move(factory);
    else
        factories_.erase(reuseIdentifier);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(
    const std::string& reuseIdentifier) {
    // The pool is tried first, and its most recently returned cell is reused after
    // prepareForReuse. Next comes the registered factory; otherwise the result is null. operator[]
    // leaves an empty pool behind for an unknown identifier.
    auto& pool = pool_[reuseIdentifier];
    if (!pool.empty()) {
        auto cell = std::move(pool.back());
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    if (auto f = factories_.find(reuseIdentifier); f != factories_.end()) return f->second(reuseIdentifier);
    return nullptr;
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifierForIndexPath(
    const std::string& reuseIdentifier, NSIndexPath) {
    // Never returns null: the last resort is a default-style cell carrying the requested
    // identifier.
    if (auto cell = dequeueReusableCellWithIdentifier(reuseIdentifier)) return cell;
    return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, reuseIdentifier);
}

void UITableView::recycle(const std::shared_ptr<UITableViewCell>& cell) {
    cell->removeFromSuperview();
    // Stops animations and restores alpha without animating, so a cell that faded out is fully
    // visible when dequeued again.
    UIView::performWithoutAnimation([&] {
        cell->layer()->removeAllAnimations();
        cell->setAlpha(1);
    });
    // A cell with an empty identifier is not pooled and goes away when its last reference does.
    if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
}

void UITableView::recycleAll() {
    for (auto& [p, c] : visible_) recycle(c);
    visible_.clear();
    for (auto& c : leaving_) recycle(c);
    leaving_.clear();
    // Header and footer views are not pooled; they are removed and released.
    for (auto* m : {&headers_, &footers_}) {
        for (auto& [s, v] : *m) v->removeFromSuperview();
        m->clear();
    }
}

double UITableView::cellWidth() const {
    // Cells leave room at the right edge for the index strip while it is shown.
    return std::max(0.0, bounds().size.width - (indexStrip_->isHidden() ? 0 : indexStrip_->stripWidth()));
}

void UITableView::configure(UITableViewCell* cell, NSIndexPath p) {
    // Only the left inset of separatorInset_ is passed to the cell.
    cell->setSeparator(separatorStyle_ != UITableViewCellSeparatorStyleNone, separatorColor_,
                       separatorInset_.left);
    cell->setSelected(contains(selected_, p));
}

std::shared_ptr<UITableViewCell> UITableView::makeCell(NSIndexPath p) {
    std::shared_ptr<UITableViewCell> cell =
        dataSource_ ? dataSource_->tableViewCellForRowAtIndexPath(this, p) : nullptr;
    // A missing cell is logged and replaced by a plain cell with no identifier, so that cell is
    // never pooled.
    if (!cell) {
        std::fprintf(stderr, "uikit: the table's data source gave no cell for row %d of section %d\n",
                     p.row(), p.section());
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
    }
    configure(cell.get(), p);
    return cell;
}

// ---- data and geometry ----

double UITableView::rowHeightAt(NSIndexPath p) {
    const double h = tableDelegate_ ? tableDelegate_->tableViewHeightForRowAtIndexPath(this, p) : -1;
    // A delegate answer below 0, or no delegate, means the table-wide rowHeight_.
    return h >= 0 ? h : rowHeight_;
}

double UITableView::rowBottom(const Section& s, size_t row) const {
    // A row ends where the next row starts; the last row ends at rowsEnd.
    return row + 1 < s.rowTops.size() ? s.rowTops[row + 1] : s.rowsEnd;
}

void UITableView::computeGeometry() {
    // Stacks everything from the top. For example, a 40-point header view, then a section with a
    // 20-point header and two 44-point rows, gives top 40, rowTops {60, 104}, rowsEnd 148 and,
    // with no footer, bottom 148.
    sections_.clear();
    // Negative counts from the data source are treated as 0.
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfSectionsInTableView(this)) : 0;
    double y = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
    for (int s = 0; s < count; ++s) {
        Section sec;
        sec.top = y;
        sec.headerTitle = dataSource_->tableViewTitleForHeaderInSection(this, s);
        sec.footerTitle = dataSource_->tableViewTitleForFooterInSection(this, s);
        double h = tableDelegate_ ? tableDelegate_->tableViewHeightForHeaderInSection(this, s) : -1;
        // With no delegate height, a plain section gets a header only when it has a title; a
        // grouped section always gets one.
        if (h < 0)
            h = !sec.headerTitle.empty() || style_ == UITableViewStyleGrouped ? sectionHeaderHeight_ : 0;
        sec.headerHeight = h;
        y += h;
        const int rows = std::max(0, dataSource_->tableViewNumberOfRowsInSection(this, s));
        sec.rowTops.reserve(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            sec.rowTops.push_back(y);
            y += rowHeightAt(NSIndexPath::indexPathForRow(r, s));
        }
        sec.rowsEnd = y;
        h = tableDelegate_ ? tableDelegate_->tableViewHeightForFooterInSection(this, s) : -1;
        if (h < 0)
            h = !sec.footerTitle.empty() || style_ == UITableViewStyleGrouped ? sectionFooterHeight_ : 0;
        sec.footerHeight = h;
        y += h;
        sec.bottom = y;
        sections_.push_back(std::move(sec));
    }
    // The content height adds the table footer view below the last section.
    contentHeight_ = y + (tableFooterView_ ? tableFooterView_->frame().size.height : 0);
    // The content width always follows the bounds, so the table never scrolls sideways.
    setContentSize({bounds().size.width, contentHeight_});
}

void UITableView::loadIfNeeded() {
    if (!loaded_) reloadData();
}

void UITableView::reloadData() {
    // Held so the table stays alive while the delegate and data source are called, provided a
    // shared_ptr owns it.
    const auto keep = weak_from_this().lock();
    // The open delete button is closed without animation before its cell is recycled; the delegate
    // is told editing ended.
    if (swipedRow_) closeDeleteConfirmation(false);
    recycleAll();
    // A reload drops the selection, the press and any pending fade-ins.
    selected_.clear();
    pressed_.reset();
    appearing_.clear();
    // Set before asking the data source, so any rect lookup it makes meanwhile does not start
    // another load.
    loaded_ = true;
    computeGeometry();
    reloadSectionIndexTitles();
    // Keeps the offset inside the new content when rows were removed.
    clampOffset();
    setNeedsLayout();
}

void UITableView::reloadSectionIndexTitles() {
    indexStrip_->setTitles(dataSource_ ? dataSource_->sectionIndexTitlesForTableView(this)
                                       : std::vector<std::string>{});
    setNeedsLayout();
}

void UITableView::clampOffset() {
    const CGPoint o = contentOffset(), lo = minimumContentOffset(), hi = maximumContentOffset();
    const CGPoint c{std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
    // Left alone during a drag so the finger is not yanked; setContentOffset also stops any
    // running deceleration.
    if (!(c == o) && !isDragging()) setContentOffset(c);
}

int UITableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(sections_[static_cast<size_t>(section)].rowTops.size());
}

CGRect UITableView::rectForSection(int section) {
    loadIfNeeded();
    // An unknown section gives CGRectZero. Section, header and footer rects span the whole bounds
    // width, while row rects use cellWidth.
    if (section < 0 || section >= numberOfSections()) return CGRectZero;
    const Section& s = sections_[static_cast<size_t>(section)];
    return CGRectMake(0, s.top, bounds().size.width, s.bottom - s.top);
}

CGRect UITableView::rectForHeaderInSection(int section) {
    loadIfNeeded();
    if (section < 0 || section >= numberOfSections()) return CGRectZero;
    const Section& s = sections_[static_cast<size_t>(section)];
    return CGRectMake(0, s.top, bounds().size.width, s.headerHeight);
}

CGRect UITableView::rectForFooterInSection(int section) {
    loadIfNeeded();
    if (section < 0 || section >= numberOfSections()) return CGRectZero;
    const Section& s = sections_[static_cast<size_t>(section)];
    return CGRectMake(0, s.rowsEnd, bounds().size.width, s.footerHeight);
}

CGRect UITableView::rectForRowAtIndexPath(NSIndexPath p) {
    loadIfNeeded();
    if (p.section() < 0 || p.section() >= numberOfSections()) return CGRectZero;
    const Section& s = sections_[static_cast<size_t>(p.section())];
    if (p.row() < 0 || p.row() >= static_cast<int>(s.rowTops.size())) return CGRectZero;
    const double top = s.rowTops[static_cast<size_t>(p.row())];
    // The height comes from the next row's top, or from rowsEnd for the last row.
    return CGRectMake(0, top, cellWidth(), rowBottom(s, static_cast<size_t>(p.row())) - top);
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) {
    loadIfNeeded();
    for (size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        // Sections that do not contain the point, and empty sections, are skipped.
        if (point.y < s.top || point.y >= s.bottom || s.rowTops.empty()) continue;
        // A point inside a section but in its header or footer band gives no row.
        if (point.y < s.rowTops.front() || point.y >= s.rowsEnd) return std::nullopt;
        // upper_bound finds the first row starting below the point, so the row before it contains
        // the point. With rowTops {60, 104}, y = 100 gives index 1, minus 1 is row 0.
        const auto it = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), point.y);
        return NSIndexPath::indexPathForRow(static_cast<int>(it - s.rowTops.begin()) - 1,
                                            static_cast<int>(si));
    }
    return std::nullopt;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell* cell) const {
    // Searches only the on-screen cells; a cell that is not visible gives no path.
    for (const auto& [p, c] : visible_)
        if (c.get() == cell) return p;
    return std::nullopt;
}

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(NSIndexPath p) const {
    // Only rows currently on screen have a cell; any other row gives null.
    auto it = visible_.find(p);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const {
    std::vector<std::shared_ptr<UITableViewCell>> out;
    for (const auto& [p, c] : visible_) out.push_back(c);
    return out;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() const {
    std::vector<NSIndexPath> out;
    for (const auto& [p, c] : visible_) out.push_back(p);
    return out;
}

// Only headers currently placed by tileHeaders are found.
UIView* UITableView::headerViewForSection(int section) const {
    auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second.get();
}

// ---- layout ----

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    loadIfNeeded();
    const CGRect b = bounds();
    // A width change since computeGeometry is carried over to the content width.
    if (contentSize().width != b.size.width) setContentSize({b.size.width, contentHeight_});
    int rows = 0;
    for (const auto& s : sections_) rows += static_cast<int>(s.rowTops.size());
    // The strip is hidden when there are no titles, or when the table has fewer rows in total than
    // sectionIndexMinimumDisplayRowCount_. This runs before cellWidth is used below, since the
    // width depends on it.
    indexStrip_->setHidden(indexStrip_->titles().empty() || rows < sectionIndexMinimumDisplayRowCount_);
    placeIndexStrip();
    // Frames are set without animation so they do not move inside an enclosing animation block.
    UIView::performWithoutAnimation([&] {
        if (backgroundView_) backgroundView_->setFrame(b);
        if (tableHeaderView_)
            tableHeaderView_->setFrame(CGRectMake(0, 0, cellWidth(), tableHeaderView_->frame().size.height));
        if (tableFooterView_) {
            const double h = tableFooterView_->frame().size.height;
            // The footer view is pinned to the bottom of the content.
            tableFooterView_->setFrame(CGRectMake(0, contentHeight_ - h, cellWidth(), h));
        }
    });
    tileCells();
    tileHeaders();
}

void UITableView::contentOffsetChanged() { placeIndexStrip(); }

// The strip stays put on screen while the rows move under it (a finger on it keeps its place).
void UITableView::placeIndexStrip() {
    if (indexStrip_->isHidden()) return;
    const CGRect b = bounds();
    const double width = indexStrip_->stripWidth();
    const CGRect f = CGRectMake(CGRectGetMaxX(b) - width, b.origin.y, width, b.size.height);
    // The frame's y follows bounds.origin.y, so in content coordinates the strip stays still on
    // screen. It is set only when it changed.
    if (!(indexStrip_->frame() == f)) UIView::performWithoutAnimation([&] { indexStrip_->setFrame(f); });
}

void UITableView::tileCells() {
    const CGRect b = bounds();
    const double top = b.origin.y, bottom = CGRectGetMaxY(b);
    // Built section by section and row by row, the ascending order the binary_search below relies
    // on.
    std::vector<NSIndexPath> needed;
    for (size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        // Skips sections entirely above or below the bounds, and empty ones.
        if (s.rowsEnd <= top || s.top >= bottom || s.rowTops.empty()) continue;
        // upper_bound finds the first row starting after the top edge; the row before it straddles
        // the edge.
        const auto it = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), top);
        // With top 100 and rowTops {60, 104, 148}, upper_bound gives index 1 and tiling starts at
        // row 0. The loop stops at the first row whose top reaches the bottom edge, and it skips a
        // row that ends exactly at the top.
        size_t r = it == s.rowTops.begin() ? 0 : static_cast<size_t>(it - s.rowTops.begin()) - 1;
        for (; r < s.rowTops.size() && s.rowTops[r] < bottom; ++r)
            if (rowBottom(s, r) > top)
                needed.push_back(NSIndexPath::indexPathForRow(static_cast<int>(r), static_cast<int>(si)));
    }
    // Rows that left the screen give their cells back first, so the new rows can take them.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (std::binary_search(needed.begin(), needed.end(), it->first)) {
            ++it;
            continue;
        }
        // A row leaving the screen closes its open delete button and drops its press.
        if (swipedRow_ == it->first) closeDeleteConfirmation(false);
        if (pressed_ == it->first) pressed_.reset();
        recycle(it->second);
        it = visible_.erase(it);
    }
    const double width = cellWidth();
    for (const NSIndexPath& p : needed) {
        const Section& s = sections_[static_cast<size_t>(p.section())];
        const double y = s.rowTops[static_cast<size_t>(p.row())];
        const CGRect frame = CGRectMake(0, y, width, rowBottom(s, static_cast<size_t>(p.row())) - y);
        auto it = visible_.find(p);
        if (it != visible_.end()) {
            // A cell already on screen is only moved, and only if its frame changed.
            if (!(it->second->frame() == frame)) it->second->setFrame(frame);
            continue;
        }
        auto cell = makeCell(p);
        visible_[p] = cell;
        // The new cell is placed without animation so it does not fly in from its old frame.
        UIView::performWithoutAnimation([&] { cell->setFrame(frame); });
        addSubview(cell);
        // A row inserted with an animation fades in from 0 over 0.3 s. Erasing the entry means the
        // fade plays only the first time that row is tiled.
        if (appearing_.erase(p)) {
            UIView::performWithoutAnimation([&] { cell->setAlpha(0); });
            UIView::animateWithDurationAnimations(kUpdateDuration, [&] { cell->setAlpha(1); });
        }
        // willDisplay is sent for every newly made cell, after it has been added.
        if (tableDelegate_) tableDelegate_->tableViewWillDisplayCellForRowAtIndexPath(this, cell.get(), p);
    }
}

void UITableView::tileHeaders() {
    const CGRect b = bounds();
    const double top = b.origin.y, bottom = CGRectGetMaxY(b);
    const double width = cellWidth();
    // Sections meeting the bounds; the header and footer views of all others are removed below.
    std::set<int> shown;
    for (size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        const int section = static_cast<int>(si);
        if (s.bottom <= top || s.top >= bottom) continue;
        shown.insert(section);
        auto place = [&](std::map<int, std::shared_ptr<UIView>>& views, bool header) {
            const double h = header ? s.headerHeight : s.footerHeight;
            // A zero-height band gets no view.
            if (h <= 0) return;
            auto it = views.find(section);
            if (it == views.end()) {
                std::shared_ptr<UIView> v;
                // The view comes from the delegate if it gives one. Otherwise a default view is
                // made from the title, and with neither there is no view. Views are made once per
                // section and kept while the section stays visible.
                if (tableDelegate_)
                    v = header ? tableDelegate_->tableViewViewForHeaderInSection(this, section)
                               : tableDelegate_->tableViewViewForFooterInSection(this, section);
                const std::string& title = header ? s.headerTitle : s.footerTitle;
                if (!v && !title.empty()) {
                    auto d = std::make_shared<UITableViewHeaderFooterView>();
                    d->textLabel()->setText(title);
                    v = d;
                }
                if (!v) return;
                v->layer()->setZPosition(kHeaderZ);
                it = views.emplace(section, v).first;
                addSubview(v);
                if (header && tableDelegate_)
                    tableDelegate_->tableViewWillDisplayHeaderViewForSection(this, v.get(), section);
            }
            // For a plain header, y = clamp(top + inset, s.top, max(s.top, s.bottom - footer -
            // h)). With a section from 0 to 500, no footer, a 22-point header and a scroll top of
            // 100, y is 100. At a scroll top of 490 it is 478, so the next section pushes it up.
            // max keeps the upper bound from falling below s.top when the section is shorter than
            // its header.
            double y = header ? s.top : s.rowsEnd;
            // A plain table keeps the header of the section at the top in view.
            if (header && style_ == UITableViewStylePlain)
                y = std::clamp(top + contentInset().top, s.top,
                               std::max(s.top, s.bottom - s.footerHeight - h));
            const CGRect f = CGRectMake(0, y, width, h);
            if (!(it->second->frame() == f))
                UIView::performWithoutAnimation([&] { it->second->setFrame(f); });
        };
        place(headers_, true);
        place(footers_, false);
    }
    for (auto* m : {&headers_, &footers_})
        for (auto it = m->begin(); it != m->end();) {
            if (shown.count(it->first)) {
                ++it;
                continue;
            }
            // Views of sections off screen are released, not pooled.
            it->second->removeFromSuperview();
            it = m->erase(it);
        }
}

// ---- scrolling and selection ----

void UITableView::scrollToRowAtIndexPath(NSIndexPath p, UITableViewScrollPosition position, bool animated) {
    const CGRect r = rectForRowAtIndexPath(p);
    // An unknown path gives CGRectZero, so a zero rect at the top means there is no row. Row 0 of
    // section 0 is exempt, since it can really sit at 0 with no height.
    if (r.size.height <= 0 && r.origin.y <= 0 && !(p == NSIndexPath::indexPathForRow(0, 0))) return;
    const CGRect b = bounds();
    const UIEdgeInsets in = contentInset();
    // A plain table's section header floats over the top of its rows: a row scrolled to the top goes
    // below it, where it can be seen and touched.
    const double header =
        style_ == UITableViewStylePlain && p.section() >= 0 && p.section() < numberOfSections()
            ? sections_[static_cast<size_t>(p.section())].headerHeight
            : 0;
    // The rows are visible from in.top plus the floating header down to in.bottom; visible is the
    // height of that band.
    const double top = in.top + header;
    const double visible = b.size.height - top - in.bottom;
    double y = contentOffset().y;
    switch (position) {
        case UITableViewScrollPositionTop:
            y = r.origin.y - top;
            break;
        case UITableViewScrollPositionMiddle:
            // Middle centres the row in the area between the insets, without the header. For
            // example, a row middle of 500 in bounds 400 high with no insets gives 300.
            y = CGRectGetMidY(r) - in.top - (b.size.height - in.top - in.bottom) / 2;
            break;
        case UITableViewScrollPositionBottom:
            y = CGRectGetMaxY(r) - top - visible;
            break;
        // UITableViewScrollPositionNone and other values scroll the least that shows the row, and
        // leave the offset alone when it already shows.
        default:
            if (r.origin.y < y + top)
                y = r.origin.y - top;
            else if (CGRectGetMaxY(r) > y + top + visible)
                y = CGRectGetMaxY(r) - top - visible;
            break;
    }
    // The offset is kept in the resting range, so rows near the ends stop short of the requested
    // position.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffsetAnimated({contentOffset().x, y}, animated);
}

void UITableView::scrollToSectionIndex(const std::string& title, int index) {
    // The data source maps a strip title to a section; without one, the strip index is taken as
    // the section.
    const int section =
        dataSource_ ? dataSource_->tableViewSectionForSectionIndexTitleAtIndex(this, title, index) : index;
    if (section < 0 || section >= numberOfSections()) return;
    const double y = std::clamp(sections_[static_cast<size_t>(section)].top - contentInset().top,
                                minimumContentOffset().y, maximumContentOffset().y);
    // The jump is immediate, with no animation.
    setContentOffset({contentOffset().x, y});
}

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    // With several rows selected, the smallest index path is returned.
    return *std::min_element(selected_.begin(), selected_.end());
}

void UITableView::selectRowAtIndexPath(std::optional<NSIndexPath> p, bool animated,
                                       UITableViewScrollPosition scrollPosition) {
    loadIfNeeded();
    // A null or invalid path deselects every row. Like the rest of this method, this sends no
    // delegate calls.
    if (!p || p->section() < 0 || p->section() >= numberOfSections() || p->row() < 0 ||
        p->row() >= numberOfRowsInSection(p->section())) {
        // Iterates over a copy because deselectRowAtIndexPath removes from selected_.
        for (const auto& s : std::vector<NSIndexPath>(selected_)) deselectRowAtIndexPath(s, animated);
        return;
    }
    if (!allowsMultipleSelection_)
        for (const auto& s : std::vector<NSIndexPath>(selected_))
            if (!(s == *p)) deselectRowAtIndexPath(s, animated);
    if (!contains(selected_, *p)) selected_.push_back(*p);
    if (auto cell = cellForRowAtIndexPath(*p)) cell->setSelectedAnimated(true, animated);
    if (scrollPosition != UITableViewScrollPositionNone) scrollToRowAtIndexPath(*p, scrollPosition, animated);
}

void UITableView::deselectRowAtIndexPath(NSIndexPath p, bool animated) {
    selected_.erase(std::remove(selected_.begin(), selected_.end(), p), selected_.end());
    if (auto cell = cellForRowAtIndexPath(p)) cell->setSelectedAnimated(false, animated);
}

void UITableView::tapRow(NSIndexPath p) {
    // Keeps the table alive across the delegate calls below.
    const auto keep = weak_from_this().lock();
    // willSelect may redirect the tap to another row or veto it with nullopt; a target outside the
    // table is dropped.
    std::optional<NSIndexPath> target =
        tableDelegate_ ? tableDelegate_->tableViewWillSelectRowAtIndexPath(this, p) : p;
    if (!target || target->section() >= numberOfSections() ||
        target->row() >= numberOfRowsInSection(target->section()))
        return;
    // With multiple selection, tapping a row that is already selected deselects it.
    if (allowsMultipleSelection_ && contains(selected_, *target)) {
        deselectRowAtIndexPath(*target, false);
        if (tableDelegate_) tableDelegate_->tableViewDidDeselectRowAtIndexPath(this, *target);
        return;
    }
    if (!allowsMultipleSelection_)
        for (const auto& s : std::vector<NSIndexPath>(selected_)) {
            if (s == *target) continue;
            deselectRowAtIndexPath(s, false);
            if (tableDelegate_) tableDelegate_->tableViewDidDeselectRowAtIndexPath(this, s);
        }
    if (!contains(selected_, *target)) selected_.push_back(*target);
    // The cell is marked selected without animation.
    if (auto cell = cellForRowAtIndexPath(*target)) cell->setSelected(true);
    if (tableDelegate_) tableDelegate_->tableViewDidSelectRowAtIndexPath(this, *target);
}

// ---- touches ----

std::optional<NSIndexPath> UITableView::rowOfTouch(UITouch* touch) const {
    if (!touch) return std::nullopt;
    // Walks up from the touched view to the table's direct subview. That view must be a cell that
    // is currently visible.
    for (UIView* v = touch->view(); v && v != this; v = v->superview())
        if (v->superview() == this)
            if (auto* cell = dynamic_cast<UITableViewCell*>(v)) return indexPathForCell(cell);
    return std::nullopt;
}

void UITableView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    UITouch* t = touches.anyObject();
    // swallowTouch_ marks a touch whose only effect was closing the delete button, so touchesEnded
    // does not turn it into a tap.
    swallowTouch_ = false;
    if (swipedRow_) {  // a touch anywhere else closes the open delete button and does nothing more
        closeDeleteConfirmation(true);
        swallowTouch_ = true;
        return;
    }
    const auto p = rowOfTouch(t);
    if (!p || !allowsSelection_) return;
    // A delegate veto on highlighting also prevents selection, since a tap needs pressed_.
    if (tableDelegate_ && !tableDelegate_->tableViewShouldHighlightRowAtIndexPath(this, *p)) return;
    pressed_ = p;
    if (auto cell = cellForRowAtIndexPath(*p)) cell->setHighlighted(true);
}

void UITableView::touchesMoved(const UITouchSet& touches, UIEvent*) {
    if (!pressed_) return;
    UITouch* t = touches.anyObject();
    // Sliding off the row drops the press for the rest of this touch, even if the finger comes
    // back.
    if (t && indexPathForRowAtPoint(t->locationInView(this)) != pressed_) {
        if (auto cell = cellForRowAtIndexPath(*pressed_)) cell->setHighlighted(false);
        pressed_.reset();
    }
}

void UITableView::touchesEnded(const UITouchSet& touches, UIEvent*) {
    if (swallowTouch_) {
        swallowTouch_ = false;
        return;
    }
    if (!pressed_) return;
    const NSIndexPath p = *pressed_;
    pressed_.reset();
    if (auto cell = cellForRowAtIndexPath(p)) cell->setHighlighted(false);
    UITouch* t = touches.anyObject();
    // The row is tapped only when the touch lifts over the same row it went down on.
    if (t && indexPathForRowAtPoint(t->locationInView(this)) == p) tapRow(p);
}

void UITableView::touchesCancelled(const UITouchSet&, UIEvent*) {
    swallowTouch_ = false;
    if (!pressed_) return;
    if (auto cell = cellForRowAtIndexPath(*pressed_)) cell->setHighlighted(false);
    pressed_.reset();
}

// ---- swipe to delete ----

bool UITableView::gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) {
    // A finger on the index strip moves through the index, not the rows.
    if (auto* pan = dynamic_cast<UIPanGestureRecognizer*>(recognizer); pan && !indexStrip_->isHidden()) {
        // The drag's starting point is the current location minus the translation. A drag that
        // began on the strip is refused for both the scroll pan and the swipe.
        const CGPoint now = pan->locationInView(this), moved = pan->translationInView(this);
        if (CGRectContainsPoint(indexStrip_->frame(), {now.x - moved.x, now.y - moved.y})) return false;
    }
    if (recognizer != swipe_.get()) {
        // A scroll drag that starts closes the open delete button.
        if (recognizer == panGestureRecognizer() && swipedRow_) closeDeleteConfirmation(true);
        return UIScrollView::gestureRecognizerShouldBegin(recognizer);
    }
    if (!dataSource_) return false;
    const CGPoint t = swipe_->translationInView(this);
    // The swipe must be more horizontal than vertical.
    if (std::fabs(t.x) <= std::fabs(t.y)) return false;
    const CGPoint now = swipe_->locationInView(this);
    const auto p = indexPathForRowAtPoint({now.x - t.x, now.y - t.y});
    if (!p) return false;
    // An open row may be dragged either way. A closed row must start leftward, be editable, and
    // have the delete editing style.
    if (swipedRow_) {
        if (!(*swipedRow_ == *p)) return false;  // only the open row drags; elsewhere a touch closes it
    } else {
        if (t.x >= 0) return false;
        if (!dataSource_->tableViewCanEditRowAtIndexPath(this, *p)) return false;
        if (tableDelegate_ && tableDelegate_->tableViewEditingStyleForRowAtIndexPath(this, *p) !=
                                  UITableViewCellEditingStyleDelete)
            return false;
    }
    // Remembered for swiped(), which ignores events without it.
    swipingRow_ = p;
    return true;
}

void UITableView::swiped() {
    if (!swipingRow_) return;
    const NSIndexPath p = *swipingRow_;
    auto cell = cellForRowAtIndexPath(p);
    if (!cell) return;
    const auto keep = weak_from_this().lock();
    switch (swipe_->state()) {
        case UIGestureRecognizerStateBegan: {
            // A swipe that starts ends the row's highlight.
            if (pressed_) {
                if (auto pc = cellForRowAtIndexPath(*pressed_)) pc->setHighlighted(false);
                pressed_.reset();
            }
            // On a closed row, the delegate is told editing begins and the button gets its title.
            // The button is attached at offset 0 and then follows the finger.
            if (swipedRow_ != p) {
                if (tableDelegate_) tableDelegate_->tableViewWillBeginEditingRowAtIndexPath(this, p);
                const std::string title =
                    tableDelegate_
                        ? tableDelegate_->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(this, p)
                        : "Delete";
                deleteButton_->setTitle(title, UIControlStateNormal);
                deleteButton_->setAccessibilityLabel(title);
                TextStyle style;
                style.font = deleteButton_->titleLabel()->font();
                // The button is at least 74 wide, otherwise the text plus 30: a text width of 48.2
                // gives ceil(48.2) + 30 = 79.
                deleteButtonWidth_ = std::max(74.0, std::ceil(measureText(title, style).width) + 30);
                cell->showDeleteConfirmation(deleteButton_, deleteButtonWidth_, false);
                cell->setSwipeOffset(0);
            }
            break;
        }
        case UIGestureRecognizerStateChanged: {
            // An open row starts from minus the button width. x is kept at or below 0, so the row
            // never slides right.
            const double base = swipedRow_ == p ? -deleteButtonWidth_ : 0;
            double x = base + swipe_->translationInView(this).x;
            // For example, with a width of 80 and x = -120, the row goes to -80 + (-40) * 0.3 =
            // -92.
            if (x < -deleteButtonWidth_)
                x = -deleteButtonWidth_ + (x + deleteButtonWidth_) * 0.3;  // resists past it
            cell->setSwipeOffset(std::min(0.0, x));
            break;
        }
        case UIGestureRecognizerStateEnded:
        case UIGestureRecognizerStateCancelled: {
            const double v =
                swipe_->state() == UIGestureRecognizerStateEnded ? swipe_->velocityInView(this).x : 0;
            // The row opens on a fast leftward fling (below -400 points per second), or when
            // released past half the button width unless flung right faster than 400. A cancel
            // always closes.
            const bool open = swipe_->state() == UIGestureRecognizerStateEnded &&
                              (v < -400 || (cell->swipeOffset() < -deleteButtonWidth_ / 2 && v <= 400));
            swipingRow_.reset();
            if (open)
                openDeleteConfirmation(p, true);
            else {
                // swipedRow_ is set first so closeDeleteConfirmation acts, takes the button away
                // and tells the delegate.
                swipedRow_ = p;
                closeDeleteConfirmation(true);
            }
            break;
        }
        default:
            break;
    }
}

void UITableView::openDeleteConfirmation(NSIndexPath p, bool animated) {
    // A row that is off screen is only recorded; its cell shows the button when tiled.
    swipedRow_ = p;
    if (auto cell = cellForRowAtIndexPath(p))
        cell->showDeleteConfirmation(deleteButton_, deleteButtonWidth_, animated);
}

void UITableView::closeDeleteConfirmation(bool animated) {
    if (!swipedRow_) return;
    const NSIndexPath p = *swipedRow_;
    // Cleared before the delegate call so the delegate already sees the button closed.
    swipedRow_.reset();
    if (auto cell = cellForRowAtIndexPath(p)) cell->showDeleteConfirmation(nullptr, 0, animated);
    if (tableDelegate_) tableDelegate_->tableViewDidEndEditingRowAtIndexPath(this, p);
}

// ---- updates ----

void UITableView::beginUpdates() { ++updateDepth_; }

void UITableView::endUpdates() {
    // Batches may nest: only the outermost endUpdates applies, and an unmatched one is ignored.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    // pending_ is emptied before applying, so calls made during the update start a fresh batch.
    Updates u = std::move(pending_);
    pending_ = Updates{};
    applyUpdates(std::move(u));
}

void UITableView::insertRowsAtIndexPaths(const std::vector<NSIndexPath>& paths,
                                         UITableViewRowAnimation animation) {
    beginUpdates();
    pending_.inserted.insert(pending_.inserted.end(), paths.begin(), paths.end());
    // Within one batch the last animation given wins.
    pending_.insertAnimation = animation;
    endUpdates();
}

void UITableView::deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& paths,
                                         UITableViewRowAnimation animation) {
    beginUpdates();
    pending_.deleted.insert(pending_.deleted.end(), paths.begin(), paths.end());
    pending_.deleteAnimation = animation;
    endUpdates();
}

void UITableView::reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& paths,
                                         UITableViewRowAnimation animation) {
    beginUpdates();
    pending_.reloaded.insert(pending_.reloaded.end(), paths.begin(), paths.end());
    // A reloaded row is handled as the deletion and insertion of the same path.
    pending_.insertAnimation = pending_.deleteAnimation = animation;
    endUpdates();
}

void UITableView::insertSections(const std::vector<int>& sections, UITableViewRowAnimation) {
    beginUpdates();
    pending_.sectionsChanged = true;
    // Section changes are only counted. Any of them leads to a full reload below, after the count
    // check.
    pending_.sectionDelta += static_cast<int>(sections.size());
    endUpdates();
}

void UITableView::deleteSections(const std::vector<int>& sections, UITableViewRowAnimation) {
    beginUpdates();
    pending_.sectionsChanged = true;
    pending_.sectionDelta -= static_cast<int>(sections.size());
    endUpdates();
}

void UITableView::reloadSections(const std::vector<int>&, UITableViewRowAnimation) {
    beginUpdates();
    pending_.sectionsChanged = true;
    endUpdates();
}

void UITableView::applyUpdates(Updates u) {
    // Before the first load, or without a data source, the whole table is reloaded.
    if (!loaded_ || !dataSource_) return reloadData();
    const auto keep = weak_from_this().lock();
    // The old geometry is copied so rows coming into view can start from where they were.
    const std::vector<Section> old = sections_;
    const int oldSections = static_cast<int>(old.size());
    const int newSections = std::max(0, dataSource_->numberOfSectionsInTableView(this));
    // The data source's new section count must equal the old count plus the inserted minus the
    // deleted ones; otherwise the table logs and reloads.
    if (newSections != oldSections + u.sectionDelta) {
        std::fprintf(stderr, "uikit: table update: %d sections, then %d with %+d changed; reloading\n",
                     oldSections, newSections, u.sectionDelta);
        return reloadData();
    }
    if (u.sectionsChanged) return reloadData();
    std::vector<std::vector<int>> del(static_cast<size_t>(oldSections)),
        ins(static_cast<size_t>(oldSections));
    // Paths are in the old numbering; a section outside it invalidates the whole batch.
    auto collect = [&](const std::vector<NSIndexPath>& paths, std::vector<std::vector<int>>& into) {
        for (const auto& p : paths) {
            if (p.section() < 0 || p.section() >= oldSections) return false;
            into[static_cast<size_t>(p.section())].push_back(p.row());
        }
        return true;
    };
    // Reloaded paths are added both as deletions and as insertions.
    bool ok = collect(u.deleted, del) && collect(u.inserted, ins) && collect(u.reloaded, del) &&
              collect(u.reloaded, ins);
    std::vector<ItemUpdateMap> maps;
    for (int s = 0; ok && s < oldSections; ++s) {
        const int before = static_cast<int>(old[static_cast<size_t>(s)].rowTops.size());
        maps.emplace_back(before, del[static_cast<size_t>(s)], ins[static_cast<size_t>(s)]);
        const int now = std::max(0, dataSource_->tableViewNumberOfRowsInSection(this, s));
        // isValid checks the map against the row count the data source now reports; on a mismatch
        // the section is logged and the table reloads.
        if (!maps.back().isValid(now)) {
            std::fprintf(stderr,
                         "uikit: table update of section %d: %d rows, -%zu +%zu, then %d; reloading\n", s,
                         before, del[static_cast<size_t>(s)].size(), ins[static_cast<size_t>(s)].size(), now);
            ok = false;
        }
    }
    if (!ok) return reloadData();
    // A negative newIndex means the row was deleted or reloaded, so it has no new path.
    auto mapped = [&](NSIndexPath p) -> std::optional<NSIndexPath> {
        const int r = maps[static_cast<size_t>(p.section())].newIndex(p.row());
        if (r < 0) return std::nullopt;
        return NSIndexPath::indexPathForRow(r, p.section());
    };
    // Selections, the open delete button and the cells follow their rows.
    std::vector<NSIndexPath> selected;
    for (const auto& p : selected_)
        if (auto n = mapped(p)) selected.push_back(*n);
    selected_ = std::move(selected);
    // Any press in progress is dropped.
    pressed_.reset();
    // An open delete button follows its row. If the row went away, the delegate is told editing
    // ended, and the button leaves with the row's cell.
    if (swipedRow_) {
        const NSIndexPath was = *swipedRow_;
        swipedRow_ = mapped(was);
        if (!swipedRow_ && tableDelegate_) tableDelegate_->tableViewDidEndEditingRowAtIndexPath(this, was);
    }
    computeGeometry();
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> moved;
    std::vector<std::shared_ptr<UITableViewCell>> leaving;
    // Visible cells are re-keyed to their new paths. Cells of deleted and reloaded rows leave; a
    // reloaded row gets a fresh cell.
    for (auto& [p, cell] : visible_) {
        if (auto n = mapped(p))
            moved[*n] = cell;
        else
            leaving.push_back(cell);
    }
    visible_ = std::move(moved);
    appearing_.clear();
    // Inserted rows are marked so tileCells fades them in.
    if (u.insertAnimation != UITableViewRowAnimationNone)
        for (const auto& p : u.inserted) appearing_.insert(p);
    // Rows that come into view from off screen start where they were.
    const double width = cellWidth();
    const CGRect b = bounds();
    for (size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        for (size_t r = 0; r < s.rowTops.size(); ++r) {
            if (s.rowTops[r] >= CGRectGetMaxY(b) || rowBottom(s, r) <= b.origin.y) continue;
            const NSIndexPath p = NSIndexPath::indexPathForRow(static_cast<int>(r), static_cast<int>(si));
            const int was = maps[si].oldIndex(static_cast<int>(r));
            // Rows that already have a cell are skipped, and so are newly inserted rows, which
            // tileCells creates later with their fade.
            if (visible_.count(p) || was < 0) continue;
            const Section& os = old[si];
            const double y = os.rowTops[static_cast<size_t>(was)];
            auto cell = makeCell(p);
            visible_[p] = cell;
            UIView::performWithoutAnimation([&] {
                cell->setFrame(CGRectMake(0, y, width, rowBottom(os, static_cast<size_t>(was)) - y));
            });
            addSubview(cell);
        }
    }
    // leaving_ holds the outgoing cells until their animation ends, so a reload in the meantime
    // can recycle them.
    for (auto& c : leaving) leaving_.push_back(c);
    const UITableViewRowAnimation out = u.deleteAnimation;
    std::weak_ptr<UIView> weak = weak_from_this();
    const std::vector<std::shared_ptr<UITableViewCell>> going = leaving;
    // With no row animation, outgoing cells are recycled at once.
    if (out == UITableViewRowAnimationNone) {
        for (auto& c : going) {
            leaving_.erase(std::remove(leaving_.begin(), leaving_.end(), c), leaving_.end());
            recycle(c);
        }
    }
    // Moves every visible cell to its new frame and reconfigures it, so separators and selection
    // follow the remap. Outgoing cells slide a full width for Left or Right and fade to 0 for
    // every other animation.
    UIView::animateWithDurationAnimationsCompletion(
        kUpdateDuration,
        [&] {
            for (auto& [p, cell] : visible_) {
                const Section& s = sections_[static_cast<size_t>(p.section())];
                const double y = s.rowTops[static_cast<size_t>(p.row())];
                const CGRect f = CGRectMake(0, y, width, rowBottom(s, static_cast<size_t>(p.row())) - y);
                if (!(cell->frame() == f)) cell->setFrame(f);
                configure(cell.get(), p);
            }
            if (out == UITableViewRowAnimationNone) return;
            for (auto& c : going) {
                if (out == UITableViewRowAnimationLeft || out == UITableViewRowAnimationRight)
                    c->setFrame(
                        CGRectOffset(c->frame(), out == UITableViewRowAnimationLeft ? -width : width, 0));
                c->setAlpha(0);
            }
            clampOffset();
        },
        [weak, going](bool) {
            // The weak capture means a table destroyed during the animation is not touched. Only
            // cells still in leaving_ are recycled, since a reload may already have taken them.
            auto self = weak.lock();
            if (!self) return;
            // The static_cast is needed because the weak pointer is typed as UIView.
            auto* table = static_cast<UITableView*>(self.get());
            for (auto& c : going) {
                auto& l = table->leaving_;
                if (std::find(l.begin(), l.end(), c) == l.end()) continue;
                l.erase(std::remove(l.begin(), l.end(), c), l.end());
                table->recycle(c);
            }
        });
    // The layout that follows tiles rows newly in view and places the headers.
    setNeedsLayout();
}
