#include "app/App.h"

#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/BuildInfo.h"
#include "app/GameHost.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "content/Content.h"
#include "game/driving/DesktopTouch.h"
#include "vorin/core/Log.h"
#include "vorin/core/Random.h"
#include "vorin/core/SceneManager.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// Removes the store's files for --fresh-data (an explicit request, used by tests).
void ClearStoreFiles(const std::filesystem::path& db) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", ".backup"})
        std::filesystem::remove(db.string() + suffix, ec);
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

int RunApp(int argc, char** argv) {
    Options options;
    if (auto rc = ParseOptions(argc, argv, options)) return *rc;
    bool scripted = !options.scriptFile.empty() || !options.exec.empty();

    Application::version = BuildVersion();
    Log::SetMirrorToStderr(options.headless || scripted || options.verbose);
    Application::keepLogOn = options.verbose;
    DesktopTouch::requested = options.touch;
    if (options.dataDir) DataDir::Override(*options.dataDir);
    Random::InitState(options.seed);
    SystemInfo::Detect();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::string script;
    if (!options.scriptFile.empty() && !ReadFile(options.scriptFile, script)) {
        std::fprintf(stderr, "dravenna: cannot read the script %s\n", options.scriptFile.c_str());
        return 2;
    }

    const auto dbFile = DataDir::Path() / "player.db";
    if (options.freshData) ClearStoreFiles(dbFile);
    PlayerPrefs::Open(dbFile);

    RegisterAllContent();
    std::string firstScene = options.scene.empty() ? DefaultSceneName() : options.scene;
    if (!SceneManager::Exists(firstScene)) {
        std::fprintf(stderr, "dravenna: there is no scene named \"%s\"\n", firstScene.c_str());
        PlayerPrefs::Close();
        return 2;
    }

    GameHost host;
    std::string error;
    if (!host.Start(options, error)) {
        std::fprintf(stderr, "dravenna: %s\n", error.c_str());
        PlayerPrefs::Close();
        return 1;
    }
    SceneManager::LoadSceneImmediate(firstScene);

    int rc = 0;
    if (scripted) {
        // Scripts always run on a fixed frame time so that they repeat exactly.
        float dt = options.fixedDt > 0 ? options.fixedDt : 1.0f / 60.0f;
        ScriptRunner runner([&] { host.Step(dt); }, dt, host.ScriptDevices());
        auto commands = ScriptRunner::SplitCommands(scripted && !script.empty() ? script : options.exec,
                                                    script.empty());
        rc = runner.Run(commands);
    } else {
        auto last = std::chrono::steady_clock::now();
        for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
            if (stopRequested || Application::quitRequested || host.closed()) break;
            auto now = std::chrono::steady_clock::now();
            float real = std::chrono::duration<float>(now - last).count();
            last = now;
            host.Step(options.fixedDt > 0 ? options.fixedDt : real);
            if (options.headless && options.fixedDt <= 0) {
                // Without a window nothing paces the loop; hold it near 60 frames a second.
                std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
            } else if (Application::targetFrameRate > 0) {
                std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / Application::targetFrameRate));
            }
        }
    }

    host.Stop();
    PlayerPrefs::Close();
    return rc;
}

}  // namespace dravenna
