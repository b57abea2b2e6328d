#include "app/App.h"

#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "app/BuildInfo.h"
#include "app/GameHost.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "content/Content.h"
#include "game/core/SaveNotice.h"
#include "game/cameras/PhotoCapture.h"
#include "game/diagnostics/DiagnosticsKey.h"
#include "game/driving/DesktopTouch.h"
#include "vorin/core/Log.h"
#include "vorin/core/Random.h"
#include "vorin/core/SceneManager.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/InstanceLock.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/platform/SettingsFile.h"
#include "vorin/render/RenderOptions.h"

namespace dravenna {
using namespace vorin;

namespace {

volatile std::sig_atomic_t stopSignal = 0;
void OnSignal(int signal) { stopSignal = signal; }

constexpr int kStoppedByWindow = 3;  // a script's exit code when its window was closed
constexpr int kAlreadyRunning = 3;

// A file --fresh-data may delete: a regular file (not a folder, not a link) that is empty or an
// SQLite database. Anything else under the store's names was not made by the game.
bool MadeByTheGame(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return false;
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    return in.gcount() == 0 || (in.gcount() == 16 && std::memcmp(header, "SQLite format 3", 16) == 0);
}

// Removes the store's files for --fresh-data (an explicit request, used by tests), and only them.
void ClearStoreFiles(const std::filesystem::path& db) {
    std::error_code ec;
    for (const std::string& name : {db.string(), db.string() + ".backup"}) {
        const std::filesystem::path file = name;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) continue;
        if (!MadeByTheGame(file)) {
            Log::Warning("--fresh-data left " + name + " in place: the game did not make it.");
            continue;
        }
        std::filesystem::remove(file, ec);
        for (const char* suffix : {"-wal", "-shm"})
            if (MadeByTheGame(name + suffix) || std::filesystem::file_size(name + suffix, ec) == 0)
                std::filesystem::remove(name + suffix, ec);
    }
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
    if (options.quality >= 0) {
        QualitySettings::SetQualityLevel(options.quality);
        QualitySettings::levelFromCommandLine = true;
    }
    // Real-time play trades resolution for frame rate when frames get slow; a fixed frame time
    // (and every script) draws at the chosen scale so its pictures repeat.
    RenderOptions::Get().autoRenderScale = !options.headless && !scripted && options.fixedDt <= 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::string script, error;
    if (!options.scriptFile.empty() && !ScriptRunner::ReadScript(options.scriptFile, script, error)) {
        std::fprintf(stderr, "dravenna: %s\n", error.c_str());
        return 2;
    }
    if (!DataDir::Prepare(error)) {
        std::fprintf(stderr, "dravenna: %s\n", error.c_str());
        return 2;
    }
    // Two games on one data folder would each write over the other's progress.
    InstanceLock instance;
    switch (instance.Take(DataDir::Path() / "dravenna.lock", error)) {
        case InstanceLock::Result::Taken: break;
        case InstanceLock::Result::HeldByAnother:
            GameHost::ShowStartupMessage(
                !options.headless && !scripted, "Dravenna",
                "Dravenna is already running with the data folder " + DataDir::Path().string() +
                    ". Close it before starting the game again.\n"
                    "Dravenna bu veri klasörüyle zaten çalışıyor: " + DataDir::Path().string() +
                    ". Oyunu yeniden başlatmadan önce onu kapatın.");
            return kAlreadyRunning;
        case InstanceLock::Result::Failed:
            std::fprintf(stderr, "dravenna: %s\n", error.c_str());
            return 2;
    }

    // Settings that are not the player's: --config, else settings.conf in the data folder (if any).
    SettingsFile::Load(options.configFile.empty() ? DataDir::Path() / "settings.conf"
                                                  : std::filesystem::path(options.configFile));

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
    if (!host.Start(options, error)) {
        std::fprintf(stderr, "dravenna: %s\n", error.c_str());
        PlayerPrefs::Close();
        return 1;
    }
    SaveNotice::Create();
    DiagnosticsKey::Create();
    PhotoCapture::Create();
    SceneManager::LoadSceneImmediate(firstScene);

    int rc = 0;
    if (scripted) {
        // Scripts always run on a fixed frame time so that they repeat exactly.
        float dt = options.fixedDt > 0 ? options.fixedDt : 1.0f / 60.0f;
        ScriptRunner runner([&] { host.Step(dt); }, dt, host.ScriptDevices());
        // A signal or a closed window ends the script between frames; the store is then closed,
        // and so saved, as at the end of any run.
        runner.StopWhen([&] { return stopSignal ? 128 + stopSignal : host.closed() ? kStoppedByWindow : 0; });
        auto commands = ScriptRunner::SplitCommands(scripted && !script.empty() ? script : options.exec,
                                                    script.empty());
        rc = runner.Run(commands);
    } else {
        auto last = std::chrono::steady_clock::now();
        for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
            if (stopSignal || Application::quitRequested || host.closed()) break;
            auto now = std::chrono::steady_clock::now();
            float real = std::chrono::duration<float>(now - last).count();
            last = now;
            host.Step(options.fixedDt > 0 ? options.fixedDt : real);
            if (options.headless && options.fixedDt <= 0) {
                // Without a window nothing paces the loop; hold it near 60 frames a second.
                std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
            } else if (Application::targetFrameRate > 0 && options.fixedDt <= 0) {
                // The frame-rate cap paces real time only; a fixed frame time runs as fast as it can.
                std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / Application::targetFrameRate));
            }
        }
    }

    if (stopSignal) Log::Info("Stopped by signal " + std::to_string(stopSignal) + "; saving the player's progress.");
    host.Stop();
    PlayerPrefs::Close();
    return rc;
}

}  // namespace dravenna
