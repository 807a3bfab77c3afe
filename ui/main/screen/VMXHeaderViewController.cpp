/*
 * Builds and runs the top bar. It shows the performance name over a browser button, plus DEC and
 * INC, which step through banks and programs by sending bank-select and program-change MIDI. WRITE
 * opens the write dialog, and RANDOM has a long-press mode menu. The settings, info, file and page
 * buttons open popovers. Views are made once in viewDidLoad and placed on every layout from fixed
 * offsets that differ between tablet and phone. While shown, the bar observes performance changes
 * and the inter-app audio notices, and movedToForeground adds or removes the transport view from
 * the installed availability and the panel's last wish.
 */
#include "ui/main/screen/VMXHeaderViewController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/audio/VMXAudioSession.h"
#include "app/host/HostNotifications.h"
#include "platform/foundation/MainQueue.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplicationNotifications.h"
#include "platform/uikit/UINavigationController.h"
#include "ui/extras/information/TAInfoViewController.h"
#include "ui/extras/settings/VMXSettingsMenuViewController.h"
#include "ui/files/ProgramWritePopover.h"
#include "ui/files/VMXFileMenuViewController.h"
#include "ui/kit/FactoryText.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/main/screen/InterAppTransportPanel.h"
#include "ui/main/screen/MainScreenImages.h"
#include "ui/main/screen/VMXIphoneMenuViewController.h"
#include "ui/main/screen/VMXTransitionMenuViewController.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {

namespace {

// Shared by the layout: each caption sits kCaptionLift above its button and reaches
// kCaptionOverhang past each side of it.
constexpr double kButtonHeight = 38;
constexpr double kTabletButtonWidth = 55, kPhoneButtonWidth = 35;
constexpr double kCaptionLift = 12;
constexpr double kCaptionOverhang = 4;
constexpr CGRect kPhonePageButtonFrame{{12, 13}, {62, 23}};
constexpr double kPageButtonWidth = 62, kPageButtonHeight = 23;
constexpr double kPhoneMenuX = 93;
constexpr double kTransportGap = 4;  // between INC and a transport bar that would reach it

std::shared_ptr<UINavigationController> inNavigation(const std::shared_ptr<UIViewController>& root) {
    return std::make_shared<UINavigationController>(root);
}

// Combines the idiom with the main screen's width; the layout uses it only to choose the phone's
// gap beside the name display.
DeviceType currentDeviceType() {
    return deviceTypeFor(UIDevice::currentDevice().userInterfaceIdiom(),
                         UIScreen::mainScreen().bounds().size.width);
}

}  // namespace

VMXHeaderViewController::VMXHeaderViewController() {
    const UIUserInterfaceIdiom idiom = UIDevice::currentDevice().userInterfaceIdiom();
    // An unspecified idiom is stored as 0, any other idiom as its enum value.
    userInterfaceIdiom_ = idiom == UIUserInterfaceIdiomUnspecified ? 0 : int(idiom);
    // The header band and button images must be in the registry before setupOutlets asks
    // imageNamed for them.
    registerMainScreenImages();
}

VMXHeaderViewController::~VMXHeaderViewController() {
    // Observers go first, so no notification reaches the bar while it is destroyed; the long press
    // then drops this bar as its target.
    observers_.clear();
    if (randomPress_) randomPress_->removeTarget(this);
}

// ---------------------------------------------------------------------------------------------------------
// Building

void VMXHeaderViewController::viewDidLoad() { setupOutlets(); }

void VMXHeaderViewController::setupOutlets() {
    // The band is set to the view's width here and again on every layout, always
    // kHeaderImageHeight high.
    UIImageRef image = UIImage::imageNamed("HeaderBackground");
    backgroundImageView_ = std::make_shared<UIImageView>(image);
    backgroundImageView_->setFrame(CGRectMake(0, 0, view()->bounds().size.width, kHeaderImageHeight));
    view()->addSubview(backgroundImageView_);
    setUpPerformanceBrowserControl();
}

