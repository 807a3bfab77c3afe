// vx_uidemo: opens the window host with the demo view tree. --seconds N closes it after N seconds
// (the test runs it under Xvfb that way); --phone lays it out for the phone profile; --max-frames N fails
// when more frames were drawn (an unchanging window must not be redrawn).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/uikit/WindowHost.h"
#include "tools/vx_uidemo/DemoViewTree.h"

int main(int argc, char** argv) {
    double seconds = 0;
    int maxFrames = -1;
    std::string profile = "tablet";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::strtod(argv[++i], nullptr);
        else if (std::strcmp(argv[i], "--max-frames") == 0 && i + 1 < argc)
            maxFrames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--phone") == 0)
            profile = "phone";
        else {
            std::fprintf(stderr, "usage: vx_uidemo [--seconds N] [--max-frames N] [--phone]\n");
            return 2;
        }
    }
    WindowHost host;
    if (!host.open(DeviceProfile::fromSetting(profile), "iVelmorantix interface demo")) {
        std::fprintf(stderr, "vx_uidemo: %s\n", host.error().c_str());
        return 1;
    }
    DemoViewTree tree = buildDemoViewTree(host.window()->bounds().size);
    host.window()->addSubview(tree.root);
    tree.button->addTarget(
        nullptr,
        [&](UIControl*) {
            UIView::animateWithDurationAnimations(
                0.3, [&] { tree.imageView->setAlpha(tree.imageView->alpha() > 0.5 ? 0.2 : 1); });
        },
        UIControlEventTouchUpInside);
    const int frames = host.run(seconds);
    std::printf("vx_uidemo: %d frames drawn\n", frames);
    if (frames == 0 || (maxFrames >= 0 && frames > maxFrames)) return 1;
    return 0;
}
