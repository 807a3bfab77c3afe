// R5GLCardViewController: the card being looked at in the sound browser as a box, like the package of a
// sound card, the card's picture on its front and back, turning once every 16 seconds about its vertical
// axis. Drawn by our own projection (CardBoxView) in place of a 3D scene; it redraws only while its view is
// on screen, the card strip shows it and it is enabled. A drag across it turns it further.
//
//   auto box = std::make_shared<R5GLCardViewController>();
//   browser->addChildViewController(box);
//   strip->setCardvc(box);                      // sizes it, names its picture, places its view
//
// setEnabled is kept and takes effect when the view next appears: disabled, the box stands still facing
// the camera. A name without a picture gives a white box of the set size.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIViewController.h"
#include "ui/shared/select/CardBoxDisplay.h"

class CADisplayLink;

namespace vx {

class CardBoxView;

class R5GLCardViewController : public UIViewController, public CardBoxDisplay {
  public:
    static constexpr double kTurnSeconds = 16;
    static constexpr int kFramesPerSecond = 30;

    R5GLCardViewController();
    ~R5GLCardViewController() override;

    const BrowserCardSize& cardSize() const { return cardSize_; }
    void setCardSize(const BrowserCardSize& size) override;
    const std::string& cardName() const { return cardName_; }
    void setCardName(const std::string& name) override;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void startUpdate() {}
    void stopUpdate() {}

    CardBoxView* sceneView();
    // The box as drawn: its geometry (width, height, length) and the view that turns it.
    const BrowserCardSize& packageBox() const { return cardSize_; }
    CardBoxView* packageBoxNode() { return sceneView(); }
    const std::shared_ptr<UIView>& boxViewRef() override { return viewRef(); }
    void setShown(bool shown) override;

    // The box's turn now, in radians, and whether it is turning (redrawn on every frame).
    double turnAngle() const;
    bool isTurning() const;

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

  private:
    void reload();
    void resetAction();
    void updateTurning();
    void tick();

    BrowserCardSize cardSize_{};
    std::string cardName_;
    bool enabled_ = true;
    bool shown_ = true;
    bool appeared_ = false;
    double startTime_ = 0;   // of the turn, on the interface's clock
    double turnByDrag_ = 0;  // added by drags
    bool turnsNow_ = false;  // enabled at the last appearance
    std::shared_ptr<CADisplayLink> link_;
};

}  // namespace vx
