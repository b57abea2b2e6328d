#include "app/GameHost.h"

#include <cstdio>
#include <filesystem>

#include "content/ui/GameIcon.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/World.h"
#include "vorin/engine/Engine.h"
#include "vorin/input/Input.h"
#include "vorin/input/KeyCode.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/Platform.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/platform/DataDir.h"
#include "vorin/render/Renderer.h"
#include "vorin/render/Screenshot.h"
#include "vorin/ui/RectTransform.h"

namespace dravenna {
using namespace vorin;

namespace {
constexpr int kWindowIconSize = 64;  // what X11 window managers scale from for the taskbar
}  // namespace

GameHost::GameHost() = default;

void GameHost::ShowStartupMessage(bool dialog, const std::string& title, const std::string& text) {
    std::fprintf(stderr, "dravenna: %s\n", text.c_str());
    if (dialog) Platform::ShowMessage(title, text);
}
GameHost::~GameHost() { Stop(); }

bool GameHost::hasWindow() const { return platform_ && platform_->window(); }

bool GameHost::Start(const Options& options, std::string& error) {
    if (options.headless) {
        platform_ = Platform::CreateHeadless();
    } else {
        WindowSettings ws;
        ws.width = options.width;
        ws.height = options.height;
        ws.fullScreen = options.fullScreen;
        ws.multisample = QualitySettings::MultisampleCount();
        platform_ = Platform::CreateDesktop(ws, error);
        if (!platform_) {
            error += " (run with --headless to play without a display)";
            return false;
        }
        platform_->window()->SetIcon(GameIcon().Rasterize(kWindowIconSize), kWindowIconSize);
    }
    EngineSettings engine;
    engine.window = platform_->window();
    engine.gui = true;
    engine.audio = true;
    engine.silent = options.headless;
    engine_ = std::make_unique<Engine>(engine);
    // The frame's writes to the player database go to disk together, at the end of the frame.
    storeHook_ = World::Get().AddHook(World::Phase::EndFrame, [] { PlayerPrefs::EndFrame(); });
    started_ = true;
    return true;
}

void GameHost::Step(float dt) {
    lastDt_ = dt;
    if (!platform_->PumpEvents()) closed_ = true;
    platform_->UpdateScreen();
    World::Get().Frame(dt);
    platform_->Present();
}

void GameHost::Stop() {
    if (!started_) return;
    started_ = false;
    World::Get().RemoveHook(storeHook_);
    storeHook_ = 0;
    // The engine destroys the scene while the audio and GL contexts still exist.
    engine_.reset();
    if (platform_->window()) Renderer::ReleaseGpu();
    platform_.reset();
}

ScriptDevices GameHost::ScriptDevices() {
    dravenna::ScriptDevices d;
    d.key = [](const std::string& action, const std::string& name) -> std::string {
        KeyCode code = KeyCodeFromName(name);
        if (code == KeyCode::None) return "unknown key \"" + name + "\"";
        // A tap goes down and up; the input queue keeps the press visible for one frame.
        if (action == "down" || action == "tap") Input::SimulateKey(code, true);
        if (action == "up" || action == "tap") Input::SimulateKey(code, false);
        return {};
    };
    d.pointer = [](const std::string& action, float x, float y) -> std::string {
        Vector2 p{x, y};
        if (action == "down" || action == "click") Input::SimulatePointer(0, p, TouchPhase::Began);
        if (action == "move") Input::SimulatePointer(0, p, TouchPhase::Moved);
        if (action == "up" || action == "click") Input::SimulatePointer(0, p, TouchPhase::Ended);
        return {};
    };
    // A UI object is pressed at the centre of its rectangle, as a finger would.
    d.uiPointer = [](const std::string& action, GameObject* target) -> std::string {
        auto* rect = target->GetComponent<RectTransform>();
        if (!rect) return "\"" + target->name + "\" is not a UI object";
        if (!target->activeInHierarchy()) return "\"" + target->name + "\" is not shown";
        rect->LayoutUpwards();
        Vector2 p = rect->ScreenCenter();
        if (action == "press" || action == "click") Input::SimulatePointer(0, p, TouchPhase::Began);
        if (action == "release" || action == "click") Input::SimulatePointer(0, p, TouchPhase::Ended);
        return {};
    };
    d.uiDrag = [this](GameObject* target, float fx, float fy, float tx, float ty) -> std::string {
        auto* rect = target->GetComponent<RectTransform>();
        if (!rect) return "\"" + target->name + "\" is not a UI object";
        if (!target->activeInHierarchy()) return "\"" + target->name + "\" is not shown";
        rect->LayoutUpwards();
        Rect r = rect->ScreenRect();
        auto at = [&](float u, float v) { return Vector2{r.x + r.width * u, r.y + r.height * v}; };
        const int steps = 8;  // one move a frame, like a finger sliding over a few frames
        float dt = lastDt_ > 0 ? lastDt_ : 1.0f / 60.0f;
        Input::SimulatePointer(0, at(fx, fy), TouchPhase::Began);
        Step(dt);
        for (int i = 1; i <= steps; ++i) {
            float k = static_cast<float>(i) / steps;
            Input::SimulatePointer(0, at(fx + (tx - fx) * k, fy + (ty - fy) * k), TouchPhase::Moved);
            Step(dt);
        }
        Input::SimulatePointer(0, at(tx, ty), TouchPhase::Ended);
        return {};
    };
    if (platform_->window()) {
        // The request is served when the next frame is complete, so run that frame here.
        d.screenshot = [this](const std::string& file) -> std::string {
            auto path = DataDir::Resolve(file);
            if (!path) return "screenshots go inside the data folder; \"" + file + "\" is not a plain relative name";
            if (path->filename().empty()) return "\"" + file + "\" names a folder, not a file";
            for (const auto& part : *path)
                if (part.string().size() > 255) return "a part of \"" + file + "\" is longer than a file name can be";
            if (path->string().size() >= 4096) return "\"" + file + "\" is too long for a file name";
            // Nothing here may throw: a bad name (a loop of links, a file where a folder should
            // be) is an error of this command, never the end of the process.
            std::error_code ec;
            std::filesystem::create_directories(path->parent_path(), ec);
            if (ec) return "cannot make the folder for \"" + file + "\": " + ec.message();
            const auto status = std::filesystem::symlink_status(*path, ec);
            if (std::filesystem::is_directory(status)) return "\"" + file + "\" is a folder";
            // An older file of that name must not pass for this screenshot.
            if (std::filesystem::exists(status) && !std::filesystem::remove(*path, ec))
                return "cannot replace \"" + file + "\": " + ec.message();
            Screenshot::Request(path->string());
            Step(lastDt_ > 0 ? lastDt_ : 1.0f / 60.0f);
            if (Screenshot::pending() || !std::filesystem::is_regular_file(*path, ec))
                return "the screenshot could not be written";
            std::printf("screenshot = %s\n", path->string().c_str());
            return {};
        };
    }
    return d;
}

}  // namespace dravenna
