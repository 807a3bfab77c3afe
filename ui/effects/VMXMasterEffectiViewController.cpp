/*
 * Runs the main screen's effect page. loadView builds the router, the editor, the two type buttons
 * and their captions in code for the size the page is shown at, and viewDidLoad styles and wires
 * them. viewWillAppear records the home frames, slides the router and editor in, and subscribes to
 * the engine's notifications. Each refresh goes through updateUI, which re-reads setup fields 0 to
 * 8 from the engine host and pushes them into the router, the type buttons and the editor. Edits
 * come back as delegate calls, and isRoutingModulation_, set just before any list is presented,
 * decides whether the list's selection writes a setup field or a knob.
 */
#include "ui/effects/VMXMasterEffectiViewController.h"

#include "app/VMXLocalizedMessage.h"
#include "app/host/HostNotifications.h"
#include "platform/graphics/TextLayout.h"
#include "ui/effects/FxSourceNames.h"
#include "ui/kit/OkAlert.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXTableViewController2.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/LayoutIdiom.h"
#include "ui/shared/MainScreenFrames.h"
#include "ui/shared/PopoverMenus.h"

using vx::FxEditor;
using vx::FxRouter;
using vx::PageEngine;
using vx::VMXTableViewController;
using vx::VMXUIFactory;

namespace {

// These are effect-setup field ids as GetEffectSetupParam numbers them. updateUI reads fields 3 to
// 8 as the two pans, the MOD 3 and MOD 4 sources, and the MOD 3 and MOD 4 amounts.
constexpr int kRoutingField = 0, kFx1TypeField = 1, kFx2TypeField = 2;
constexpr int kLastSetupField = 8;
// Effect types 54 and 55 count as stereo vocoders. Such a type in FX1 blocks FX2's type list, and
// choosing one clears FX2 to kNoEffect.
constexpr int kFirstStereoVocoder = 54, kLastStereoVocoder = 55;
constexpr int kNoEffect = 0;

constexpr double kTypeButtonFontSize = 14;

// A type button's title; the longest effect names shrink to fit the phone's narrower buttons.
void showTypeName(UIButton* button, const std::string& name) {
    button->setTitle(name, UIControlStateNormal);
    TextStyle style;
    // The font is reset to the full 14 points on every call, so a name that follows a longer,
    // shrunk one grows back. The width handed to fittingFontSize is the content rect, which is the
    // bounds minus the 6-point insets set in viewDidLoad.
    style.font = button->titleLabel()->font().fontWithSize(kTypeButtonFontSize);
    const double width = button->contentRectForBounds(button->bounds()).size.width;
    button->titleLabel()->setFont(style.font.fontWithSize(fittingFontSize(name, style, width, 0.7)));
}

bool isStereoVocoder(int type) { return type >= kFirstStereoVocoder && type <= kLastStereoVocoder; }
double listHeight() { return vx::isTabletIdiom() ? 500 : 560; }

// The page's size where the main screen shows it: the wide pages' frame divided by the page scale.
CGSize shownPageSize() {
    const CGRect screen = UIScreen::mainScreen().bounds();
    const vx::MainScreenFrames frames(
        screen, vx::deviceTypeFor(UIDevice::currentDevice().userInterfaceIdiom(), screen.size.width),
        vx::isTabletIdiom());
    const CGRect frame = frames.calcBrowserViewFrame();
    // Dividing by the scale gives the page's own coordinates. For example, a 1000×600 frame at
    // scale 2 gives a 500×300 page.
    return CGSizeMake(frame.size.width / frames.scale(), frame.size.height / frames.scale());
}

// The page as its interface file lays it out, for the page's size on this device.
struct PageLayout {
    CGRect router, editor, fx1Button, fx2Button, fx1Caption, fx2Caption;
};

PageLayout layoutFor(CGSize page) {
    const double w = page.width, h = page.height;
    // On tablets the router spans the top 250 points and the editor fills the space below the type
    // row. For example, a 768×900 page gives an editor at (8, 306) sized 752×586.
    if (vx::isTabletIdiom())
        return {CGRectMake(8, 8, w - 16, 250), CGRectMake(8, 306, w - 16, h - 314),
                CGRectMake(84, 266, 300, 32),  CGRectMake(484, 266, 300, 32),
                CGRectMake(16, 266, 64, 32),   CGRectMake(416, 266, 64, 32)};
    // Elsewhere the router is a fixed 340×214 block with the type row under it. The editor takes
    // the remaining width to the right, from x 352 to 6 points short of the page's right edge.
    return {CGRectMake(6, 6, 340, 214),  CGRectMake(352, 6, w - 358, h - 12),
            CGRectMake(6, 244, 165, 34), CGRectMake(181, 244, 165, 34),
            CGRectMake(6, 226, 165, 16), CGRectMake(181, 226, 165, 16)};
}

}  // namespace