std::shared_ptr<UIButton> VMXHeaderViewController::makeImageButton(const char* offImage,
                                                                   const char* onImage) {
    auto button = std::make_shared<UIButton>(UIButtonTypeCustom);
    button->setImage(UIImage::imageNamed(offImage), UIControlStateNormal);
    button->setImage(UIImage::imageNamed(onImage), UIControlStateHighlighted);
    // The 9-pt top inset pushes the image down inside the button, below the caption that the
    // layout lifts over the button's top.
    button->setImageEdgeInsets(UIEdgeInsetsMake(9, 0, 0, 0));
    return button;
}

std::shared_ptr<UILabel> VMXHeaderViewController::makeCaption(const char* text) {
    auto label = VMXUIFactory::generateFunctionLabelAt(CGRectZero, text, NSTextAlignmentCenter);
    label->setFont(UIFont::fontWithName("Roboto-Regular", isTablet() ? 12 : 11));
    label->setTextColor(VMXUIFactory::titleLabelColor());
    label->setNumberOfLines(1);
    // Every caption is also kept in captions_.
    captions_.push_back(label);
    return label;
}

void VMXHeaderViewController::setUpPerformanceBrowserControl() {
    UIView* v = view();
    soundNameLabel_ = std::make_shared<UILabel>();
    soundNameLabel_->setFont(UIFont::fontWithName("Roboto-Light", 23));
    soundNameLabel_->setTextColor(VMXUIFactory::toggleButtonHighlightedTextColor());
    soundNameLabel_->setBackgroundColor(UIColor::clearColor());
    soundNameLabel_->setTextAlignment(NSTextAlignmentCenter);
    soundNameLabel_->setText("");
    v->addSubview(soundNameLabel_);

    browserButton_ = std::make_shared<UIButton>(UIButtonTypeCustom);
    browserButton_->setBackgroundColor(UIColor::colorWithWhite(0, 0.2));
    browserButton_->setIsAccessibilityElement(true);
    browserButton_->setAccessibilityLanguage("en-US");
    // The browser, DEC, INC and PAGE act on touch down; WRITE, RANDOM, settings, info and file act
    // on touch up inside.
    browserButton_->addTarget(
        this, [this](UIControl*) { browseButtonPushed(); }, UIControlEventTouchDown);
    v->addSubview(browserButton_);

    decPerfButton_ = makeImageButton("Button_off", "Button_on");
    decPerfButton_->addTarget(
        this, [this](UIControl*) { decButtonPushed(); }, UIControlEventTouchDown);
    incPerfButton_ = makeImageButton("Button_off", "Button_on");
    incPerfButton_->addTarget(
        this, [this](UIControl*) { incButtonPushed(); }, UIControlEventTouchDown);
    writeButton_ = makeImageButton("Button_off", "Button_on");
    writeButton_->addTarget(
        this, [this](UIControl* c) { writeButtonPushed(c); }, UIControlEventTouchUpInside);
    randomButton_ = makeImageButton("ColoredButton_off", "ColoredButton_on");
    randomButton_->addTarget(
        this, [this](UIControl* c) { randomButtonPushed(c); }, UIControlEventTouchUpInside);
    // A tap on RANDOM randomizes in mode 3 at once; a press held for kLongPressDuration opens the
    // mode menu instead.
    randomPress_ = std::make_shared<UILongPressGestureRecognizer>();
    randomPress_->setMinimumPressDuration(kLongPressDuration);
    randomPress_->addTarget(this, [this](UIGestureRecognizer* g) { randomButtonLongPressed(g); });
    randomButton_->addGestureRecognizer(randomPress_);
    for (auto* b : {&decPerfButton_, &incPerfButton_, &writeButton_, &randomButton_}) v->addSubview(*b);

    decLabel_ = makeCaption("DEC");
    incLabel_ = makeCaption("INC");
    writeLabel_ = makeCaption("WRITE");
    randomLabel_ = makeCaption(isTablet() ? "RANDOM" : "RAND");
    for (auto* l : {&decLabel_, &incLabel_, &writeLabel_, &randomLabel_}) v->addSubview(*l);

    settingsButton_ = makeImageButton("Button_off", "Button_on");
    settingsButton_->addTarget(
        this, [this](UIControl* c) { settingsButtonPushed(c); }, UIControlEventTouchUpInside);
    // Its title is replaced by setCurrentPage(currentPage_) at the end of this method.
    screenTitleButton_ = VMXUIFactory::generateTitledButtonAt(kPhonePageButtonFrame, "test", 12);
    screenTitleButton_->setBackgroundColor(UIColor::clearColor());
    // The phone's button is narrow: the longest titles ("OSC MORPH") shrink to fit rather than lose letters.
    screenTitleButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    screenTitleButton_->titleLabel()->setMinimumScaleFactor(0.7);
    screenTitleButton_->addTarget(
        this, [this](UIControl* c) { screenButtonPushed(c); }, UIControlEventTouchDown);
    // Only the tablet has INFO and FILE. On a phone helpButton_, fileButton_, infoLabel_ and
    // fileLabel_ stay null, and the layout touches them only in its tablet branch. The phone's
    // settings button is captioned MENU.
    if (isTablet()) {
        helpButton_ = makeImageButton("Button_off", "Button_on");
        helpButton_->addTarget(
            this, [this](UIControl* c) { helpButtonPushed(c); }, UIControlEventTouchUpInside);
        fileButton_ = makeImageButton("Button_off", "Button_on");
        fileButton_->addTarget(
            this, [this](UIControl* c) { fileButtonPushed(c); }, UIControlEventTouchUpInside);
        for (auto* b : {&settingsButton_, &helpButton_, &fileButton_, &screenTitleButton_}) v->addSubview(*b);
        settingsLabel_ = makeCaption("SETTINGS");
        infoLabel_ = makeCaption("INFO");
        fileLabel_ = makeCaption("FILE");
        screenTitleLabel_ = makeCaption("PAGE");
        for (auto* l : {&settingsLabel_, &infoLabel_, &fileLabel_, &screenTitleLabel_}) v->addSubview(*l);
    } else {
        v->addSubview(settingsButton_);
        v->addSubview(screenTitleButton_);
        screenTitleLabel_ = makeCaption("PAGE");
        settingsLabel_ = makeCaption("MENU");
        v->addSubview(screenTitleLabel_);
        v->addSubview(settingsLabel_);
    }
    // Shows a page set before the view loaded, because setCurrentPage cannot title a button that
    // does not exist yet.
    setCurrentPage(currentPage_);
}

