// The driving scene "Main" rendered at 1280x720 in an offscreen window, the player's car driving
// off from the spawn. Each benchmark is one run of 600 measured frames after a warm-up, ended in
// one of two ways (the third argument):
//   frameEnd 0  each frame waits for its own rasterising (glFinish): the time one frame takes
//               from the start of the engine frame until it is completely drawn;
//   frameEnd 1  the game's own loop: frames follow each other as in play, and after each frame
//               the one presented before it must be completely drawn (a fence), so no frame runs
//               more than one ahead. The time is the interval between completed frames: on a
//               software GL the rasteriser threads finish one frame's last passes (post pass,
//               interface) while the main thread already runs the next frame's game update.
//               That holds for the offscreen window these benchmarks use, whose swap does not
//               wait; a desktop window's swap waits for the rasteriser, so there frameEnd 0 is
//               the figure a player sees.
// Reported: median and 95th-percentile frame time, the draw-call and triangle counters and the
// process's peak resident memory, the processor time all threads spent per frame and that of the
// main thread alone (its mean and 95th percentile), and how often the cached layer of the sun's
// shadow was redrawn. Run one quality level per process for a clean RSS figure:
//   bench_RenderMainBench --benchmark_filter='Main/quality:0/autoScale:0/frameEnd:1'
// The arguments are the quality level and the automatic render scale (off/on); the scale the
// frames were drawn at is reported too. LP_NUM_THREADS sets the software rasteriser's threads;
// RENDER_HANDOFF_TRIANGLES sets how many triangles of the view's opaque pass go to them in one
// part (RenderOptions::handoffTriangles, 0: the whole view at once; `handoffs` counts the
// hand-overs in a frame). A list of up to four sizes (RENDER_HANDOFF_TRIANGLES=8000,15000)
// compares them inside one run, like with like on a busy machine: the frames take the sizes in
// turn in blocks of ten, the first two of each block left out, and each size reports its own
// median_ms_handoff_N, p95_ms_handoff_N and main_ms_handoff_N. RENDER_OCCLUSION=0 draws what the buildings hide too (the same
// picture; `occluded` counts the renderers left out in a frame).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderHost.h"
#include "app/GameHost.h"
#include "app/Options.h"
#include "content/Content.h"
#include "vorin/core/Log.h"
#include "vorin/core/SceneManager.h"
#include "vorin/input/Input.h"
#include "vorin/input/KeyCode.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderStats.h"

namespace {

using namespace vorin;
using namespace dravenna::bench;

constexpr int kWarmupFrames = 150;
constexpr int kMeasuredFrames = 600;
constexpr float kDt = 1.0f / 60.0f;
constexpr GLuint64 kFenceTimeoutNs = 10'000'000'000ull;  // a frame never takes 10 s

// The hand-off sizes from RENDER_HANDOFF_TRIANGLES ("15000" or "8000,15000"); empty when unset.
// What is not a number counts as 0 (one part), negative sizes as 0, and past four are left out.
std::vector<int> HandoffSizes() {
    std::vector<int> sizes;
    const char* text = getenv("RENDER_HANDOFF_TRIANGLES");
    if (!text) return sizes;
    std::string list(text);
    for (size_t start = 0; start <= list.size() && sizes.size() < 4;) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        sizes.push_back(std::max(0, atoi(list.substr(start, end - start).c_str())));
        start = end + 1;
    }
    return sizes;
}

constexpr int kBlock = 10;        // frames in a row at one hand-off size when comparing sizes
constexpr int kBlockSettle = 2;   // left out at the start of each block

dravenna::GameHost* SharedHost(std::string& why) {
    return dravenna::bench::SharedRenderHost("dravenna-render-bench", why, [] {
        // The scene applies the stored settings when it starts: the level is this run's
        // argument, and the picture stays at full scale with 2x multisampling as before.
        QualitySettings::levelFromCommandLine = true;
        PlayerPrefs::SetInt("Resolutions", 4);
        PlayerPrefs::SetInt("AntiAliasing", 1);
    });
}

