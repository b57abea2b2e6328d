#include "app/GameHost.h"

#include "vorin/core/Log.h"
#include "vorin/render/Window.h"
#include "vorin/core/World.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

GameHost::GameHost() = default;
GameHost::~GameHost() { Stop(); }

bool GameHost::Start(const Options& options, std::string&) {
    headless_ = options.headless;
    // The frame's writes to the player database go to disk together, at the end of the frame.
    storeHook_ = World::Get().AddHook(World::Phase::EndFrame, [] { PlayerPrefs::EndFrame(); });
    return true;
}

void GameHost::Step(float dt) { World::Get().Frame(dt); }

void GameHost::Stop() {
    if (storeHook_) {
        World::Get().RemoveHook(storeHook_);
        storeHook_ = 0;
        World::Get().Clear();
    }
}

ScriptDevices GameHost::ScriptDevices() { return {}; }

}  // namespace dravenna