// ---------------------------------------------------------------------------------------------------------
// Layout

void VMXHeaderViewController::viewWillLayoutSubviews() {
    // Every frame is recomputed from the current bounds, so a bar resized by the main screen lays
    // out again.
    layoutProgramDisplay();
    backgroundImageView_->setFrame(CGRectMake(0, 0, view()->bounds().size.width, kHeaderImageHeight));
    // The view may have come while the bar had another size (before the main screen's first layout).
    if (iaaTransportView_) iaaTransportView_->setFrame(iaaTransportViewFrame());
}

void VMXHeaderViewController::layoutProgramDisplay() {
    const CGRect b = view()->bounds();
    const bool tablet = isTablet();
    const double w = tablet ? kTabletButtonWidth : kPhoneButtonWidth;
    // Tablet: the name display is fixed at x 380, 250 wide. Phone: centred, so a 568-wide bar
    // gives x = trunc(284 − 125) = 159.
    const CGRect p = tablet ? CGRectMake(380, CGRectGetMinY(b) + 4, 250, 38)
                            : CGRectMake(std::trunc(CGRectGetMidX(b) - 125), CGRectGetMinY(b), 250, 32);
    soundNameLabel_->setFrame(CGRectOffset(p, 0, 2));
    browserButton_->setFrame(p);
    // Tablet buttons take their y from the display: p at y 4 and 38 high has midY 23, giving y0 =
    // 23 + 18 + 10 − 38 = 13. Phone buttons sit at y 2.
    const double y0 = tablet ? CGRectGetMidY(p) + 18 + 10 - 38 : 2;
    // A caption is centred over its button and may reach a little past it: "WRITE" is wider than a
    // phone's 35-pt button and would otherwise wrap.
    auto place = [&](UIButton* button, UILabel* caption, double x) {
        button->setFrame(CGRectMake(x, y0, w, kButtonHeight));
        // The caption is the button's frame raised 12 pt and widened 4 pt on each side: a phone
        // button at x 100 gives a caption at x 96, 43 wide, at y0 − 12.
        caption->setFrame(CGRectInset(CGRectOffset(button->frame(), 0, -kCaptionLift), -kCaptionOverhang, 0));
    };
    if (tablet) {
        // DEC sits 8 pt right of the display and INC 4 pt after DEC. RANDOM sits 8 pt left of the
        // display and WRITE 4 pt left of RANDOM. On the left, 55-pt buttons from x 16 with 3-pt
        // gaps give SETTINGS 16, INFO 74, FILE 132 and PAGE 190.
        place(decPerfButton_.get(), decLabel_.get(), CGRectGetMaxX(p) + 8);
        place(incPerfButton_.get(), incLabel_.get(), CGRectGetMaxX(p) + 12 + w);
        place(randomButton_.get(), randomLabel_.get(), CGRectGetMinX(browserButton_->frame()) - 8 - w);
        place(writeButton_.get(), writeLabel_.get(), CGRectGetMinX(randomButton_->frame()) - 4 - w);
        place(settingsButton_.get(), settingsLabel_.get(), CGRectGetMinX(b) + 16);
        place(helpButton_.get(), infoLabel_.get(), CGRectGetMinX(b) + 19 + w);
        place(fileButton_.get(), fileLabel_.get(), CGRectGetMinX(b) + 22 + 2 * w);
        // PAGE between FILE and WRITE, its title where the other buttons show their key.
        screenTitleButton_->setFrame(
            CGRectMake(CGRectGetMinX(b) + 25 + 3 * w, y0 + 12, kPageButtonWidth, kPageButtonHeight));
        screenTitleLabel_->setFrame(CGRectMake(screenTitleButton_->frame().origin.x, y0 - kCaptionLift,
                                               kPageButtonWidth, kButtonHeight));
    } else {
        const DeviceType device = currentDeviceType();
        // The two smallest phone types keep 1 pt between the display and the buttons on either
        // side; other phones keep 6.
        const double g = device == DeviceTypePhoneSmall || device == DeviceTypePhoneSmallest ? 1 : 6;
        place(decPerfButton_.get(), decLabel_.get(), CGRectGetMaxX(p) + g);
        place(incPerfButton_.get(), incLabel_.get(), CGRectGetMaxX(p) + 4 + w + g);
        // WRITE ends g left of the display, and RANDOM sits 4 pt further left of WRITE.
        place(writeButton_.get(), writeLabel_.get(), CGRectGetMinX(p) - (w + g));
        place(randomButton_.get(), randomLabel_.get(), CGRectGetMinX(writeButton_->frame()) - 4 - w);
        place(settingsButton_.get(), settingsLabel_.get(), kPhoneMenuX);
        screenTitleButton_->setFrame(kPhonePageButtonFrame);
        // PAGE's caption takes its y and height from MENU's caption, so the two line up. It is
        // read before the widening below.
        const CGRect menuCaption = settingsLabel_->frame();
        screenTitleLabel_->setFrame(CGRectMake(kPhonePageButtonFrame.origin.x, menuCaption.origin.y,
                                               kPhonePageButtonFrame.size.width, menuCaption.size.height));
    }
    // The settings or MENU caption grows 3 pt more on each side, after the phone's PAGE caption
    // has copied its y and height.
    settingsLabel_->setFrame(CGRectInset(settingsLabel_->frame(), -3, 0));  // past the overhang
}

