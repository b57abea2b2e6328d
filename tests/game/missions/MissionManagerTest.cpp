// The mission logic on a small stand: a manager, the driving-scene manager, a car body with the
// two collider objects the gates answer to, and one course of four gates. Gates are passed by
// handing their trigger the car's collider, as the physics step does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "game/core/DatabaseKeys.h"
#include "game/driving/MainManager.h"
#include "game/missions/CollisionDetection.h"
#include "game/missions/EnterMissions.h"
#include "game/missions/MissionManager.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/platform/AdSdk.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"
#include "vorin/platform/PrefsTestSupport.h"  // the scratch folder and a reader of the file itself

namespace dravenna {
namespace {

using namespace vorin;

// Given to the manager as its lockKey, so the tests control the unlock count by writing this one
// key.
constexpr const char* kKey = "TestMissionsUnlocked";
const Color kYellow{0.99f, 0.93f, 0.17f, 0.5f};
const Color kRed{1.0f, 0.0f, 0.0f, 0.5f};

// Each test gets its own world, store file and log. The pointers refer to objects in that world
// and are dead after TearDown. Most tests run two frames first, then Begin, then Pass for the
// gates.
class MissionManagerTest : public ::testing::Test {
protected:
    prefs_test::ScratchFolder folder;
    MissionManager* m = nullptr;
    MainManager* main = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    // The two colliders a gate and the menu zone accept as the car, told apart from others such as
    // a wheel.
    Collider* box = nullptr;
    Collider* hull = nullptr;
    std::vector<GameObject*> gates;
    std::vector<CollisionDetection*> detectors;
    GameObject* start = nullptr;
    GameObject* zone = nullptr;
    // Filled by the log listener and read by Count, both under logMutex.
    std::vector<std::string> log;
    int listener = 0;
    int storeHook = 0;

    void SetUp() override {
        // Time, physics settings and input are shared by the whole process, so each test puts them
        // back before it builds anything.
        Time::Reset();
        Physics::ResetSettings();
        Input::Init();
        Input::Reset();
        ASSERT_TRUE(PlayerPrefs::Open(folder / "player.db"));
        // As in the game: what a frame wrote is committed at its end.
        storeHook = World::Get().AddHook(World::Phase::EndFrame, [] { PlayerPrefs::EndFrame(); });
        // Registered before Build so that lines logged while the stand is made are caught too. The
        // callback holds `this`, which is why TearDown has to remove it before the fixture goes.
        listener = Log::AddListener([this](const std::string& text, const std::string&, LogType) {
            std::lock_guard<std::mutex> lock(logMutex);
            log.push_back(text);
        });
        Build();
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        World::Get().RemoveHook(storeHook);
        // The world is ended before the store is closed, so objects going away still find it open.
        testing::EndWorld();
        PlayerPrefs::Close();
    }

