#include "ui/waveseq/editor/WaveSeqWriteDialog.h"

#include <cstdio>

#include "engine/records/BankCode.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

WaveSeqWriteDialogMaker& installedMaker() {
    static WaveSeqWriteDialogMaker maker;
    return maker;
}

constexpr int kWaveSeqSlots = 32;

}  // namespace

void setWaveSeqWriteDialogMaker(WaveSeqWriteDialogMaker maker) { installedMaker() = std::move(maker); }

std::shared_ptr<UIViewController> makeWaveSeqWriteDialog(int mode, int targetBank, int targetIndex) {
    if (const auto& maker = installedMaker()) return maker(mode, targetBank, targetIndex);
    return std::make_shared<WaveSeqWriteDialogStandIn>(mode, targetBank, targetIndex);
}

WaveSeqWriteDialogStandIn::WaveSeqWriteDialogStandIn(int mode, int targetBank, int targetIndex)
    : mode_(mode), targetBank_(targetBank), targetIndex_(targetIndex) {
    setTitle("WRITE");
    setPreferredContentSize({260, 90});
}

void WaveSeqWriteDialogStandIn::loadView() {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 260, 90));
    root->setBackgroundColor(UIColor::clearColor());
    char text[64];
    // Only a user bank with a slot in 0..31 is named. For example, targetBank = kFirstUserBank + 1
    // and targetIndex = 4 print "USER 2 - 5". Any other pair shows the fixed text below.
    if (IsUserBank(targetBank_) && targetIndex_ >= 0 && targetIndex_ < kWaveSeqSlots)
        std::snprintf(text, sizeof text, "USER %d - %d", targetBank_ - kFirstUserBank + 1, targetIndex_ + 1);
    else
        std::snprintf(text, sizeof text, "USER 1 - 3");
    // The label covers the root and resizes with it, so the text stays centred if the presenter
    // changes the view's size.
    label_ = std::make_shared<UILabel>(root->bounds());
    label_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    label_->setTextAlignment(NSTextAlignmentCenter);
    label_->setFont(VMXUIFactory::functionLabelFont());
    label_->setTextColor(UIColor::blackColor());
    label_->setText(text);
    root->addSubview(label_);
    setView(root);
}

}  // namespace vx
