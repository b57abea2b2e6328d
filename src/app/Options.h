#pragma once
// What the command line asks for.
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace dravenna {

// Bounds the command line holds its numbers to.
inline constexpr double kMinFixedDt = 0.0001;   // s: shorter frames would take ages to show a second
inline constexpr double kMaxFixedDt = 1.0;
inline constexpr long long kMaxFrames = 1000000000LL;  // about 190 days at 60 frames a second

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    float fixedDt = 0;      // > 0: every frame advances exactly this much (reproducible runs)
    unsigned long long seed = 1;
    std::string scriptFile;
    std::string exec;       // commands separated by ';' or new lines
    std::string scene;      // first scene (default: the boot scene)
    bool freshData = false; // start from an empty player store (tests)
    bool verbose = false;   // keep the log on for players (the boot scene switches it off otherwise)
    bool touch = false;     // show the on-screen controls on the desktop
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    long long frames = -1;  // quit after this many frames (-1: run until closed)
    std::string configFile; // settings that are not player settings (report host, ad network)
    int quality = -1;       // graphics quality level 0..3 (-1: the game's own choice)
};

// The one table of command-line options: --help, --version and the manual page are all made from it.
void DescribeOptions(CLI::App& app, Options& o, std::string& dataDir);
std::string VersionText();  // what --version prints

// Parses argv. Returns an exit code when the program should stop: 0 after --help, 2 for any
// bad argument (the message names it).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace dravenna
