// The master effect page where the main screen shows it, on the real engine, in both profiles: the type
// lists, what every list and control writes into the engine, the refresh by the engine's notifications,
// the slide-in, that an edit changes what the engine plays, and the page's pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/VMXLocalizedMessage.h"
#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UITableView.h"
#include "tests/support/EnginePage.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/effects/FxParamDescriptor.h"
#include "ui/effects/VMXMasterEffectiViewController.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXTableViewController2.h"
#include "ui/kit/VMXToggleButton.h"

namespace vx {
namespace {

// Effect-setup field numbers: 0 is the routing, 1 and 2 are the two slots' types, 5 and 6 are the
// MOD sources. Fields 3 and 8 are used by number in RoutingControlsWriteTheSetupFields.
constexpr int kRouting = 0, kFx1Type = 1, kFx2Type = 2, kModSrc3 = 5, kModSrc4 = 6;

// Counts the engine's effect notifications as they reach the main queue.
class EffectNotifications {
  public:
    // Registers one observer per notification name, and every delivery bumps count. The lambdas
    // capture this, so the object must stay where it was built, and the tokens are held for its
    // lifetime.
    EffectNotifications() {
        auto& center = NotificationCenter::defaultCenter();
        for (const char* name : {VMXMasterEffectRoutingParameterDidChange, VMXMasterEffectParameterDidChange})
            tokens_.push_back(center.addObserver(name, nullptr, [this](const Notification&) { ++count; }));
    }
    int count = 0;

  private:
    std::vector<ObserverToken> tokens_;
};

// The page is placed in a wide-page stage and shown. The window is laid out so the page gets its
// frame, and 0.4 s pass so tests see the page at rest.
class EffectPage : public ::testing::TestWithParam<const char*> {
  protected:
    EffectPage()
        : engine(DeviceProfile::fromSetting(GetParam())),
          page(std::make_shared<VMXMasterEffectiViewController>()),
          screen(std::make_shared<PageStageController>(page, PageStageController::Place::WidePage)) {
        engine.show(screen);
        engine.host.window()->layoutIfNeeded();  // the stage gives the page its frame
        engine.host.advance(0.4);                // the slide-in ends
    }
    bool pad() const { return std::string(GetParam()) == "tablet"; }
    CVxHost* host() { return engine.engine(); }
    // A tap, and the time a list or alert takes to appear.
    void tap(UIView* v) {
        engine.tap(v);
        engine.settle(0.4);
    }
    // Sets an effect-setup field in the engine and lets its notification refresh the page.
    void set(int field, int value) {
        host()->SetEffectSetupParam(field, value);
        // Engine writes made outside set, such as SetEffectKnob, are followed by an explicit
        // runPending in the tests for the same reason.
        engine.host.runPending();
    }
    // Yields nullptr when an alert or nothing is presented; tests use this to tell a list from an
    // alert.
    VMXTableViewController* list() const {
        return dynamic_cast<VMXTableViewController*>(page->presentedViewController());
    }
    // Scrolls a row of the open list into view and taps it.
    void choose(int section, int row) {
        VMXTableViewController* l = list();
        ASSERT_NE(l, nullptr);
        UITableView* table = l->tableView();
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, section);
        // The row is scrolled to the middle without animation and laid out, so
        // rectForRowAtIndexPath gives its on-screen place. Its centre is then tapped in window
        // coordinates.
        table->scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
        table->layoutIfNeeded();
        const CGRect r = table->rectForRowAtIndexPath(path);
        engine.host.tap(table->convertPointToView(CGPointMake(CGRectGetMidX(r), CGRectGetMidY(r)), nullptr));
        engine.host.advance(0.1);
    }
    // Dismisses without animation and waits 0.4 s, so the next tap can present another list.
    void closeList() {
        page->dismissViewControllerAnimated(false, nullptr);
        engine.host.advance(0.4);
    }
    // Sums the rows of every section; FX1's type list, for example, has 56 across 15 sections.
    int rowCount(const Array& sections) const {
        int rows = 0;
        for (int s = 0; s < pickerCount(sections); ++s) rows += pickerCount(pickerSectionItems(sections, s));
        return rows;
    }
    // Finds the first visible slot that shows knobIndex for the editor's current type and profile.
    // If none does, it fails the test but returns 0 so the caller can continue.
    int slotOf(int knobIndex) const {
        FxEditor* editor = page->fxEditorView();
        for (int slot = 0; slot < FxEditor::kSlotCount; ++slot) {
            const FxParamDescriptor d = GetFxParamDescriptor(editor->fxType(), slot, pad());
            if (d.visible && d.knobIndex == knobIndex) return slot;
        }
        ADD_FAILURE() << "knob " << knobIndex << " not shown";
        return 0;
    }
    // Type and MOD lists are 500 tall on the tablet and 560 on the phone.
    double listHeight() const { return pad() ? 500 : 560; }

