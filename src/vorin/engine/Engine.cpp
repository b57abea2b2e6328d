/*
 * Brings the engine's systems up around one world and takes them down again. The world becomes
 * current before the systems start, because input and memory trimming add their frame hooks
 * through World::Get(). The engine that was current before is kept in previous_ and takes over
 * again on destruction.
 */
#include "vorin/engine/Engine.h"

#include "vorin/animation/AnimationSystem.h"
#include "vorin/audio/AudioSystem.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/engine/MemoryTrim.h"
#include "vorin/input/Input.h"
#include "vorin/physics/PhysicsWorld.h"
#include "vorin/render/Renderer.h"
#include "vorin/ui/ImGuiLayer.h"
#include "vorin/ui/UiSystem.h"

namespace vorin {

Engine::Engine(const EngineSettings& settings) : previous_(current_) {
    world_ = std::make_unique<World>();
    World::SetCurrent(world_.get());
    current_ = this;
    Time::Reset();
    Input::Init();
    UiSystem::Init();
    SceneManager::Init();
    physics_ = std::make_unique<PhysicsWorld>();
    Renderer::Install();
    AnimationSystem::Install();
    if (settings.gui) ImGuiLayer::Init(settings.window);
    if (settings.audio) audible_ = AudioSystem::Init(settings.silent);
    MemoryTrim::Install();
}

Engine::~Engine() {
    // The scene goes first, while sound, GL and physics still exist for its OnDestroy calls.
    world_->Clear();
    MemoryTrim::Uninstall();
    AudioSystem::Shutdown();
    ImGuiLayer::Shutdown();
    AnimationSystem::Uninstall();
    Renderer::Uninstall();
    physics_.reset();
    SceneManager::Shutdown();
    UiSystem::Shutdown();
    Input::Shutdown();
    Time::Reset();
    current_ = previous_;
    // The shutdowns above, such as Input's, remove their hooks through World::Get(), so this world
    // must stay current until they are done.
    World::SetCurrent(previous_ ? &previous_->world() : nullptr);
    world_.reset();
}

}  // namespace vorin
