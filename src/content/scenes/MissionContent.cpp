#include "content/scenes/MissionContent.h"

#include <algorithm>
#include <memory>

#include "content/map/TownMap.h"
#include "content/sounds/GameSounds.h"
#include "game/missions/CollisionDetection.h"
#include "game/missions/EnterMissions.h"
#include "game/missions/MissionManager.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/ProceduralTextures.h"

namespace dravenna {
using namespace vorin;

namespace {

const Color kOrange = Color::FromHex("#FF8A1F");

GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                       Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMaterial(std::move(mat));
    return go;
}

std::shared_ptr<Material> Flat(Color c, bool lit = true) {
    auto m = std::make_shared<Material>(c);
    m->lit = lit;
    return m;
}

// The arrow lies flat and points along its own +Z, so turning it to look at a gate points it there.
GameObject* BuildArrow() {
    const std::vector<Vector2> outline{{-1.3f, -0.32f}, {0.1f, -0.32f}, {0.1f, -0.85f}, {1.4f, 0.0f},
                                       {0.1f, 0.85f},   {0.1f, 0.32f},  {-1.3f, 0.32f}};
    auto mesh = std::make_shared<Mesh>("Mission Arrow");
    mesh->Append(*Primitives::Extrude(outline, 0.28f, 0.06f), Matrix4x4::Rotate(Quaternion::Euler(0, 0, 90)));
    mesh->RecalculateBounds();
    auto mat = Flat(kOrange);
    mat->name = "Mission Arrow";
    mat->emissionColor = Color(0.45f, 0.2f, 0.02f, 1.0f);  // reads in shade and against the sky
    GameObject* arrow = MeshObject("Mission Arrow", nullptr, mesh, mat);
    arrow->GetComponent<MeshRenderer>()->shadowCasting = ShadowCasting::Off;
    arrow->SetActive(false);
    return arrow;
}

// A chequered board in an orange frame on a post, over the zone; the manager turns it to face
// the player so it reads from any road around the plaza. It stands high enough to clear the
// plaza's planted trees, which would hide it from the avenue.
constexpr float kSignHeight = 11.5f;  // m, the board's centre over the paving

void BuildSign(Transform* sign) {
    const Vector3 at = sign->position();
    sign->SetPosition({at.x, kSignHeight, at.z});
    auto board = Flat(Color::white(), false);
    board->name = "Mission Sign";
    board->mainTexture = ProceduralTextures::Checker(128, 8, Color::FromHex("#F2F2F0"), Color::FromHex("#23272E"));
    board->mainTextureScale = {1.0f, 0.5f};
    MeshObject("Board", sign, Primitives::Box({5.6f, 2.8f, 0.12f}), board);
    MeshObject("Frame", sign, Primitives::Box({6.2f, 3.4f, 0.08f}), Flat(kOrange), {0, 0, 0.04f});
    const float post = kSignHeight - 1.7f;
    MeshObject("Post", sign, Primitives::Cylinder(0.18f, post, 10), Flat(Color::FromHex("#6C7A89")),
               {0, -kSignHeight + post * 0.5f, 0.1f});
}

}  // namespace

MissionManager* BuildMissions(const TownMap& map, float restHeight) {
    const townmap::MissionLayout& layout = map.missions;
    GameObject* go = GameObject::Create("Mission Manager");
    go->tag = "MissionManager";
    auto* m = go->AddComponent<MissionManager>();
    m->lockKey = kMissionLockKey;

    // Two shared voices: a gate passed, a mission won.
    auto* gateSound = go->AddComponent<AudioSource>();
    gateSound->clip = GameSounds().purchaseChime;
    gateSound->pitch = 1.35f;
    gateSound->playOnAwake = false;
    auto* wonSound = go->AddComponent<AudioSource>();
    wonSound->clip = GameSounds().purchaseChime;
    wonSound->pitch = 0.8f;
    wonSound->playOnAwake = false;

    std::vector<int> gateCounts, budgets;
    std::vector<Ref<GameObject>>* lists[MissionManager::kMissionCount] = {
        &m->collision0, &m->collision1, &m->collision2, &m->collision3, &m->collision4,  &m->collision5,
        &m->collision6, &m->collision7, &m->collision8, &m->collision9, &m->collision10, &m->collision11};
    const int courses = std::min<int>(MissionManager::kMissionCount, static_cast<int>(layout.courses.size()));
    for (int i = 0; i < courses; ++i) {
        // The start poses carry the car's own rest height, so a mission never starts it in the road.
        Transform* start = layout.positions[static_cast<size_t>(i)];
        start->SetPosition(start->position() + Vector3{0.0f, restHeight, 0.0f});
        m->positions.emplace_back(start->gameObject());
        m->missions.emplace_back(layout.courses[static_cast<size_t>(i)]);
        const auto& gates = layout.checkpoints[static_cast<size_t>(i)];
        for (size_t k = 0; k < gates.size(); ++k) {
            auto* cd = gates[k]->AddComponent<CollisionDetection>();
            cd->missionManager = m;
            cd->audioSources = {gateSound, wonSound};
            cd->missionCompleted = k + 1 == gates.size();
            // Winning mission i opens mission i + 1.
            cd->value = std::min(i + 2, MissionManager::kMissionCount);
            lists[i]->emplace_back(gates[k]);
        }
        gateCounts.push_back(static_cast<int>(gates.size()));
        budgets.push_back(static_cast<int>(MissionManager::kStartTime +
                                           MissionManager::kGateBonus * static_cast<float>(gates.size() - 1)));
    }

    m->boxCollision = layout.zone;
    m->missionText = layout.sign;
    BuildSign(layout.sign);
    m->spawnArea = layout.leavePosition + Vector3{0.0f, restHeight, 0.0f};
    m->arrow = BuildArrow();

    MissionUi ui = BuildMissionUi(*m, gateCounts, budgets);
    m->canvas = ui.canvas;
    m->levelsUI = ui.menu;
    m->objectsOnDuty = {ui.menu};
    for (GameObject* r : ui.results) m->results.emplace_back(r);
    for (GameObject* l : ui.locks) m->locks.emplace_back(l);
    m->timeText = ui.clock;

    auto* zone = layout.zone->AddComponent<EnterMissions>();
    zone->levelsUI = ui.menu;
    zone->missionManager = m;
    return m;
}

}  // namespace dravenna
