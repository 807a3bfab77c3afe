// The dialog the editor's "Write" button presents: the program write dialog in its wave-sequence mode
// (2), told the bank and slot the oscillator plays so it can mark that slot. The file pages own the real
// dialog and install it here at start-up; until they do, a small stand-in names the target slot.
//
//   vx::setWaveSeqWriteDialogMaker([](int mode, int bank, int index) {
//       auto dialog = std::make_shared<VMXProgramWriteViewController>();
//       dialog->setMode(mode); dialog->setTargetBank(bank); dialog->setTargetIndex(index);
//       return dialog;
//   });
#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

using WaveSeqWriteDialogMaker =
    std::function<std::shared_ptr<UIViewController>(int mode, int targetBank, int targetIndex)>;

// Installs the maker (an empty one brings the stand-in back).
void setWaveSeqWriteDialogMaker(WaveSeqWriteDialogMaker maker);
// A new dialog from the installed maker, else the stand-in.
std::shared_ptr<UIViewController> makeWaveSeqWriteDialog(int mode, int targetBank, int targetIndex);

// The stand-in: says which slot a write would mark; it writes nothing.
class WaveSeqWriteDialogStandIn : public UIViewController {
  public:
    WaveSeqWriteDialogStandIn(int mode, int targetBank, int targetIndex);
    int mode() const { return mode_; }
    int targetBank() const { return targetBank_; }
    int targetIndex() const { return targetIndex_; }
    void loadView() override;
    UILabel* textLabel() const { return label_.get(); }

  private:
    int mode_, targetBank_, targetIndex_;
    std::shared_ptr<UILabel> label_;
};

}  // namespace vx
