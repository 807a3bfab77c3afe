// VMXContentViewControllerFactory: turns a page number into the controller that shows it, given the page
// shown now. It answers a new controller, the current controller itself when that one can show the page
// by changing in place (the step screen's two modes, the oscillator editor's content types), or nullptr
// when nothing is to change (the page is shown already, page 14, a number without a page).
//
//   auto page = vx::VMXContentViewControllerFactory::createViewController(vx::ScreenPagePitch, current);
//   if (!page) return;                    // nothing changes
//   if (page.get() != current) ...        // a new page: dispose the old one first
//
// ------------------------------------------------------------------------------------------------
// How to add a page
//
// The interface's levels, from the bottom up (an include points down only): README's Layout section, the
// layer table (tools/vx_layers/LayerTable.cpp) as `vx_layers --print` prints it. In short: ui/kit, then
// ui/shared with ui/shared/select and ui/*/shared, then the page folders (each group of ui/ one unit; a
// folder the table names, such as ui/patch/container or ui/main/morph, sits above the pages it shows), then
// the main screen (ui/main/screen), then the program (ivelmorantix/). A folder holds one level only.
//
// 1. Folder and layer: the page's class in the page folder of its kind, one class to a pair of files
//    named after it (ui/main/performance/VMXFooViewController.h/.cpp). It includes ui/shared, ui/kit,
//    app/backend and files, of the engine's host only the headers the table names for pages, and never
//    another page folder, the main screen or the program. A new folder gets a CMakeLists.txt of one
//    vx_library (ui_main_performance ... DEPS ui_shared ui_kit ...: the libraries whose headers it
//    includes, none above it; vx_layers checks them) and, when no rule of the table places it yet, a line
//    there with its reason (a page that shows other pages, as the morph page does, sits above them by such
//    a line), printed into README by vx_layers --print.
//    The page reaches the engine only through vx::engineHost() (a PageEngine) and vx::sendEngineMidi()
//    (ui/shared/EngineAccess.h), keeps no copy of an engine value, writes each change at once and redraws
//    from the engine's notifications, which it observes from viewWillAppear to viewDidDisappear; its
//    timers and pending work die with it. A page that edits one oscillator derives from OscEditingPage
//    (or VMXWaveViewController) and calls followEngine(refresh) in its constructor.
// 2. ScreenPage value: the next number in ui/shared/ScreenPage.h and kScreenPageCount one more (the
//    numbers are fixed; a page that no control opens also gets a row of kMoreScreenPages, the page-jump
//    menu's MORE section), with its header title and kind in ScreenPage.cpp's table (Wide: over the part
//    selector's column; Editor: to its right).
// 3. Factory case: a case in createViewController (VMXContentViewControllerFactory.cpp), usually
//        case ScreenPageFoo:
//            return unlessShown<VMXFooViewController>(current);
//    (answer `current` when the page shown can change in place), and the page's library in the DEPS of
//    ui/main/screen/CMakeLists.txt.
// 4. Test folder: tests/ mirrors the tree (tests/ui/main/performance/FooPageTest.cpp, a vx_test with
//    LABEL ui and DEPS the page's library and test_support). The page alone: a fixture on
//    test::PageFixture (tests/support) shows it where the main screen puts it (PageStageController of
//    tools/vx_uidemo/stage, library vx_uidemo_stage in the test's DEPS) on the real engine, taps and waits
//    on the fake clock (tap, settle), and checks what it writes into the engine and the notifications it
//    posts. A test of the way to the page (its menu row, its button) goes through the program's own wiring
//    (ivelmorantix/HeadlessApp.h, tests/ivelmorantix): the main screen as the program builds it, with this
//    factory making the page, never a page maker, delegate or screen of the test's own.
// 5. Demo page: tools/vx_uidemo/pages/FooPage.cpp registers it,
//        VX_DEMO_PAGE("foo-page", [](DemoContext& context) {
//            auto page = std::make_shared<vx::VMXFooViewController>();
//            return stagedDemoPage(context, page, DemoPlace::WidePage);
//        });
//    with its library on a line of its own in tools/vx_uidemo/CMakeLists.txt; vx_uidemo --page foo-page
//    [--phone] shows it in a window. A stage or board that shows the page for the demo and its tests lives
//    with the tool (tools/vx_uidemo/stage and its neighbours), never in a product folder: the program links
//    no demo code.
// 6. Pictures: the page test writes test::writeScreen(page.host, "foo-page") in both profiles, giving
//    <build>/screens/foo-page-tablet.png and foo-page-phone.png; look at both (legible, nothing clipped
//    or overlapping) and keep every other picture under screens/ unchanged.
// ------------------------------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/uikit/UIViewController.h"

namespace vx {

class VMXContentViewControllerFactory {
  public:
    static std::shared_ptr<UIViewController> createViewController(int page, UIViewController* current);
    // The oscillator editor's content type of a page (6 to 13 and 15 to 17), else -1.
    static int editorContentType(int page);
    // The oscillator tab page's kind of a page (19 to 24: 2 to 7), else -1.
    static int oscTabType(int page);
};

}  // namespace vx
