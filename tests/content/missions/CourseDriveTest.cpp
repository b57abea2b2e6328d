// Every mission course driven in the real driving scene by the scripted driver, with the starter
// car and a game controller's inputs on a fixed frame time: each is finished inside its time
// budget (60 s plus 5 s for each gate before the finish), on streets without traffic. Each course
// is tried in a few driving styles and the best time kept; the table the test prints is the one
// the missions were tuned by.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/map/MapLayout.h"
#include "content/map/MissionLayout.h"
#include "content/missions/CourseDriver.h"
#include "content/scenes/MissionContent.h"
#include "content/traffic/TownTraffic.h"
#include "game/missions/MissionManager.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/input/KeyCode.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/platform/PlayerPrefs.h"

using namespace vorin;
using namespace dravenna;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Attempt {
    bool won = false;
    float seconds = 0.0f;  // from the start to the finish gate
    int gates = 0;         // passed
};

class CourseDriveTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Time::Reset();
        Physics::ResetSettings();
        Input::Init();
        Input::Reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("course-drive-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_ / "player.db"));
        RegisterAllContent();
    }
    void TearDown() override {
        MainTrafficPlan() = TrafficPlan{};
        dravenna::testing::EndWorld();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kDt);
    }

    // One attempt in a fresh scene: the starter car, every mission open.
    Attempt Drive(int mission, const dravenna::testing::DriveStyle& style, float& length) {
        dravenna::testing::FreshWorld();
        Time::Reset();
        Input::Init();
        Input::Reset();
        PlayerPrefs::SetInt("Lock Vehicle 0", 1);
        PlayerPrefs::SetInt("Vehicle", 0);
        // Exactly this mission is open: winning it opens the next.
        PlayerPrefs::SetInt(kMissionLockKey, mission + 1);
        // The course against the clock on clear streets: traffic is seeded, but any change to it
        // would move these times, and a good driver goes round the cars the script drives into.
        MainTrafficPlan() = {0, false};
        EXPECT_TRUE(SceneManager::LoadSceneImmediate("Main"));
        Frames(130);  // the cover lifts
        Input::SimulateKey(KeyCode::T, true);
        Frames(1);
        Input::SimulateKey(KeyCode::T, false);
        Frames(90);  // the starter turns the engine over

        GameObject* go = GameObject::Find("Mission Manager");
        MissionManager* m = go ? go->GetComponent<MissionManager>() : nullptr;
        GameObject* car = GameObject::FindWithTag("Player");
        if (!m || !car) {
            ADD_FAILURE() << "no mission manager or car in Main";
            return {};
        }
        Rigidbody* body = car->GetComponent<Rigidbody>();
        m->SelectMission(mission);
        m->StartMission();

        // The road line: the start, then every crossing of the route.
        std::vector<Vector3> line{m->positions[static_cast<size_t>(mission)]->transform()->position()};
        const auto& route = townmap::MissionRoutes()[static_cast<size_t>(mission)];
        for (size_t k = 1; k < route.size(); ++k) line.push_back(townmap::NodePosition(route[k].first, route[k].second));
        dravenna::testing::CourseDriver driver(line, style);
        length = driver.Length();

        Attempt run;
        const int gates = static_cast<int>(m->collisions[static_cast<size_t>(mission)].size());
        const float budget = MissionManager::kStartTime + MissionManager::kGateBonus * static_cast<float>(gates - 1);
        int frames = 0;
        while (m->inMission && !m->missionCompleted && frames < static_cast<int>((budget + 5.0f) / kDt)) {
            Vector3 forward = car->transform()->forward();
            forward.y = 0.0f;
            driver.Drive(car->transform()->position(), forward.normalized(), body->velocity().magnitude());
            Frames(1);
            ++frames;
            if (!m->missionCompleted) run.gates = m->checkpoint;
        }
        if (!m->missionCompleted && std::getenv("COURSE_DEBUG"))
            std::printf("  stuck at %s speed %.1f checkpoint %d\n", ToText(car->transform()->position()).c_str(),
                        body->velocity().magnitude(), m->checkpoint);
        run.won = m->missionCompleted;
        run.seconds = static_cast<float>(frames) * kDt;
        if (run.won) {
            run.gates = gates;
            Frames(1);
            EXPECT_EQ(PlayerPrefs::GetInt(kMissionLockKey), std::min(mission + 2, MissionManager::kMissionCount));
            EXPECT_TRUE(m->results[0]->activeSelf()) << "the won panel";
            EXPECT_FALSE(m->arrow->activeSelf());
        }
        return run;
    }

    std::filesystem::path dir_;
};

TEST_P(CourseDriveTest, StarterCarFinishesInsideTheBudget) {
    const int mission = GetParam();
    const dravenna::testing::DriveStyle styles[] = {{9.0f, 5.0f}, {11.0f, 6.0f}, {13.0f, 7.0f}};
#if defined(__SANITIZE_ADDRESS__)
    const int tries = 1;  // the sanitizer build checks the drive, not the fastest line
#else
    const int tries = 3;
#endif
    float length = 0.0f, best = 0.0f;
    int gates = 0;
    bool won = false;
    std::string attempts;
    for (int s = 0; s < tries; ++s) {
        const Attempt r = Drive(mission, styles[s], length);
        char text[64];
        std::snprintf(text, sizeof text, " %s%.1f", r.won ? "" : "DNF@", r.seconds);
        attempts += text;
        if (r.won && (!won || r.seconds < best)) best = r.seconds;
        won = won || r.won;
        gates = r.won ? r.gates : gates;
    }
    const float budget = MissionManager::kStartTime + MissionManager::kGateBonus * static_cast<float>(gates - 1);
    std::printf("course %2d: %5.0f m, %2d gates, budget %3.0f s, best %5.1f s (%3.0f%% of budget); tries:%s\n", mission + 1,
                length, gates, budget, best, 100.0f * best / budget, attempts.c_str());
    ASSERT_TRUE(won) << "mission " << mission + 1 << " was not finished:" << attempts;
    EXPECT_LT(best, budget);
}

INSTANTIATE_TEST_SUITE_P(Missions, CourseDriveTest, ::testing::Range(0, MissionManager::kMissionCount));

}  // namespace
