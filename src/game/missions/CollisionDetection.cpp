#include "game/missions/CollisionDetection.h"

#include <cctype>
#include <limits>

#include "game/missions/MissionManager.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/physics/Collider.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

void Play(const std::vector<Ref<AudioSource>>& sources, size_t i) {
    if (i < sources.size())
        if (AudioSource* s = sources[i]) s->Play();
}

}  // namespace

int CollisionDetection::PointsFromName(const std::string& name) {
    size_t i = 0;
    while (i < name.size() && !std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    if (i == name.size()) return 0;
    long long n = 0;
    for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
        n = n * 10 + (name[i] - '0');
        // A name with an absurd number is still a gate: it simply never comes next.
        if (n > std::numeric_limits<int>::max() - 1) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(n) + 1;
}

bool CollisionDetection::IsVehicleCollider(const Collider* c) {
    if (!c) return false;
    const std::string& n = c->gameObject()->name;
    return n == "Collision Box" || n == "Collision Mesh";
}

void CollisionDetection::Start() {
    points = PointsFromName(gameObject()->name);
    if (points == 0) {
        Log::Warning("Object name does not contain a valid number.");
        points = 1;
    }
}

void CollisionDetection::OnTriggerEnter(Collider* other) {
    if (!IsVehicleCollider(other)) return;
    MissionManager* m = missionManager;
    if (!m || !m->inMission) return;
    // The car's box and its cabin hull both enter the gate, often in the same step, and a car
    // can reverse through a gate: each gate counts once per mission start.
    if (countedRun_ == m->run()) return;
    countedRun_ = m->run();

    m->checkpoint = points;
    m->timeRemaining += MissionManager::kGateBonus;
    Play(audioSources, 0);

    if (missionCompleted) {
        // Progress is kept the moment it is earned, and only ever grows.
        if (PlayerPrefs::GetInt(m->lockKey) < value) PlayerPrefs::SetInt(m->lockKey, value);
        Play(audioSources, 1);
        m->missionCompleted = true;
        m->CompleteInMission();
    }
}

void CollisionDetection::Reflect(TypeInfo& t) {
    using C = CollisionDetection;
    VORIN_FIELDS(t, C, value, missionCompleted, points);
}

}  // namespace dravenna