// ---------------------------------------------------------------------------------------------------------
// Appearance, the page and the name

void VMXHeaderViewController::viewWillAppear(bool) {
    auto& center = NotificationCenter::defaultCenter();
    // Cleared first, so a second appearance without a disappearance in between never registers the
    // observers twice.
    observers_.clear();
    observers_.push_back(center.addObserver(VMXHostEventPerformanceDidChange, nullptr,
                                            [this](const Notification&) { updateCurrentPerformance(); }));
    observers_.push_back(center.addObserver(UIApplicationWillEnterForegroundNotification, nullptr,
                                            [this](const Notification&) { movedToForeground(); }));
    observers_.push_back(center.addObserver(ABIAATransportPanelNotification, nullptr,
                                            [this](const Notification& n) { iaaTransportStatusChanged(n); }));
    // The JACK transport is there from launch, not only after a return to the foreground: look when the bar
    // is first shown and whenever the audio session reports a changed connection.
    observers_.push_back(center.addObserver(kInterAppAudioChangedNotification, nullptr,
                                            [this](const Notification&) { movedToForeground(); }));
    // Once per bar: the transport check runs now and once more on the next main-queue turn.
    if (!shownOnce_) {
        shownOnce_ = true;
        movedToForeground();
        // At launch the window comes before the audio output opens: look again once the launch is over.
        std::weak_ptr<int> alive = lifeToken_;
        MainQueue::main().async([this, alive] {
            if (alive.lock()) movedToForeground();
        });
    }
    // Redrawn on every appearance, because changes made while the bar was hidden were not
    // observed.
    updateCurrentPerformance();
}

