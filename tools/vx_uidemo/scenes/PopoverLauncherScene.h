// A dark page with one button that opens a page of the app as a popover, the way the app opens its menus:
// a new controller each time, inside a navigation controller when asked (the settings menu and the pages
// it pushes). It opens once as soon as the page is shown; the button opens it again after it is closed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"

class PopoverLauncherScene : public UIViewController {
  public:
    using Factory = std::function<std::shared_ptr<UIViewController>()>;

    PopoverLauncherScene(std::string buttonTitle, Factory make, bool inNavigation);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void open();

  private:
    std::string buttonTitle_;
    Factory make_;
    bool inNavigation_;
    bool openedOnce_ = false;
    std::shared_ptr<UIButton> button_;
};