    test::EnginePage engine;
    std::shared_ptr<VMXMasterEffectiViewController> page;
    std::shared_ptr<PageStageController> screen;
};

TEST_P(EffectPage, TypeListsOfBothSlots) {
    set(kFx1Type, 3);
    // FX1's list carries tag 1 and sets the routing-modulation flag. It is 190 wide, with 15
    // sections and 56 rows; the Vocoder section's 6 entries end with type 55.
    tap(page->fx1Button());
    auto* fx1 = dynamic_cast<VMXTableViewController2*>(list());
    ASSERT_NE(fx1, nullptr);
    EXPECT_EQ(fx1->tag(), 1);
    EXPECT_TRUE(page->isRoutingModulation());
    EXPECT_EQ(fx1->preferredContentSize(), CGSizeMake(190, listHeight()));
    EXPECT_EQ(pickerCount(fx1->datasource()), 15);
    EXPECT_EQ(rowCount(fx1->datasource()), 56);
    EXPECT_EQ(pickerTitle(fx1->datasource(), 14), "Vocoder");
    EXPECT_EQ(pickerCount(pickerSectionItems(fx1->datasource(), 14)), 6);
    EXPECT_EQ(pickerTitle(pickerSectionItems(fx1->datasource(), 14), 4), "Stereo Vocoder - Delay 1");
    EXPECT_EQ(pickerValue(pickerSectionItems(fx1->datasource(), 14), 5), 55);
    // The popover is anchored to the button that opened it.
    EXPECT_EQ(fx1->popoverPresentationController()->sourceView(), page->fx1Button());
    closeList();

    tap(page->fx2Button());
    auto* fx2 = dynamic_cast<VMXTableViewController2*>(list());
    ASSERT_NE(fx2, nullptr);
    EXPECT_EQ(fx2->tag(), 2);
    EXPECT_EQ(pickerCount(fx2->datasource()), 15);
    // FX2's list has the same 15 sections but only 54 rows, with 4 entries under Vocoder.
    EXPECT_EQ(rowCount(fx2->datasource()), 54);
    EXPECT_EQ(pickerTitle(fx2->datasource(), 14), "Vocoder");
    EXPECT_EQ(pickerCount(pickerSectionItems(fx2->datasource(), 14)), 4);
    EXPECT_EQ(pickerTitle(fx2->datasource(), 11), "Effect Combination");
    EXPECT_EQ(pickerTitle(pickerSectionItems(fx2->datasource(), 0), 0), "No Effect");
}

// The list opens with the current type's row selected, in any section. Type 14 is row 13 of
// section 1, type 55 is the last Vocoder row, and type 0 is the very first row.
TEST_P(EffectPage, ListsOpenOnTheCurrentTypeInAnySection) {
    const struct {
        int type, section, row;
    } cases[] = {{37, 11, 0}, {0, 0, 0}, {14, 1, 13}, {36, 10, 0}, {55, 14, 5}};
    for (const auto& c : cases) {
        set(kFx1Type, c.type);
        tap(page->fx1Button());
        ASSERT_NE(list(), nullptr);
        const auto selected = list()->tableView()->indexPathForSelectedRow();
        ASSERT_TRUE(selected.has_value()) << c.type;
        EXPECT_EQ(selected->section(), c.section) << c.type;
        EXPECT_EQ(selected->row(), c.row) << c.type;
        closeList();
    }
}

TEST_P(EffectPage, AStereoVocoderInFx1TakesFx2) {
    set(kFx2Type, 5);
    // FX2 type 5 shows "Large Room Reverb" before FX1 takes over.
    EXPECT_EQ(page->fx2Button()->titleForState(UIControlStateNormal), "Large Room Reverb");
    tap(page->fx1Button());
    choose(14, 4);  // "Stereo Vocoder - Delay 1"
    // Choosing type 54 for FX1 also writes FX2's type to 0 at once; both titles change only after
    // the notifications run.
    EXPECT_EQ(host()->GetEffectSetupParam(kFx1Type), 54);
    EXPECT_EQ(host()->GetEffectSetupParam(kFx2Type), 0);
    engine.host.runPending();
    EXPECT_EQ(page->fx1Button()->titleForState(UIControlStateNormal), "Stereo Vocoder - Delay 1");
    EXPECT_EQ(page->fx2Button()->titleForState(UIControlStateNormal), "No Effect");
    EXPECT_NE(list(), nullptr);  // the list stays open after a choice
    // A second choice in the still-open list writes type 55.
    choose(14, 5);
    EXPECT_EQ(host()->GetEffectSetupParam(kFx1Type), 55);
    closeList();

    // Now FX2's button only explains why it cannot be chosen.
    tap(page->fx2Button());
    // FX2's button now presents an alert instead of a list: message 48 with a single default-style
    // OK.
    auto* alert = dynamic_cast<UIAlertController*>(page->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), VMXLocalizedMessage::getText(48));
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "OK");
    EXPECT_EQ(alert->actions()[0]->style(), UIAlertActionStyleDefault);
    // Confirming the alert dismisses it and leaves FX2's type at 0.
    alert->performAction(alert->actions()[0].get());
    engine.host.advance(0.4);
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(host()->GetEffectSetupParam(kFx2Type), 0);
    tap(page->fx1Button());  // FX1's list still opens
    EXPECT_NE(list(), nullptr);
}