VMXMasterEffectiViewController::VMXMasterEffectiViewController() = default;

// The observer tokens are dropped first. The delegates and button targets are then cleared, so the
// router, editor and buttons keep no pointer back to this page.
VMXMasterEffectiViewController::~VMXMasterEffectiViewController() {
    observers_.clear();
    if (fxRoutingView_) fxRoutingView_->setDelegate(nullptr);
    if (fxEditorView_) fxEditorView_->setDelegate(nullptr);
    for (UIButton* b : {fx1Button_.get(), fx2Button_.get()})
        if (b) b->removeTarget(this, UIControlEventAllEvents);
}

PageEngine* VMXMasterEffectiViewController::host() const { return vx::engineHost(); }

void VMXMasterEffectiViewController::loadView() {
    const CGSize size = shownPageSize();
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, size.width, size.height));
    const PageLayout layout = layoutFor(size);

    fxRoutingView_ = std::make_shared<FxRouter>(layout.router);
    fxRoutingView_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin |
                                        UIViewAutoresizingFlexibleBottomMargin);
    fxEditorView_ = std::make_shared<FxEditor>(layout.editor);
    fxEditorView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    fx1Button_ = std::make_shared<UIButton>(layout.fx1Button);
    fx2Button_ = std::make_shared<UIButton>(layout.fx2Button);
    labels_ = {std::make_shared<UILabel>(layout.fx1Caption), std::make_shared<UILabel>(layout.fx2Caption)};
    labels_[0]->setText("FX1 TYPE");
    labels_[1]->setText("FX2 TYPE");
    // Views are added in this order, so the type buttons lie on top. Every view except the router
    // and editor keeps a fixed offset from the top-left corner.
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{
             fxRoutingView_, fxEditorView_, labels_[0], labels_[1], fx1Button_, fx2Button_}) {
        if (v != fxRoutingView_ && v != fxEditorView_)
            v->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin |
                                   UIViewAutoresizingFlexibleBottomMargin);
        view->addSubview(v);
    }
    setView(view);
}

void VMXMasterEffectiViewController::viewDidLoad() {
    UIView* v = view();
    v->setBackgroundColor(UIColor::clearColor());
    // Clipping makes the 6-point corners cut the subviews too. It also hides the parts of the
    // router and editor that start off their home frames in viewWillAppear.
    v->setClipsToBounds(true);
    v->layer()->setCornerRadius(6);
    for (const auto& caption : labels_) {
        caption->setFont(VMXUIFactory::functionLabelFont());
        caption->setTextColor(VMXUIFactory::titleLabelColor());
    }
    for (UIButton* b : {fx1Button_.get(), fx2Button_.get()}) {
        VMXUIFactory::decorateButton(b, kTypeButtonFontSize);
        b->setContentEdgeInsets(UIEdgeInsetsMake(0, 6, 0, 6));
        b->addTarget(
            this, [this](UIControl* sender) { fxButtonPushed(sender); }, UIControlEventTouchUpInside);
    }
    fxRoutingView_->setDelegate(this);
    fxEditorView_->setDelegate(this);
    fxEditorView_->setIsOn(true);
    // currentFx_ (1 or 2) decides which slot's type updateUI hands the editor. fxParameterChanged
    // changes it when the router selects the other slot.
    currentFx_ = 1;
}

void VMXMasterEffectiViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // The current frames become the home positions. The router then starts half its width to the
    // left and the editor a quarter of its width to the right, before both slide back over
    // kSlideDuration.
    routerHome_ = fxRoutingView_->frame();
    editorHome_ = fxEditorView_->frame();
    fxRoutingView_->setFrame(CGRectOffset(routerHome_, -routerHome_.size.width / 2, 0));
    fxEditorView_->setFrame(CGRectOffset(editorHome_, editorHome_.size.width / 4, 0));
    updateUI();
    // The animation block captures copies of the frames and weak pointers to the views. It
    // therefore never touches this page, and it does nothing for a view that is already gone.
    const CGRect routerHome = routerHome_, editorHome = editorHome_;
    std::weak_ptr<UIView> router = fxRoutingView_, editor = fxEditorView_;
    UIView::animateWithDurationAnimations(kSlideDuration, [router, editor, routerHome, editorHome] {
        if (auto r = router.lock()) r->setFrame(routerHome);
        if (auto e = editor.lock()) e->setFrame(editorHome);
    });
    auto& center = vx::NotificationCenter::defaultCenter();
    // Clearing first keeps a repeated viewWillAppear from subscribing twice. Each of the four
    // notifications triggers a full updateUI.
    observers_.clear();
    for (const char* name : {VMXMasterEffectRoutingParameterDidChange, VMXMasterEffectParameterDidChange,
                             VMXHostCurrentPartDidChanged, VMXHostEventPerformanceDidChange})
        observers_.push_back(
            center.addObserver(name, nullptr, [this](const vx::Notification&) { updateUI(); }));
}

