#pragma once
// The one owner of the engine's systems. It creates the world and every system that plugs into
// its frame in a fixed order, and destroys them in the reverse order, so no system creates itself
// on first use and nothing outlives the world it hooked into. The static facades (World::Get,
// Time, Input, UiSystem, AudioSystem, Physics) stay as the way components reach them; they
// forward to what the running engine set up.
//
// Creation order (each step may rely on those before it):
//   world -> clock reset -> input -> retained UI -> scene loading -> physics -> renderer hooks
//   -> animation pass -> immediate-mode GUI (when asked) -> sound (when asked)
//   -> returning freed memory after scene loads
// Within a frame phase, hooks run in that same order (input is polled before the UI routes
// pointers; the UI's callbacks see the drawn poses before physics puts bodies back).
#include <memory>

namespace vorin {

class PhysicsWorld;
class Window;
class World;

struct EngineSettings {
    Window* window = nullptr;  // none: headless (no drawing, no GUI back-end)
    bool gui = false;          // start the immediate-mode GUI pass
    bool audio = false;        // open sound; with `silent` no device is opened
    bool silent = true;
};

class Engine {
public:
    explicit Engine(const EngineSettings& settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null before the first and after the last.
    static Engine* Current() { return current_; }

    World& world() { return *world_; }
    // True when sound is really heard.
    bool audible() const { return audible_; }

private:
    static inline Engine* current_ = nullptr;
    Engine* previous_ = nullptr;
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsWorld> physics_;
    bool audible_ = false;
};

}  // namespace vorin
