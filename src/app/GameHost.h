#pragma once
// Everything around the frame loop that the command line chooses: the window (or none), and the
// engine services that plug into each frame. Step runs one frame.
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/ScriptRunner.h"

namespace vorin {
class Window;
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
    // The runner's key, pointer and screenshot commands, as far as this run has the layers.
    dravenna::ScriptDevices ScriptDevices();

private:
    bool headless_ = true;
    bool closed_ = false;
    int storeHook_ = 0;
};

}  // namespace dravenna
