// What the card strip and sound grid tests share: a browser that answers the protocol from plain fields
// (the sound in use read from the real engine, as the browser does) and counts what it is told, a box
// that records what the strip gives it, and a page that holds a view on the real engine.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/shell/CVXCore.h"
#include "tests/support/EnginePage.h"
#include "ui/shared/select/CardBoxDisplay.h"
#include "ui/shared/select/R5ProgramBrowserProtocol.h"
#include "ui/shared/select/soundSelectorDelegate.h"

namespace vx::test {

struct FieldBrowser : R5ProgramBrowserProtocol, soundSelectorDelegate {
    explicit FieldBrowser(EnginePage& page) : page(page) {}
    int64_t browserType() const override { return type; }
    void setBrowserType(int64_t t) override { type = t; }
    int browserPosition() const override { return 0; }
    void setBrowserPosition(int) override {}
    int browserTab() const override { return tab; }
    void setBrowserTab(int t) override { tab = t; }
    int currentCardIndex() const override { return currentCard; }
    void setCurrentCardIndex(int card) override {
        currentCard = card;
        picked.push_back(card);
    }
    int cardIndex() const override { return card; }
    void setCardIndex(int c) override { card = c; }
    int partIndex() const override { return part; }
    void setPartIndex(int p) override { part = p; }
    int waveIndex() const override { return osc; }
    void setWaveIndex(int o) override { osc = o; }
    int soundIndex() const override {
        switch (type) {
            case 0:
                return page.core()->getProgram();
            case 1:
                return page.engine()->GetPartParam(part, PartParamId::Program);
            case 2:
                return page.engine()->GetOscParam(part, osc, OscParamId::WaveNumber);
            default:
                return 0;
        }
    }
    unsigned instrument() const override { return 0; }
    void setInstrument(unsigned) override {}
    unsigned character() const override { return 0; }
    void setCharacter(unsigned) override {}
    void finishSelection() override { ++finished; }
    void sameSoundSelected() override { ++same; }

    EnginePage& page;
    int64_t type = 0;
    int tab = 0, currentCard = 0, card = 0, part = 0, osc = 0;
    std::vector<int> picked;
    int finished = 0, same = 0;
};

struct RecordingBox : CardBoxDisplay {
    RecordingBox() : view(std::make_shared<UIView>(CGRectMake(0, 0, 10, 10))) {}
    const std::shared_ptr<UIView>& boxViewRef() override { return view; }
    void setCardName(const std::string& n) override { name = n; }
    void setCardSize(const BrowserCardSize& s) override { size = s; }
    void setShown(bool s) override { shown = s; }
    std::shared_ptr<UIView> view;
    std::string name;
    BrowserCardSize size;
    bool shown = false;
};

// Touches a point of a view (in its own coordinates) after a layout pass; the main queue runs after it.
inline void tapAt(EnginePage& page, UIView* view, CGPoint point) {
    page.host.window()->layoutIfNeeded();
    page.host.tap(view->convertPointToView(point, nullptr));
    page.host.runPending();
}

}  // namespace vx::test
