// R5WavSeqProgramBrowserViewController: the panel in which the user picks the wave of one step of a wave
// sequence. Under its "WAVE" title, the card strip (VMXWaveCardSelector) chooses a card and the grid
// (WaveSeqSoundSelector) lists its waves; both open on the step's present wave. A tap in the grid writes
// the step at once; the panel stays open for further steps until CLOSE, which posts
// VMXHostBrowserDidClosed (the editor slides the panel out on it).
//
//   auto browser = std::make_shared<vx::R5WavSeqProgramBrowserViewController>();
//   editor->addChildViewController(browser); ...          // the editor places and slides it
//   browser->setBrowserType(BrowserTypeWaveSeqStep);
//   browser->setPartIndex(part);
//   browser->setDelegate(editor);
//   browser->setWaveIndex(osc);
//   browser->setStepNum(step);
//   browser->startBrowse();                                // a second call stops browsing
//   ... another step: setWaveIndex, setStepNum, switchSource
//
// Main thread only; its observers live while its view is on screen.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/DeviceType.h"
#include "ui/kit/WeakDelegate.h"
#include "ui/shared/select/R5ProgramBrowserProtocol.h"
#include "ui/waveseq/panels/VMXWaveCardSelector.h"
#include "ui/waveseq/panels/WaveSeqSoundSelector.h"

namespace vx {

class PageEngine;
class R5WavSeqProgramBrowserViewController;

class R5WavSeqProgramBrowserDelegate : public DelegateLifetime {
  public:
    // The current part changed while the panel browses.
    virtual void requestTrackChange(R5WavSeqProgramBrowserViewController* browser) = 0;
    virtual void dismissBrowser() = 0;
};

class R5WavSeqProgramBrowserViewController : public UIViewController,
                                             public R5ProgramBrowserProtocol,
                                             public WaveSeqSoundSelectorDelegate {
  public:
    static constexpr double kFixedSoundX = 0, kFixedSoundY = 207, kFixedSoundWidth = 469,
                            kFixedSoundHeight = 335;

    R5WavSeqProgramBrowserViewController();  // init
    ~R5WavSeqProgramBrowserViewController() override;

    // Protocol answers and plain properties.
    bool isActive() const { return isActive_; }
    int64_t browserType() const override { return browserType_; }
    void setBrowserType(int64_t type) override { browserType_ = type; }
    int browserTab() const override { return browserTab_; }
    void setBrowserTab(int tab) override;
    int browserPosition() const override { return browserPosition_; }
    void setBrowserPosition(int position) override { browserPosition_ = position; }
    int partIndex() const override { return partIndex_; }
    void setPartIndex(int part) override { partIndex_ = part; }
    int waveIndex() const override { return waveIndex_; }
    void setWaveIndex(int osc) override { waveIndex_ = osc; }
    int stepNum() const { return stepNum_; }
    void setStepNum(int step);
    int cardIndex() const override { return cardIndex_; }
    void setCardIndex(int card) override;
    int currentCardIndex() const override { return currentCardIndex_; }
    void setCurrentCardIndex(int card) override;
    unsigned instrument() const override { return instrument_; }
    void setInstrument(unsigned value) override;
    unsigned character() const override { return character_; }
    void setCharacter(unsigned value) override;
    int readBrowserTab() const { return readBrowserTab_; }
    void setReadBrowserTab(int tab) { readBrowserTab_ = tab; }
    R5WavSeqProgramBrowserDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(R5WavSeqProgramBrowserDelegate* d) { delegate_.set(d); }
    int soundIndex() const override;

    // Outlets.
    UIView* baseView() const { return baseView_.get(); }
    UIView* dragView() const { return dragView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    VMXWaveCardSelector* cardView() const { return cardView_.get(); }
    WaveSeqSoundSelector* soundView() const { return soundView_.get(); }
    UIButton* closeButton() const { return closeButton_.get(); }
    UIButton* searchButton() const { return nullptr; }  // never made

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void setupOutlets();
    void startBrowse();
    void switchSource();
    void initializeCardSelection();
    void updateUI();
    void suspendBrowse();
    void stopBrowse();
    void closeButtonPushed() { stopBrowse(); }
    void finishSelection() override { stopBrowse(); }
    void backgroundTouched() { stopBrowse(); }
    void searchButtonPushed() {}
    void cardButtonPushed();
    void currentSessionChanged();
    void currentTrackChanged();
    void viewWasLongPressed(const CGRect& rect, const std::shared_ptr<UIView>& view);

    // The card strip's height: 90 pt on tablets, 50 on the two smallest phones, 70 on the others.
    static double cardStripHeight(DeviceType type);
    CGRect cardFrame();
    CGRect soundFrame();
    CGRect topButtonFrame(int i);
    CGRect desiredFrame();

    PageEngine* core() const;
    PageEngine* host() const;

  private:
    bool isActive_ = false;
    int64_t browserType_ = -1;
    int browserTab_ = 0, browserPosition_ = 0, partIndex_ = -1, waveIndex_ = -1, stepNum_ = 0;
    int cardIndex_ = 0, currentCardIndex_ = 0, readBrowserTab_ = 0;
    unsigned instrument_ = 0, character_ = 0;
    WeakDelegate<R5WavSeqProgramBrowserDelegate> delegate_;
    std::shared_ptr<UIView> baseView_, dragView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<VMXWaveCardSelector> cardView_;
    std::shared_ptr<WaveSeqSoundSelector> soundView_;
    std::shared_ptr<UIButton> closeButton_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
