// R5ScaleChooserViewController: the popover in which the user sets the play scale: five side-by-side
// lists for scale type, key, octave position, octave range and scale steps. A tap writes one setting of
// the scale host at once; the lists follow the host's notifications, so a change made elsewhere (or the
// step count a new scale type brings) shows at once. When the popover closes with another scale type
// than it opened with, the choice is counted for the usage statistics (VMXParse, which sends only with
// the user's consent).
//
//   auto chooser = std::make_shared<vx::R5ScaleChooserViewController>();
//   chooser->setScale(sessionScaleHost);           // before the view loads; not owned
//   chooser->setModalPresentationStyle(UIModalPresentationPopover);
//   chooser->popoverPresentationController()->setSourceView(scaleButton);
//   presentViewController(chooser, true, nullptr);
//
// Main thread only.
#pragma once

#include <array>
#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class ScaleHost;

class R5ScaleChooserViewController : public UIViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate {
  public:
    static constexpr double scaleTableWidth = 114;
    static constexpr double keyTableWidth = 69;
    static constexpr double tableViewInterval = 1;
    static constexpr double kRowHeight = 28;
    static constexpr double kHeaderHeight = 20;

    R5ScaleChooserViewController();  // init: title "Scale"
    ~R5ScaleChooserViewController() override;

    // A new host is stored and, once the view is loaded, every list reloads. Not owned.
    void setScale(ScaleHost* scale);
    ScaleHost* scale() const { return scale_; }
    // The scale type when the popover appeared.
    int lastScale() const { return lastScale_; }

    UITableView* typeTableView() const { return typeTableView_.get(); }
    UITableView* keyTableView() const { return keyTableView_.get(); }
    UITableView* octPositionTableView() const { return octPositionTableView_.get(); }
    UITableView* octRangeTableView() const { return octRangeTableView_.get(); }
    UITableView* numStepsTableView() const { return numStepsTableView_.get(); }

    // 394 x 540: the type list, four number lists and the gaps between them.
    CGSize preferredContentSize() const override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Table data source and delegate, for all five lists.
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView* tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

    // The host's notifications: each reloads every list.
    void scaleChanged();
    void keyChanged();
    void scaleStepsChanged();
    void octRangeChanged();
    void octPositionChanged();

    void reloadAllTables();  // no scrolling, no animation
    void reloadTablesWithScrollPosition(UITableViewScrollPosition scrollPosition, bool animated);

  private:
    enum Column { Type, Key, OctPosition, OctRange, Steps, ColumnCount };

    void setUpOutlets();
    void layoutTableViews();
    std::shared_ptr<UITableView>& table(Column column);
    Column columnOf(const UITableView* tableView) const;
    int rowCount(Column column) const;
    int selectedRow(Column column) const;  // the row that mirrors the host
    void observe();

    ScaleHost* scale_ = nullptr;
    std::shared_ptr<UITableView> typeTableView_, keyTableView_, octPositionTableView_, octRangeTableView_,
        numStepsTableView_;
    int lastScale_ = 0;
    std::array<ObserverToken, 5> observers_;
};

}  // namespace vx
