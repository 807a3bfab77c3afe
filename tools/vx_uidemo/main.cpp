// vx_uidemo: opens the window host with the demo view tree, or with one page (--page NAME, on the real
// engine; --list-pages names them). --seconds N closes it after N seconds (the tests run it under Xvfb that
// way); --phone lays it out for the phone profile; --max-frames N fails when more frames were drawn (an
// unchanging window must not be redrawn); --all-pages opens every page in turn in one window and one engine
// (each for --seconds), closing each before the next, so the tests pay for start-up once per profile;
// --settle S closes each page S seconds after its first frame instead (--seconds stays the limit for a page
// that never draws), so that a page costs what it needs to open, draw and settle, on any machine load.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/WindowHost.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/scenes/DemoViewTree.h"

namespace {
int usage(FILE* out, int status) {
    std::fprintf(out,
                 "usage: vx_uidemo [--page NAME | --all-pages] [--list-pages] [--seconds N] [--settle S] "
                 "[--max-frames N] [--phone]\n");
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    double settle = 0;
    int maxFrames = -1;
    std::string profile = "tablet";
    std::string page;
    bool allPages = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::strtod(argv[++i], nullptr);
        else if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc)
            settle = std::strtod(argv[++i], nullptr);
        else if (std::strcmp(argv[i], "--max-frames") == 0 && i + 1 < argc)
            maxFrames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--phone") == 0)
            profile = "phone";
        else if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc)
            page = argv[++i];
        else if (std::strcmp(argv[i], "--all-pages") == 0)
            allPages = true;
        else if (std::strcmp(argv[i], "--list-pages") == 0) {
            for (const auto& name : DemoPages::names()) std::printf("%s\n", name.c_str());
            return 0;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return usage(stdout, 0);
        else
            return usage(stderr, 2);
    }
    const DemoPageBuilder* builder = nullptr;
    if (!page.empty() && !(builder = DemoPages::find(page))) {
        std::fprintf(stderr, "vx_uidemo: no page \"%s\" (--list-pages names them)\n", page.c_str());
        return 2;
    }
    WindowHost host;
    if (!host.open(DeviceProfile::fromSetting(profile), "iVelmorantix interface demo")) {
        std::fprintf(stderr, "vx_uidemo: %s\n", host.error().c_str());
        return 1;
    }
    if (allPages) {
        // Each page must draw, and must leave nothing behind that breaks the next one.
        int failed = 0;
        DemoContext context;
        vx::TimerRef closing;
        if (settle > 0)
            host.setFirstFrameHandler([&] {
                closing = vx::MainQueue::main().scheduleTimer(settle, false,
                                                              [&](vx::Timer&) { host.requestQuit(); });
            });
        for (const auto& name : DemoPages::names()) {
            host.window()->setRootViewController((*DemoPages::find(name))(context));
            const int frames = host.run(seconds);
            if (closing) closing->invalidate();
            closing.reset();
            host.window()->setRootViewController(nullptr);
            std::printf("vx_uidemo: %s: %d frames drawn\n", name.c_str(), frames);
            if (frames == 0 || (maxFrames >= 0 && frames > maxFrames)) ++failed;
        }
        return failed == 0 ? 0 : 1;
    }
    DemoViewTree tree;
    if (builder) {
        DemoContext context;
        host.window()->setRootViewController((*builder)(context));
    } else {
        tree = buildDemoViewTree(host.window()->bounds().size);
        host.window()->addSubview(tree.root);
        tree.button->addTarget(
            nullptr,
            [&](UIControl*) {
                UIView::animateWithDurationAnimations(
                    0.3, [&] { tree.imageView->setAlpha(tree.imageView->alpha() > 0.5 ? 0.2 : 1); });
            },
            UIControlEventTouchUpInside);
    }
    const int frames = host.run(seconds);
    std::printf("vx_uidemo: %d frames drawn\n", frames);
    if (frames == 0 || (maxFrames >= 0 && frames > maxFrames)) return 1;
    return 0;
}
