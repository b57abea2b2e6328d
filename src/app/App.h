#pragma once

namespace dravenna {

// Parses the command line and runs the game (window or headless, automation scripts). Returns the
// process exit code.
int RunApp(int argc, char** argv);

}  // namespace dravenna
