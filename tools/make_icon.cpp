// Build step: writes the game's icon as PNG at the sizes desktops ask for, and as SVG.
// Usage: make_icon OUTPUT-FOLDER   (writes dravenna-64.png, -128, -256 and dravenna.svg)
#include <cstdio>
#include <fstream>
#include <string>

#include "content/ui/GameIcon.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUTPUT-FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    const auto icon = dravenna::GameIcon();
    for (int size : {64, 128, 256}) {
        auto pixels = icon.Rasterize(size);
        std::string path = dir + "/dravenna-" + std::to_string(size) + ".png";
        if (!stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::ofstream svg(dir + "/dravenna.svg", std::ios::binary);
    svg << icon.Svg();
    if (!svg.flush()) {
        std::fprintf(stderr, "make_icon: cannot write %s/dravenna.svg\n", dir.c_str());
        return 1;
    }
    return 0;
}
