/*
 * Gives a driving test a fixed starting point and a way to step the world by hand. DrivingTest
 * resets the engine's global time, physics and input, and its frame helpers then advance the one
 * shared world. AddHud and AddStandInCar build plain objects, wire them into a MainManager that
 * must already exist, and return raw pointers to the same objects, so a test can set a value on
 * one side and read the result on the other. The returned structs own nothing, so their pointers
 * are good only while those objects live.
 */
#pragma once
// Shared pieces of the driving-scene tests: a throw-away player store, a manager with the HUD
// widgets the dashboard and drift code fill, and a car stand-in whose state the test sets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/physics/Physics.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna::testing {

// A fresh player store in a temporary folder for the test's life.
class TempPrefs {
public:
    // The process id in the folder name keeps test programs running at the same time apart.
    // Clearing the folder first means a run that ended early under the same id leaves no old
    // values behind.
    explicit TempPrefs(const std::string& tag) {
        dir_ = std::filesystem::temp_directory_path() / ("dravenna-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        vorin::PlayerPrefs::Open(dir_ / "player.db");
    }
    ~TempPrefs() {
        // The store is closed before its folder goes, so no open database file is left in the
        // directory being deleted.
        vorin::PlayerPrefs::Close();
        // With an error code, remove_all reports a failed delete instead of throwing, which would
        // end the program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

// The HUD widgets the manager reads and writes, as plain UI objects under the manager.
struct HudWidgets {
    vorin::Text* digits[3] = {};
    vorin::Text* gear = nullptr;
    vorin::Text* earningText = nullptr;
    vorin::Text* driftTexts[4] = {};
    vorin::Image* boostBar = nullptr;
    vorin::Image* vignette = nullptr;
    vorin::RectTransform* kmh = nullptr;
    vorin::RectTransform* rpm = nullptr;
};

inline HudWidgets AddHud(MainManager& m) {
    using vorin::UiBuilder;
    HudWidgets w;
    vorin::Transform* root = UiBuilder::CreateUiObject("HUD", m.transform())->transform();
    vorin::GameObject* speed = UiBuilder::CreateUiObject("Speed KMH", root);
    for (int i = 0; i < 3; ++i)
        w.digits[i] = UiBuilder::CreateText(speed->transform(), "Digit", "", 96, vorin::Color::white(),
                                            vorin::TextAnchor::MiddleCenter, {});
    m.speedKMH = speed;
    w.gear = UiBuilder::CreateText(root, "Gear", "", 40, vorin::Color::white(), vorin::TextAnchor::MiddleCenter, {});
    m.gear = w.gear;
    vorin::GameObject* earning = UiBuilder::CreateUiObject("Earning", root);
    w.earningText = UiBuilder::CreateText(earning->transform(), "Text", "", 56, vorin::Color::white(),
                                          vorin::TextAnchor::MiddleCenter, {});
    earning->SetActive(false);
    m.earning = earning;
    m.driftPanel = UiBuilder::CreateUiObject("Drift Panel", root);
    m.driftPanel->SetActive(false);
    // Emptied first so that index i in the manager's list is the same text as driftTexts[i] in the
    // result, whatever the list held before.
    m.driftTexts.clear();
    for (int i = 0; i < 4; ++i) {
        w.driftTexts[i] = UiBuilder::CreateText(m.driftPanel->transform(), "Drift Text", "", 40, vorin::Color::white(),
                                                vorin::TextAnchor::MiddleCenter, {});
        m.driftTexts.emplace_back(w.driftTexts[i]);
    }
    w.boostBar = UiBuilder::CreateImage(root, "Boost", vorin::Color::white(), {});
    w.boostBar->type = vorin::ImageType::Filled;
    m.boostShifter = w.boostBar;
    // Orange with zero alpha: the vignette starts invisible, so any alpha a test reads later was
    // put there by the code under test.
    w.vignette = UiBuilder::CreateImage(root, "Boost Edge", vorin::Color(1, 0.5f, 0, 0), {});
    m.boostEdge = w.vignette->gameObject();
    w.kmh = UiBuilder::CreateImage(root, "KMH", vorin::Color::white(), {})->GetComponent<vorin::RectTransform>();
    w.rpm = UiBuilder::CreateImage(root, "RPM", vorin::Color::white(), {})->GetComponent<vorin::RectTransform>();
    m.KMHNeedle = w.kmh;
    m.RPMNeedle = w.rpm;
    return w;
}

// A car whose controller does not run: the test writes its state (speed, gear, boost) directly.
struct StandInCar {
    vorin::GameObject* root = nullptr;
    VehicleController* car = nullptr;
    vorin::AudioSource* engineHigh = nullptr;
    vorin::Transform* follow = nullptr;
};

inline StandInCar AddStandInCar(MainManager& m) {
    StandInCar c;
    c.root = vorin::GameObject::Create("Car");
    c.car = c.root->AddComponent<VehicleController>();
    // Switched off so that the component's own frame updates don't overwrite the state a test
    // writes.
    c.car->SetEnabled(false);
    c.car->maxSpeed = 190.0f;
    c.engineHigh = c.root->AddComponent<vorin::AudioSource>();
    c.car->engineSoundHigh = c.engineHigh;
    c.follow = vorin::GameObject::Create("Follow", c.root->transform())->transform();
    c.follow->SetLocalPosition({0.0f, 0.6f, 0.0f});
    m.vehicle = c.car;
    m.target = c.root->transform();
    m.follow = c.follow;
    return c;
}

class DrivingTest : public ::testing::Test {
protected:
    // A fixture that overrides this must call it first, because time, physics settings and input
    // are global and would otherwise carry over from the previous test.
    void SetUp() override {
        vorin::Time::Reset();
        vorin::Physics::ResetSettings();
        vorin::Input::Init();
        vorin::Input::Reset();
    }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) vorin::World::Get().Frame(dt);
    }
    // Adding a half rounds to the nearest frame instead of cutting off: 2.1 s / 0.02 may come out
    // just under 105, and still gives 105 frames.
    static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
};

}  // namespace dravenna::testing
