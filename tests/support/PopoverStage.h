// A page test's stage: a dark backdrop filling the window with one source button, from which a
// controller is presented as a popover the way the app shows its menus (the settings menu and its pages
// inside a navigation controller, the scale chooser on its own).
//
//   vx::test::EnginePage page;
//   vx::test::PopoverStage stage(page);
//   auto nav = stage.presentInNavigation(menu);    // on screen, its animations finished
//   ...
//   stage.dismiss();                               // closed as a tap outside would close it
#pragma once

#include <memory>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "tests/support/EnginePage.h"

namespace vx::test {

class PopoverStage {
  public:
    explicit PopoverStage(EnginePage& page, const CGRect& source = CGRectMake(24, 24, 72, 32));

    // Presents the controller as a popover from the source button and lets its animations finish.
    void present(const std::shared_ptr<UIViewController>& controller);
    // The same with the controller as the root of a new navigation controller (an opaque white bar).
    std::shared_ptr<UINavigationController> presentInNavigation(
        const std::shared_ptr<UIViewController>& root);
    // Dismisses what is presented and lets the animations finish.
    void dismiss();
    // Lets running animations and transitions finish: a second of frames.
    void settle();

    UIViewController* root() const { return root_.get(); }
    UIButton* source() const { return source_.get(); }

  private:
    EnginePage& page_;
    std::shared_ptr<UIViewController> root_;
    std::shared_ptr<UIButton> source_;
};

}  // namespace vx::test
