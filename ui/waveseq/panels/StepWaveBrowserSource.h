// StepWaveBrowserSource: what a browser tells the card and sound selectors it holds, and what they
// report back. The selectors ask which card to list and which sound is the present one; a tap on a card
// names the card to list. A selector keeps the browser as a WeakDelegate (the browser owns it).
#pragma once

#include <cstdint>

#include "ui/kit/WeakDelegate.h"

namespace vx {

class StepWaveBrowserSource : public DelegateLifetime {
  public:
    virtual int browserTab() const = 0;
    virtual int64_t browserType() const = 0;   // a BrowserType
    virtual int currentCardIndex() const = 0;  // the card whose sounds are listed
    virtual void setCurrentCardIndex(int card) = 0;
    virtual int cardIndex() const = 0;  // the card of the present sound
    virtual int soundIndex() = 0;       // the present sound within its card
};

}  // namespace vx
