/*
 * Drives the missions' per-frame work: locks, clock, gates, language, sign and ad banners. Awake
 * reads the stored language and unlock count and looks up scene objects by tag; Start gathers the
 * gate lists. Update only retries the lookup until the centre, player and main manager are found.
 * SelectMission must precede StartMission, since currentMission picks the course that is started.
 * LateUpdate compares the visible panels with the last recorded state to switch banners.
 */
#include "game/missions/MissionManager.h"

#include <cmath>

#include "game/ads/AdManager.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "game/driving/MainManager.h"
#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

GameObject* Tagged(const char* tag) { return GameObject::FindWithTag(tag); }

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void MissionManager::Awake() {
    language = PlayerPrefs::GetInt(keys::Language) != 0 ? "Turkish" : "English";
    lockValue = StoredUnlockCount(lockKey);
    FindReferences();
}

void MissionManager::Start() {
    // Entry i holds the gates used when currentMission is i, so this order must match that of
    // `missions` and `positions`.
    collisions = {collision0, collision1, collision2, collision3, collision4,  collision5,
                  collision6, collision7, collision8, collision9, collision10, collision11};
    // The menu opens with its locks already right.
    for (size_t i = 0; i < locks.size(); ++i) SetActive(locks[i], static_cast<int>(i) >= lockValue);
    Language();
}

void MissionManager::Update() {
    if (!center || !player || !mainManager) {
        FindReferences();
        return;
    }
    FollowLanguage();
    if (inMission || OnDuty()) {
        if (inMission && arrow)
            if (Transform* c = center) arrow->transform()->SetPosition(c->position() + Vector3{0.0f, kArrowHeight, 0.0f});
        // With lockValue 3, locks 0 to 2 are hidden and the rest shown.
        for (size_t i = 0; i < locks.size(); ++i) SetActive(locks[i], static_cast<int>(i) >= lockValue);
        lockValue = StoredUnlockCount(lockKey);
        if (inMission) {
            // UpdateTime goes first because UpdateResults judges the time it leaves. At 0
            // UpdateResults ends the mission and hides the course, and the check after it keeps
            // UpdateCheckpoints from running.
            UpdateTime();
            UpdateResults();
            if (!missionCompleted && timeRemaining > 0.0f) UpdateCheckpoints();
        }
    }
    if (Transform* sign = missionText) {
        const Vector3 p = player->transform()->position();
        const Vector3 s = sign->position();
        // The heading is measured from the z axis, so x comes first: a player at dx = 5, dz = 0
        // gives 90 degrees. Height is left out, which keeps the sign upright.
        const float yaw = std::atan2(p.x - s.x, p.z - s.z) * Mathf::Rad2Deg;
        sign->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}

void MissionManager::LateUpdate() {
    AdManager* ads = adManager;
    if (!ads) return;
    const bool showing = AreObjectsActive();
    // Banners are touched only when the state flips. Without an ad manager nothing is recorded, so
    // a flip stays pending until there is one.
    if (showing == lastActiveState) return;
    if (showing) {
        ads->DisplayBanner("Banner Top Show");
        ads->DisplayBanner("Banner Bottom Show");
    } else {
        ads->DisplayBanner("Banner Top Hide");
        ads->DisplayBanner("Banner Bottom Hide");
    }
    lastActiveState = showing;
}

bool MissionManager::FindReferences() {
    // A search by tag walks every object: one that came back short is repeated only once the
    // object tree has changed.
    if (center && player && mainManager && adManager) return true;
    if (Transform::structureVersion() == lookupVersion_) return false;
    lookupVersion_ = Transform::structureVersion();
    // References already found are kept and only the gaps are searched.
    if (!player)
        if (GameObject* go = Tagged("Player")) player = go;
    if (!center)
        if (GameObject* go = Tagged("CenterofMass")) center = go->transform();
    if (!mainManager)
        if (GameObject* go = Tagged("Manager")) mainManager = go->GetComponent<MainManager>();
    if (!adManager)
        if (GameObject* go = Tagged("AdManager")) adManager = go->GetComponent<AdManager>();
    // The ad manager is left out of the result, as Update can run without it.
    return center && player && mainManager;
}

// The scene's manager owns the language of the scene; the missions' texts follow it whenever it
// changes, so a language switch covers the menu, the panels and the clock.
void MissionManager::FollowLanguage() {
    MainManager* m = mainManager;
    if (!m || m->language == language) return;
    // Any other value is ignored, so the texts keep their current language.
    if (m->language != "English" && m->language != "Turkish") return;
    language = m->language;
    Language();
}

void MissionManager::Language() {
    texts.Apply(language);
    // UpdateTime clamps the time at 0, so -1 matches no whole second it can compute.
    shownSeconds_ = -1;  // the clock text is rewritten in the new language
}

bool MissionManager::OnDuty() const {
    for (const Ref<GameObject>& o : objectsOnDuty)
        if (o && o->activeSelf()) return true;
    return false;
}

bool MissionManager::AreObjectsActive() const {
    if (levelsUI && levelsUI->activeInHierarchy()) return true;
    for (const Ref<GameObject>& r : results)
        if (r && r->activeSelf()) return true;
    return false;
}

// Stores the index without a range check; UpdateCheckpoints, ResetVehicle and UpdateResults each
// test it before indexing.
void MissionManager::SelectMission(int missionIndex) { currentMission = missionIndex; }

int MissionManager::StoredUnlockCount(const std::string& key) {
    // A fresh game has no count yet: the first mission is open from the start.
    const int count = stored::IntClamped(key, 0, kMissionCount);
    // The result is at least 1, so lock 0 stays hidden in Start and Update.
    return count < 1 ? 1 : count;
}

void MissionManager::Reflect(TypeInfo& t) {
    using M = MissionManager;
    VORIN_FIELDS(t, M, timeRemaining, spawnArea, lastActiveState, checkpoint, inMission, missionCompleted, lockKey,
                       currentMission, lockValue, language, lastRunTime, lastTimeLeft);
    t.Property("run", &M::run);
    t.Property("onDuty", &M::OnDuty);
    t.Property("objectsActive", &M::AreObjectsActive);
    VORIN_METHODS(t, M, SelectMission, StartMission, CompleteMission, LeaveBoxCollision, CompleteInMission, Language);
}

}  // namespace dravenna