    void Build() {
        GameObject* mo = GameObject::Create("Manager");
        mo->tag = "Manager";
        main = mo->AddComponent<MainManager>();

        car = GameObject::Create("Car");
        car->tag = "Player";
        // Far from the gates at z = 30 and from the zone at the origin, so that ordinary physics
        // steps do not set off a trigger the test did not mean to.
        car->transform()->SetPosition({0, 0.5f, -100});
        body = car->AddComponent<Rigidbody>();
        // There is no ground in this stand. Without gravity the car stays where it was put, and
        // the position and speed checks depend on that.
        body->useGravity = false;
        GameObject* com = GameObject::Create("Center of Mass", car->transform());
        com->tag = "CenterofMass";
        box = GameObject::Create("Collision Box", car->transform())->AddComponent<BoxCollider>();
        hull = GameObject::Create("Collision Mesh", car->transform())->AddComponent<BoxCollider>();

        GameObject* go = GameObject::Create("Missions");
        m = go->AddComponent<MissionManager>();
        m->lockKey = kKey;
        m->arrow = GameObject::Create("Arrow");
        m->arrow->SetActive(false);
        m->timeText = UiBuilder::CreateText(UiBuilder::CreateCanvas("UI")->transform(), "Clock", "", 40, Color::white(),
                                            TextAnchor::MiddleCenter, {});
        // Order matters: index 0 is shown for a win and index 1 when time runs out.
        m->results = {GameObject::Create("Won"), GameObject::Create("Time Up")};
        for (auto& r : m->results) r->SetActive(false);
        m->levelsUI = GameObject::Create("Menu");
        m->levelsUI->SetActive(false);
        // With the menu in this list, OnDuty reports true while the menu is open.
        m->objectsOnDuty = {m->levelsUI};
        zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider>()->isTrigger = true;
        auto* enter = zone->AddComponent<EnterMissions>();
        enter->levelsUI = m->levelsUI;
        enter->missionManager = m;
        m->boxCollision = zone;
        m->spawnArea = {5, 0.5f, -50};
        for (int i = 0; i < MissionManager::kMissionCount; ++i) {
            GameObject* lock = GameObject::Create("Lock " + std::to_string(i));
            m->locks.emplace_back(lock);
        }

        // The start lies on the gates' line, 30 units before gate 0, and is turned by 90 degrees
        // so that a test can see the car take over its rotation.
        start = GameObject::Create("Position 0");
        start->transform()->SetPositionAndRotation({-10, 0.6f, 30}, Quaternion::Euler(0, 90, 0));
        m->positions = {start};
        GameObject* course = GameObject::Create("Mission 0");
        m->missions = {course};
        for (int k = 0; k < 4; ++k) {
            GameObject* g = GameObject::Create("Checkpoint " + std::to_string(k), course->transform());
            // Gates stand at x = 20, 50, 80 and 110.
            g->transform()->SetPosition({20.0f + 30.0f * k, 0, 30});
            g->AddComponent<BoxCollider>()->isTrigger = true;
            // One material per gate, because the tests expect neighbouring gates to have different
            // tints at the same time.
            auto mat = std::make_shared<Material>(Color::white());
            g->AddComponent<MeshRenderer>()->SetMaterial(mat);
            auto* cd = g->AddComponent<CollisionDetection>();
            cd->missionManager = m;
            // Only the last gate finishes the course. Its value is the unlock count a win stores,
            // so finishing mission 0 opens two missions.
            cd->missionCompleted = k == 3;
            cd->value = 2;
            gates.push_back(g);
            detectors.push_back(cd);
            // The list must be in driving order, as the tests expect the gate after the current
            // one to be the preview.
            m->collision0.emplace_back(g);
        }
        course->SetActive(false);
    }

    // At the default step, 60 frames make one second of game time.
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) World::Get().Frame(dt);
    }
    // Calls the trigger handler directly, past the physics step, so it reaches even a gate whose
    // collider is off. Without a collider given, the car's box is used.
    void Pass(int gate, Collider* with = nullptr) { detectors[static_cast<size_t>(gate)]->OnTriggerEnter(with ? with : box); }
    // The last step runs one frame, so the clock already stands at 60 - 1/60 when this returns.
    // The manager needs a few frames beforehand to find the car.
    void Begin(int mission = 0) {
        m->SelectMission(mission);
        m->StartMission();
        Frames(1);
    }
    // Counts the log lines that contain the text, not the occurrences: a line holding it twice
    // adds one.
    int Count(const std::string& text) {
        std::lock_guard<std::mutex> lock(logMutex);
        int n = 0;
        for (const auto& l : log) n += l.find(text) != std::string::npos;
        return n;
    }
    Color Tint(int gate) { return gates[static_cast<size_t>(gate)]->GetComponent<MeshRenderer>()->material()->GetColor("_TintColor"); }
    bool Takes(int gate) { return gates[static_cast<size_t>(gate)]->GetComponent<Collider>()->enabled(); }

    std::mutex logMutex;
};