void BM_RenderMain(benchmark::State& state) {
    std::string why;
    dravenna::GameHost* host = SharedHost(why);
    if (!host) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    for (auto _ : state) {
        SceneManager::LoadSceneImmediate("Main");
        host->Step(kDt);  // the scene applies the player's stored settings as it starts
        // Then the level asked for, at the window's full 1280x720: the player's resolution
        // choice would otherwise scale the scene (0.7 by default).
        QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
        RenderOptions::Get().renderScale = 1.0f;
        RenderOptions::Get().autoRenderScale = state.range(1) != 0;
        const std::vector<int> sizes = HandoffSizes();
        if (!sizes.empty()) RenderOptions::Get().handoffTriangles = sizes.front();
        std::vector<std::vector<double>> sizeMs(sizes.size()), sizeMainMs(sizes.size());
        const char* occlusion = getenv("RENDER_OCCLUSION");
        RenderOptions::Get().occlusionCulling = !occlusion || atoi(occlusion) != 0;
        for (int i = 1; i < kWarmupFrames; ++i) host->Step(kDt);
        glFinish();
        Input::SimulateKey(KeyCode::T, true);  // start the engine
        host->Step(kDt);
        Input::SimulateKey(KeyCode::T, false);
        Input::SimulateKey(KeyCode::UpArrow, true);
        std::vector<double> ms, mainMs, draws, tris, scales, handoffs, occluded;
        int shadowRedraws = 0;
        ms.reserve(kMeasuredFrames);
        const bool steadyLoop = state.range(2) != 0;
        GLsync previous = nullptr;  // the frame before, in the steady loop
        bool drawn = true;          // every waited-for frame was completely drawn
        auto waitFor = [&](GLsync& fence) {
            const GLenum r = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
            drawn = drawn && (r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED);
            glDeleteSync(fence);
            fence = nullptr;
        };
        const double cpuStart = ProcessCpuMilliseconds();
        const double mainStart = ThreadCpuMilliseconds();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const size_t size = sizes.size() > 1 ? static_cast<size_t>(i / kBlock) % sizes.size() : 0;
            if (sizes.size() > 1) RenderOptions::Get().handoffTriangles = sizes[size];
            auto t0 = std::chrono::steady_clock::now();
            const double main0 = ThreadCpuMilliseconds();
            host->Step(kDt);
            if (steadyLoop) {
                GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
                glFlush();
                if (previous) waitFor(previous);
                previous = done;
            } else {
                glFinish();
            }
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            mainMs.push_back(ThreadCpuMilliseconds() - main0);
            if (sizes.size() > 1 && i % kBlock >= kBlockSettle) {
                sizeMs[size].push_back(ms.back());
                sizeMainMs[size].push_back(mainMs.back());
            }
            shadowRedraws += RenderStats::LastFrame().shadowCacheRedraws;
            draws.push_back(RenderStats::LastFrame().drawCalls);
            tris.push_back(RenderStats::LastFrame().triangles);
            scales.push_back(RenderStats::LastFrame().renderScale);
            handoffs.push_back(RenderStats::LastFrame().handoffs);
            occluded.push_back(RenderStats::LastFrame().occludedRenderers);
        }
        if (previous) waitFor(previous);
        if (!sizes.empty()) RenderOptions::Get().handoffTriangles = sizes.front();  // reported below
        if (!drawn) {
            state.SkipWithError("a frame was not completely drawn within 10 s");
            return;
        }
        const double cpuPerFrame = (ProcessCpuMilliseconds() - cpuStart) / kMeasuredFrames;
        const double mainPerFrame = (ThreadCpuMilliseconds() - mainStart) / kMeasuredFrames;
        Input::SimulateKey(KeyCode::UpArrow, false);
        double median = Percentile(ms, 0.5);
        state.counters["median_ms"] = median;
        state.counters["p95_ms"] = Percentile(ms, 0.95);
        state.counters["fps_median"] = 1000.0 / median;
        state.counters["cpu_ms_per_frame"] = cpuPerFrame;
        state.counters["main_thread_cpu_ms"] = mainPerFrame;
        state.counters["main_thread_p95_ms"] = Percentile(mainMs, 0.95);
        state.counters["shadowRedraws"] = shadowRedraws;
        state.counters["drawCalls"] = Percentile(draws, 0.5);
        state.counters["drawCalls_max"] = Percentile(draws, 1.0);
        state.counters["triangles"] = Percentile(tris, 0.5);
        state.counters["triangles_max"] = Percentile(tris, 1.0);
        state.counters["renderScale"] = Percentile(scales, 0.5);
        state.counters["quality"] = QualitySettings::GetQualityLevel();
        state.counters["multisample"] = RenderOptions::Get().multisample;
        state.counters["peakRSS_MB"] = PeakRssMegabytes();
        state.counters["frameEnd"] = steadyLoop ? 1 : 0;
        state.counters["handoffTriangles"] = RenderOptions::Get().handoffTriangles;
        for (size_t k = 0; k < sizes.size() && sizes.size() > 1; ++k) {
            const std::string n = std::to_string(sizes[k]);
            state.counters["median_ms_handoff_" + n] = Percentile(sizeMs[k], 0.5);
            state.counters["p95_ms_handoff_" + n] = Percentile(sizeMs[k], 0.95);
            state.counters["main_ms_handoff_" + n] = Percentile(sizeMainMs[k], 0.5);
        }
        state.counters["handoffs"] = Percentile(handoffs, 0.5);
        state.counters["occluded"] = Percentile(occluded, 0.5);
    }
}

BENCHMARK(BM_RenderMain)
    ->ArgNames({"quality", "autoScale", "frameEnd"})
    ->Args({0, 0, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 0})
    ->Args({1, 0, 1})
    ->Args({2, 0, 0})
    ->Args({2, 0, 1})
    ->Args({2, 1, 0})
    ->Args({2, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
