// The page factory: for every page number and the page shown now, a new page of the right kind, the page
// itself changed in place, or nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "ui/effects/VMXMasterEffectiViewController.h"
#include "ui/main/browser/VMXPerformanceBrowserViewController.h"
#include "ui/main/morph/VMXPartMorphViewController.h"
#include "ui/main/performance/VMXMainPerformanceViewController.h"
#include "ui/main/performance/VMXMainWaveViewController.h"
#include "ui/main/performance/VMXPartListViewController.h"
#include "ui/main/performance/VMXPerformanceEditorViewController.h"
#include "ui/main/screen/VMXContentViewControllerFactory.h"
#include "ui/patch/container/VMXOscMixerViewController.h"
#include "ui/patch/container/VMXPartViewController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/shared/ScreenPage.h"
#include "ui/waveseq/step/VMXMainStepSeqViewController.h"

namespace vx {
namespace {

using Maker = std::function<std::shared_ptr<UIViewController>()>;
using Check = std::function<bool(UIViewController*)>;

template <typename T>
Check isA() {
    // A match means the controller is a T or derives from one; dynamic_cast decides.
    return [](UIViewController* c) { return dynamic_cast<T*>(c) != nullptr; };
}
Check partList(int type) {
    return [type](UIViewController* c) {
        auto* list = dynamic_cast<VMXPartListViewController*>(c);
        return list != nullptr && list->type() == type;
    };
}
Check stepScreen(int mode) {
    return [mode](UIViewController* c) {
        auto* steps = dynamic_cast<VMXMainStepSeqViewController*>(c);
        return steps != nullptr && steps->mode() == mode;
    };
}
Check editor(int type) {
    return [type](UIViewController* c) {
        auto* e = dynamic_cast<VMXWaveCompositViewController*>(c);
        // A new editor must not have built its main view controller yet.
        return e != nullptr && e->type() == type && e->mainViewController() == nullptr;
    };
}

Check oscTabs(int type) {
    return [type](UIViewController* c) {
        auto* tabs = dynamic_cast<VMXPartViewController*>(c);
        // A new tab page must come with no child controllers.
        return tabs != nullptr && tabs->type() == type && tabs->viewControllers().empty();
    };
}

Maker none() {
    // An empty pointer stands for no page shown yet: the "from nothing" cases.
    return [] { return std::shared_ptr<UIViewController>(); };
}
template <typename T, typename... A>
Maker make(A... args) {
    // The arguments are captured by value, so each call builds a new object and each case gets its
    // own current page.
    return [=] { return std::make_shared<T>(args...); };
}

// Nothing means a null result, Itself the very object passed in, and New another object that
// passes the case's check.
enum class Answer { Nothing, Itself, New };

struct FactoryCase {
    std::string what;
    int page;
    Maker current;
    Answer answer;
    // Read only for New; calling an empty std::function throws, so every New case must set it.
    Check made = nullptr;  // for a new page
};

void runCases(const DeviceProfile& profile, const std::vector<FactoryCase>& cases) {
    // The host is created before any controller and outlives every case.
    HeadlessHost host(profile);
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(profile.name + ": " + c.what);
        std::shared_ptr<UIViewController> current = c.current();
        std::shared_ptr<UIViewController> made =
            VMXContentViewControllerFactory::createViewController(c.page, current.get());
        switch (c.answer) {
            case Answer::Nothing:
                EXPECT_EQ(made, nullptr);
                break;
            case Answer::Itself:
                // Equality of shared pointers: the factory must hand back ownership of the same
                // object, not a copy.
                EXPECT_EQ(made, current);
                break;
            case Answer::New:
                // ASSERT_NE returns from runCases, so a null New result skips every later case in
                // the list.
                ASSERT_NE(made, nullptr);
                EXPECT_NE(made, current);
                EXPECT_TRUE(c.made(made.get()));
                break;
        }
    }
}

TEST(PageFactory, EachPageNumberOnATablet) {
    // Asking for the page already shown gives Nothing, except for the step screen, which serves
    // both page 1 and page 4 and comes back as Itself from either.
    std::vector<FactoryCase> cases = {
        {"list from nothing", 0, none(), Answer::New, partList(0)},
        {"list again", 0, make<VMXPartListViewController>(PartListContentTypeParameter), Answer::Nothing},
        {"list after midi", 0, make<VMXPartListViewController>(PartListContentTypeMidi), Answer::New,
         partList(0)},
        {"midi after list", 2, make<VMXPartListViewController>(PartListContentTypeParameter), Answer::New,
         partList(1)},
        {"midi again", 2, make<VMXPartListViewController>(PartListContentTypeMidi), Answer::Nothing},
        {"waveseq from nothing", 1, none(), Answer::New, stepScreen(0)},
        {"mixer from nothing", 4, none(), Answer::New, stepScreen(1)},
        {"mixer from the step screen", 4, make<VMXMainStepSeqViewController>(), Answer::Itself},
        {"waveseq from the step screen", 1, make<VMXMainStepSeqViewController>(), Answer::Itself},
        {"waveseq from the effect page", 1, make<VMXMasterEffectiViewController>(), Answer::New,
         stepScreen(0)},
        {"effect", 3, make<VMXMainStepSeqViewController>(), Answer::New,
         isA<VMXMasterEffectiViewController>()},
        {"effect again", 3, make<VMXMasterEffectiViewController>(), Answer::Nothing},
        {"waves", 5, none(), Answer::New, isA<VMXMainWaveViewController>()},
        {"waves again", 5, make<VMXMainWaveViewController>(), Answer::Nothing},
        {"write", 14, make<VMXMainStepSeqViewController>(), Answer::Nothing},
        {"write from nothing", 14, none(), Answer::Nothing},
        {"negative", -1, none(), Answer::Nothing},
        {"performance page", 25, none(), Answer::New, isA<VMXMainPerformanceViewController>()},
        {"performance page again", 25, make<VMXMainPerformanceViewController>(), Answer::Nothing},
        {"bank list", 26, make<VMXMainPerformanceViewController>(), Answer::New,
         isA<VMXPerformanceBrowserViewController>()},
        {"bank list again", 26, make<VMXPerformanceBrowserViewController>(), Answer::Nothing},
        {"osc morph", 27, none(), Answer::New, isA<VMXPartMorphViewController>()},
        {"osc morph again", 27, make<VMXPartMorphViewController>(), Answer::Nothing},
        {"28 has no page", 28, none(), Answer::Nothing},
        {"osc mixer", 18, none(), Answer::New, isA<VMXOscMixerViewController>()},
        {"osc mixer again", 18, make<VMXOscMixerViewController>(), Answer::Nothing},
        {"osc mixer from a tab page", 18, make<VMXPartViewController>(2), Answer::New,
         isA<VMXOscMixerViewController>()},
        {"pitch tabs from the filter tabs", 19, make<VMXPartViewController>(3), Answer::New, oscTabs(2)},
        {"pitch tabs from the pitch editor", 19, make<VMXWaveCompositViewController>(5), Answer::New,
         oscTabs(2)},
    };
    // The tab pages: page - 17 is the kind.
    for (int page = 19; page <= 24; ++page) {
        // Trace: page 19 wants a new tab page of kind 2, while a kind-2 tab page already shown on
        // 19 gives Nothing.
        cases.push_back({"tabs " + std::to_string(page), page, none(), Answer::New, oscTabs(page - 17)});
        cases.push_back({"tabs " + std::to_string(page) + " again", page,
                         make<VMXPartViewController>(page - 17), Answer::Nothing});
    }
    // The editor pages from a wide page: a new editor of the page's content type.
    const int editorTypes[][2] = {{6, 1},  {7, 0},   {8, 5},  {9, 6},  {10, 7}, {11, 8},
                                  {12, 9}, {13, 10}, {15, 2}, {16, 3}, {17, 4}};
    for (const auto& [page, type] : editorTypes) {
        cases.push_back({"editor page " + std::to_string(page), page, make<VMXMainStepSeqViewController>(),
                         Answer::New, editor(type)});
        cases.push_back({"editor page " + std::to_string(page) + " again", page,
                         make<VMXWaveCompositViewController>(type), Answer::Nothing});
    }
    runCases(DeviceProfile::tablet(), cases);
}

TEST(PageFactory, PageZeroIsThePartOverviewOnAPhone) {
    // On a phone, page 0 makes the performance editor instead of a part list, and page 2 still
    // makes the type-1 list.
    runCases(
        DeviceProfile::phone(),
        {
            {"overview from nothing", 0, none(), Answer::New, isA<VMXPerformanceEditorViewController>()},
            {"overview again", 0, make<VMXPerformanceEditorViewController>(), Answer::Nothing},
            {"overview from the part list", 0, make<VMXPartListViewController>(PartListContentTypeParameter),
             Answer::New, isA<VMXPerformanceEditorViewController>()},
            {"midi", 2, make<VMXPerformanceEditorViewController>(), Answer::New, partList(1)},
        });
}

TEST(PageFactory, TheOscillatorEditorChangesItsContentTypeInPlace) {
    HeadlessHost host(DeviceProfile::tablet());
    auto morph = std::make_shared<VMXWaveCompositViewController>(1);
    // A shown editor of another content type is reused, not replaced: the same object returns with
    // its type changed.
    auto made = VMXContentViewControllerFactory::createViewController(ScreenPagePitch, morph.get());
    EXPECT_EQ(made, morph);
    EXPECT_EQ(morph->type(), 5);
    EXPECT_EQ(morph->mainViewController(), nullptr);  // off screen: the next appearance makes the page
    // The step screen keeps its mode: the main screen switches it.
    auto steps = std::make_shared<VMXMainStepSeqViewController>();
    // The step screen comes back as itself for the mixer page with its mode left at 0; the factory
    // does not switch modes.
    EXPECT_EQ(VMXContentViewControllerFactory::createViewController(ScreenPageMixer, steps.get()), steps);
    EXPECT_EQ(steps->mode(), 0);
}

}  // namespace
}  // namespace vx
