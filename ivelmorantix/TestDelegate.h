// TestDelegate: the delegate the program runs with under the test harness: a window property and nothing
// else; none of the app starts.
#pragma once

#include <memory>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"

class TestDelegate : public UIApplicationDelegate {
  public:
    UIWindow* window() const override { return window_.get(); }
    void setWindow(std::shared_ptr<UIWindow> window) { window_ = std::move(window); }

  private:
    std::shared_ptr<UIWindow> window_;
};
