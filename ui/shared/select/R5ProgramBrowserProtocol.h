// R5ProgramBrowserProtocol: what a browser tells its card strip and sound grid: the main screen's sound
// browser and the step wave browser both answer it. The strip, the grid and their cells hold the browser
// as a WeakDelegate (it goes null when the browser dies, so a cell that outlives it reads nothing) and read
// everything through these calls:
//
//   WeakDelegate<R5ProgramBrowserProtocol> protocol_;
//   if (R5ProgramBrowserProtocol* browser = protocol_.get()) browser->setCurrentCardIndex(card);
//                                                   // a card was picked: the browser refreshes both views
//
// browserType (the main screen's BrowserType): 0 performances, 1 a part's programs, 2 an oscillator's
// waves, 3 a step's waves.
// browserTab: 0 the sounds of currentCardIndex, 1 the popular list. cardIndex and soundIndex name the
// sound in use (soundIndex is read from the engine on every call); partIndex and waveIndex the part and
// oscillator whose sound is chosen. instrument and character are kept for other browsers and never read.
#pragma once

#include <cstdint>

#include "ui/kit/WeakDelegate.h"

namespace vx {

class R5ProgramBrowserProtocol : public DelegateLifetime {
  public:
    virtual int64_t browserType() const = 0;
    virtual void setBrowserType(int64_t type) = 0;
    virtual int browserPosition() const = 0;
    virtual void setBrowserPosition(int position) = 0;
    virtual int browserTab() const = 0;
    virtual void setBrowserTab(int tab) = 0;
    virtual int currentCardIndex() const = 0;
    virtual void setCurrentCardIndex(int card) = 0;
    virtual int cardIndex() const = 0;
    virtual void setCardIndex(int card) = 0;
    virtual int partIndex() const = 0;
    virtual void setPartIndex(int part) = 0;
    virtual int waveIndex() const = 0;
    virtual void setWaveIndex(int osc) = 0;
    virtual int soundIndex() const = 0;
    virtual unsigned instrument() const = 0;
    virtual void setInstrument(unsigned instrument) = 0;
    virtual unsigned character() const = 0;
    virtual void setCharacter(unsigned character) = 0;
    // The user is done: the browser closes.
    virtual void finishSelection() = 0;
};

}  // namespace vx
