// R5SoundSelector: the sound browser's grid of the sounds of the listed card (performances, a part's
// programs, or an oscillator's wave sequences and waves), in 10 rows on a tablet and 6 on a phone,
// scrolling sideways. A tap writes the sound into the engine at once (the card, then the number, under one
// engine lock); picking the sound in use tells the delegate first.
//
//   auto grid = std::make_shared<R5SoundSelector>(frame);
//   grid->setProtocol(browser);        // not owned; the browser clears both when it goes
//   grid->setDelegate(browser);
//   grid->updateUI();                  // lists browser->currentCardIndex()'s sounds
//   grid->resetScrollPosition();       // selects the sound in use and scrolls it to the left edge
//
// A performance picked again is not written again: selecting it anew would reload it from its bank and
// throw away the edits made to it since.
#pragma once

#include <memory>
#include <string>

#include "ui/shared/select/SoundGridSelector.h"

namespace vx {

class soundSelectorDelegate;

class R5SoundSelector : public SoundGridSelector {
  public:
    explicit R5SoundSelector(const CGRect& frame);

    soundSelectorDelegate* delegate() const { return delegate_; }
    void setDelegate(soundSelectorDelegate* delegate) { delegate_ = delegate; }
    UIView* infoView() const { return infoView_.get(); }

    void updateUI();
    void updateSelection();
    void resetScrollPosition();

    // Waves an oscillator may take from a card: its 32 wave sequences, then its single waves.
    static int numberOfWavesAt(int card);

    void collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                NSIndexPath indexPath) override;
    CGSize collectionViewLayoutSizeForItemAtIndexPath(UICollectionView* collectionView,
                                                      UICollectionViewLayout* layout,
                                                      NSIndexPath indexPath) override;

  private:
    void setupOutlets();
    void applySound(int card, int number, const std::string& name);

    soundSelectorDelegate* delegate_ = nullptr;
    std::shared_ptr<UIView> infoView_;
};

}  // namespace vx
