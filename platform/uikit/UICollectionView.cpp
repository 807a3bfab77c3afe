/*
 * Shows a data source's items as cells, placed by a layout object, inside a scroll view.
 * reloadData reads the counts into counts_ and invalidates the layout. layoutSubviews then
 * prepares the layout, takes the content size from it and runs tile, which pools cells that left
 * the bounds under their reuse keys and asks the data source for those that came in. Selection and
 * the pressed item are kept as index paths. Batch updates gather into batch_, are checked against
 * the data source's new counts and applied by remapping visible cells and selection, then animated
 * to the new layout. A batch that does not add up falls back to a full reload.
 */
#include "platform/uikit/UICollectionView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/uikit/ItemUpdateMap.h"

namespace {
// The length, in seconds, of both an animated layout switch and a batch-update animation.
constexpr double kCollectionUpdateDuration = 0.3;
// Cells and supplementary views share pool_. A cell key carries a fixed prefix and a view key
// carries its kind, each joined to the identifier by a control character.
std::string cellKey(const std::string& id) { return std::string("cell\x1f") + id; }
std::string viewKey(const std::string& kind, const std::string& id) { return kind + "\x1f" + id; }
}  // namespace

UICollectionView::UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UIScrollView(frame) {
    setBackgroundColor(UIColor::blackColor());
    setCollectionViewLayout(std::move(layout));
}

// The layout's back-pointer is cleared only if it still names this view, since the layout object
// may since serve another collection view.
UICollectionView::~UICollectionView() {
    if (layout_ && layout_->collectionView() == this) layout_->setCollectionView(nullptr);
}

void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout) {
    if (layout_ && layout_->collectionView() == this) layout_->setCollectionView(nullptr);
    layout_ = std::move(layout);
    if (layout_) {
        layout_->setCollectionView(this);
        // The new layout is invalidated so the next layout pass prepares it against this view's
        // data.
        layout_->invalidateLayout();
    }
    setNeedsLayout();
}

void UICollectionView::setCollectionViewLayoutAnimated(std::shared_ptr<UICollectionViewLayout> layout,
                                                       bool animated) {
    setCollectionViewLayout(std::move(layout));
    if (!animated) return;
    // The layout pass runs inside the animation block, so tile moves existing cells animated.
    // Cells created there are placed without animation.
    UIView::animateWithDurationAnimations(kCollectionUpdateDuration, [this] { layoutIfNeeded(); });
}

void UICollectionView::setDataSource(UICollectionViewDataSource* d) {
    dataSource_ = d;
    // Before the first load, data is read on the first layout or query. After that, a new data
    // source reloads at once.
    if (loaded_) reloadData();
}

void UICollectionView::setDelegate(UICollectionViewDelegate* d) {
    collectionDelegate_ = d;
    UIScrollView::setDelegate(d);
    if (layout_) layout_->invalidateLayout();  // a flow layout reads its sizes from the delegate
}

void UICollectionView::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        // A very low z position keeps the background behind the cells, and with interaction off it
        // takes no touches.
        backgroundView_->layer()->setZPosition(-1e6);
        backgroundView_->setUserInteractionEnabled(false);
        addSubview(backgroundView_);
    }
    setNeedsLayout();
}

// ---- reuse ----

void UICollectionView::registerClassForCellWithReuseIdentifier(CellFactory factory,
                                                               const std::string& reuseIdentifier) {
    // An empty factory unregisters the identifier, and dequeue then falls back to a plain cell.
    if (factory)
        cellFactories_[reuseIdentifier] = std::move(factory);
    else
        cellFactories_.erase(reuseIdentifier);
}