TEST_P(EffectPage, ChoosingTheTypeAlreadySetChangesNothing) {
    set(kFx1Type, 3);
    tap(page->fx1Button());
    // The counter is built after the list opens, so only notifications caused by the choices below
    // are counted.
    EffectNotifications notifications;
    // A sentinel title shows whether any refresh ran: it survives re-choosing the current type and
    // is replaced once a new type is chosen.
    page->fx1Button()->setTitle("unchanged", UIControlStateNormal);
    choose(1, 2);  // "Large Hall Reverb", the type it has
    engine.host.runPending();
    EXPECT_EQ(notifications.count, 0);
    EXPECT_EQ(page->fx1Button()->titleForState(UIControlStateNormal), "unchanged");  // no refresh ran
    choose(1, 3);
    engine.host.runPending();
    EXPECT_GT(notifications.count, 0);
    EXPECT_EQ(page->fx1Button()->titleForState(UIControlStateNormal), "Small Room Reverb");
}

TEST_P(EffectPage, AfterFx2InTheRouterKnobsReachSlot1) {
    set(kFx1Type, 15);
    set(kFx2Type, 16);
    // The first argument of SetEffectKnob picks the effect: 0 is FX1 and 1 is FX2, as the editor's
    // values confirm.
    host()->SetEffectKnob(0, 6, 100);
    host()->SetEffectKnob(1, 6, 400);
    engine.host.runPending();
    FxEditor* editor = page->fxEditorView();
    EXPECT_EQ(editor->fxType(), 15);
    EXPECT_EQ(editor->knob(slotOf(6))->value(), 100);

    // Selecting FX2 in the router switches the page's current effect and the editor's type, and
    // the editor shows FX2's own knob 6 value.
    tap(page->fxRoutingView()->fx2Button());
    EXPECT_EQ(page->currentFx(), 2);
    EXPECT_EQ(editor->fxType(), 16);
    VMXRotaryKnob* time = editor->knob(slotOf(6));
    EXPECT_EQ(time->value(), 400);
    const CGPoint c = test::centreInWindow(time);
    // A downward drag lowers FX2's knob 6 in the engine to the knob's value and leaves FX1's knob
    // untouched.
    engine.host.drag(c, CGPointMake(c.x, c.y + 60), 0.6, 12);  // down
    engine.host.runPending();
    EXPECT_LT(host()->GetEffectKnob(1, 6), 400);
    EXPECT_EQ(host()->GetEffectKnob(1, 6), time->value());
    EXPECT_EQ(host()->GetEffectKnob(0, 6), 100);
    set(kFx1Type, 17);  // a refresh keeps the editor on FX2
    EXPECT_EQ(editor->fxType(), 16);

    // Back on FX1, the editor shows type 17, written while FX2 was being edited.
    tap(page->fxRoutingView()->fx1Button());
    EXPECT_EQ(page->currentFx(), 1);
    EXPECT_EQ(editor->fxType(), 17);
}