void VMXMasterEffectiViewController::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    observers_.clear();
}

// Refreshing after layout lets the type names be fitted to the laid-out button widths.
void VMXMasterEffectiViewController::viewDidLayoutSubviews() { updateUI(); }

int VMXMasterEffectiViewController::fxHeaderParameter(int id) {
    PageEngine* engine = host();
    return engine ? engine->GetEffectSetupParam(id) : 0;
}

int VMXMasterEffectiViewController::selectedSlot() const { return fxRoutingView_->isFx1Selected() ? 0 : 1; }

void VMXMasterEffectiViewController::updateUI() {
    // Notifications and layout can call this before loadView, when the views are still null.
    if (!isViewLoaded()) return;
    int field[kLastSetupField + 1];
    // All nine fields are read once per refresh. Without an engine each one reads 0, so the router
    // shows mode 0 and both type buttons are blanked.
    for (int id = 0; id <= kLastSetupField; ++id) field[id] = fxHeaderParameter(id);
    FxRouter* router = fxRoutingView_.get();
    router->setMode(field[kRoutingField] != 0 ? 1 : 0);
    router->setPan1(field[3]);
    router->setPan2(field[4]);
    router->setModSrc3(field[5]);
    router->setModSrc4(field[6]);
    router->setModAmt3(field[7]);
    router->setModAmt4(field[8]);
    const bool engine = host() != nullptr;
    showTypeName(fx1Button_.get(), engine ? PageEngine::GetEffectName(field[kFx1TypeField]) : "");
    showTypeName(fx2Button_.get(), engine ? PageEngine::GetEffectName(field[kFx2TypeField]) : "");
    // For example, when currentFx_ is 2 the editor gets field 2, which is FX2's type.
    fxEditorView_->setFxType(currentFx_ == 1 ? field[kFx1TypeField] : field[kFx2TypeField]);
    router->updateUI();
    fxEditorView_->updateUI();
}

void VMXMasterEffectiViewController::presentList(const std::shared_ptr<VMXTableViewController>& list,
                                                 UIView* anchor) {
    list->setDelegate(this);
    vx::presentPopoverMenu(this, list, anchor, list->preferredContentSize(), this);
}

void VMXMasterEffectiViewController::fxButtonPushed(UIControl* sender) {
    // Any sender other than fx1Button_ is taken as FX2.
    const int slot = sender == fx1Button_.get() ? 1 : 2;
    if (slot == 2 && isStereoVocoder(fxHeaderParameter(kFx1TypeField))) {
        presentViewController(
            vx::okAlert("", VMXLocalizedMessage::getText(LocalizedMessageId::FX2BlockedByStereoVocoder)),
            true, nullptr);
        return;
    }
    vx::Array sections;
    // type keeps counting across categories, so each row's value is the overall effect index. For
    // example, with categories of 10 and 12 effects, the second category's rows carry 10 to 21.
    int type = 0;
    for (int category = 0; category < PageEngine::GetEffectCategoryCount(); ++category) {
        std::vector<vx::PickerRow> rows;
        const int count = PageEngine::GetEffectCountInCategory(category, slot == 2 ? 1 : 0);
        for (int i = 0; i < count; ++i, ++type) rows.push_back({PageEngine::GetEffectName(type), type});
        sections.push_back(
            vx::pickerSection(PageEngine::GetEffectCategoryName(category), vx::pickerItems(rows)));
    }
    // The list's tag is the slot number, which is also that slot's type field id (1 or 2). The
    // selection can therefore be written back as SetEffectSetupParam(tag, value).
    auto list = std::make_shared<vx::VMXTableViewController2>(std::move(sections), slot);
    list->setPreferredContentSize(CGSizeMake(190, listHeight()));
    list->setValue(fxHeaderParameter(slot == 1 ? kFx1TypeField : kFx2TypeField));
    // This flag tells vmxTableViewControllerValueSelected to write a setup field rather than a
    // knob.
    isRoutingModulation_ = true;
    presentList(list, sender);
}

std::shared_ptr<VMXTableViewController> VMXMasterEffectiViewController::sourceList(
    const char* section, const std::vector<std::string>& names, int tag, CGSize size) {
    std::vector<vx::PickerRow> rows;
    // Row values are the name indices, so the selected value is the source number itself.
    for (size_t i = 0; i < names.size(); ++i) rows.push_back({names[i], static_cast<int>(i)});
    auto list = std::make_shared<VMXTableViewController>(vx::pickerList(section, rows), tag);
    list->setPreferredContentSize(size);
    return list;
}