void UICollectionView::registerClassForSupplementaryViewOfKindWithReuseIdentifier(
    ViewFactory factory, const std::string& kind, const std::string& reuseIdentifier) {
    if (factory)
        viewFactories_[{kind, reuseIdentifier}] = std::move(factory);
    else
        viewFactories_.erase({kind, reuseIdentifier});
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& reuseIdentifier, NSIndexPath indexPath) {
    // A pooled view comes back as it was apart from prepareForReuse. tile later sets its frame
    // from the layout attributes.
    auto& pool = pool_[cellKey(reuseIdentifier)];
    if (!pool.empty()) {
        auto view = std::static_pointer_cast<UICollectionViewCell>(pool.back());
        pool.pop_back();
        view->prepareForReuse();
        return view;
    }
    CGRect frame = CGRectZero;
    // A new view starts at the frame the layout gives this index path, or a zero frame without a
    // layout.
    if (layout_)
        if (auto a = layout_->layoutAttributesForItemAtIndexPath(indexPath)) frame = a->frame();
    auto f = cellFactories_.find(reuseIdentifier);
    auto cell = f != cellFactories_.end() ? f->second(frame) : std::make_shared<UICollectionViewCell>(frame);
    // The identifier lets recycle pool this cell later. Views without one are dropped instead.
    cell->setReuseIdentifier(reuseIdentifier);
    return cell;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& reuseIdentifier, NSIndexPath indexPath) {
    auto& pool = pool_[viewKey(kind, reuseIdentifier)];
    if (!pool.empty()) {
        auto view = pool.back();
        pool.pop_back();
        view->prepareForReuse();
        return view;
    }
    CGRect frame = CGRectZero;
    if (layout_)
        if (auto a = layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath)) frame = a->frame();
    auto f = viewFactories_.find({kind, reuseIdentifier});
    auto view =
        f != viewFactories_.end() ? f->second(frame) : std::make_shared<UICollectionReusableView>(frame);
    view->setReuseIdentifier(reuseIdentifier);
    return view;
}

void UICollectionView::recycle(const std::shared_ptr<UICollectionReusableView>& view,
                               const std::string& poolKey) {
    view->removeFromSuperview();
    // Animations, alpha and transform are reset outside any animation block, so a view taken out
    // of an animated update is clean when reused.
    UIView::performWithoutAnimation([&] {
        view->layer()->removeAllAnimations();
        view->setAlpha(1);
        view->setTransform(CGAffineTransformIdentity);
    });
    if (!view->reuseIdentifier().empty()) pool_[poolKey].push_back(view);
}

void UICollectionView::recycleAll() {
    // Each visible cell gets an end-displaying call before it is pooled. Cells still leaving after
    // an update are only removed, not pooled.
    for (auto& [p, c] : visible_) {
        if (collectionDelegate_)
            collectionDelegate_->collectionViewDidEndDisplayingCellForItemAtIndexPath(this, c.get(), p);
        recycle(c, cellKey(c->reuseIdentifier()));
    }
    visible_.clear();
    for (auto& [k, v] : supplementary_) recycle(v, viewKey(k.first, v->reuseIdentifier()));
    supplementary_.clear();
    for (auto& v : leaving_) v->removeFromSuperview();
    leaving_.clear();
}

// ---- data ----

void UICollectionView::readCounts() {
    counts_.clear();
    // Negative counts count as 0, and without a data source there are no sections.
    const int sections = dataSource_ ? std::max(0, dataSource_->numberOfSectionsInCollectionView(this)) : 0;
    for (int s = 0; s < sections; ++s)
        counts_.push_back(std::max(0, dataSource_->collectionViewNumberOfItemsInSection(this, s)));
}

int UICollectionView::numberOfItemsInSection(int section) const {
    // A section out of range has 0 items, so validIndexPath rejects every path in it.
    return section >= 0 && section < numberOfSections() ? counts_[static_cast<size_t>(section)] : 0;
}

bool UICollectionView::validIndexPath(NSIndexPath p) const {
    return p.item() >= 0 && p.item() < numberOfItemsInSection(p.section());
}

void UICollectionView::loadIfNeeded() {
    if (!loaded_) reloadData();
}

void UICollectionView::reloadData() {
    // The strong reference keeps the view alive through the delegate calls in recycleAll.
    const auto keep = weak_from_this().lock();
    recycleAll();
    // Selection and the press are cleared because after a reload an index path may name a
    // different item.
    selected_.clear();
    pressed_.reset();
    loaded_ = true;
    readCounts();
    if (layout_) layout_->invalidateLayout();
    setNeedsLayout();
}

void UICollectionView::prepareLayoutIfNeeded() {
    loadIfNeeded();
    if (!layout_ || layout_->isValid()) return;
    layout_->markPrepared();
    layout_->prepareLayout();
    // The content size is taken right after preparing, so scroll limits match the layout before
    // tile reads attributes.
    setContentSize(layout_->collectionViewContentSize());
}

void UICollectionView::setBounds(const CGRect& b) {
    // The layout is invalidated only for a real bounds change after loading, and only when it asks
    // for it.
    if (layout_ && loaded_ && !(b == bounds()) && layout_->shouldInvalidateLayoutForBoundsChange(b))
        layout_->invalidateLayout();
    UIScrollView::setBounds(b);
}

