#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "app/BuildInfo.h"

namespace dravenna {

std::string VersionText() {
    return std::string("dravenna ") + BuildVersion() + " (commit " + BuildCommit() + ")";
}

void DescribeOptions(CLI::App& app, Options& o, std::string& dataDir) {
    app.description("Dravenna - drive, drift and tune cars in an open town.");
    app.set_version_flag("--version", VersionText(), "Print the version and the commit it was built from");
    app.add_flag("--headless", o.headless, "Run the frame loop with no window and no sound");
    app.add_option("--data-dir", dataDir, "Folder for the player database, consent answer and screenshots");
    app.add_option("--fixed-dt", o.fixedDt, "Advance every frame by exactly this many seconds (reproducible runs)")
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--seed", o.seed, "Seed of the game's random generator");
    app.add_option("--script", o.scriptFile, "Run automation commands from this file, then quit");
    app.add_option("--exec", o.exec, "Run automation commands given here (separated by ';'), then quit");
    app.add_option("--scene", o.scene, "Scene to open first (default: the boot scene)");
    app.add_flag("--fresh-data", o.freshData, "Start from an empty player database (deletes the one in the data folder; for tests)");
    app.add_flag("--verbose,--log", o.verbose, "Keep the game's log on (it is off for players by default)");
    app.add_flag("--touch", o.touch, "Show the on-screen touch controls on the desktop");
    app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(320, 7680));
    app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(240, 4320));
    app.add_flag("--fullscreen", o.fullScreen, "Start in full screen (F11 toggles)");
    app.add_option("--frames", o.frames, "Quit after this many frames");
    app.add_option("--config", o.configFile, "Settings file (report host, ad network behaviour)");
}

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app;
    std::string dataDir;
    DescribeOptions(app, o, dataDir);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!dataDir.empty()) o.dataDir = dataDir;
    if (!o.scriptFile.empty() && !o.exec.empty()) {
        std::fprintf(stderr, "dravenna: give either --script or --exec, not both\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace dravenna
