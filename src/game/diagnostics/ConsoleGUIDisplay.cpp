/*
 * Update takes one rate sample a frame and, when the countdown in timeleft runs out, turns the sum
 * into fps and ms, which OnGUI draws through Line. Sampling goes on while the line is hidden, so a
 * recent figure is ready when visible is set.
 */
#include "game/diagnostics/ConsoleGUIDisplay.h"

#include <cmath>
#include <cstdio>

#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/ui/DebugOverlay.h"

namespace dravenna {
using namespace vorin;

void ConsoleGUIDisplay::Start() {
    // An interval that is not a positive number would average nothing or everything.
    if (!std::isfinite(updateInterval) || updateInterval <= 0) {
        Log::Warning("ConsoleGUIDisplay: updateInterval " + std::to_string(updateInterval) + " is not usable; 0.5 s it is.");
        updateInterval = 0.5f;
    }
    timeleft = updateInterval;
}

void ConsoleGUIDisplay::Update() {
    const float dt = Time::deltaTime();
    if (!(dt > 0)) return;  // a paused or first frame says nothing about the rate
    timeleft -= dt;
    accum += Time::timeScale() / dt;
    frames += 1;
    if (timeleft <= 0) {
        // The mean of the per-frame rates, not frames over time: at time scale 1, frames of 0.01 s
        // and 0.03 s give (100 + 33.3) / 2 = 66.7.
        fps = accum / static_cast<float>(frames);
        // A rate of zero has no finite frame time, so ms keeps its last value.
        if (fps > 0) ms = 1000.0f / fps;
        timeleft = updateInterval;
        frames = 0;
        accum = 0;
    }
}

std::string ConsoleGUIDisplay::Line() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f FPS | %.2f MS", fps, ms);
    return text;
}

void ConsoleGUIDisplay::OnGUI() {
    if (!visible) return;
    const Vector2 screen = DebugOverlay::DisplaySize();
    if (screen.x <= 0) return;
    DebugOverlay::Begin("##frame rate", {0, 300}, {screen.x, 100}, true);
    DebugOverlay::Text(Line(), Color::red(), 30.0f / 16.0f, true);
    DebugOverlay::End();
}

void ConsoleGUIDisplay::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, ConsoleGUIDisplay, ms, fps, updateInterval, visible);
}

}  // namespace dravenna