// Notifications stop until the next appearance; a transport view already added stays.
void VMXHeaderViewController::viewDidDisappear(bool) { observers_.clear(); }

void VMXHeaderViewController::setCurrentPage(int page) {
    // Before the view loads the button is null, and only the page number is kept.
    if (screenTitleButton_) screenTitleButton_->setTitle(screenPageTitle(page), UIControlStateNormal);
    currentPage_ = page;
}

PageEngine* VMXHeaderViewController::retrieveCore() const { return engineHost(); }

int VMXHeaderViewController::retrieveCurrentBankIndex() const {
    PageEngine* core = retrieveCore();
    // With no engine both bank and program read as 0.
    return core != nullptr ? core->getBank() : 0;
}

int VMXHeaderViewController::retrieveCurrentProgramIndex() const {
    PageEngine* core = retrieveCore();
    return core != nullptr ? core->getProgram() : 0;
}

// The bank and program arguments are not used; the name is the engine's edit performance. It is
// read into a zeroed 16-byte buffer, and strnlen stops at 16, so a name that fills the buffer
// still ends there. No engine or a failed read gives empty text.
std::string VMXHeaderViewController::retrievePerformanceName(int, int) const {
    PageEngine* host = engineHost();
    char name[16] = {};
    if (host == nullptr || !host->GetEditPerformanceName(name)) return {};
    return std::string(name, strnlen(name, sizeof(name)));
}

void VMXHeaderViewController::updateCurrentPerformance() {
    if (!soundNameLabel_) return;
    const std::string text =
        retrievePerformanceName(retrieveCurrentBankIndex(), retrieveCurrentProgramIndex());
    soundNameLabel_->setText(text);
    // The browser button's accessibility text follows the name shown.
    makeAccessible(browserButton_.get(), text);
}

// ---------------------------------------------------------------------------------------------------------
// DEC and INC

void VMXHeaderViewController::incButtonPushed() { progButtonPushed(+1); }
void VMXHeaderViewController::decButtonPushed() { progButtonPushed(-1); }

// Steps wrap across bank edges. DEC at program 0 of bank 2 gives the last program of bank 1, and
// at bank 0 it gives the last bank. INC past kPerformanceCount − 1 of the last bank gives bank 0,
// program 0. Only the result is sent; the bar waits for the engine's notice to redraw the name.
void VMXHeaderViewController::progButtonPushed(int delta) {
    int bank = retrieveCurrentBankIndex();
    int index = retrieveCurrentProgramIndex() + delta;
    if (index < 0) {
        bank = bank < 1 ? kBankCount - 1 : bank - 1;
        index = kPerformanceCount - 1;
    }
    if (index > kPerformanceCount - 1) {
        bank = bank > kBankCount - 2 ? 0 : bank + 1;
        index = 0;
    }
    sendProgramChange(bank, index);
}

void VMXHeaderViewController::sendProgramChange(int bank, int index) {
    const int channel = engineMidiChannel();
    // Bank select (controller 32) goes before the program change so the change lands in the new
    // bank. The channel fills the low nibble of each status byte, and the values are masked to
    // 7-bit MIDI data.
    sendMidi({uint8_t(0xB0 | channel), 32, uint8_t(bank & 0x7F)});
    sendMidi({uint8_t(0xC0 | channel), uint8_t(index & 0x7F)});
}

