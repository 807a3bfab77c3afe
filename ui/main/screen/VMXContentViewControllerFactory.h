// VMXContentViewControllerFactory: turns a page number into the controller that shows it, given the page
// shown now. It answers a new controller, the current controller itself when that one can show the page
// by changing in place (the step screen's two modes, the oscillator editor's content types), or nullptr
// when nothing is to change (the page is shown already, page 14, a number without a page).
//
//   auto page = vx::VMXContentViewControllerFactory::createViewController(vx::ScreenPagePitch, current);
//   if (!page) return;                    // nothing changes
//   if (page.get() != current) ...        // a new page: dispose the old one first
#pragma once

#include <memory>

#include "platform/uikit/UIViewController.h"

namespace vx {

class VMXContentViewControllerFactory {
  public:
    static std::shared_ptr<UIViewController> createViewController(int page, UIViewController* current);
    // The oscillator editor's content type of a page (6 to 13 and 15 to 17), else -1.
    static int editorContentType(int page);
    // The oscillator tab page's kind of a page (19 to 24: 2 to 7), else -1.
    static int oscTabType(int page);
};

}  // namespace vx
