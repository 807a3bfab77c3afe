// VMXPartSelectViewController: the narrow column of the eight parts at the left of the main screen. Each
// part has a bar (selected: the engine's current part; enabled: the part plays a program) and its number
// over it (dimmed when the part is off, muted or has no program). The number lights up when the engine
// plays a note that the part's key and velocity zones take, and goes out again at the first tick of a
// 0.2-s timer that comes more than kLightSeconds after the last such note. A touch on a bar makes that
// part current; a long press offers SOLO ON for it or ALL SOLO/MUTE OFF.
//
//   auto selector = std::make_shared<vx::VMXPartSelectViewController>();   // the main screen frames it
//
// It keeps no copy of the engine: every redraw reads it. Observers and the light timer exist only while
// the column is shown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/CGContext.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXTableViewController.h"

namespace vx {

class PageEngine;

class VMXPartSelectViewController : public UIViewController,
                                    public VMXTableViewControllerDelegate,
                                    public UIPopoverPresentationControllerDelegate {
  public:
    // A light lasts 5,000,000 ticks of the 24 MHz host clock the column was made for: 0.2083 s.
    static constexpr uint64_t kLightNanos = 5'000'000ull * 1'000'000'000ull / 24'000'000ull;
    // The timer's period and the long press's duration, single-precision values widened.
    static constexpr double kTimerInterval = static_cast<double>(0.2f);
    static constexpr double kLongPressDuration = static_cast<double>(0.15f);
    static constexpr CGSize kMenuSize{170, 100};
    static constexpr int kSoloOn = 0;
    static constexpr int kAllSoloMuteOff = 1;
    static constexpr double kButtonWidth = 36;
    static constexpr double kLabelWidth = 28;

    VMXPartSelectViewController();
    ~VMXPartSelectViewController() override;

    const std::vector<std::shared_ptr<UIButton>>& partButtons() const { return partButtons_; }
    const std::vector<std::shared_ptr<UILabel>>& partLabels() const { return partLabels_; }
    const std::array<uint64_t, 8>& eventTimes() const { return eventTimes_; }
    const TimerRef& timer() const { return timer_; }
    int roundType() const { return roundType_; }

    PageEngine* host() const;
    bool isPartActive(int part) const;
    bool partPlayable(int part, int withNoteNumber, int velocity) const;
    void setupTrackButtons();
    // Buttons and labels from the engine: enabled, selected and dimmed states; lights out.
    void syncParameters();
    // The engine's reports: each redraws the column.
    void partDidChanged(const Notification& notification);
    void performanceParameterChanged(const Notification& notification);
    void soloMuteStateChanged(const Notification& notification);
    void midiEventDidReached(const Notification& notification);
    void timerFired(Timer& timer);
    void trackButtonPushed(UIControl* sender);
    void setCurrentTrackNumber(int part);
    // Presents the solo menu of the long-pressed part when the press begins.
    void buttonLongPressed(UIGestureRecognizer* recognizer);
    // SOLO ON (0): only the menu's part sounds; ALL SOLO/MUTE OFF (1): every part sounds. Closes the menu.
    void vmxTableViewControllerValueSelected(VMXTableViewController* menu) override;

    // The bar images: a rounded bar 8 pt wide in an image of `size`; isOn 0 filled (selected),
    // 1 outlined (normal), 2 outlined in the disabled colour.
    static void addRoundedRectToPath(CGContextRef context, const CGRect& rect, double ovalWidth,
                                     double ovalHeight, int roundType = 0);
    static void drawTrackButton(CGContextRef context, const CGRect& bounds, int isOn, int roundType = 0);
    static UIImageRef createTrackButtonImage(CGSize size, int isOn, int roundType = 0);

    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    double rowHeight();  // an eighth of the column, 2.5 pt less
    uint64_t hostClockNow() const;

    std::vector<std::shared_ptr<UIButton>> partButtons_;
    std::vector<std::shared_ptr<UILabel>> partLabels_;
    std::vector<std::shared_ptr<UILongPressGestureRecognizer>> pressRecognizers_;
    std::array<uint64_t, 8> eventTimes_{};
    TimerRef timer_;
    int roundType_ = 0;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
