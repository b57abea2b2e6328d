// Build step: writes the manual page from the game's own option table.
// Usage: make_manual_page RELEASE-DATE OUTPUT
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>

#include "app/ManualPage.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_manual_page RELEASE-DATE OUTPUT\n");
        return 2;
    }
    CLI::App app;
    dravenna::Options options;
    std::string dataDir;
    dravenna::DescribeOptions(app, options, dataDir);
    std::ofstream out(argv[2], std::ios::binary);
    out << dravenna::ManualPage(app, argv[1]);
    if (!out.flush()) {
        std::fprintf(stderr, "make_manual_page: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
