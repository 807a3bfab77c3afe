// vx_appicon: writes the app's icon (AppIcon.h) as PNG files of the freedesktop icon theme's sizes:
//   vx_appicon OUT_DIR      -> OUT_DIR/<N>x<N>/apps/ivelmorantix.png for N = 32, 48, 64, 128, 256, 512
#include <cstdio>
#include <filesystem>

#include "ivelmorantix/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vx_appicon OUT_DIR\n");
        return 2;
    }
    for (int side : {32, 48, 64, 128, 256, 512}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / size / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!makeAppIcon(side)->writePNG((dir / "ivelmorantix.png").string())) {
            std::fprintf(stderr, "vx_appicon: cannot write %s\n", (dir / "ivelmorantix.png").c_str());
            return 1;
        }
    }
    return 0;
}
