// vx_uidemo: opens the window host with the demo view tree, or with one page (--page NAME, on the real
// engine; --list-pages names them). --seconds N closes it after N seconds (the tests run it under Xvfb that
// way); --phone lays it out for the phone profile; --max-frames N fails when more frames were drawn (an
// unchanging window must not be redrawn).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/uikit/WindowHost.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/scenes/DemoViewTree.h"

namespace {
int usage(FILE* out, int status) {
    std::fprintf(out,
                 "usage: vx_uidemo [--page NAME] [--list-pages] [--seconds N] [--max-frames N] [--phone]\n");
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    int maxFrames = -1;
    std::string profile = "tablet";
    std::string page;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::strtod(argv[++i], nullptr);
        else if (std::strcmp(argv[i], "--max-frames") == 0 && i + 1 < argc)
            maxFrames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--phone") == 0)
            profile = "phone";
        else if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc)
            page = argv[++i];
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
