// The running course: which gates show and which one takes the car, starting a mission on its
// start pose, winning it, putting the result away and leaving the mission zone.
#include "game/missions/MissionManager.h"
#include "vorin/physics/Collider.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/MeshRenderer.h"

namespace dravenna {
using namespace vorin;

namespace {

const Color kCurrentGate{0.99f, 0.93f, 0.17f, 0.5f};  // yellow: the gate to drive through now
const Color kOtherGate{1.0f, 0.0f, 0.0f, 0.5f};      // red: the preview of the one after it

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetTextEnabled(const Ref<Text>& t, bool on) {
    if (t && t->enabled() != on) t->SetEnabled(on);
}

// Every frame the course is put in the state its current gate asks for; only what differs is
// touched, so a collider stays in the physics world (and a car inside it is not entered again)
// while its gate remains the current one.
void ShowGate(GameObject* gate, bool active, bool takesCar, Color tint) {
    if (Collider* c = gate->GetComponent<Collider>())
        if (c->enabled() != takesCar) c->SetEnabled(takesCar);
    if (MeshRenderer* r = gate->GetComponent<MeshRenderer>())
        for (const auto& m : r->materials)
            if (m && m->GetColor("_TintColor") != tint) m->SetColor("_TintColor", tint);
    if (gate->activeSelf() != active) gate->SetActive(active);
}

}  // namespace

void MissionManager::UpdateCheckpoints() {
    if (currentMission < 0 || currentMission >= static_cast<int>(collisions.size())) return;
    const auto& gates = collisions[static_cast<size_t>(currentMission)];
    const int count = static_cast<int>(gates.size());
    for (int i = 0; i < count; ++i) {
        GameObject* gate = gates[static_cast<size_t>(i)];
        if (!gate) continue;
        const bool current = i == checkpoint;
        const bool preview = i == checkpoint + 1;
        ShowGate(gate, current || preview, current, current ? kCurrentGate : kOtherGate);
    }
    if (checkpoint >= 0 && checkpoint < count && arrow)
        if (GameObject* gate = gates[static_cast<size_t>(checkpoint)])
            arrow->transform()->LookAt(gate->transform()->position());
}

void MissionManager::ShowCourse(int index, bool on) {
    for (size_t i = 0; i < missions.size(); ++i) {
        if (static_cast<int>(i) == index) SetActive(missions[i], on);
        else if (on) SetActive(missions[i], false);
    }
}

void MissionManager::StartMission() {
    // A locked mission's button cannot start it, and neither can anything else.
    if (!MissionUnlocked(currentMission)) return;
    // Starting again while one runs (or while its result shows) begins afresh: the clock, the
    // gates, the panels and the car all go back to the start.
    inMission = true;
    missionCompleted = false;
    timeRemaining = kStartTime;
    checkpoint = 0;
    ++run_;
    runTime_ = 0.0f;
    for (const Ref<GameObject>& r : results) SetActive(r, false);
    SetActive(arrow, true);
    SetTextEnabled(timeText, true);
    if (Text* clock = timeText) {
        clock->text = ClockText(timeRemaining, language);
        shownSeconds_ = static_cast<int>(timeRemaining);
        shownLanguage_ = language;
    }
    ResetVehicle();
    ShowCourse(currentMission, true);
    if (currentMission < static_cast<int>(collisions.size())) UpdateCheckpoints();
}

void MissionManager::ResetVehicle() {
    GameObject* car = player;
    if (!car) return;
    if (currentMission < 0 || currentMission >= static_cast<int>(positions.size())) return;
    GameObject* start = positions[static_cast<size_t>(currentMission)];
    Rigidbody* body = car->GetComponent<Rigidbody>();
    if (!start || !body) return;
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    body->SetPosition(start->transform()->position());
    body->SetRotation(Quaternion::Euler(0.0f, start->transform()->eulerAngles().y, 0.0f));
}

void MissionManager::CompleteInMission() {
    lastRunTime = runTime_;
    lastTimeLeft = timeRemaining;
    if (Text* line = resultText) line->text = ResultLine(lastRunTime, lastTimeLeft, language);
    timeRemaining = kStartTime;
    checkpoint = 0;
    SetActive(arrow, false);
    SetTextEnabled(timeText, false);
    if (currentMission >= 0 && currentMission < static_cast<int>(missions.size()))
        SetActive(missions[static_cast<size_t>(currentMission)], false);
}

void MissionManager::CompleteMission() {
    inMission = false;
    missionCompleted = true;
    timeRemaining = kStartTime;
    checkpoint = 0;
    SetActive(arrow, false);
    SetTextEnabled(timeText, false);
    for (size_t i = 0; i < results.size() && i < 2; ++i) SetActive(results[i], false);
    if (currentMission >= 0 && currentMission < static_cast<int>(missions.size()))
        SetActive(missions[static_cast<size_t>(currentMission)], false);
}

void MissionManager::LeaveBoxCollision() {
    if (GameObject* car = player)
        if (Rigidbody* body = car->GetComponent<Rigidbody>()) {
            body->SetPosition(spawnArea);
            body->SetRotation(Quaternion::identity());
            body->SetVelocity(Vector3::zero());
            body->SetAngularVelocity(Vector3::zero());
        }
    SetActive(boxCollision, true);
}

}  // namespace dravenna
