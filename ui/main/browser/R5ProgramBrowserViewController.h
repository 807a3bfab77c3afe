// R5ProgramBrowserViewController: the sound browser, an overlay in which the user picks from the 21 cards
// the performance, a part's program or an oscillator's wave. It coordinates the card strip and the sound
// grid (which read it through R5ProgramBrowserProtocol, the grid writing the chosen sound into the engine)
// and, on a tablet at full size, the turning card box. It only reads the engine itself.
//
// The main screen makes one per request, configures it from the request's user info, adds it over the
// page and opens it; the browser fades out on its own and then posts VMXHostBrowserDidClosed (once), on
// which the main screen removes it:
//
//   auto browser = std::make_shared<R5ProgramBrowserViewController>();
//   browser->setBrowserType(request.type);          // 0, 1: fills the view; 2, 3: a 469-pt panel at the
//   right browser->setPartIndex(request.part);            // -1: the engine's current part when it opens
//   browser->setWaveIndex(request.osc);
//   addChildViewController(browser); view()->addSubview(browser->viewRef()); ...
//   browser->startBrowse();                         // a second call closes it instead
//
// It closes on its close button, a touch on the dimmed area, the sound in use picked again, a change of
// the engine's current part, and stopBrowse. While its view is on screen it follows the engine: a new
// performance or patch moves the strip and the grid to the sound in use.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIViewController.h"
#include "ui/shared/select/R5ProgramBrowserProtocol.h"
#include "ui/shared/select/soundSelectorDelegate.h"

class UIButton;
class UILabel;

namespace vx {

class ComplementShadowView;
class R5CardSelector;
class R5GLCardViewController;
class R5SoundSelector;

class R5ProgramBrowserViewController : public UIViewController,
                                       public R5ProgramBrowserProtocol,
                                       public soundSelectorDelegate {
  public:
    static constexpr double kPanelWidth = 469;
    static constexpr double kFadeSeconds = 0.3;

    R5ProgramBrowserViewController();
    ~R5ProgramBrowserViewController() override;

    // For the main screen.
    void startBrowse();
    void stopBrowse();
    bool isActive() const { return isActive_; }

    // R5ProgramBrowserProtocol.
    int64_t browserType() const override { return browserType_; }
    void setBrowserType(int64_t type) override;
    int browserPosition() const override { return browserPosition_; }
    void setBrowserPosition(int position) override { browserPosition_ = position; }
    int browserTab() const override { return browserTab_; }
    void setBrowserTab(int tab) override;
    int currentCardIndex() const override { return currentCardIndex_; }
    void setCurrentCardIndex(int card) override;
    int cardIndex() const override { return cardIndex_; }
    void setCardIndex(int card) override;
    int partIndex() const override { return partIndex_; }
    void setPartIndex(int part) override { partIndex_ = part; }
    int waveIndex() const override { return waveIndex_; }
    void setWaveIndex(int osc) override { waveIndex_ = osc; }
    int soundIndex() const override;
    unsigned instrument() const override { return instrument_; }
    void setInstrument(unsigned instrument) override;
    unsigned character() const override { return character_; }
    void setCharacter(unsigned character) override;
    void finishSelection() override { stopBrowse(); }

    // soundSelectorDelegate.
    void sameSoundSelected() override { stopBrowse(); }

    // The views (built when the view loads).
    ComplementShadowView* backView() const { return backView_.get(); }
    UIView* baseView() const { return baseView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    R5CardSelector* cardView() const { return cardView_.get(); }
    R5SoundSelector* soundView() const { return soundView_.get(); }
    R5GLCardViewController* glCardViewController() const { return glCardViewController_.get(); }
    UIButton* closeButton() const { return closeButton_.get(); }

    // Frames in the browser's view.
    CGRect desiredFrame();
    CGRect cardFrame();
    CGRect soundFrame();
    CGRect closeFrame();

    void updateUI();
    void initializeCardSelection();
    // The close button's action and a touch on the dimmed area: both close the browser.
    void closeButtonPushed() { stopBrowse(); }
    void backgroundTouched() { stopBrowse(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    void suspendBrowse();
    void layoutFrames();
    void soundDidChange();
    // The card of the sound in use, read from the engine (nullopt for a type that has none).
    std::optional<int> engineCard() const;

    bool isActive_ = false;
    int64_t browserType_ = -1;
    int browserPosition_ = 0;
    int browserTab_ = 0;
    int partIndex_ = -1;
    int waveIndex_ = -1;
    int cardIndex_ = 0;
    int currentCardIndex_ = 0;
    unsigned instrument_ = 0;
    unsigned character_ = 0;
    bool closeAnnounced_ = false;  // VMXHostBrowserDidClosed went out since the browser last opened
    unsigned fadeGeneration_ = 0;  // the latest fade out is the one that reports

    std::shared_ptr<ComplementShadowView> backView_;
    std::shared_ptr<UIView> baseView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<R5CardSelector> cardView_;
    std::shared_ptr<R5SoundSelector> soundView_;
    std::shared_ptr<R5GLCardViewController> glCardViewController_;
    std::shared_ptr<UIButton> closeButton_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
