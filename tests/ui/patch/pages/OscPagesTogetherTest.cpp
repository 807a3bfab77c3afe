// What the PITCH, FILTER and AMP pages share, checked on each: a program loaded into the current part
// redraws the page, pages made for a fixed oscillator keep it when the current oscillator moves, and a
// page released before its delayed first refresh, or while its "MOD SRC" list is open, is not called.
#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/patch/pages/OscPageStage.h"
#include "ui/patch/pages/VMXAmpViewController.h"
#include "ui/patch/pages/VMXFilterViewController.h"
#include "ui/patch/pages/VMXOscViewController.h"

namespace vx {
namespace osc_pages_together_test {

namespace O = OscParamId;
using osc_page_test::OscPageStage;

// One page kind: its content type, a knob it shows and the parameter behind it.
struct Kind {
    const char* name;
    int type, index;
    std::function<VMXWaveViewController*(OscPageStage&)> show;
    std::function<std::vector<VMXWaveViewController*>(OscPageStage&)> showColumns;
    std::function<VMXRotaryKnob*(VMXWaveViewController*)> knob;
    std::function<UIButton*(VMXWaveViewController*)> source;
};

template <class Page>
Kind kind(const char* name, int type, int index, VMXRotaryKnob* (Page::*knob)() const,
          UIButton* (Page::*source)() const) {
    return {name,
            type,
            index,
            [type](OscPageStage& s) -> VMXWaveViewController* { return s.showInContainer<Page>(type); },
            [](OscPageStage& s) {
                std::vector<VMXWaveViewController*> out;
                for (Page* p : s.showInColumns<Page>()) out.push_back(p);
                return out;
            },
            [knob](VMXWaveViewController* p) { return (static_cast<Page*>(p)->*knob)(); },
            [source](VMXWaveViewController* p) { return (static_cast<Page*>(p)->*source)(); }};
}

std::vector<Kind> kinds() {
    return {kind<VMXOscViewController>("PITCH", WaveCompositContentTypePitch, O::Semitone,
                                       &VMXOscViewController::oscSemiKnob,
                                       &VMXOscViewController::modSource1Button),
            kind<VMXFilterViewController>("FILTER", WaveCompositContentTypeFilter, O::FilterCutoff,
                                          &VMXFilterViewController::cutoffKnob,
                                          &VMXFilterViewController::modSrc1Button),
            kind<VMXAmpViewController>("AMP", WaveCompositContentTypeAmp, O::AmpVelocityAmount,
                                       &VMXAmpViewController::velocityAmountKnob,
                                       &VMXAmpViewController::mod1Button)};
}

TEST(OscPagesTogether, AProgramLoadedIntoTheCurrentPartRedrawsThePage) {
    for (const Kind& k : kinds()) {
        OscPageStage s;
        CVxHost* e = s.engine();
        ASSERT_TRUE(e->LoadProgramIntoPart(s.part(), 0, 3));
        VMXWaveViewController* page = k.show(s);
        const int loaded = e->GetOscParam(s.part(), page->oscIndex(), k.index);
        ASSERT_TRUE(e->SetOscParam(s.part(), page->oscIndex(), k.index, loaded == 10 ? 11 : 10)) << k.name;
        s.page.host.runPending();
        ASSERT_NE(k.knob(page)->value(), loaded) << k.name;
        // The program again: no parameter notification, only the patch's.
        ASSERT_TRUE(e->LoadProgramIntoPart(s.part(), 0, 3));
        s.page.host.runPending();
        EXPECT_EQ(k.knob(page)->value(), loaded) << k.name;
    }
}

TEST(OscPagesTogether, ColumnsKeepTheirOscillatorsWhenTheCurrentOneMoves) {
    for (const Kind& k : kinds()) {
        OscPageStage s;
        CVxHost* e = s.engine();
        e->SetProgramParam(s.part(), ProgramParamId::Structure, kStructureDual);
        auto pages = k.showColumns(s);
        for (int osc = 0; osc < 4; ++osc) e->SetOscParam(s.part(), osc, k.index, osc + 2);
        e->SetCurrentOsc(3);
        s.settle();
        const bool covered[] = {false, true, false, true};
        for (int osc = 0; osc < 4; ++osc) {
            EXPECT_EQ(pages[size_t(osc)]->oscIndex(), osc) << k.name;
            EXPECT_EQ(k.knob(pages[size_t(osc)])->value(), osc + 2) << k.name << " " << osc;
            EXPECT_EQ(!pages[size_t(osc)]->curtainView()->isHidden(), covered[osc]) << k.name << " " << osc;
        }
    }
}

TEST(OscPagesTogether, APageGoneBeforeItsFirstRefreshIsNotCalled) {
    for (const Kind& k : kinds()) {
        OscPageStage s;
        s.container = std::make_shared<VMXWaveCompositViewController>(k.type);
        s.page.show(s.container);  // on screen, its first refresh 0.1 s away
        ASSERT_NE(s.container->mainViewController(), nullptr) << k.name;
        // Gone at once: the container leaves the window before 0.1 s has passed and is released.
        s.page.show(std::make_shared<UIViewController>());
        s.container.reset();
        s.stage.reset();
        s.page.host.advance(0.5);
        // A fresh page follows the engine as before (under the sanitizer a call into the dead one fails).
        VMXWaveViewController* page = k.show(s);
        s.page.host.runPending();
        k.knob(page)->setValue(0);
        s.engine()->SetCurrentOsc((page->oscIndex() + 1) % 4);
        s.settle();
        EXPECT_EQ(k.knob(page)->value(), s.engine()->GetOscParam(s.part(), page->oscIndex(), k.index))
            << k.name;
    }
}

TEST(OscPagesTogether, AListOutlivingItsPageCallsNobody) {
    for (const Kind& k : kinds()) {
        OscPageStage s;
        VMXWaveViewController* page = k.show(s);
        s.tap(k.source(page));
        s.settle();
        auto* list = dynamic_cast<VMXTableViewController*>(page->presentedViewController());
        ASSERT_NE(list, nullptr) << k.name;
        // The list in its popover is kept; the page goes.
        const auto kept = std::static_pointer_cast<VMXTableViewController>(list->shared_from_this());
        s.page.show(std::make_shared<UIViewController>());
        s.container.reset();
        s.stage.reset();
        s.settle();
        EXPECT_EQ(kept->delegate(), nullptr) << k.name;
        s.page.host.tap(CGPointMake(5, 5));  // outside any popover
        s.settle();
    }
}

}  // namespace osc_pages_together_test
}  // namespace vx
