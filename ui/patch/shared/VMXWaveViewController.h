// VMXWaveViewController: the base of every page that edits one oscillator of the engine's current part.
// It gives the page the look of an editing pane (pane background, clipped content, 6 pt corners) and lays
// a dark curtain over the whole page while that oscillator does not sound in the current part: the part
// plays no program, or the oscillator lies outside the program's structure (only A for a single program,
// A and C for a dual one). The curtain takes the touches, so the covered controls cannot be used.
//
//   class VMXAmpViewController : public VMXWaveViewController {
//       void viewDidLoad() override { buildOutlets(); VMXWaveViewController::viewDidLoad(); }
//   };
//   auto page = std::make_shared<VMXAmpViewController>();
//   page->setOscIndex(host->GetCurrentOsc());   // before it appears
//
// Subclasses build their controls first and then call this viewDidLoad, so the curtain lies above them.
// While on screen the page follows the patch, the current part, the performance and the part's program
// parameters (the structure is one); off screen it observes nothing. Main thread only.
//
// The oscillator, the curtain and, for a subclass that follows the engine (followEngine), the refresh's
// life cycle are its base OscEditingPage's. A subclass that follows the engine's current oscillator on its
// own calls followCurrentOsc() on VMXHostCurrentOscDidChanged; a page told setKeepsOsc(true) (a fixed
// column of the tab pages) stays put.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "ui/patch/shared/OscEditingPage.h"

namespace vx {

class PageEngine;

class VMXWaveViewController : public OscEditingPage {
  public:
    static constexpr double kCornerRadius = 6;  // kPatchPageCornerRadius
    static constexpr double kCurtainAlpha = 0.8;

    VMXWaveViewController();
    ~VMXWaveViewController() override;

    // Unless the page keeps its oscillator: setOscIndex(the engine's current oscillator). True when it did.
    bool followCurrentOsc();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Shows the curtain unless the oscillator sounds in the current part.
    virtual void updateMyView();
    // The engine host (the pages' one road, vx::engineHost()), nullptr while none exists.
    static PageEngine* getHost();
    // The engine host's current part (0 without a host).
    static int currentPart();
    // The engine host's current oscillator (0 without a host).
    static int currentOsc();
    // Whether oscillator `osc` sounds in a program of `structure` (0 single: A; 1 dual: A and C; 2 quad:
    // all).
    static bool oscInStructure(int structure, int osc);

    // Names many pages give their buttons; an index outside a table names nothing ("").
    static std::string modSourceString(int source);
    static std::string loopDirString(int direction);
    static std::string snapString(int snap);

  private:
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