TEST_P(EffectPage, ModListsWriteFields5And6) {
    FxRouter* router = page->fxRoutingView();
    // The phone's MOD buttons are behind the mix/mod tab.
    if (!pad()) tap(router->mixModTab());
    set(kModSrc3, 2);
    // The list's tag is the field it writes, its value is the engine's current source, and it is
    // 170 wide. Its single MOD SRC section has 15 entries, where row n writes source n.
    tap(router->modSrc3Button());
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->tag(), 5);
    EXPECT_EQ(list()->value(), 2);
    EXPECT_EQ(list()->preferredContentSize(), CGSizeMake(170, listHeight()));
    EXPECT_EQ(pickerTitle(list()->datasource(), 0), "MOD SRC");
    EXPECT_EQ(pickerCount(pickerSectionItems(list()->datasource(), 0)), 15);
    EXPECT_EQ(pickerTitle(pickerSectionItems(list()->datasource(), 0), 8), "FSWTOG");
    EXPECT_EQ(list()->popoverPresentationController()->sourceView(), router->modSrc3Button());
    choose(0, 8);
    EXPECT_EQ(host()->GetEffectSetupParam(kModSrc3), 8);
    engine.host.runPending();
    // The button's two-line "FSW\nTOG" differs from the list's "FSWTOG" text.
    EXPECT_EQ(router->modSrc3Button()->titleForState(UIControlStateNormal), "FSW\nTOG");
    choose(0, 3);
    EXPECT_EQ(host()->GetEffectSetupParam(kModSrc3), 3);
    closeList();

    tap(router->modSrc4Button());
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->tag(), 6);
    choose(0, 13);
    EXPECT_EQ(host()->GetEffectSetupParam(kModSrc4), 13);
    // Choosing in MOD4's list leaves field 5 as MOD3's list last wrote it.
    EXPECT_EQ(host()->GetEffectSetupParam(kModSrc3), 3);
    engine.host.runPending();
    EXPECT_EQ(router->modSrc4Button()->titleForState(UIControlStateNormal), "JOY-X");
}

// Editor buttons open source lists that write a knob of the selected slot, here FX2. Such lists
// have tag 0 and clear the routing-modulation flag.
TEST_P(EffectPage, SourceListsWriteTheKnobOfTheSelectedSlot) {
    set(kFx1Type, 0);
    set(kFx2Type, 50);
    tap(page->fxRoutingView()->fx2Button());
    FxEditor* editor = page->fxEditorView();
    ASSERT_EQ(editor->fxType(), 50);

    tap(editor->button(slotOf(0)));  // MODULATOR: the vocoder inputs
    ASSERT_NE(list(), nullptr);
    EXPECT_FALSE(page->isRoutingModulation());
    EXPECT_EQ(list()->tag(), 0);
    // Type 50's SOURCE list has 4 entries and is 225 tall; type 49's list below has 7 entries and
    // is 250 tall.
    EXPECT_EQ(list()->preferredContentSize(), CGSizeMake(170, 225));
    EXPECT_EQ(pickerTitle(list()->datasource(), 0), "SOURCE");
    EXPECT_EQ(pickerCount(pickerSectionItems(list()->datasource(), 0)), 4);
    choose(0, 3);
    EXPECT_EQ(host()->GetEffectKnob(1, 0), 3);
    EXPECT_EQ(editor->button(slotOf(0))->titleForState(UIControlStateNormal), "D");
    closeList();

    // The knob is written straight to the engine before the list opens, so a list value of 4 shows
    // the list reads the engine when it opens.
    host()->SetEffectKnob(1, 5, 4);
    tap(editor->button(slotOf(5)));  // "SIBILANCE MOD": the modulation sources
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(pickerTitle(list()->datasource(), 0), "MOD SRC");
    EXPECT_EQ(pickerCount(pickerSectionItems(list()->datasource(), 0)), 15);
    EXPECT_EQ(list()->value(), 4);
    choose(0, 8);
    EXPECT_EQ(host()->GetEffectKnob(1, 5), 8);
    EXPECT_EQ(editor->button(slotOf(5))->titleForState(UIControlStateNormal), "FSW\nTOG");
    closeList();

    set(kFx2Type, 49);
    tap(editor->button(slotOf(0)));  // CONTROL SRC: the compressor's sources
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->preferredContentSize(), CGSizeMake(170, 250));
    EXPECT_EQ(pickerCount(pickerSectionItems(list()->datasource(), 0)), 7);
    choose(0, 6);
    EXPECT_EQ(host()->GetEffectKnob(1, 0), 6);
    EXPECT_EQ(editor->button(slotOf(0))->titleForState(UIControlStateNormal), "BUS D");
    // FX2's row 6 writes 6 ("BUS D") and leaves FX1's knob 0 at 0.
    EXPECT_EQ(host()->GetEffectKnob(0, 0), 0);  // FX1 untouched
}

