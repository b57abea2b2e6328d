#pragma once
// Scenes are registered builder functions. Loading replaces the active scene (single mode);
// objects marked to survive scene changes live on. Asynchronous loads report progress that stops
// at 0.9 until activation is allowed; the switch then happens at the end of that frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorin {

class Scene;

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation = true;
    // Called once the new scene has been built and activated.
    std::function<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool isDone_ = false;
    bool activating_ = false;
};

class SceneManager {
public:
    // The engine joins loading to the frame (start of each frame) and, at shut-down, drops the
    // loads still under way together with the hook. Registered scenes stay.
    static void Init();
    static void Shutdown();

    static void Register(std::string name, std::function<void()> build);
    static bool Exists(std::string_view name);
    static std::vector<std::string> Names();

    // Loads at the end of this frame. Unknown names log an error and change nothing.
    static void LoadScene(std::string_view name);
    // Loads now (tests, the command line's first scene).
    static bool LoadSceneImmediate(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static const std::string& activeSceneName();

    // Progress steps per frame while an asynchronous load "reads" its scene.
    static constexpr float kLoadStepPerFrame = 0.3f;

private:
    static void Tick();
};

}  // namespace vorin
