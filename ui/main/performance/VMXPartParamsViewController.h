// VMXPartParamsViewController: the read-only part overview of a phone's LIST page. On the left the
// eight parts with the bank, number and name of the program each plays ("ROM4 12:Stellar Pad    ");
// a tap selects a part, and the right half shows all part-level settings of the selected part as text
// in two columns of labelled boxes. It writes nothing; it refills itself from the engine's part and
// performance notifications while shown. The selection is the page's own, not the engine's current part.
//
//   auto overview = std::make_shared<vx::VMXPartParamsViewController>();   // in its container
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class VMXPartParamsViewController : public UIViewController {
  public:
    // The layout of a device class (a tablet when the idiom is the pad idiom).
    struct Layout {
        double top, rowHeight, fontSize;
        double numberX, numberWidth;
        double programX, programWidth;
        double column1X, column2X, cellWidth;
        double cellRows[7];
    };
    static const Layout& layoutFor(int uiIdiom);

    VMXPartParamsViewController();  // records the idiom; part 0 selected
    ~VMXPartParamsViewController() override;

    int uiIdiom() const { return uiIdiom_; }
    int selectedPartNumber() const { return selectedPartNumber_; }

    void setUpOutlets();
    // The eight program labels and the highlight of the selected part, then the boxes.
    void updatePerformance();
    // The fourteen boxes of the selected part.
    void updateSelectedPart();
    void partButtonPushed(UIControl* sender);
    void performanceParamModified(const Notification& notification);
    void addObserver();
    void removeObserver();

    // The box texts (an index outside a table gives "").
    static std::string levelString(int value);
    static std::string delayString(int value);
    static std::string transposeString(int value);
    static std::string detuneString(int value);
    static std::string fxBusString(int value);
    static std::string sustainString(int value);
    static std::string voiceModeString(int value);
    static std::string keyPriorityString(int value);
    static std::string scaleString(int value);
    static std::string rootKeyString(int value);
    static std::string noteString(int value);
    static std::string velocityString(int value);
    // The bank's name, "USER 1".."USER 3" for the user banks; "" without an engine.
    static std::string retrievePatchBankName(int bank);

    const std::vector<std::shared_ptr<UILabel>>& partNumLabels() const { return partNumLabels_; }
    const std::vector<std::shared_ptr<UILabel>>& partLabels() const { return partLabels_; }
    const std::vector<std::shared_ptr<UIButton>>& partButtons() const { return partButtons_; }
    // The value boxes.
    UILabel* partLevel() const { return boxes_[kLevel].get(); }
    UILabel* partDelay() const { return boxes_[kDelay].get(); }
    UILabel* partTranspose() const { return boxes_[kTranspose].get(); }
    UILabel* partDetune() const { return boxes_[kDetune].get(); }
    UILabel* partFXBus() const { return boxes_[kFxBus].get(); }
    UILabel* partSustain() const { return boxes_[kSustain].get(); }
    UILabel* partVoiceMode() const { return boxes_[kVoiceMode].get(); }
    UILabel* partKeyPriority() const { return boxes_[kKeyPriority].get(); }
    UILabel* partScale() const { return boxes_[kScale].get(); }
    UILabel* partRootKey() const { return boxes_[kRootKey].get(); }
    UILabel* partKeyHi() const { return boxes_[kKeyHi].get(); }
    UILabel* partKeyLo() const { return boxes_[kKeyLo].get(); }
    UILabel* partVelocityHi() const { return boxes_[kVelocityHi].get(); }
    UILabel* partVelocityLo() const { return boxes_[kVelocityLo].get(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

  private:
    // The boxes in the order they are built: column 1 top to bottom, then column 2.
    enum Box {
        kLevel,
        kDelay,
        kTranspose,
        kDetune,
        kFxBus,
        kKeyHi,
        kKeyLo,
        kSustain,
        kVoiceMode,
        kKeyPriority,
        kScale,
        kRootKey,
        kVelocityHi,
        kVelocityLo,
        kBoxCount
    };

    int uiIdiom_;
    int selectedPartNumber_ = 0;
    std::vector<std::shared_ptr<UILabel>> partNumLabels_, partLabels_;
    std::vector<std::shared_ptr<UIButton>> partButtons_;
    std::shared_ptr<UILabel> boxes_[kBoxCount];
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