std::shared_ptr<VMXTableViewController> VMXMasterEffectiViewController::setupTableViewController(int tag) {
    auto list = sourceList("MOD SRC", vx::fxModSourceListNames(), tag, CGSizeMake(170, listHeight()));
    list->setDelegate(this);
    list->setModalPresentationStyle(UIModalPresentationPopover);
    return list;
}

void VMXMasterEffectiViewController::modSrcButtonPushed(UIButton* sender) {
    // The button's tag is used as a setup field id, both to open the list on the current source
    // and as the list's tag for writing the choice back.
    auto list = setupTableViewController(sender->tag());
    list->setValue(fxHeaderParameter(sender->tag()));
    isRoutingModulation_ = true;
    presentList(list, sender);
}

void VMXMasterEffectiViewController::fxParameterChanged(FxRouter* router, int parameter) {
    // The router sends 1 and then 2 after each selection: exactly one of them names the selected slot.
    if (parameter == 1 || parameter == 2) {
        if (parameter == 1 ? router->isFx1Selected() : router->isFx2Selected()) {
            fxEditorView_->setFxType(fxHeaderParameter(parameter == 1 ? kFx1TypeField : kFx2TypeField));
            currentFx_ = parameter;
        }
        return;
    }
    // Parameters 5 and 6 report a press on the MOD 3 or MOD 4 source button, which opens a list
    // instead of writing a value.
    if (parameter == 5 || parameter == 6) {
        modSrcButtonPushed(parameter == 5 ? router->modSrc3Button() : router->modSrc4Button());
        return;
    }
    // The other parameter numbers are setup field ids. For example, parameter 3 writes the
    // router's pan1 into field 3. Unknown numbers are ignored.
    int value = 0;
    switch (parameter) {
        case kRoutingField:
            value = router->mode();
            break;
        case 3:
            value = router->pan1();
            break;
        case 4:
            value = router->pan2();
            break;
        case 7:
            value = router->modAmt3();
            break;
        case 8:
            value = router->modAmt4();
            break;
        default:
            return;
    }
    if (PageEngine* engine = host()) engine->SetEffectSetupParam(parameter, value);
}

int VMXMasterEffectiViewController::getFxKnobValue(FxEditor*, int index) {
    PageEngine* engine = host();
    // The slot is taken from the router at call time, not from currentFx_.
    return engine ? engine->GetEffectKnob(selectedSlot(), index) : 0;
}

void VMXMasterEffectiViewController::setFxKnobValue(FxEditor*, int index, int to) {
    if (PageEngine* engine = host()) engine->SetEffectKnob(selectedSlot(), index, to);
}

void VMXMasterEffectiViewController::presentKnobList(const std::shared_ptr<VMXTableViewController>& list,
                                                     UIButton* sender, int knob) {
    // Knob lists open on the knob's current value. Their tag is the knob index, so the selection
    // writes SetEffectKnob(selected slot, tag, value).
    list->setValue(getFxKnobValue(fxEditorView_.get(), knob));
    isRoutingModulation_ = false;
    presentList(list, sender);
}

void VMXMasterEffectiViewController::editorModSrcButtonPushed(UIButton* sender, int withIndex) {
    // This reuses the MOD SRC list, tagged here with the knob index rather than a setup field.
    presentKnobList(setupTableViewController(withIndex), sender, withIndex);
}

void VMXMasterEffectiViewController::vocoderSrcButtonPushed(UIButton* sender, int withIndex) {
    presentKnobList(sourceList("SOURCE", vx::fxVocoderSourceNames(), withIndex, CGSizeMake(170, 225)), sender,
                    withIndex);
}

void VMXMasterEffectiViewController::compressorSrcButtonPushed(UIButton* sender, int withIndex) {
    presentKnobList(sourceList("SOURCE", vx::fxCompressorSourceNames(), withIndex, CGSizeMake(170, 250)),
                    sender, withIndex);
}

void VMXMasterEffectiViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    PageEngine* engine = host();
    // Without an engine the choice is dropped.
    if (!engine) return;
    if (isRoutingModulation_) {
        engine->SetEffectSetupParam(list->tag(), list->value());
        // A stereo vocoder in FX1 takes both slots (only FX1's list offers it).
        if (isStereoVocoder(list->value())) engine->SetEffectSetupParam(kFx2TypeField, kNoEffect);
        return;  // the engine's notifications refresh the page
    }
    // After a knob write only the editor is redrawn; the router and type buttons are left as they
    // are.
    engine->SetEffectKnob(selectedSlot(), list->tag(), list->value());
    fxEditorView_->updateUI();
}

UIModalPresentationStyle VMXMasterEffectiViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    return UIModalPresentationNone;
}

UIModalPresentationStyle
VMXMasterEffectiViewController::adaptivePresentationStyleForPresentationControllerTraitCollection(
    UIPresentationController*, const UITraitCollection&) {
    return UIModalPresentationNone;
}
