#pragma once
// Everything around the frame loop that the command line chooses: the window (or none), sound,
// input, and the engine services that plug into each frame. Step runs one frame.
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/ScriptRunner.h"

namespace vorin {
class Engine;
class Platform;
}

namespace dravenna {

class GameHost {
public:
    GameHost();
    ~GameHost();
    bool Start(const Options& options, std::string& error);
    void Step(float dt);
    void Stop();
    bool closed() const { return closed_; }
    bool hasWindow() const;
    // A message for the player before the game could start: on stderr, and in a dialog when
    // asked and a display is there.
    static void ShowStartupMessage(bool dialog, const std::string& title, const std::string& text);
    // The runner's key, pointer and screenshot commands, as far as this run has the layers.
    dravenna::ScriptDevices ScriptDevices();

private:
    std::unique_ptr<vorin::Platform> platform_;
    // Created after the platform (window) and destroyed before it: the scene's GL objects go first.
    std::unique_ptr<vorin::Engine> engine_;
    bool started_ = false;
    bool closed_ = false;
    int storeHook_ = 0;
    float lastDt_ = 0;
};

}  // namespace dravenna
