// SoundGridSelector: what the two sound grids share (the sound browser's R5SoundSelector and the step wave
// browser's WaveSeqSoundSelector): a sideways-scrolling grid of one card's sounds, one SoundGridCell per
// listed sound, the browser as a weak protocol, and the marking of the sound in use. A subclass builds the
// grid with its cell class and lists its sounds:
//
//   setupGrid<MyCell>(UIEdgeInsetsMake(10, 10, 10, 10), CGSizeMake(140, 50));   // in its constructor
//   listSounds(card, count, 32);           // sounds 32 .. 32 + count - 1 of the card, selection cleared
//   markSoundInUse(true);                  // selects the browser's cardIndex/soundIndex, scrolls it left
//
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "ui/shared/select/R5ProgramBrowserProtocol.h"
#include "ui/shared/select/SoundInfo.h"

namespace vx {

class SoundGridSelector : public UIView,
                          public UICollectionViewDataSource,
                          public UICollectionViewDelegateFlowLayout {
  public:
    static constexpr const char* kCellIdentifier = "cell";
    static constexpr double kSpacing = 5;

    ~SoundGridSelector() override;

    R5ProgramBrowserProtocol* protocol() const { return protocol_.get(); }
    void setProtocol(R5ProgramBrowserProtocol* protocol) { protocol_.set(protocol); }
    UICollectionView* programTable() const { return programTable_.get(); }
    const std::vector<SoundInfo>& info() const { return info_; }

    int collectionViewNumberOfItemsInSection(UICollectionView* collectionView, int section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView* collectionView, NSIndexPath indexPath) override;
    void collectionViewDidDeselectItemAtIndexPath(UICollectionView* collectionView,
                                                  NSIndexPath indexPath) override;

  protected:
    explicit SoundGridSelector(const CGRect& frame) : UIView(frame) {}

    // Builds the grid inside the selector's bounds less `insets`, with its nominal item size.
    template <class Cell>
    void setupGrid(const UIEdgeInsets& insets, const CGSize& itemSize) {
        makeGrid(insets, itemSize);
        programTable_->registerClassForCellWithReuseIdentifier<Cell>(kCellIdentifier);
        addSubview(programTable_);
    }
    // Lists `count` sounds of `card` numbered from `first` (none for a count of 0), clears the selection
    // (a sound in use elsewhere than before leaves no stale mark on the new list) and reloads the grid.
    void listSounds(int card, int count, int first);
    // Selects every item of the browser's sound in use (cardIndex, soundIndex), or nothing when the list
    // holds none; with `scroll` the first such item goes to the grid's left edge.
    void markSoundInUse(bool scroll);

  private:
    void makeGrid(const UIEdgeInsets& insets, const CGSize& itemSize);

    WeakDelegate<R5ProgramBrowserProtocol> protocol_;
    std::shared_ptr<UICollectionView> programTable_;
    std::vector<SoundInfo> info_;
};

}  // namespace vx
