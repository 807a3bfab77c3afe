// UIAlertController: a message with buttons (alert: a 270-pt box in the middle of a dimmed window; action
// sheet: a list at the bottom, or in a popover when given a source view), optionally with text fields.
// A tap on a button dismisses the alert and then runs the action's handler. Only one alert shows at a
// time: one presented while another shows waits for it (PresentationStack). Return runs the preferred
// action (else the only non-cancel one), Escape the cancel action.
//
//   auto alert = UIAlertController::alertControllerWithTitle("Error", message, UIAlertControllerStyleAlert);
//   alert->addAction(UIAlertAction::actionWithTitle("OK", UIAlertActionStyleDefault, nullptr));
//   presentViewController(alert, true, nullptr);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIKeyInput.h"
#include "platform/uikit/UIViewController.h"

class UITextField;
class UIButton;
class UILabel;

enum UIAlertActionStyle {
    UIAlertActionStyleDefault = 0,
    UIAlertActionStyleCancel = 1,
    UIAlertActionStyleDestructive = 2,
};

enum UIAlertControllerStyle {
    UIAlertControllerStyleActionSheet = 0,
    UIAlertControllerStyleAlert = 1,
};

class UIAlertAction {
  public:
    using Handler = std::function<void(UIAlertAction* action)>;
    static std::shared_ptr<UIAlertAction> actionWithTitle(const std::string& title, UIAlertActionStyle style,
                                                          Handler handler);
    UIAlertAction(const std::string& title, UIAlertActionStyle style, Handler handler);

    const std::string& title() const { return title_; }
    UIAlertActionStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    void runHandler();  // ours: what the alert does once dismissed

    void setChangeHandler(std::function<void()> h) { changed_ = std::move(h); }

  private:
    std::string title_;
    UIAlertActionStyle style_;
    Handler handler_;
    bool enabled_ = true;
    std::function<void()> changed_;
};

class UIAlertController : public UIViewController {
  public:
    static std::shared_ptr<UIAlertController> alertControllerWithTitle(const std::string& title,
                                                                       const std::string& message,
                                                                       UIAlertControllerStyle preferredStyle);
    UIAlertController(const std::string& title, const std::string& message,
                      UIAlertControllerStyle preferredStyle);

    const std::string& message() const { return message_; }
    void setMessage(const std::string& message);
    UIAlertControllerStyle preferredStyle() const { return style_; }
    void addAction(const std::shared_ptr<UIAlertAction>& action);
    const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }
    UIAlertAction* preferredAction() const { return preferred_.get(); }
    void setPreferredAction(const std::shared_ptr<UIAlertAction>& action);
    void addTextFieldWithConfigurationHandler(const std::function<void(UITextField*)>& handler);
    const std::vector<std::shared_ptr<UITextField>>& textFields() const { return textFields_; }

    // Ours: what a tap on the action's button does (dismiss, then its handler).
    void performAction(UIAlertAction* action);
    std::shared_ptr<UIAlertAction> cancelAction() const;
    bool handleKey(UIKeyCode key, unsigned modifiers);
    // The buttons in their shown order (the cancel button last on a sheet, left in a two-button alert).
    const std::vector<std::shared_ptr<UIButton>>& buttons() const { return buttons_; }

    void loadView() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

  private:
    void build();
    std::vector<std::shared_ptr<UIAlertAction>> shownActions() const;
    bool inPopover() const { return modalPresentationStyle() == UIModalPresentationPopover; }

    std::string message_;
    UIAlertControllerStyle style_;
    std::vector<std::shared_ptr<UIAlertAction>> actions_;
    std::shared_ptr<UIAlertAction> preferred_;
    std::vector<std::shared_ptr<UITextField>> textFields_;
    std::shared_ptr<UILabel> titleLabel_, messageLabel_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::vector<std::shared_ptr<UIView>> separators_;
    bool acted_ = false;
};