void VMXHeaderViewController::sendMidi(const std::vector<uint8_t>& message) { sendEngineMidi(0, message); }

// ---------------------------------------------------------------------------------------------------------
// RANDOM

void VMXHeaderViewController::randomize(int mode) {
    // With no engine, nothing happens.
    if (PageEngine* core = retrieveCore()) core->Randomize(mode);
}

// A tap is the same as FULL in the long-press menu: mode 3.
void VMXHeaderViewController::randomButtonPushed(UIControl*) { randomize(3); }

void VMXHeaderViewController::randomButtonLongPressed(UIGestureRecognizer* recognizer) {
    // Only the Began state opens the menu, so one long press gives one popover rather than one per
    // movement.
    if (recognizer->state() != UIGestureRecognizerStateBegan) return;
    // One untitled section of three rows; each row's value is the constant that the delegate
    // method maps to a mode.
    const Array datasource = {Dictionary{
        {"title", ""},
        {"data", Array{Dictionary{{"title", "FULL"}, {"value", kRandomFull}},
                       Dictionary{{"title", "WAVESEQS"}, {"value", kRandomWaveSeqs}},
                       Dictionary{{"title", "DRUMS"}, {"value", kRandomDrums}}}},
    }};
    auto list = std::make_shared<VMXTableViewController>(datasource, 0);
    list->setHasHeaderView(false);
    list->setDelegate(this);
    list->setValue(-1);
    // Anchored on the view the recognizer is attached to, the RANDOM button.
    presentPopover(list, recognizer->view(), kRandomListSize, UIColorTavo::popoverBackgroundColor());
}

void VMXHeaderViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    // FULL gives mode 3, WAVESEQS mode 2 and DRUMS mode 1; any other value does nothing.
    switch (list->value()) {
        case kRandomFull:
            randomize(3);
            break;
        case kRandomWaveSeqs:
            randomize(2);
            break;
        case kRandomDrums:
            randomize(1);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The browser and the popovers

void VMXHeaderViewController::browseButtonPushed() { requestBrowser(BrowserTypePerformance); }

void VMXHeaderViewController::presentPopover(const std::shared_ptr<UIViewController>& content, UIView* source,
                                             CGSize size, const UIColor& background) {
    // A width of 0 or less keeps the content's own preferred size.
    if (size.width > 0) content->setPreferredContentSize(size);
    content->setModalPresentationStyle(UIModalPresentationPopover);
    UIPopoverPresentationController* popover = content->popoverPresentationController();
    // With the bar as delegate, its adaptive-style answer keeps every popover a popover.
    popover->setDelegate(this);
    popover->setBackgroundColor(background);
    popover->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    popover->setSourceView(source);
    // The arrow points at the whole source view. With no passthrough views, a touch outside the
    // popover dismisses it instead of reaching the bar.
    popover->setSourceRect(source->bounds());
    popover->setPassthroughViews({});
    presentViewController(content, true, nullptr);
}

void VMXHeaderViewController::writeButtonPushed(UIControl* sender) {
    // The dialog gets the bar as presenter and as delegate, with the current bank and program as
    // its target.
    presentProgramWriteDialog(this, sender, this, kWriteModePerformance, retrieveCurrentBankIndex(),
                              retrieveCurrentProgramIndex());
}

void VMXHeaderViewController::screenButtonPushed(UIControl* sender) {
    auto menu = std::make_shared<VMXTransitionMenuViewController>();
    menu->setCurrentPage(currentPage_);
    // The page menu opens with the current page marked and sits in its own navigation controller,
    // like the other menus.
    presentPopover(inNavigation(menu), sender, kTransitionMenuSize, UIColorTavo::popoverBackgroundColor());
}

void VMXHeaderViewController::settingsButtonPushed(UIControl* sender) {
    // The tablet gets the settings menu and the phone its own menu, each at its own size.
    if (isTablet())
        presentPopover(inNavigation(std::make_shared<VMXSettingsMenuViewController>()), sender, kSettingsSize,
                       UIColorTavo::popoverBackgroundColor());
    else
        presentPopover(inNavigation(std::make_shared<VMXIphoneMenuViewController>()), sender, kPhoneMenuSize,
                       UIColorTavo::popoverBackgroundColor());
}

void VMXHeaderViewController::helpButtonPushed(UIControl* sender) {
    presentPopover(inNavigation(std::make_shared<TAInfoViewController>()), sender, kInfoSize,
                   UIColorTavo::popoverBackgroundColor());
}

void VMXHeaderViewController::fileButtonPushed(UIControl* sender) {
    // Unlike the other popovers, the file menu has a white background.
    presentPopover(inNavigation(std::make_shared<VMXFileMenuViewController>()), sender, kFileMenuSize,
                   UIColor::whiteColor());
}

UIModalPresentationStyle VMXHeaderViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    // Answering None keeps the popover form even at compact width, where UIKit would otherwise
    // adapt it to full screen.
    return UIModalPresentationNone;
}