// ---- layout ----

void UICollectionView::layoutSubviews() {
    // The base layout runs first. The layout is then prepared, which may change the content size,
    // and tiling comes last.
    UIScrollView::layoutSubviews();
    prepareLayoutIfNeeded();
    // The background takes the bounds, which move with scrolling, so it stays in place on screen.
    // Setting it without animation keeps it from trailing.
    if (backgroundView_) UIView::performWithoutAnimation([&] { backgroundView_->setFrame(bounds()); });
    tile();
}

std::shared_ptr<UICollectionViewCell> UICollectionView::makeCell(NSIndexPath p) {
    std::shared_ptr<UICollectionViewCell> cell =
        dataSource_ ? dataSource_->collectionViewCellForItemAtIndexPath(this, p) : nullptr;
    // When the data source gives no cell, a message goes to standard error and a blank cell is
    // used, so tiling can go on.
    if (!cell) {
        std::fprintf(stderr,
                     "uikit: the collection view's data source gave no cell for item %d of section %d\n",
                     p.item(), p.section());
        cell = std::make_shared<UICollectionViewCell>();
    }
    // New and reused cells take their selected state from selected_, so a pooled cell drops any
    // old state.
    cell->setSelected(std::find(selected_.begin(), selected_.end(), p) != selected_.end());
    return cell;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::makeSupplementary(const std::string& kind,
                                                                              NSIndexPath p) {
    return dataSource_
               ? dataSource_->collectionViewViewForSupplementaryElementOfKindAtIndexPath(this, kind, p)
               : nullptr;
}

void UICollectionView::tile() {
    if (!layout_) return;
    const auto attributes = layout_->layoutAttributesForElementsInRect(bounds());
    std::set<NSIndexPath> cells;
    std::set<SupplementaryKey> views;
    for (const auto& a : attributes) {
        if (!a) continue;
        if (a->representedElementCategory() == UICollectionElementCategoryCell) {
            // Cell attributes outside counts_ are ignored, so a layout out of step with the data
            // shows nothing there.
            if (validIndexPath(a->indexPath())) cells.insert(a->indexPath());
        } else if (a->representedElementCategory() == UICollectionElementCategorySupplementaryView) {
            views.insert({a->representedElementKind(), a->indexPath()});
        }
    }
    // What left the view goes back to the pools first, so what came in can take it.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (cells.count(it->first)) {
            ++it;
            continue;
        }
        // When the pressed item leaves the view, the press is dropped, so a later touch end cannot
        // tap it.
        if (pressed_ == it->first) pressed_.reset();
        if (collectionDelegate_)
            collectionDelegate_->collectionViewDidEndDisplayingCellForItemAtIndexPath(this, it->second.get(),
                                                                                      it->first);
        recycle(it->second, cellKey(it->second->reuseIdentifier()));
        it = visible_.erase(it);
    }
    for (auto it = supplementary_.begin(); it != supplementary_.end();) {
        if (views.count(it->first)) {
            ++it;
            continue;
        }
        recycle(it->second, viewKey(it->first.first, it->second->reuseIdentifier()));
        it = supplementary_.erase(it);
    }
    for (const auto& a : attributes) {
        if (!a) continue;
        if (a->representedElementCategory() == UICollectionElementCategoryCell) {
            const NSIndexPath p = a->indexPath();
            if (!validIndexPath(p)) continue;
            auto it = visible_.find(p);
            if (it != visible_.end()) {
                // While a batch update animates, cells already shown keep the frames the animation
                // is driving.
                if (!updating_) it->second->applyLayoutAttributes(*a);
                continue;
            }
            auto cell = makeCell(p);
            visible_[p] = cell;
            // A new view gets its attributes without animation before it is added, so it does not
            // grow from a zero frame inside an outer animation.
            UIView::performWithoutAnimation([&] { cell->applyLayoutAttributes(*a); });
            addSubview(cell);
            if (collectionDelegate_)
                collectionDelegate_->collectionViewWillDisplayCellForItemAtIndexPath(this, cell.get(), p);
        } else if (a->representedElementCategory() == UICollectionElementCategorySupplementaryView) {
            const SupplementaryKey key{a->representedElementKind(), a->indexPath()};
            auto it = supplementary_.find(key);
            if (it != supplementary_.end()) {
                if (!updating_) it->second->applyLayoutAttributes(*a);
                continue;
            }
            auto view = makeSupplementary(key.first, key.second);
            // When the data source gives no view of this kind, it is skipped and asked for again
            // on the next pass.
            if (!view) continue;
            supplementary_[key] = view;
            UIView::performWithoutAnimation([&] { view->applyLayoutAttributes(*a); });
            addSubview(view);
        }
    }
}

