// MainScreenStandIn: the main screen until its own controller is built (see MainViewControllerFactory.h).
#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

class VMXIAATransportView;

class MainScreenStandIn : public UIViewController {
  public:
    MainScreenStandIn();
    ~MainScreenStandIn() override;  // pending work sees it gone

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    // Once the launch that showed it is over (the audio output opens after the window), it looks for the
    // inter-app host.
    void viewDidAppear(bool animated) override;

    // The header's transport bar, made while an inter-app host is connected (null otherwise).
    VMXIAATransportView* transportBar() const { return transportBar_.get(); }
    // Makes the transport bar when a host is connected and there is none yet.
    void movedToForeground();
    // The performance name shown in the header.
    std::string performanceTitle() const;

  private:
    void refreshTitle();

    std::shared_ptr<UIView> header_;
    std::shared_ptr<UILabel> appLabel_, performanceLabel_;
    std::shared_ptr<VMXIAATransportView> transportBar_;
    std::shared_ptr<UIViewController> content_;
    vx::ObserverToken performanceObserver_, connectionObserver_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