// ---------------------------------------------------------------------------------------------------------
// The inter-app audio transport view

void VMXHeaderViewController::movedToForeground() {
    // The view exists only while a host is available and the panel's last notice asked for it;
    // otherwise a shown view is removed and released.
    if (InterAppTransportPanel::interAppAudioAvailable() && iaaTransportViewShouldAppear_) {
        // Already shown: left as it is, and viewWillLayoutSubviews keeps its frame.
        if (iaaTransportView_) return;
        // Made at the full slot width, because iaaTransportView_ is still empty while this frame
        // is computed.
        iaaTransportView_ = InterAppTransportPanel::makeView(iaaTransportViewFrame());
        if (!iaaTransportView_) return;
        // Now that the view is stored, the frame narrows to its sizeThatFits width.
        iaaTransportView_->setFrame(iaaTransportViewFrame());  // now as wide as its buttons need
        view()->addSubview(iaaTransportView_);
    } else if (iaaTransportView_) {
        iaaTransportView_->removeFromSuperview();
        iaaTransportView_.reset();
    }
}

CGRect VMXHeaderViewController::iaaTransportViewFrame() {
    const CGRect b = view()->bounds();
    // A right-aligned slot. On the tablet it is 220 × 50, ending 10 pt from the right edge; on the
    // phone it is 160 wide, ending 4 pt from the right edge. Both start 25 pt above the bar's
    // middle.
    CGRect full = isTablet()
                      ? CGRectMake(CGRectGetMaxX(b) - 230, CGRectGetMidY(b) - 25, 220, 50)
                      : CGRectMake(CGRectGetMaxX(b) - 164, CGRectGetMidY(b) - 25, 160, b.size.height - 4);
    // Never past the bar's top or bottom (the smallest phone's bar is the tallest in its own coordinates).
    const double top = std::max(CGRectGetMinY(full), CGRectGetMinY(b));
    // Clamped to the bar: a 44-pt phone bar gives a slot from −3 to 37, which becomes y 0 and
    // height 37.
    const double bottom = std::min(CGRectGetMaxY(full), CGRectGetMaxY(b));
    full.origin.y = top;
    full.size.height = std::max(bottom - top, 0.0);
    double width = full.size.width;
    if (iaaTransportView_) width = std::min(width, iaaTransportView_->sizeThatFits(full.size).width);
    // A narrow phone's bar leaves INC its room.
    if (incPerfButton_)
        width = std::min(width, CGRectGetMaxX(full) - CGRectGetMaxX(incPerfButton_->frame()) - kTransportGap);
    // Never negative, even when INC reaches past the slot.
    width = std::max(width, 0.0);
    // The right edge stays fixed, so any narrowing moves the left edge rightwards.
    return CGRectMake(CGRectGetMaxX(full) - width, full.origin.y, width, full.size.height);
}

void VMXHeaderViewController::iaaTransportStatusChanged(const Notification& notification) {
    // A notice without the key counts as false and hides the view.
    iaaTransportViewShouldAppear_ = notification.userInfo.getBool(ABIAATransportPanelShouldAppear, false);
    movedToForeground();
}

}  // namespace vx
