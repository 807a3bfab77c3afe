/*
 * Builds the submenu bar: one titled button per entry of kSubmenuPages, tagged with its page
 * number, laid out in a row and selected when its tag equals the current page. A page set before
 * the view loads is only stored until viewDidLoad marks it. A push asks the main screen for the
 * tapped page, using a switch transition when moving between the step screen's two pages or from
 * one of them to the effect page.
 */
#include "ui/main/standins/MenuStandIns.h"

#include "ui/kit/VMXUIFactory.h"
#include "ui/main/shared/NavigationRequests.h"

namespace vx {

namespace {

struct SubmenuPage {
    int page;
    const char* title;
};
constexpr SubmenuPage kSubmenuPages[] = {
    {ScreenPageWaveSeq, "WAVESEQ"}, {ScreenPageMixer, "MIXER"}, {ScreenPageEffect, "EFFECT"},
    {ScreenPageMorph, "MORPH"},     {ScreenPageWave, "WAVE"},   {ScreenPageTone, "TONE"},
    {ScreenPageOutput, "OUTPUT"},   {ScreenPageMod, "MOD"},
};
constexpr double kButtonWidth = 80, kButtonGap = 6, kButtonHeight = 30, kLeft = 80;

// WAVESEQ and MIXER are the two modes of the one step screen.
bool isStepScreenPage(int page) { return page == ScreenPageWaveSeq || page == ScreenPageMixer; }

}  // namespace

void VMXSubmenuViewController::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithWhite(0.1, 1));
    for (const SubmenuPage& p : kSubmenuPages) {
        auto button =
            VMXUIFactory::generateTitledButtonAt(CGRectMake(0, 0, kButtonWidth, kButtonHeight), p.title, 12);
        button->setTag(p.page);
        button->setTitleColor(VMXUIFactory::titleLabelColor(), UIControlStateNormal);
        button->setTitleColor(VMXUIFactory::activeColor(), UIControlStateSelected);
        button->addTarget(
            this, [this](UIControl* c) { pageButtonPushed(c); }, UIControlEventTouchUpInside);
        view()->addSubview(button);
        pageButtons_.push_back(button);
    }
    // Marks the page that was stored before the buttons existed.
    setCurrentPage(currentPage_);
}

void VMXSubmenuViewController::setCurrentPage(int page) {
    currentPage_ = page;
    for (auto& button : pageButtons_) button->setSelected(button->tag() == page);
}

void VMXSubmenuViewController::pageButtonPushed(UIControl* sender) {
    const int page = sender->tag();
    // Pushing the page already shown requests nothing.
    if (page == currentPage_) return;
    // From the step screen, its pages and the effect page switch in place or fade in.
    if (isStepScreenPage(currentPage_) && (isStepScreenPage(page) || page == ScreenPageEffect))
        requestScreenPage(page, ScreenTransitionSwitch);
    else
        requestScreenPage(page);
}

void VMXSubmenuViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    double x = b.origin.x + kLeft;
    for (auto& button : pageButtons_) {
        // Buttons are 80 wide with 6 between, the first 80 from the left edge: x = 80, 166, 252
        // and so on, each centred vertically.
        button->setFrame(CGRectMake(x, CGRectGetMidY(b) - kButtonHeight / 2, kButtonWidth, kButtonHeight));
        x += kButtonWidth + kButtonGap;
    }
}

}  // namespace vx