// ---- queries ----

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItemAtIndexPath(NSIndexPath p) const {
    auto it = visible_.find(p);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() const {
    std::vector<std::shared_ptr<UICollectionViewCell>> out;
    for (const auto& [p, c] : visible_) out.push_back(c);
    return out;
}

std::vector<NSIndexPath> UICollectionView::indexPathsForVisibleItems() const {
    std::vector<NSIndexPath> out;
    for (const auto& [p, c] : visible_) out.push_back(p);
    return out;
}

std::optional<NSIndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell* cell) const {
    for (const auto& [p, c] : visible_)
        if (c.get() == cell) return p;
    return std::nullopt;
}

std::optional<NSIndexPath> UICollectionView::indexPathForItemAtPoint(CGPoint point) {
    // The layout is prepared first, so a query made before any layout pass still answers.
    prepareLayoutIfNeeded();
    if (!layout_) return std::nullopt;
    std::optional<NSIndexPath> best;
    int bestZ = 0;
    // Only attributes near the point are requested, through a 1 by 1 rectangle centred on it. Each
    // is still checked against its own frame.
    for (const auto& a :
         layout_->layoutAttributesForElementsInRect(CGRectMake(point.x - 0.5, point.y - 0.5, 1, 1))) {
        if (!a || a->representedElementCategory() != UICollectionElementCategoryCell || a->isHidden())
            continue;
        if (!CGRectContainsPoint(a->frame(), point) || !validIndexPath(a->indexPath())) continue;
        // The highest zIndex wins among overlapping cells. Because the test is >=, a tie goes to
        // the later attribute. Hidden cells never match.
        if (!best || a->zIndex() >= bestZ) {
            best = a->indexPath();
            bestZ = a->zIndex();
        }
    }
    return best;
}

UICollectionViewLayoutAttributesRef UICollectionView::layoutAttributesForItemAtIndexPath(NSIndexPath p) {
    prepareLayoutIfNeeded();
    return layout_ ? layout_->layoutAttributesForItemAtIndexPath(p) : nullptr;
}

UICollectionReusableView* UICollectionView::supplementaryViewForElementKind(const std::string& kind,
                                                                            NSIndexPath p) const {
    auto it = supplementary_.find({kind, p});
    return it == supplementary_.end() ? nullptr : it->second.get();
}

void UICollectionView::scrollToItemAtIndexPath(NSIndexPath p, unsigned position, bool animated) {
    // Flags on the same axis apply in order, so a later one wins: top and bottom together end at
    // bottom.
    const auto a = layoutAttributesForItemAtIndexPath(p);
    if (!a) return;
    const CGRect f = a->frame();
    const CGRect visible = UIEdgeInsetsInsetRect(bounds(), contentInset());
    CGPoint o = contentOffset();
    const UIEdgeInsets in = contentInset();
    // Example: an item at y 300 with a top inset of 64 gives offset 236, so its top sits just
    // below the inset. The result is clamped to the scrollable range.
    if (position & UICollectionViewScrollPositionTop) o.y = f.origin.y - in.top;
    if (position & UICollectionViewScrollPositionCenteredVertically)
        o.y = CGRectGetMidY(f) - in.top - visible.size.height / 2;
    if (position & UICollectionViewScrollPositionBottom)
        o.y = CGRectGetMaxY(f) - in.top - visible.size.height;
    if (position & UICollectionViewScrollPositionLeft) o.x = f.origin.x - in.left;
    if (position & UICollectionViewScrollPositionCenteredHorizontally)
        o.x = CGRectGetMidX(f) - in.left - visible.size.width / 2;
    if (position & UICollectionViewScrollPositionRight) o.x = CGRectGetMaxX(f) - in.left - visible.size.width;
    // Without position flags, the item is only scrolled into view as needed.
    if (position == UICollectionViewScrollPositionNone) return scrollRectToVisible(f, animated);
    const CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
    setContentOffsetAnimated({std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)}, animated);
}