TEST_P(EffectPage, RouterAndEditorHoldTheirLayouts) {
    UIView* shown = page->view();
    // Shown where the main screen shows wide pages, at the page scale; built for that size, so the phone's
    // slots, centred once in the editor's right view, sit where that view's final size puts them.
    const CGRect frame = screen->pageFrame();
    EXPECT_EQ(shown->frame(), frame);
    // The phone page is scaled by 0.9, so its bounds are wider than its frame. For example, a
    // 900-wide frame gives 1000 points of bounds.
    EXPECT_NEAR(shown->transform().a, pad() ? 1.0 : 0.9, 1e-6);
    EXPECT_NEAR(shown->bounds().size.width, frame.size.width / shown->transform().a, 1e-9);
    if (!pad()) {
        const CGSize right = page->fxEditorView()->rightView()->bounds().size;
        // On the phone, knob 0 sits at x = width/8 - 25 of the right view; for a 400-wide view
        // that is 25. Knob 11, in the third row, sits at y = 2h/3 + h/6 - 13; for h = 300 that is
        // 237.
        EXPECT_NEAR(page->fxEditorView()->knob(0)->frame().origin.x, right.width / 8 - 25, 1e-9);
        EXPECT_NEAR(page->fxEditorView()->knob(11)->frame().origin.y,
                    2 * right.height / 3 + right.height / 6 - 13, 1e-9);
    }
    FxRouter* router = page->fxRoutingView();
    FxEditor* editor = page->fxEditorView();
    EXPECT_TRUE(CGRectContainsRect(shown->bounds(), router->frame()));
    EXPECT_TRUE(CGRectContainsRect(shown->bounds(), editor->frame()));
    EXPECT_FALSE(CGRectIntersectsRect(router->frame(), editor->frame()));
    for (int routing : {0, 1}) {
        for (int i = 0; i < kFxRouterElementCount; ++i) {
            const auto element = static_cast<FxRouterElement>(i);
            const CGRect f = fxRouterFrame(element, pad(), routing);
            // An empty frame means the element has no place in this profile and routing.
            if (CGRectIsEmpty(f)) continue;
            // On the tablet, elements from Mod3Button through Mod4Label are placed in the
            // modulation section; every other element, and every phone element, is placed in the
            // diagram section.
            UIView* section =
                pad() && (element >= FxRouterElement::Mod3Button && element <= FxRouterElement::Mod4Label)
                    ? router->modulationSection()
                    : router->diagramSection();
            EXPECT_TRUE(CGRectContainsRect(router->bounds(), section->convertRectToView(f, router)))
                << "element " << i << " routing " << routing;
        }
    }
    // Every slot lies inside the editor, and so does every caption place on the tablet. On the phone the
    // first column's captions reach a few points past the editor's left edge (its slots are centred in a
    // right view that starts 10 points left of the editor); they stay on the page, clear of the router.
    const double pageRight = shown->bounds().size.width;
    for (int slot = 0; slot < FxEditor::kSlotCount; ++slot) {
        const CGRect knob = editor->rightView()->convertRectToView(editor->knob(slot)->frame(), editor);
        EXPECT_TRUE(CGRectContainsRect(editor->bounds(), knob)) << slot;
        // The last column is every sixth slot on the tablet and every fourth on the phone. Its
        // slots are probed for caption states 0 and 1; the other slots for states 0 to 2.
        const bool lastColumn = pad() ? slot % 6 == 5 : slot % 4 == 3;
        for (int state = 0; state < (lastColumn ? 2 : 3); ++state) {
            // A throwaway label receives the frame updateLabelFrame computes for the state from
            // the knob's frame.
            UILabel probe;
            FxEditor::updateLabelFrame(&probe, state, editor->knob(slot)->frame());
            const CGRect caption = editor->rightView()->convertRectToView(probe.frame(), editor);
            if (pad()) {
                EXPECT_TRUE(CGRectContainsRect(editor->bounds(), caption)) << slot << "/" << state;
            } else {
                // Phone captions are checked on the page: right of the router, within the page's
                // width, and not above the editor's top.
                const CGRect onPage = editor->convertRectToView(caption, shown);
                EXPECT_GE(onPage.origin.x, CGRectGetMaxX(router->frame())) << slot << "/" << state;
                EXPECT_LE(CGRectGetMaxX(onPage), pageRight) << slot << "/" << state;
                EXPECT_GE(caption.origin.y, 0) << slot << "/" << state;
            }
        }
    }
}

