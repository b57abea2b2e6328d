/*
 * Defines the command line as one CLI11 table and turns the arguments into an Options value.
 * DescribeOptions binds the options to fields, and its numeric validators run the NumberText
 * parsers on the raw text first; ParseOptions adds the scene list, parses, and checks the rule
 * that spans two options. An empty result tells RunApp to go on, while a number is the exit code
 * to return at once. Fields whose option is absent keep the values they came with.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/BuildInfo.h"
#include "app/NumberText.h"
#include "content/Content.h"
#include "vorin/core/SceneManager.h"

namespace dravenna {

namespace {

// Each numeric option is checked as text before it is converted, so every refusal names the
// value and its range, and the check is part of the option's entry in the one table.
CLI::Validator WholeIn(long long lo, long long hi) {
    // CLI11 reads an empty string from a validator as accepted and other text as the refusal. The
    // parsed value is dropped, as CLI11 converts the text itself afterwards. The bounds are
    // captured by value because the validator outlives this call.
    return CLI::Validator(
        [lo, hi](std::string& text) {
            long long ignored = 0;
            std::string error;
            return ParseWhole(text, lo, hi, ignored, error) ? std::string() : error;
        },
        "INT in [" + std::to_string(lo) + " - " + std::to_string(hi) + "]");
}

// The caller supplies the range text, as std::to_string would print 0.0001 as 0.000100; it has to
// be kept in step with lo and hi by hand.
CLI::Validator FiniteIn(double lo, double hi, const std::string& shown) {
    return CLI::Validator(
        [lo, hi](std::string& text) {
            double ignored = 0;
            std::string error;
            return ParseFinite(text, lo, hi, ignored, error) ? std::string() : error;
        },
        shown);
}

CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& text) {
            unsigned long long ignored = 0;
            std::string error;
            return ParseUnsigned(text, ignored, error) ? std::string() : error;
        },
        "INT in [0 - 18446744073709551615]");
}

CLI::Validator FolderName() {
    return CLI::Validator(
        [](std::string& text) { return text.empty() ? std::string("the data folder must be named") : std::string(); },
        "");
}

}  // namespace

std::string VersionText() {
    return std::string("dravenna ") + BuildVersion() + " (commit " + BuildCommit() + ")";
}

// The app holds references to o and dataDir, so both must outlive the parse.
void DescribeOptions(CLI::App& app, Options& o, std::string& dataDir) {
    app.description("Dravenna - drive, drift and tune cars in an open town.");
    app.set_version_flag("--version", VersionText(), "Print the version and the commit it was built from");
    app.add_flag("--headless", o.headless, "Run the frame loop with no window and no sound");
    app.add_option("--data-dir", dataDir, "Folder for the player database, consent answer and screenshots")
        ->check(FolderName());
    app.add_option("--fixed-dt", o.fixedDt, "Advance every frame by exactly this many seconds (reproducible runs)")
        ->check(FiniteIn(kMinFixedDt, kMaxFixedDt, "FLOAT in [0.0001 - 1]"));
    app.add_option("--seed", o.seed, "Seed of the game's random generator")->check(Seed());
    app.add_option("--script", o.scriptFile,
                   "Run automation commands from this file (at most 1 MiB), then quit; the command 'help' lists them");
    app.add_option("--exec", o.exec, "Run automation commands given here (separated by ';'), then quit");
    app.add_option("--scene", o.scene, "Scene to open first (default: the boot scene)");
    app.add_flag("--fresh-data", o.freshData, "Start from an empty player database (deletes the game's own database files in the data folder; for tests)");
    app.add_flag("--verbose,--log", o.verbose, "Keep the game's log on (it is off for players by default)");
    app.add_flag("--touch", o.touch, "Show the on-screen touch controls on the desktop");
    app.add_option("--width", o.width, "Window width in pixels")->check(WholeIn(320, 7680));
    app.add_option("--height", o.height, "Window height in pixels")->check(WholeIn(240, 4320));
    app.add_flag("--fullscreen", o.fullScreen, "Start in full screen (F11 toggles)");
    // 0 is allowed and ends the unscripted loop before its first frame; a negative count, which
    // RunApp reads as no limit, is refused here.
    app.add_option("--frames", o.frames, "Quit after this many frames")->check(WholeIn(0, kMaxFrames));
    app.add_option("--quality", o.quality, "Graphics quality level, 0 (fastest) to 3 (finest)")->check(WholeIn(0, 3));
    app.add_option("--config", o.configFile, "Settings file (report host, ad network behaviour)");
}

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app;
    std::string dataDir;
    DescribeOptions(app, o, dataDir);
    // The scenes --scene can open, for the help text.
    RegisterAllContent();
    // The names exist once the registration above has run. RunApp registers again later, so
    // RegisterAllContent has to bear being called twice.
    std::string scenes = "Scenes (for --scene):";
    for (const std::string& name : vorin::SceneManager::Names())
        scenes += name.find(' ') == std::string::npos ? " " + name : " \"" + name + "\"";
    app.footer(scenes);
    try {
        // The help and version exceptions derive from ParseError, so they are caught before it;
        // otherwise --help would end with 2 instead of 0.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Every refusal of the command line is the same exit code, whatever kind CLI11 reports.
        app.exit(e);
        return 2;
    }
    // Left unset when the option is absent, so that RunApp does not override the default folder.
    if (app.count("--data-dir") > 0) o.dataDir = dataDir;
    if (!o.scriptFile.empty() && !o.exec.empty()) {
        std::fprintf(stderr, "dravenna: give either --script or --exec, not both\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace dravenna