CGPoint UICollectionView::targetOffsetForRelease(CGPoint naturalTarget, CGPoint velocity) {
    CGPoint target = UIScrollView::targetOffsetForRelease(naturalTarget, velocity);
    if (!layout_) return target;
    // The layout may move the release target. The result is clamped to the scrollable range either
    // way.
    target = layout_->targetContentOffsetForProposedContentOffsetWithScrollingVelocity(
        target, {velocity.x / 1000, velocity.y / 1000});
    const CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
    return {std::clamp(target.x, lo.x, hi.x), std::clamp(target.y, lo.y, hi.y)};
}

// ---- selection ----

void UICollectionView::selectItemAtIndexPath(std::optional<NSIndexPath> p, bool animated,
                                             unsigned scrollPosition) {
    loadIfNeeded();
    // A missing or invalid index path deselects everything. The selection is copied first because
    // deselecting edits selected_ during the loop.
    if (!p || !validIndexPath(*p)) {
        for (const auto& s : std::vector<NSIndexPath>(selected_)) deselectItemAtIndexPath(s, animated);
        return;
    }
    // Single selection drops every other item. Unlike a tap, none of these calls reach the
    // delegate.
    if (!allowsMultipleSelection_)
        for (const auto& s : std::vector<NSIndexPath>(selected_))
            if (!(s == *p)) deselectItemAtIndexPath(s, animated);
    if (std::find(selected_.begin(), selected_.end(), *p) == selected_.end()) selected_.push_back(*p);
    // An item off screen is only recorded, and makeCell applies the selection when it scrolls in.
    if (auto cell = cellForItemAtIndexPath(*p)) cell->setSelected(true);
    if (scrollPosition != UICollectionViewScrollPositionNone)
        scrollToItemAtIndexPath(*p, scrollPosition, animated);
}

// The animated flag is ignored. Removing a path that is not selected only updates a visible cell,
// if there is one.
void UICollectionView::deselectItemAtIndexPath(NSIndexPath p, bool) {
    selected_.erase(std::remove(selected_.begin(), selected_.end(), p), selected_.end());
    if (auto cell = cellForItemAtIndexPath(p)) cell->setSelected(false);
}

void UICollectionView::tapItem(NSIndexPath p) {
    const auto keep = weak_from_this().lock();
    if (!allowsSelection_) return;
    if (collectionDelegate_ && !collectionDelegate_->collectionViewShouldSelectItemAtIndexPath(this, p))
        return;
    const bool isSelected = std::find(selected_.begin(), selected_.end(), p) != selected_.end();
    // With multiple selection, tapping a selected item toggles it off. Example: with A and B
    // selected, tapping A deselects only A and reports A.
    if (allowsMultipleSelection_ && isSelected) {
        deselectItemAtIndexPath(p, false);
        if (collectionDelegate_) collectionDelegate_->collectionViewDidDeselectItemAtIndexPath(this, p);
        return;
    }
    // With single selection, the previous item is deselected and reported before the new one is
    // selected. Tapping the item already selected reports only a select.
    if (!allowsMultipleSelection_)
        for (const auto& s : std::vector<NSIndexPath>(selected_)) {
            if (s == p) continue;
            deselectItemAtIndexPath(s, false);
            if (collectionDelegate_) collectionDelegate_->collectionViewDidDeselectItemAtIndexPath(this, s);
        }
    if (!isSelected) selected_.push_back(p);
    if (auto cell = cellForItemAtIndexPath(p)) cell->setSelected(true);
    if (collectionDelegate_) collectionDelegate_->collectionViewDidSelectItemAtIndexPath(this, p);
}

std::optional<NSIndexPath> UICollectionView::itemOfTouch(UITouch* touch) const {
    if (!touch) return std::nullopt;
    // Walks up from the touched view to the direct subview of this view. Only a cell there gives
    // an index path, so touches on supplementary views select nothing.
    for (UIView* v = touch->view(); v && v != this; v = v->superview())
        if (v->superview() == this)
            if (auto* cell = dynamic_cast<UICollectionViewCell*>(v)) return indexPathForCell(cell);
    return std::nullopt;
}

void UICollectionView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    const auto p = itemOfTouch(touches.anyObject());
    if (!p || !allowsSelection_) return;
    if (collectionDelegate_ && !collectionDelegate_->collectionViewShouldHighlightItemAtIndexPath(this, *p))
        return;
    // The press is kept as an index path, and the end and cancel handlers look the cell up again.
    pressed_ = p;
    if (auto cell = cellForItemAtIndexPath(*p)) cell->setHighlighted(true);
}

// Moving does not cancel the press. Where the touch is released decides.
void UICollectionView::touchesMoved(const UITouchSet&, UIEvent*) {}

