/*
 * Lays out a collection view's sections as lines of items. prepareLayout works out every header,
 * cell and footer frame in one pass, and later queries are answered from those stored attributes.
 * Sizes, insets and spacings per section come from the collection view's delegate when it is a
 * UICollectionViewDelegateFlowLayout, and otherwise from a default delegate that reads this
 * layout's properties. Each setter invalidates the layout. all_ holds the attributes in placement
 * order, and items_ and the supplementary vectors hold indices into it.
 */
#include "platform/uikit/UICollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace {
UICollectionViewFlowLayout* flow(UICollectionViewLayout* layout) {
    return dynamic_cast<UICollectionViewFlowLayout*>(layout);
}
}  // namespace

CGSize UICollectionViewDelegateFlowLayout::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView*, UICollectionViewLayout* layout, NSIndexPath) {
    // For a flow layout the defaults read its properties; for any other layout they fall back to
    // fixed values: 50 by 50 items, 10 point spacings, no insets and no headers.
    return flow(layout) ? flow(layout)->itemSize() : CGSize{50, 50};
}

UIEdgeInsets UICollectionViewDelegateFlowLayout::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView*, UICollectionViewLayout* layout, int) {
    return flow(layout) ? flow(layout)->sectionInset() : UIEdgeInsets{};
}

double UICollectionViewDelegateFlowLayout::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView*, UICollectionViewLayout* layout, int) {
    return flow(layout) ? flow(layout)->minimumLineSpacing() : 10;
}

double UICollectionViewDelegateFlowLayout::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView*, UICollectionViewLayout* layout, int) {
    return flow(layout) ? flow(layout)->minimumInteritemSpacing() : 10;
}

CGSize UICollectionViewDelegateFlowLayout::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView*, UICollectionViewLayout* layout, int) {
    return flow(layout) ? flow(layout)->headerReferenceSize() : CGSize{};
}

CGSize UICollectionViewDelegateFlowLayout::collectionViewLayoutReferenceSizeForFooterInSection(
    UICollectionView*, UICollectionViewLayout* layout, int) {
    return flow(layout) ? flow(layout)->footerReferenceSize() : CGSize{};
}