TEST_P(EffectPage, RoutingControlsWriteTheSetupFields) {
    FxRouter* router = page->fxRoutingView();
    set(kRouting, 1);
    // Tapping the lit SERIES writes routing 0 to the engine; after the notification runs, the
    // router shows parallel with the Pan caption.
    tap(router->seriesSwitch());
    EXPECT_EQ(host()->GetEffectSetupParam(kRouting), 0);
    engine.host.runPending();
    EXPECT_EQ(router->mode(), 0);
    EXPECT_TRUE(router->parallelSwitch()->isOn());
    EXPECT_EQ(router->cLabel()->text(), "Pan C");
    VMXRotaryKnob* c = router->cKnob();
    c->setValue(6);
    // The value-changed action is sent explicitly, so the page's handler runs as it would for a
    // turn.
    c->sendActionsForControlEvents(UIControlEventValueChanged);
    // The C knob writes field 3, and the refreshed text for 6 is the centre "5/5".
    EXPECT_EQ(host()->GetEffectSetupParam(3), 6);
    engine.host.runPending();
    EXPECT_EQ(c->valueText(), "5/5");
    if (!pad()) tap(router->mixModTab());
    VMXRotaryKnob* amount = router->mod4AmountKnob();
    amount->setValue(-7);
    amount->sendActionsForControlEvents(UIControlEventValueChanged);
    // The MOD4 amount knob writes field 8, including negative values.
    EXPECT_EQ(host()->GetEffectSetupParam(8), -7);
}

TEST_P(EffectPage, SwitchesShowTheEnginesValueAfterAPerformanceChange) {
    // A factory performance whose FX1 has a footswitch, and where that switch lives.
    int bank = -1, index = -1, knob = -1;
    // Banks 0 to 17 and performances 0 to 49 are searched for the first one that selects and whose
    // FX1 type shows a visible switch or toggle.
    for (int b = 0; b < 18 && bank < 0; ++b)
        for (int i = 0; i < 50 && bank < 0; ++i) {
            if (!host()->SelectPerformance(b, i)) continue;
            const int type = host()->GetEffectSetupParam(kFx1Type);
            for (int slot = 0; slot < FxEditor::kSlotCount; ++slot) {
                const FxParamDescriptor d = GetFxParamDescriptor(type, slot, pad());
                if (d.visible &&
                    (d.controlKind == FxControlKind::Switch || d.controlKind == FxControlKind::Toggle)) {
                    bank = b, index = i, knob = d.knobIndex;
                    // The break leaves only the slot loop; the bank < 0 conditions end the two
                    // outer loops.
                    break;
                }
            }
        }
    ASSERT_GE(bank, 0) << "no factory performance with a footswitch in FX1";
    engine.host.runPending();
    const int stored = host()->GetEffectKnob(0, knob);
    VMXToggleButton* footswitch = page->fxEditorView()->toggle(slotOf(knob));
    EXPECT_EQ(footswitch->isOn(), stored != 0);
    // Flipping the engine's value flips the toggle after the refresh.
    host()->SetEffectKnob(0, knob, stored != 0 ? 0 : 1);
    engine.host.runPending();
    EXPECT_EQ(footswitch->isOn(), stored == 0);
    host()->SelectPerformance(bank, index);  // the stored performance comes back
    engine.host.runPending();
    EXPECT_EQ(footswitch->isOn(), stored != 0);
}

