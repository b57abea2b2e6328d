#pragma once
// The driving scene's timed checkpoint missions: which mission runs, its clock, the gate to reach
// next, the floating arrow toward it, the lock icons of the mission menu and the advert banners
// shown while the menu or a result panel is up. The menu's buttons call the public operations;
// the zone (EnterMissions) opens the menu and each gate (CollisionDetection) reports a pass.
//
//   MissionManager.cpp  creation, start, the frame and the banner rule, lookups, the registry
//   MissionClock.cpp    the clock, its text and the result panels
//   MissionCourse.cpp   the gates of the running course, starting, winning and leaving
#include <array>
#include <string>
#include <vector>

#include "game/core/TextTable.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/core/Vector.h"
#include "vorin/ui/Text.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class AdManager;
class MainManager;

class MissionManager final : public vorin::Component {
    VORIN_COMPONENT(MissionManager)
public:
    static constexpr int kMissionCount = 12;
    static constexpr float kStartTime = 60.0f;     // s on the clock when a mission starts
    static constexpr float kGateBonus = 5.0f;      // s added by each gate passed
    static constexpr float kArrowHeight = 3.2f;    // m above the car's centre of mass

    vorin::Ref<AdManager> adManager;      // banners; looked up by tag "AdManager"
    vorin::Ref<MainManager> mainManager;  // looked up by tag "Manager"
    std::vector<vorin::Ref<vorin::GameObject>> results;        // 0 mission won, 1 time up
    std::vector<vorin::Ref<vorin::GameObject>> positions;      // start pose per mission
    std::vector<vorin::Ref<vorin::GameObject>> objectsOnDuty;  // the menu's screens
    vorin::Ref<vorin::GameObject> arrow;         // floats over the car toward the current gate
    vorin::Ref<vorin::GameObject> canvas;        // the missions' interface root
    vorin::Ref<vorin::GameObject> boxCollision;  // the mission zone
    vorin::Ref<vorin::GameObject> levelsUI;      // the mission menu
    vorin::Ref<vorin::Transform> missionText;    // the sign over the zone, turned to the player
    vorin::Ref<vorin::Text> timeText;            // the clock
    float timeRemaining = kStartTime;            // s
    vorin::Vector3 spawnArea;                    // where the car goes when the menu is left
    vorin::Ref<vorin::Transform> center;         // the car's centre of mass; tag "CenterofMass"
    vorin::Ref<vorin::GameObject> player;        // the car; tag "Player"
    bool lastActiveState = false;                // menu or a result showing at the last banner update
    int checkpoint = 0;                          // index of the gate to reach next
    bool inMission = false;                      // running, or its result showing
    bool missionCompleted = false;               // the running mission was won
    std::vector<vorin::Ref<vorin::GameObject>> locks;     // lock icon per mission button
    std::vector<vorin::Ref<vorin::GameObject>> missions;  // the course of each mission
    std::string lockKey;                         // player-database key of the unlocked count
    int currentMission = 0;
    int lockValue = 1;                           // missions unlocked (the first is always open)
    std::vector<vorin::Ref<vorin::GameObject>> collision0, collision1, collision2, collision3, collision4,
        collision5, collision6, collision7, collision8, collision9, collision10, collision11;
    std::vector<std::vector<vorin::Ref<vorin::GameObject>>> collisions;  // the twelve, built at start
    std::string language = "English";  // or "Turkish"
    TextTable texts;                   // languageText, languageEnglish, languageTurkish
    // On the won panel: how long the run took and the time that was left, set on the win.
    vorin::Ref<vorin::Text> resultText;
    float lastRunTime = 0.0f;          // s the clock counted in the last won run
    float lastTimeLeft = 0.0f;         // s on the clock when its finish was passed

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Menu buttons.
    void SelectMission(int missionIndex);
    void StartMission();
    void CompleteMission();
    void LeaveBoxCollision();
    // The final gate.
    void CompleteInMission();
    // Applies the text table in the current language.
    void Language();

    bool OnDuty() const;
    bool AreObjectsActive() const;
    bool MissionUnlocked(int missionIndex) const { return missionIndex >= 0 && missionIndex < lockValue; }
    // How many times a mission has been started; a gate counts once per start.
    int run() const { return run_; }

    // "Time: 01:05" / "Süre: 01:05" for the whole seconds of `seconds`.
    static std::string ClockText(float seconds, const std::string& language);
    // "Finished in 00:18 with 00:42 to spare" / "00:18 içinde bitti, 00:42 arttı".
    static std::string ResultLine(float runTime, float timeLeft, const std::string& language);
    // The stored unlock count under `key`, held inside 1..kMissionCount: a fresh game (no key, or
    // 0) has the first mission open; a count outside 0..kMissionCount is clamped and named once
    // in the log.
    static int StoredUnlockCount(const std::string& key);

    static void Reflect(vorin::TypeInfo& t);

private:
    bool FindReferences();
    void UpdateTime();
    void UpdateResults();
    void UpdateCheckpoints();
    void ResetVehicle();
    // Course `index` on (every other off) or off.
    void ShowCourse(int index, bool on);
    void FollowLanguage();
    int run_ = 0;
    float runTime_ = 0.0f;                 // s the clock has counted in this run
    int shownSeconds_ = -1;                // the whole seconds the clock text shows
    std::string shownLanguage_;            // the language the clock text is in
    unsigned long long lookupVersion_ = 0;  // tree version of the last search that found nothing
};

}  // namespace dravenna