void UICollectionView::touchesEnded(const UITouchSet& touches, UIEvent*) {
    if (!pressed_) return;
    const NSIndexPath p = *pressed_;
    // The press is cleared before tapItem, so delegate calls made there see no press in progress.
    pressed_.reset();
    auto cell = cellForItemAtIndexPath(p);
    if (cell) cell->setHighlighted(false);
    UITouch* t = touches.anyObject();
    // Released over the same cell (its own hit test decides, so a cell's cut-out lets touches through).
    if (t && cell && hitTest(t->locationInView(this), nullptr) &&
        hitTest(t->locationInView(this), nullptr)->isDescendantOfView(cell.get()))
        tapItem(p);
}

void UICollectionView::touchesCancelled(const UITouchSet&, UIEvent*) {
    if (!pressed_) return;
    if (auto cell = cellForItemAtIndexPath(*pressed_)) cell->setHighlighted(false);
    pressed_.reset();
}

// ---- batch updates ----

void UICollectionView::performBatchUpdates(const std::function<void()>& updates,
                                           std::function<void(bool)> completion) {
    // Loading and preparing come before the updates run, so counts_ and the layout still describe
    // the old data.
    loadIfNeeded();
    prepareLayoutIfNeeded();
    ++batchDepth_;
    if (updates) updates();
    // Nested calls only add to batch_, and the outermost call applies everything together. A
    // nested call's completion is not passed on.
    if (--batchDepth_ > 0) return;  // the outer batch applies it
    // batch_ is emptied before applying, so update calls made during applyBatch start a new batch.
    Batch b = std::move(batch_);
    batch_ = Batch{};
    applyBatch(std::move(b), std::move(completion));
}

void UICollectionView::insertItemsAtIndexPaths(const std::vector<NSIndexPath>& paths) {
    // Called alone, this applies at once. Inside performBatchUpdates, it only adds to the outer
    // batch.
    performBatchUpdates([&] { batch_.inserted.insert(batch_.inserted.end(), paths.begin(), paths.end()); },
                        nullptr);
}

void UICollectionView::deleteItemsAtIndexPaths(const std::vector<NSIndexPath>& paths) {
    performBatchUpdates([&] { batch_.deleted.insert(batch_.deleted.end(), paths.begin(), paths.end()); },
                        nullptr);
}

void UICollectionView::reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& paths) {
    performBatchUpdates([&] { batch_.reloaded.insert(batch_.reloaded.end(), paths.begin(), paths.end()); },
                        nullptr);
}

void UICollectionView::insertSections(const std::vector<int>& sections) {
    // Section changes only adjust the expected section count. applyBatch turns any of them into a
    // full reload.
    performBatchUpdates(
        [&] {
            batch_.sectionsChanged = true;
            batch_.sectionDelta += static_cast<int>(sections.size());
        },
        nullptr);
}

void UICollectionView::deleteSections(const std::vector<int>& sections) {
    performBatchUpdates(
        [&] {
            batch_.sectionsChanged = true;
            batch_.sectionDelta -= static_cast<int>(sections.size());
        },
        nullptr);
}

void UICollectionView::reloadSections(const std::vector<int>&) {
    performBatchUpdates([&] { batch_.sectionsChanged = true; }, nullptr);
}