TEST_F(MissionManagerTest, ClockTextReadsWholeSecondsAsMinutesAndSeconds) {
    // Seconds are cut, not rounded, so 59.99 reads 00:59 and 65.9 reads 01:05. Anything below zero
    // reads as 00:00.
    struct Case {
        float seconds;
        const char* language;
        const char* text;
    } cases[] = {
        {65.9f, "English", "Time: 01:05"}, {65.9f, "Turkish", "Süre: 01:05"}, {60.0f, "English", "Time: 01:00"},
        {59.99f, "English", "Time: 00:59"}, {0.4f, "English", "Time: 00:00"}, {0.0f, "Turkish", "Süre: 00:00"},
        {600.5f, "English", "Time: 10:00"}, {-3.0f, "English", "Time: 00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(MissionManager::ClockText(c.seconds, c.language), c.text) << c.seconds;
}

TEST_F(MissionManagerTest, ThreeGatesOnTopOfSixtySecondsEndWithAtMostSeventyFive) {
    Frames(2);  // the manager finds the car, its centre and the scene manager
    Begin();
    EXPECT_TRUE(m->inMission);
    EXPECT_TRUE(gates[0]->activeSelf());
    for (int k = 0; k < 3; ++k) {
        Pass(k);
        Frames(30);
    }
    EXPECT_EQ(m->checkpoint, 3);
    // 60 + 3 x 5, less the 91 frames the clock ran.
    EXPECT_LE(m->timeRemaining, 75.0f);
    // Begin ran 1 frame and each of the three gates 30, so about 73.48 is expected.
    EXPECT_NEAR(m->timeRemaining, 75.0f - 91.0f / 60.0f, 0.02f);
    // The clock shows the whole seconds left.
    m->timeRemaining = 65.95f;
    Frames(1);
    EXPECT_EQ(m->timeText->text, "Time: 01:05");
}

TEST_F(MissionManagerTest, CurrentGateIsYellowAndTakesTheCarTheNextIsARedPreviewTheRestAreHidden) {
    Frames(2);
    Begin();
    // Stops at gate 2, because passing gate 3 would end the mission.
    for (int current = 0; current < 3; ++current) {
        for (int k = 0; k < 4; ++k) {
            const bool shown = k == current || k == current + 1;
            EXPECT_EQ(gates[static_cast<size_t>(k)]->activeSelf(), shown) << "gate " << k << " with " << current << " current";
            // Hidden gates are checked for being hidden only, not for their tint or collider.
            if (!shown) continue;
            EXPECT_EQ(Takes(k), k == current) << k;
            EXPECT_EQ(Tint(k), k == current ? kYellow : kRed) << k;
        }
        Pass(current);
        Frames(1);
    }
}

TEST_F(MissionManagerTest, AGateOutOfTurnStillSetsItsNumberAndAddsTime) {
    Frames(2);
    Begin();
    Pass(0);
    Frames(2);  // gate 2 now shows as the preview, its collider off
    EXPECT_TRUE(gates[2]->activeSelf());
    EXPECT_FALSE(Takes(2));
    const float before = m->timeRemaining;
    Pass(2);  // the current gate is 1
    // The number comes from the gate itself, its index plus one, and not from counting: gate 2
    // gives 3 although gate 1 was never passed.
    EXPECT_EQ(m->checkpoint, 3);
    EXPECT_FLOAT_EQ(m->timeRemaining, before + 5.0f);
}

TEST_F(MissionManagerTest, AGateCountsOncePerStartWhateverPassesIt) {
    Frames(2);
    Begin();
    const float before = m->timeRemaining;
    // The car's box and cabin hull enter together, and it reverses back through the gate.
    Pass(0, box);
    Pass(0, hull);
    Frames(1);
    Pass(0, box);
    // Three passes through one gate, yet only one bonus of 5 seconds, less the single frame run in
    // between.
    EXPECT_NEAR(m->timeRemaining, before + 5.0f - 1.0f / 60.0f, 1e-4f);
    EXPECT_EQ(m->checkpoint, 1);
    // Anything that is not the car's body passes through unnoticed.
    GameObject* other = GameObject::Create("Wheel");
    Collider* wheel = other->AddComponent<BoxCollider>();
    Pass(1, wheel);
    EXPECT_EQ(m->checkpoint, 1);
    // A new start counts every gate again.
    Begin();
    Pass(0);
    EXPECT_EQ(m->checkpoint, 1);
}

TEST_F(MissionManagerTest, NoGateCountsWithoutARunningMission) {
    Frames(2);
    Pass(0);
    EXPECT_EQ(m->checkpoint, 0);
    EXPECT_FLOAT_EQ(m->timeRemaining, 60.0f);
}

TEST_F(MissionManagerTest, WinningStoresTheUnlockOnDiskTheFrameItIsEarnedAndNeverLowersIt) {
    // The stored count ends as the larger of the old one and the gate's value: 5 with value 3
    // stays 5, and -4 with value 2 becomes 2.
    struct Case {
        int stored;
        int value;
        int after;
    } cases[] = {{0, 2, 2}, {1, 3, 3}, {5, 3, 5}, {3, 3, 3}, {-4, 2, 2}, {40, 6, 40}};
    Frames(2);
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(kKey, c.stored);
        Frames(1);
        detectors[3]->value = c.value;
        PlayerPrefs::SetInt(kKey, 12);  // the stored count opens mission 0 whatever the case holds
        Begin();
        // The case's own count goes back in before the gates are passed, since the win compares
        // against what is stored at that moment.
        PlayerPrefs::SetInt(kKey, c.stored);
        for (int k = 0; k < 4; ++k) Pass(k);
        EXPECT_TRUE(m->missionCompleted);
        EXPECT_TRUE(m->inMission) << "the won panel shows until the player puts it away";
        Frames(1);
        // The frame's end hands the write to the store's committer; it lands without anything
        // else asking for it.
        prefs_test::OutsideReader disk(folder / "player.db");
        // A value no case expects, so the loop below always reads the file at least once.
        std::int64_t onDisk = -999;
        // Polls every 10 ms and stops as soon as the value matches, giving up after about two
        // seconds.
        for (int wait = 0; wait < 200 && onDisk != c.after; ++wait) {
            onDisk = disk.Int(kKey).value_or(-999);
            if (onDisk != c.after) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(onDisk, c.after) << c.stored << " then value " << c.value;
        EXPECT_TRUE(m->results[0]->activeSelf());
        EXPECT_FALSE(m->arrow->activeSelf());
        EXPECT_FALSE(m->timeText->enabled());
        EXPECT_FALSE(m->missions[0]->activeSelf());
        EXPECT_FLOAT_EQ(m->timeRemaining, 60.0f);
        // Puts the won panel away and ends the mission, so that the next case begins from an idle
        // manager.
        m->CompleteMission();
        Frames(1);
        EXPECT_FALSE(m->inMission);
        EXPECT_FALSE(m->results[0]->activeSelf());
    }
}

TEST_F(MissionManagerTest, TheWinRecordsTheRunsTimeAndWhatWasLeftOnTheWonPanel) {
    Text* line = UiBuilder::CreateText(UiBuilder::CreateCanvas("Won UI")->transform(), "Result", "", 32, Color::white(),
                                       TextAnchor::MiddleCenter, {});
    m->resultText = line;
    Frames(2);
    Begin();  // one frame counted
    // With the frame from Begin this makes 630 frames, or 10.5 seconds.
    Frames(629);
    main->isHuman = true;  // time on foot is not part of the run
    Frames(300);
    main->isHuman = false;
    for (int k = 0; k < 4; ++k) Pass(k);
    // 10.5 s counted; 60 - 10.5 + 4 gates x 5 left.
    EXPECT_NEAR(m->lastRunTime, 10.5f, 0.02f);
    EXPECT_NEAR(m->lastTimeLeft, 69.5f, 0.02f);
    // Both times are cut to whole seconds: 10.5 reads 00:10 and 69.5 reads 01:09.
    EXPECT_EQ(line->text, "Finished in 00:10 with 01:09 to spare");
    EXPECT_EQ(MissionManager::ResultLine(18.4f, 42.9f, "Turkish"), "00:18 içinde bitti, 00:42 arttı");
}

TEST_F(MissionManagerTest, TheClockStopsAndHidesOnFootAndWhilePaused) {
    Frames(2);
    Begin();
    // Here the clock's whole object is switched off and on. After a win it is the text component
    // that is disabled, so the two checks look at different flags.
    GameObject* clock = m->timeText->gameObject();
    struct Phase {
        bool onFoot, paused;
    } phases[] = {{true, false}, {false, true}, {true, true}};
    for (const Phase& p : phases) {
        main->isHuman = p.onFoot;
        main->pause = p.paused;
        // One frame lets the manager see the new flags before the value to compare is taken.
        Frames(1);
        const float frozen = m->timeRemaining;
        Frames(120);
        EXPECT_FLOAT_EQ(m->timeRemaining, frozen);
        EXPECT_FALSE(clock->activeSelf());
        main->isHuman = false;
        main->pause = false;
        Frames(60);
        EXPECT_TRUE(clock->activeSelf());
        EXPECT_NEAR(m->timeRemaining, frozen - 1.0f, 0.02f) << "the clock runs on from where it stopped";
    }
}

TEST_F(MissionManagerTest, TimeUpFailsTheMissionAndRetryStartsCleanly) {
    Frames(2);
    Begin();
    Pass(0);
    Pass(1);
    // Moved far from the start so that the retry has to bring the car back for the distance check
    // to pass.
    car->transform()->SetPosition({300, 0.5f, 300});
    // Half a second left against 40 frames, or 0.67 seconds: the clock runs past zero and must
    // stop at exactly 0.
    m->timeRemaining = 0.5f;
    Frames(40);
    EXPECT_FLOAT_EQ(m->timeRemaining, 0.0f);
    EXPECT_FALSE(m->inMission);
    EXPECT_TRUE(m->results[1]->activeSelf());
    EXPECT_FALSE(m->results[0]->activeSelf());
    EXPECT_EQ(m->timeText->text, "Time: 00:00");
    // Retry: a fresh clock, the first gate, no panel, the car on the start facing its way.
    m->StartMission();
    Frames(1);
    EXPECT_TRUE(m->inMission);
    EXPECT_EQ(m->checkpoint, 0);
    EXPECT_NEAR(m->timeRemaining, 60.0f - 1.0f / 60.0f, 1e-4f);
    EXPECT_FALSE(m->results[1]->activeSelf());
    EXPECT_TRUE(gates[0]->activeSelf());
    EXPECT_FALSE(gates[2]->activeSelf());
    EXPECT_LT(Vector3::Distance(body->position(), start->transform()->position()), 0.05f);
    EXPECT_NEAR(car->transform()->eulerAngles().y, 90.0f, 0.1f);
    EXPECT_LT(body->velocity().magnitude(), 0.01f);
}

TEST_F(MissionManagerTest, StartingWhileOneRunsBeginsAfresh) {
    Frames(2);
    Begin();
    Pass(0);
    Pass(1);
    Frames(20);
    // Gives the car speed, so the check below shows that a new start also stops it.
    body->SetVelocity({10, 0, 0});
    Begin();
    EXPECT_EQ(m->checkpoint, 0);
    EXPECT_NEAR(m->timeRemaining, 60.0f - 1.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(gates[0]->activeSelf());
    EXPECT_TRUE(Takes(0));
    EXPECT_FALSE(gates[2]->activeSelf());
    EXPECT_LT(body->velocity().magnitude(), 0.01f);
    EXPECT_EQ(m->timeText->text, "Time: 00:59");
}

TEST_F(MissionManagerTest, StoredUnlockCountIsClampedWithOneLogLine) {
    struct Case {
        // 0 is raised to 1 without a word, while -5 is raised to 1 and logged. At the top, 12
        // passes and 13 is cut to 12.
        int stored;
        int count;
        bool logged;
    } cases[] = {{-5, 1, true}, {0, 1, false}, {1, 1, false}, {7, 7, false}, {12, 12, false}, {13, 12, true},
                 {2147483647, 12, true}};
    int n = 0;
    for (const Case& c : cases) {
        // A new key per case, because the log keeps growing through the loop and the lines are
        // counted by key.
        const std::string key = "Unlock Case " + std::to_string(n++);
        PlayerPrefs::SetInt(key, c.stored);
        EXPECT_EQ(MissionManager::StoredUnlockCount(key), c.count) << c.stored;
        // Read a second time on purpose: the result must be the same and the log must still hold
        // only one line.
        EXPECT_EQ(MissionManager::StoredUnlockCount(key), c.count) << c.stored;
        EXPECT_EQ(Count("\"" + key + "\""), c.logged ? 1 : 0) << c.stored;
    }
}

TEST_F(MissionManagerTest, MenuShowsLocksFromTheStoredCountAndALockedMissionCannotStart) {
    PlayerPrefs::SetInt(kKey, 3);
    Frames(2);
    m->levelsUI->SetActive(true);
    Frames(2);
    // A count of 3 opens missions 0, 1 and 2, so the locks show from index 3 upwards.
    for (int i = 0; i < MissionManager::kMissionCount; ++i) EXPECT_EQ(m->locks[static_cast<size_t>(i)]->activeSelf(), i >= 3) << i;
    PlayerPrefs::SetInt(kKey, -20);
    Frames(2);
    // A count below 1 is read as 1, which leaves mission 0 open and shows the lock on mission 1.
    EXPECT_EQ(m->lockValue, 1);
    EXPECT_FALSE(m->locks[0]->activeSelf());
    EXPECT_TRUE(m->locks[1]->activeSelf());
    // Index 4 needs a count of at least 5, so the start is refused.
    m->SelectMission(4);
    m->StartMission();
    EXPECT_FALSE(m->inMission);
}

TEST_F(MissionManagerTest, BannersSwitchOnlyWhenTheMenuOrAResultAppearsOrGoes) {
    // The persistent ad manager the scene finds by its tag.
    GameObject* ads = GameObject::Create("Ads");
    ads->tag = "AdManager";
    AdManager* a = ads->AddComponent<AdManager>();
    m->adManager = a;
    // Online, with both strips made and hidden: each switch the mission manager asks for shows in
    // the log as the strip changing.
    a->isInternet = true;
    a->bannerTop = vorin::AdSdk::Get().CreateBanner("test/top", vorin::AdPosition::Top);
    a->bannerBottom = vorin::AdSdk::Get().CreateBanner("test/bottom", vorin::AdPosition::Bottom);
    a->bannerTopStatus = a->bannerBottomStatus = false;
    Frames(3);
    EXPECT_EQ(Count("Show top banner ad."), 0);
    m->levelsUI->SetActive(true);
    Frames(10);
    // Ten frames with the menu open but one line: the switch is asked for when the state changes,
    // not on every frame.
    EXPECT_EQ(Count("Show top banner ad."), 1);
    EXPECT_EQ(Count("Show bottom banner ad."), 1);
    EXPECT_EQ(Count("Hide top banner ad."), 0);
    // The menu gives way to a running mission, and then its result.
    PlayerPrefs::SetInt(kKey, 1);
    m->levelsUI->SetActive(false);
    Begin();
    Frames(10);
    EXPECT_EQ(Count("Hide top banner ad."), 1);
    EXPECT_EQ(Count("Hide bottom banner ad."), 1);
    for (int k = 0; k < 4; ++k) Pass(k);
    Frames(10);
    // A running total: once for the menu and once for the won panel.
    EXPECT_EQ(Count("Show top banner ad."), 2);
    m->CompleteMission();
    Frames(10);
    EXPECT_EQ(Count("Hide top banner ad."), 2);
    EXPECT_EQ(Count("Show bottom banner ad."), 2);
    EXPECT_EQ(Count("Hide bottom banner ad."), 2);
}

TEST_F(MissionManagerTest, TheZoneOpensTheMenuAndLeavingPutsTheCarBackAndTheZoneAgain) {
    Frames(2);
    GameObject* wheel = GameObject::Create("Wheel");
    zone->GetComponent<EnterMissions>()->OnTriggerEnter(wheel->AddComponent<BoxCollider>());
    EXPECT_FALSE(m->levelsUI->activeSelf());
    zone->GetComponent<EnterMissions>()->OnTriggerEnter(hull);
    EXPECT_TRUE(m->levelsUI->activeSelf());
    // The zone switches itself off when it opens the menu, and LeaveBoxCollision is what brings it
    // back.
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_TRUE(m->OnDuty());
    m->levelsUI->SetActive(false);
    m->LeaveBoxCollision();
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_LT(Vector3::Distance(body->position(), m->spawnArea), 0.01f);
}

TEST_F(MissionManagerTest, GateNumbersComeFromTheirNames) {
    struct Case {
        const char* name;
        int points;
    } cases[] = {{"Checkpoint 0", 1}, {"Checkpoint 3", 4}, {"Gate12b7", 13}, {"Checkpoint 007", 8}, {"Finish", 0}, {"", 0}};
    // The first run of digits counts, plus one: "Gate12b7" gives 12 + 1 = 13 and "007" gives 8. A
    // name without digits gives 0.
    for (const Case& c : cases) EXPECT_EQ(CollisionDetection::PointsFromName(c.name), c.points) << c.name;
    GameObject* g = GameObject::Create("Finish");
    auto* cd = g->AddComponent<CollisionDetection>();
    Frames(1);
    // The component works its points out within its first frame. With no number in the name it
    // logs a line and falls back to 1, unlike the 0 that PointsFromName returns.
    EXPECT_EQ(cd->points, 1);
    EXPECT_EQ(Count("Object name does not contain a valid number."), 1);
}

TEST_F(MissionManagerTest, ArrowFloatsOverTheCarAndPointsAtTheCurrentGate) {
    Frames(2);
    Begin();
    Frames(1);
    const Vector3 com = car->transform()->Find("Center of Mass")->position();
    EXPECT_LT(Vector3::Distance(m->arrow->transform()->position(), com + Vector3{0, 3.2f, 0}), 0.01f);
    // Measured from the arrow and not from the car, so the arrow has to tilt down towards the gate
    // as well as turn.
    const Vector3 toGate = (gates[0]->transform()->position() - m->arrow->transform()->position()).normalized();
    // A dot product above 0.999 allows an error of about 2.5 degrees.
    EXPECT_GT(Vector3::Dot(m->arrow->transform()->forward(), toGate), 0.999f)
        << vorin::ToText(m->arrow->transform()->position()) << " " << m->checkpoint;
}

TEST_F(MissionManagerTest, TheMenuTextsFollowTheScenesLanguage) {
    Text* title = UiBuilder::CreateText(UiBuilder::CreateCanvas("Menu UI")->transform(), "Title", "", 40, Color::white(),
                                        TextAnchor::MiddleCenter, {});
    m->texts.Add(title, "MISSIONS", "GÖREVLER");
    Frames(2);
    EXPECT_EQ(title->text, "MISSIONS");
    // Changed after the texts were added: the next frame has to pick it up without adding them
    // again.
    main->language = "Turkish";
    Frames(1);
    EXPECT_EQ(title->text, "GÖREVLER");
    Begin();
    Frames(1);
    // Two frames have run since the start, so 59.97 seconds are left and the clock reads 00:59.
    EXPECT_EQ(m->timeText->text, "Süre: 00:59") << m->checkpoint;
}

}  // namespace
}  // namespace dravenna
