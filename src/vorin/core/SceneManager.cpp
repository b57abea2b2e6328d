/*
 * Keeps a registry of named scene builders and switches between them through World::ReplaceScene.
 * LoadScene defers the switch to the end of the frame, LoadSceneImmediate does it at once, and
 * LoadSceneAsync puts an operation on the pending list that Tick advances. Init must have hooked
 * Tick to the frame start for asynchronous loads to progress.
 */
#include "vorin/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "vorin/core/Log.h"
#include "vorin/core/Scene.h"
#include "vorin/core/World.h"

namespace vorin {
namespace {
struct SceneEntry {
    std::function<void()> build;
    int buildIndex;
};
// A function-local static is built on first use, so scenes can be registered during static
// initialisation. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, SceneEntry, std::less<>>& Scenes() {
    static std::map<std::string, SceneEntry, std::less<>> scenes;
    return scenes;
}
std::vector<std::shared_ptr<AsyncOperation>>& Pending() {
    static std::vector<std::shared_ptr<AsyncOperation>> pending;
    return pending;
}
int tickHook = 0;

void Activate(const std::string& name) {
    auto& scenes = Scenes();
    auto it = scenes.find(name);
    if (it == scenes.end()) return;
    World::Get().ReplaceScene(name, it->second.buildIndex, it->second.build);
}
}  // namespace

void SceneManager::Register(std::string name, std::function<void()> build) {
    auto& scenes = Scenes();
    // Entries are not removed, so the size is the next free index: the third scene gets 2.
    // Registering a name again swaps the builder and keeps its index.
    int index = static_cast<int>(scenes.size());
    if (auto it = scenes.find(name); it != scenes.end()) index = it->second.buildIndex;
    scenes[name] = {std::move(build), index};
}

bool SceneManager::Exists(std::string_view name) { return Scenes().count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Scenes()) out.push_back(k);
    return out;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build.");
        return;
    }
    // Copied because the caller's string_view may no longer be valid when the callback runs.
    std::string n(name);
    World::Get().AtEndOfFrame([n] { Activate(n); });
}

bool SceneManager::LoadSceneImmediate(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build.");
        return false;
    }
    Activate(std::string(name));
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    Pending().push_back(op);
    return op;
}

void SceneManager::Init() {
    // tickHook doubles as the "installed" flag, so a second Init does not make loads advance twice
    // per frame.
    if (!tickHook) tickHook = World::Get().AddHook(World::Phase::FrameStart, [] { Tick(); });
}

void SceneManager::Shutdown() {
    if (tickHook) World::Get().RemoveHook(tickHook);
    tickHook = 0;
    Pending().clear();
}

void SceneManager::Tick() {
    // Runs at the start of each frame: loading advances, and a load whose activation is allowed
    // once it has reached 0.9 switches scenes at the end of that frame.
    auto& pending = Pending();
    for (auto& op : pending) {
        if (op->activating_ || op->isDone_) continue;
        // Capped at exactly 0.9: with steps of 0.3 the third tick gets there, and an operation
        // that may not activate yet stays at that value.
        op->progress_ = std::min(0.9f, op->progress_ + kLoadStepPerFrame);
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            // Set before queuing so that the erase below drops the operation in this same tick and
            // it is not queued twice.
            op->activating_ = true;
            // Holds the operation: the load completes even if the caller let go of it.
            World::Get().AtEndOfFrame([o = op] {
                Activate(o->scene_);
                // Progress and the done flag are final before the callback, so the handler sees a
                // finished operation.
                o->progress_ = 1.0f;
                o->isDone_ = true;
                if (o->completed) o->completed(*o);
            });
        }
    }
    std::erase_if(pending, [](const std::shared_ptr<AsyncOperation>& o) { return o->isDone_ || o->activating_; });
}

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }

// Needs an active scene. The reference points into that scene, so copy it to keep the text past a
// load.
const std::string& SceneManager::activeSceneName() { return World::Get().activeScene()->name; }

}  // namespace vorin