// The fixture's screen is torn down and a fresh page is shown, so the slide-in starts at a known
// time.
TEST_P(EffectPage, RouterAndEditorSlideIn) {
    screen.reset();
    engine.host.window()->setRootViewController(nullptr);
    engine.host.runPending();
    auto fresh = std::make_shared<VMXMasterEffectiViewController>();
    auto shown = std::make_shared<PageStageController>(fresh, PageStageController::Place::WidePage);
    const double start = engine.host.now();
    engine.show(shown);
    engine.host.window()->layoutIfNeeded();
    const CGRect router = fresh->routerHomeFrame(), editor = fresh->editorHomeFrame();
    // The frames are home from the start, while the presentation frames still move.
    EXPECT_EQ(fresh->fxRoutingView()->frame(), router);  // the model is already home
    engine.host.advanceTo(start + VMXMasterEffectiViewController::kSlideDuration / 2);
    const CGRect r = fresh->fxRoutingView()->presentationFrame(),
                 e = fresh->fxEditorView()->presentationFrame();
    // Midway, the router is offset left by a quarter of its width; for a 400-wide router at x 8,
    // that is about x -92. The editor is offset right by an eighth of its width, and the router
    // keeps its y.
    EXPECT_NEAR(r.origin.x, router.origin.x - router.size.width / 4, 2);  // half of half the width
    EXPECT_NEAR(e.origin.x, editor.origin.x + editor.size.width / 8, 2);
    EXPECT_EQ(r.origin.y, router.origin.y);
    // The extra 0.05 s makes sure the animation has ended before the final frames are compared.
    engine.host.advanceTo(start + VMXMasterEffectiViewController::kSlideDuration + 0.05);
    EXPECT_EQ(fresh->fxRoutingView()->presentationFrame(), router);
    EXPECT_EQ(fresh->fxEditorView()->presentationFrame(), editor);
}

TEST_P(EffectPage, ThePageStopsListeningWhenItGoes) {
    // The weak pointer shows the page is destroyed once the window, the stage and the fixture
    // release it.
    std::weak_ptr<VMXMasterEffectiViewController> gone = page;
    engine.host.window()->setRootViewController(nullptr);
    screen.reset();
    page.reset();
    engine.host.runPending();
    EXPECT_TRUE(gone.expired());
    // Engine changes after that must find no observer; running the queue and advancing a second
    // must complete without incident.
    host()->SetEffectSetupParam(kFx1Type, 9);  // its notification finds nobody
    host()->SetEffectKnob(0, 0, 10);
    engine.host.runPending();
    engine.host.advance(1);
}

TEST_P(EffectPage, AnEditChangesWhatTheEnginePlays) {
    // Large Hall in FX1, nothing in FX2; its DRY/WET knob is turned by the page.
    set(kFx2Type, 0);
    set(kFx1Type, 3);
    FxEditor* editor = page->fxEditorView();
    VMXRotaryKnob* mix = editor->knob(slotOf(0));
    // Sets the dry/wet knob and plays a note-on and note-off for key 60. Once the release has had
    // its renders, it sums the squared left samples over 20 more renders. Controller 120 then
    // silences everything, so the next pass starts quiet.
    auto tailEnergy = [&](int dryWet) {
        mix->setValue(dryWet);
        mix->sendActionsForControlEvents(UIControlEventValueChanged);
        EXPECT_EQ(host()->GetEffectKnob(0, 0), dryWet);
        engine.render(40);  // settle
        engine.send({0x90, 60, 100});
        engine.render(20);
        engine.send({0x80, 60, 0});
        engine.render(40);  // the voice's release
        double energy = 0;
        for (int i = 0; i < 20; ++i) {
            engine.render(1);
            for (float s : engine.left()) energy += double(s) * s;
        }
        engine.send({0xB0, 120, 0});
        engine.render(200);
        return energy;
    };
    // The wet tail must be above 1e-6 and more than four times the dry tail.
    const double dry = tailEnergy(0), wet = tailEnergy(100);
    EXPECT_GT(wet, 1e-6);
    EXPECT_GT(wet, 4 * dry) << "dry " << dry << " wet " << wet;
}

// Builds a known state (parallel, types 16 and 49, MOD3 source 8, FX1 knob 6 at 320) and lets the
// animation finish before writing the page image. It then opens FX1's list on type 37 for a second
// image.
TEST_P(EffectPage, Pictures) {
    set(kRouting, 0);
    set(kFx1Type, 16);
    set(kFx2Type, 49);
    set(kModSrc3, 8);
    host()->SetEffectKnob(0, 6, 320);
    engine.host.runPending();
    engine.host.advance(0.4);
    EXPECT_TRUE(test::writeScreen(engine.host, "effect-page"));
    set(kFx1Type, 37);
    tap(page->fx1Button());
    EXPECT_TRUE(test::writeScreen(engine.host, "effect-type-list"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, EffectPage, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