void UICollectionView::applyBatch(Batch b, std::function<void(bool)> completion) {
    const auto keep = weak_from_this().lock();
    const std::vector<int> before = counts_;
    const int oldSections = static_cast<int>(before.size());
    const int newSections =
        dataSource_ ? std::max(0, dataSource_->numberOfSectionsInCollectionView(this)) : 0;
    // On any mismatch, a message goes to standard error, the view reloads from the data source,
    // and the completion gets false.
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "uikit: collection view batch update %s; reloading\n", why);
        reloadData();
        if (completion) completion(false);
    };
    // Example: with 3 sections, one inserted section requires the data source to report 4 now, or
    // the batch fails.
    if (newSections != oldSections + b.sectionDelta)
        return fail("changes the section count by a different number");
    // Any section change is applied as a full reload without animation, and the completion gets
    // true.
    if (b.sectionsChanged) {
        reloadData();
        if (completion) completion(true);
        return;
    }
    // Deleted and inserted item indexes are grouped by section. A path in a section that did not
    // exist before fails the batch.
    std::vector<std::vector<int>> del(static_cast<size_t>(oldSections)),
        ins(static_cast<size_t>(oldSections));
    for (const auto& p : b.deleted) {
        if (p.section() < 0 || p.section() >= oldSections) return fail("deletes from a missing section");
        del[static_cast<size_t>(p.section())].push_back(p.item());
    }
    for (const auto& p : b.inserted) {
        if (p.section() < 0 || p.section() >= oldSections) return fail("inserts into a missing section");
        ins[static_cast<size_t>(p.section())].push_back(p.item());
    }
    std::vector<ItemUpdateMap> maps;
    std::vector<int> after;
    for (int s = 0; s < oldSections; ++s) {
        maps.emplace_back(before[static_cast<size_t>(s)], del[static_cast<size_t>(s)],
                          ins[static_cast<size_t>(s)]);
        after.push_back(std::max(0, dataSource_->collectionViewNumberOfItemsInSection(this, s)));
        // ItemUpdateMap checks the new count against the section's old count and changes. The log
        // shows the numbers, for example section 0 had 10 items, -2 +1, and now has 8.
        if (!maps.back().isValid(after.back())) {
            std::fprintf(stderr, "uikit: section %d had %d items, -%zu +%zu, and now has %d\n", s,
                         before[static_cast<size_t>(s)], del[static_cast<size_t>(s)].size(),
                         ins[static_cast<size_t>(s)].size(), after.back());
            return fail("does not add up");
        }
    }
    // Reloaded paths name items as they were before the batch, so they are checked against the old
    // counts.
    for (const auto& p : b.reloaded)
        if (p.section() < 0 || p.section() >= oldSections || p.item() < 0 ||
            p.item() >= before[static_cast<size_t>(p.section())])
            return fail("reloads a missing item");
    // Maps an old index path to its new position in the same section, or nullopt when the item was
    // deleted.
    auto mapped = [&](NSIndexPath p) -> std::optional<NSIndexPath> {
        const int i = maps[static_cast<size_t>(p.section())].newIndex(p.item());
        if (i < 0) return std::nullopt;
        return NSIndexPath::indexPathForItem(i, p.section());
    };
    // What the layout is told, and what it may use for the default appearing and disappearing looks.
    std::vector<UICollectionViewUpdateItem> items;
    UICollectionViewLayout::UpdateContext context;
    for (const auto& p : b.deleted) {
        items.emplace_back(p, std::nullopt, UICollectionUpdateActionDelete);
        context.deleted.insert(p);
    }
    for (const auto& p : b.inserted) {
        items.emplace_back(std::nullopt, p, UICollectionUpdateActionInsert);
        context.inserted.insert(p);
    }
    // These are the new positions of reloaded items, so their old cells are replaced there rather
    // than moved.
    std::set<NSIndexPath> reloadedAfter;
    for (const auto& p : b.reloaded) {
        const auto n = mapped(p);
        items.emplace_back(p, n, UICollectionUpdateActionReload);
        if (n) reloadedAfter.insert(*n);
    }
    // Visible items' attributes are read before the counts change and the layout is invalidated,
    // so the layout can animate from where the cells were.
    for (const auto& [p, cell] : visible_)
        if (auto a = layout_ ? layout_->layoutAttributesForItemAtIndexPath(p) : nullptr)
            context.before[p] = a;

    // The new state.
    counts_ = after;
    // Selection follows its items to their new positions. Deleted items drop out of it.
    std::vector<NSIndexPath> selected;
    for (const auto& p : selected_)
        if (auto n = mapped(p)) selected.push_back(*n);
    selected_ = std::move(selected);
    pressed_.reset();
    // Without a layout there is nothing to animate, so the new data is shown by a full reload.
    if (!layout_) {
        reloadData();
        if (completion) completion(true);
        return;
    }
    // The context and update items reach the layout before it is invalidated and prepared again,
    // so the new preparation can use them.
    layout_->setUpdateContext(context);
    layout_->prepareForCollectionViewUpdates(items);
    layout_->invalidateLayout();
    prepareLayoutIfNeeded();

    std::map<NSIndexPath, std::shared_ptr<UICollectionViewCell>> moved;
    std::vector<std::pair<std::shared_ptr<UICollectionViewCell>, UICollectionViewLayoutAttributesRef>> going;
    // A surviving item keeps its cell under its new path. A deleted item's cell is set aside with
    // its final attributes. A reloaded item's cell is pooled.
    for (auto& [p, cell] : visible_) {
        const auto n = mapped(p);
        if (n && !reloadedAfter.count(*n)) {
            moved[*n] = cell;
            continue;
        }
        if (!n) {
            going.emplace_back(cell, layout_->finalLayoutAttributesForDisappearingItemAtIndexPath(p));
            continue;
        }
        recycle(cell, cellKey(cell->reuseIdentifier()));  // reloaded: a fresh cell takes its place at once
    }
    visible_ = std::move(moved);
    // A leaving cell with final attributes stays in the view, listed in leaving_, so it can
    // animate out. Without them it is pooled at once.
    for (auto& [cell, attrs] : going) {
        if (attrs)
            leaving_.push_back(cell);
        else
            recycle(cell, cellKey(cell->reuseIdentifier()));
    }
    // The resting offset after the update (the layout may keep it where it is).
    const CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
    // The offset is set without animation and clamped to the new content size, so content that
    // shrinks does not leave the view scrolled past its end.
    CGPoint target = layout_->targetContentOffsetForProposedContentOffset(contentOffset());
    target = {std::clamp(target.x, lo.x, hi.x), std::clamp(target.y, lo.y, hi.y)};
    if (!(target == contentOffset())) UIScrollView::setContentOffset(target);

    // Inserted items in view start from their appearing look.
    const auto now = layout_->layoutAttributesForElementsInRect(bounds());
    for (const auto& a : now) {
        if (!a || a->representedElementCategory() != UICollectionElementCategoryCell) continue;
        const NSIndexPath p = a->indexPath();
        // Only cells that came into view are made here. Moved cells keep their old frames until
        // the animation block.
        if (visible_.count(p) || !validIndexPath(p)) continue;
        auto cell = makeCell(p);
        visible_[p] = cell;
        // Inserted items start from the layout's appearing attributes. Items that enter view for
        // other reasons start at their final place.
        const auto initial = context.inserted.count(p)
                                 ? layout_->initialLayoutAttributesForAppearingItemAtIndexPath(p)
                                 : nullptr;
        UIView::performWithoutAnimation([&] { cell->applyLayoutAttributes(initial ? *initial : *a); });
        addSubview(cell);
        if (collectionDelegate_)
            collectionDelegate_->collectionViewWillDisplayCellForItemAtIndexPath(this, cell.get(), p);
    }
    // updating_ stops tile from re-applying attributes to existing cells until the completion
    // runs, so layout passes do not cut the animation short.
    updating_ = true;
    // The completion holds only a weak reference. If the view is gone by then, it returns without
    // calling the caller's completion.
    std::weak_ptr<UIView> weak = weak_from_this();
    // The completion recycles only the cells still in leaving_, since a reload in between clears
    // that list itself.
    std::vector<std::shared_ptr<UICollectionReusableView>> leavingNow;
    for (auto& [cell, attrs] : going)
        if (attrs) leavingNow.push_back(cell);
    UIView::animateWithDurationAnimationsCompletion(
        kCollectionUpdateDuration,
        [&] {
            // Every visible cell and supplementary view moves to the new layout's attributes, and
            // each leaving cell moves to its final attributes.
            for (const auto& a : now) {
                if (!a) continue;
                if (a->representedElementCategory() == UICollectionElementCategoryCell) {
                    if (auto it = visible_.find(a->indexPath()); it != visible_.end())
                        it->second->applyLayoutAttributes(*a);
                } else if (auto it = supplementary_.find({a->representedElementKind(), a->indexPath()});
                           it != supplementary_.end()) {
                    it->second->applyLayoutAttributes(*a);
                }
            }
            for (auto& [cell, attrs] : going)
                if (attrs) cell->applyLayoutAttributes(*attrs);
            layout_->finalizeCollectionViewUpdates();
        },
        [weak, leavingNow, completion](bool finished) {
            auto self = weak.lock();
            if (!self) return;
            auto* view = static_cast<UICollectionView*>(self.get());
            for (const auto& v : leavingNow) {
                auto& l = view->leaving_;
                if (std::find(l.begin(), l.end(), v) == l.end()) continue;
                l.erase(std::remove(l.begin(), l.end(), v), l.end());
                view->recycle(v, cellKey(v->reuseIdentifier()));
            }
            // Clearing updating_ and the update context, then asking for layout, lets tile place
            // anything the animation left out.
            view->updating_ = false;
            if (view->layout_) view->layout_->setUpdateContext(std::nullopt);
            view->setNeedsLayout();
            if (completion) completion(finished);
        });
    setNeedsLayout();
}