void UICollectionViewFlowLayout::setItemSize(CGSize s) {
    itemSize_ = s;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setMinimumLineSpacing(double s) {
    lineSpacing_ = s;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setMinimumInteritemSpacing(double s) {
    interitemSpacing_ = s;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setScrollDirection(UICollectionViewScrollDirection d) {
    direction_ = d;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setSectionInset(const UIEdgeInsets& i) {
    sectionInset_ = i;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setHeaderReferenceSize(CGSize s) {
    headerSize_ = s;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setFooterReferenceSize(CGSize s) {
    footerSize_ = s;
    invalidateLayout();
}

bool UICollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) {
    // Scrolling moves only the bounds origin, so it keeps the prepared layout; a new size lays
    // everything out again.
    return !(newBounds.size == preparedFor_);
}

void UICollectionViewFlowLayout::prepareLayout() {
    // Cleared before the collection view check, so without a collection view every lookup finds
    // nothing.
    all_.clear();
    items_.clear();
    supplementaryKeys_.clear();
    supplementaryPlaces_.clear();
    UICollectionView* cv = collectionView();
    if (!cv) return;
    preparedFor_ = cv->bounds().size;
    const bool vertical = direction_ == UICollectionViewScrollDirectionVertical;
    UICollectionViewDelegateFlowLayout fallback;
    auto* d = dynamic_cast<UICollectionViewDelegateFlowLayout*>(cv->delegate());
    // The default methods of this stack object answer this layout's own properties.
    if (!d) d = &fallback;
    // Work in "along" (the direction lines run) and "across" (the direction items of a line run).
    const double across = vertical ? preparedFor_.width : preparedFor_.height;
    double along = 0;
    auto rect = [&](double a, double c, double lenA, double lenC) {
        return vertical ? CGRectMake(c, a, lenC, lenA) : CGRectMake(a, c, lenA, lenC);
    };
    // A header or footer spans the full across extent at the current along position and then
    // advances it; a zero or negative length adds no attributes and no space.
    auto supplementary = [&](const char* kind, int s, CGSize size) {
        const double len = vertical ? size.height : size.width;
        if (len <= 0) return;
        auto a = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(
            kind, NSIndexPath::indexPathForItem(0, s));
        a->setFrame(rect(along, 0, len, across));
        supplementaryKeys_.emplace_back(kind, a->indexPath());
        supplementaryPlaces_.push_back(all_.size());
        all_.push_back(a);
        along += len;
    };
    for (int s = 0; s < cv->numberOfSections(); ++s) {
        const UIEdgeInsets in = d->collectionViewLayoutInsetForSectionAtIndex(cv, this, s);
        const double lineGap = d->collectionViewLayoutMinimumLineSpacingForSectionAtIndex(cv, this, s);
        const double itemGap = d->collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(cv, this, s);
        supplementary(UICollectionElementKindSectionHeader, s,
                      d->collectionViewLayoutReferenceSizeForHeaderInSection(cv, this, s));
        // The inset is added after the header, so the header lies outside the section inset.
        along += vertical ? in.top : in.left;
        const double start = vertical ? in.left : in.top;
        // The room across for items is never negative: a width of 320 with insets of 10 and 10
        // leaves 300.
        const double room = std::max(0.0, across - start - (vertical ? in.right : in.bottom));
        const int count = cv->numberOfItemsInSection(s);
        std::vector<CGSize> sizes;
        for (int i = 0; i < count; ++i)
            sizes.push_back(
                d->collectionViewLayoutSizeForItemAtIndexPath(cv, this, NSIndexPath::indexPathForItem(i, s)));
        items_.emplace_back();
        double previousGap = itemGap;
        int i = 0;
        bool firstLine = true;
        while (i < count) {
            // One line: as many items as fit with the minimum spacing (always at least one).
            int n = 0;
            double used = 0, thickness = 0;
            while (i + n < count) {
                const CGSize sz = sizes[static_cast<size_t>(i + n)];
                const double len = vertical ? sz.width : sz.height;
                const double next = used + (n > 0 ? itemGap : 0) + len;
                // The first item of a line is always taken, even when it is wider than the room,
                // so each pass makes progress; the 1e-9 lets exact fits through.
                if (n > 0 && next > room + 1e-9) break;
                used = next;
                thickness = std::max(thickness, vertical ? sz.height : sz.width);
                ++n;
            }
            const bool last = i + n >= count;
            double gap = itemGap;
            double content = 0;
            for (int k = 0; k < n; ++k) {
                const CGSize sz = sizes[static_cast<size_t>(i + k)];
                content += vertical ? sz.width : sz.height;
            }
            // A full line spreads the leftover room evenly: a room of 330 with three 100-wide
            // items gives gaps of 15 and ends flush with the far inset.
            if (!last && n > 1) gap = (room - content) / (n - 1);
            // A last line that follows others keeps the previous gap unless that would overflow,
            // but never goes below the minimum. After gaps of 15, two 100-wide items in 330 keep
            // 15 and match the grid above. A section of one line stays packed at itemGap.
            if (last && !firstLine)
                gap = std::max(itemGap,
                               std::min(previousGap, n > 1 ? (room - content) / (n - 1) : previousGap));
            if (!firstLine) along += lineGap;
            double c = start;
            for (int k = 0; k < n; ++k) {
                const CGSize sz = sizes[static_cast<size_t>(i + k)];
                const double lenC = vertical ? sz.width : sz.height, lenA = vertical ? sz.height : sz.width;
                auto a = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(
                    NSIndexPath::indexPathForItem(i + k, s));
                // Items thinner than the line are centred along it: a 40-high item in a 60-high
                // row sits 10 below the row's top.
                a->setFrame(rect(along + (thickness - lenA) / 2, c, lenA, lenC));
                items_.back().push_back(all_.size());
                all_.push_back(a);
                c += lenC + gap;
            }
            along += thickness;
            previousGap = gap;
            firstLine = false;
            i += n;
        }
        along += vertical ? in.bottom : in.right;
        supplementary(UICollectionElementKindSectionFooter, s,
                      d->collectionViewLayoutReferenceSizeForFooterInSection(cv, this, s));
    }
    // The across extent is the visible size, so the content grows only in the scroll direction.
    contentSize_ = vertical ? CGSize{across, along} : CGSize{along, across};
}

std::vector<UICollectionViewLayoutAttributesRef>
UICollectionViewFlowLayout::layoutAttributesForElementsInRect(const CGRect& rect) {
    std::vector<UICollectionViewLayoutAttributesRef> out;
    for (const auto& a : all_)
        if (CGRectIntersectsRect(a->frame(), rect)) out.push_back(a);
    return out;
}

UICollectionViewLayoutAttributesRef UICollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    NSIndexPath p) {
    // Sections or items outside what prepareLayout stored give nullptr.
    if (p.section() < 0 || p.section() >= static_cast<int>(items_.size())) return nullptr;
    const auto& places = items_[static_cast<size_t>(p.section())];
    if (p.item() < 0 || p.item() >= static_cast<int>(places.size())) return nullptr;
    return all_[places[static_cast<size_t>(p.item())]];
}

UICollectionViewLayoutAttributesRef UICollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, NSIndexPath p) {
    // A linear search on kind and index path; supplementary views use item 0 of their section.
    for (size_t i = 0; i < supplementaryKeys_.size(); ++i)
        if (supplementaryKeys_[i].first == kind && supplementaryKeys_[i].second == p)
            return all_[supplementaryPlaces_[i]];
    return nullptr;
}
