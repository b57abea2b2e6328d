// Frames in the steady state of the driving scene and the garage make no heap allocation on the
// main thread: the game as `dravenna --headless --fixed-dt` runs it, the player's car circling on
// the drift pad, the showroom idling. A program of its own, because it replaces the global
// operator new to count.
//
// DRAVENNA_ALLOC_TRACE=N prints the call stacks of the first N allocations counted (to find them).
#include <gtest/gtest.h>

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/GameHost.h"
#include "app/Options.h"
#include "content/Content.h"
#include "content/map/MapLayout.h"
#include "content/traffic/TownTraffic.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Transform.h"
#include "vorin/input/Input.h"
#include "vorin/input/KeyCode.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"

namespace {
// Only the main thread counts: workers (sound synthesis) allocate on their own schedule.
thread_local bool counting = false;
std::atomic<long long> counted{0};
long long traceLeft = 0;

void Note() {
    counted.fetch_add(1, std::memory_order_relaxed);
    if (traceLeft > 0) {
        --traceLeft;
        counting = false;  // backtrace may allocate on its first call
        void* frames[24];
        int n = backtrace(frames, 24);
        static const char line[] = "---- allocation\n";
        (void)!write(2, line, sizeof line - 1);
        backtrace_symbols_fd(frames, n, 2);
        counting = true;
    }
}
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (counting) Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    if (counting) Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace vorin;
using namespace dravenna;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 300;  // five seconds of play

class SteadyFrames : public ::testing::Test {
protected:
    GameHost host;
    std::filesystem::path dir;

    void Open(const char* scene) {
        dir = std::filesystem::temp_directory_path() / ("dravenna-alloc-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        DataDir::Override(dir);
        PlayerPrefs::Open(dir / "player.db");
        RegisterAllContent();
        Options options;
        options.headless = true;
        options.fixedDt = kDt;
        std::string error;
        ASSERT_TRUE(host.Start(options, error)) << error;
        SceneManager::LoadSceneImmediate(scene);
    }
    void TearDown() override {
        host.Stop();
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Step(kDt);
    }
    // Heap allocations on the main thread over `frames` calls of `frame`.
    template <class F>
    long long Count(int frames, F&& frame) {
        if (const char* t = std::getenv("DRAVENNA_ALLOC_TRACE")) traceLeft = std::atoll(t);
        counted = 0;
        counting = true;
        for (int i = 0; i < frames; ++i) frame();
        counting = false;
        return counted.load();
    }
};

TEST_F(SteadyFrames, DrivingOnTheDriftPadAllocatesNothing) {
    // Traffic comes into and leaves the physics world as it nears and passes: events of their
    // own, not the frame's steady work.
    const TrafficPlan plan = MainTrafficPlan();
    MainTrafficPlan().simpleCars = 0;
    MainTrafficPlan().laneFollowers = false;
    Open("Main");
    MainTrafficPlan() = plan;
    Frames(150);  // the dark page lifts, the HUD settles
    Input::SimulateKey(KeyCode::T, true);
    Frames(1);
    Input::SimulateKey(KeyCode::T, false);
    Frames(90);
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* car = player->GetComponent<VehicleController>();
    ASSERT_NE(car, nullptr);
    const Vector3 at = player->transform()->position();
    player->transform()->SetPosition(townmap::DriftPadRect().center(at.y));
    bool gas = false;
    auto drive = [&] {
        const bool want = car->carSpeed < 20.0f;  // 10 m/s
        if (want != gas) Input::SimulateKey(KeyCode::W, want);
        gas = want;
        host.Step(kDt);
    };
    Input::SimulateKey(KeyCode::A, true);
    for (int i = 0; i < 600; ++i) drive();  // up to speed, into the circle, every effect started
    const Vector3 before = player->transform()->position();
    EXPECT_EQ(Count(kMeasuredFrames, drive), 0);
    // It really drove: moving, and somewhere else than five seconds ago.
    EXPECT_GT(car->carSpeed, 5.0f);
    EXPECT_GT(Vector3::Distance(before, player->transform()->position()), 0.5f);
    Input::SimulateKey(KeyCode::W, false);
    Input::SimulateKey(KeyCode::A, false);
}

TEST_F(SteadyFrames, TheGarageIdlingAllocatesNothing) {
    Open("Garage");
    Frames(240);
    EXPECT_EQ(Count(kMeasuredFrames, [this] { host.Step(kDt); }), 0);
}

}  // namespace
