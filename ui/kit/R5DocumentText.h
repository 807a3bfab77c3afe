// R5DocumentText: a page with a caption in its navigation bar and a centred text of any number of lines
// filling the page; the file menu shows it when a folder holds no files of the chosen kind.
//
//   auto page = std::make_shared<vx::R5DocumentText>();
//   page->setCaption("Sessions");
//   page->setText("No session files yet.\nSave one from the file menu.");
//   navigationController()->pushViewController(page, true);
//
// Caption and text may be set before the view loads; they are shown when it does.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class R5DocumentText : public UIViewController {
  public:
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    UILabel* titleLabel() const { return titleLabel_.get(); }  // nullptr until the view loads
    UILabel* textLabel() const { return textLabel_.get(); }

    void viewDidLoad() override;
    void setupOutlets();

  private:
    std::string caption_;
    std::string text_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> textLabel_;
};

}  // namespace vx
