// VMXPartListViewController: all eight parts of the edit performance as eight rows under one line of
// column captions. The parameter form's rows are part strips in their mixer columns (the main screen's
// LIST page on a tablet); the MIDI form's rows are MIDI rows (the MIDI page).
//
//   auto page = std::make_shared<vx::VMXPartListViewController>(vx::PartListContentTypeMidi);
//
// The rows are made anew each time the page appears and removed when it has disappeared; each row
// stands in a band an eighth of the page high, 3 pt shorter than its band, from 15 pt below the top.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

// 0: rows are part strips; 1: rows are MIDI rows; any other value: no rows and no captions.
enum PartListContentType : int { PartListContentTypeParameter = 0, PartListContentTypeMidi = 1 };

class VMXPartListViewController : public UIViewController {
  public:
    static constexpr double kRowTop = 15;
    static constexpr double kRowShortening = 3;
    static constexpr double kCaptionHeight = 30;

    explicit VMXPartListViewController(int type);  // initWithContentType:

    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    // The eight rows, part 0 first, while the page is shown; empty otherwise.
    const std::vector<std::shared_ptr<UIViewController>>& partViewControllers() const {
        return partViewControllers_;
    }
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }
    const std::vector<std::shared_ptr<UIView>>& bands() const { return bands_; }

    void addAllChildren();
    void removeAllChildren();
    void addChild(const std::shared_ptr<UIViewController>& child);
    void removeChild(UIViewController* child);
    void addHeader();
    void layoutHeaderLabels();
    // The page's width and an eighth of its height.
    CGSize partFrame();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    // The row-0 control that caption i stands over.
    UIView* captionedControl(size_t caption) const;

    int type_;
    std::vector<std::shared_ptr<UIViewController>> partViewControllers_;
    std::vector<std::shared_ptr<UILabel>> labels_;
    std::vector<std::shared_ptr<UIView>> bands_;
};

}  // namespace vx
