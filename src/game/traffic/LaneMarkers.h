#pragma once
// Puts the three lane markers the path-following traffic chases onto the player's car as soon
// as the driving-scene manager has spawned it: "pathVehicleLeft" a lane to its left,
// "pathVehicleMiddle" on the car, "pathVehicleRight" a lane to its right. Built after the manager,
// so its Awake (which spawns the car) has run, and before any follower starts looking.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"

namespace dravenna {

class MainManager;

class LaneMarkers final : public vorin::Component {
    VORIN_COMPONENT(LaneMarkers)
public:
    vorin::Ref<MainManager> mainManager;
    vorin::Vector3 leftOffset{-3.5f, 0.0f, 0.0f};   // m, in the car's frame
    vorin::Vector3 middleOffset{0.0f, 0.0f, 0.0f};
    vorin::Vector3 rightOffset{3.5f, 0.0f, 0.0f};

    void Awake() override;
    // Whether the markers are on the car (made now if the car is there and they are not).
    bool Place();
};

}  // namespace dravenna
