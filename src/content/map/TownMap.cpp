#include "content/map/TownMap.h"

#include "content/map/Buildings.h"
#include "content/map/Grounds.h"
#include "content/map/MapColliders.h"
#include "content/map/MapLayout.h"
#include "content/map/Nature.h"
#include "content/map/Props.h"
#include "content/map/Roads.h"
#include "content/map/StaticBatch.h"
#include "content/map/StuntAreas.h"
#include "content/map/TownLighting.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"

namespace dravenna {
using namespace vorin;
using namespace townmap;

namespace {
constexpr float kFineAreaSize = 50.0f;  // m: the side of the areas of the finishes with the most triangles
}  // namespace

TownMap BuildTownMap() {
    TownMap map;
    GameObject* town = GameObject::Create("Town");
    map.root = town->transform();
    map.sun = BuildTownLighting(map.root);

    StaticBatch batch;
    // Walls, kerbs and trees are most of the town's triangles: in smaller areas the view leaves
    // out more of them behind the camera and behind houses. The ground stays in larger ones, where
    // a draw costs more than the few large triangles it would save.
    batch.SetAreaSize(Finish::Matte, kFineAreaSize);
    batch.SetAreaSize(Finish::Window, kFineAreaSize);
    GroundColliders ground;
    BuildRoads(map.root, batch, ground);
    BuildGrounds(map.root, batch, ground);
    BuildStuntAreas(map.root, batch, ground);
    map.buildings = BuildBuildings(map.root, batch);
    BuildNature(map.root, batch);
    BuildProps(map.root, batch);
    map.missions = BuildMissionLayout(map.root, batch);
    map.traffic = BuildTrafficLayout(map.root);

    GameObject* surfaces = GameObject::Create("Ground", map.root);
    ground.Flush(surfaces->transform());
    map.triangles = batch.triangleCount();
    GameObject* meshes = GameObject::Create("Meshes", map.root);
    map.batchObjects = batch.Flush(meshes->transform(), "Town");

    GameObject* spawnArea = GameObject::Create("Spawn Area", map.root);
    map.spawnArea = spawnArea->transform();
    const Quaternion facing = Quaternion::Euler(0, SpawnYaw(), 0);
    GameObject* spawn = GameObject::Create("Spawn Point", map.root);
    spawn->transform()->SetPositionAndRotation(SpawnPosition(), facing);
    map.spawnPoint = spawn->transform();
    GameObject* characterSpawn = GameObject::Create("Character Spawn Position", map.root);
    characterSpawn->transform()->SetPositionAndRotation(SpawnPosition(), facing);
    map.characterSpawnPosition = characterSpawn->transform();
    // The driver steps out on the left, clear of the door.
    GameObject* exitPoint = GameObject::Create("Exit Point", map.characterSpawnPosition);
    exitPoint->transform()->SetLocalPosition({-2.2f, 0.0f, 0.0f});
    return map;
}

}  // namespace dravenna
