#pragma once
// The open town of the driving scene: roads, blocks, parks, the drift pad, the ramp park, the dirt
// area, the boundary fence, light and sky, and the data objects the missions and the traffic
// attach to. BuildTownMap() creates it all under one root "Town" in the scene being built.
#include <vector>

#include "content/map/MissionLayout.h"
#include "content/map/TrafficLayout.h"

namespace vorin {
class Light;
class Transform;
}

namespace dravenna {

struct TownMap {
    vorin::Transform* root = nullptr;  // "Town"
    // Where the player's car is placed, facing north along the avenue; rest the car on it.
    vorin::Transform* spawnPoint = nullptr;
    // The vehicle spawn transform the driving-scene manager takes (same pose as spawnPoint); its
    // first child is where the walking character stands on leaving the car (kerb side, left).
    vorin::Transform* characterSpawnPosition = nullptr;
    // Parent for the spawned vehicle.
    vorin::Transform* spawnArea = nullptr;
    vorin::Light* sun = nullptr;
    townmap::MissionLayout missions;
    townmap::TrafficLayout traffic;
    int buildings = 0;     // how many were placed
    int batchObjects = 0;  // merged render meshes
    int triangles = 0;     // in the merged meshes
};

TownMap BuildTownMap();

// "TownPreview": the map alone with a chase-style camera at the spawn and an overhead camera.
void RegisterTownPreview();
constexpr const char* kTownPreviewScene = "TownPreview";

}  // namespace dravenna
