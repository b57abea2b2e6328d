#pragma once
// Where background traffic drives: closed waypoint loops along the lanes (traffic keeps right, so
// a loop runs clockwise round its blocks with the blocks on its right). Each loop is an object
// whose children "Waypoint 0", "Waypoint 1", ... are the points in driving order; the last leads
// back to the first.
//
// Three loops follow the same circuit round the middle of town: "Lane Right" (the kerb-side
// lane), "Lane Middle" (the centre line) and "Lane Left" (the oncoming lane, so the loop runs the
// other way). Further loops sit under "Traffic/Loops", the last ("Avenue") up and down the
// inner lanes of the north-south avenue. The lane tags the path-following traffic
// chases are not on these: they ride on the player's car (game/traffic/LaneMarkers).
#include <string>
#include <vector>

#include "vorin/core/Vector.h"

namespace vorin {
class Transform;
}

namespace dravenna::townmap {

struct TrafficLayout {
    vorin::Transform* pathVehicleLeft = nullptr;
    vorin::Transform* pathVehicleMiddle = nullptr;
    vorin::Transform* pathVehicleRight = nullptr;
    std::vector<vorin::Transform*> loops;  // every loop, the three tagged ones first
};

TrafficLayout BuildTrafficLayout(vorin::Transform* parent);

enum class LoopLane { KerbSide, CentreLine };

// The avenue's two inner lanes end to end: north up the east one, across inside the ring road's
// crossing, south down the west one and across again at the other end.
std::vector<vorin::Vector3> AvenueLoopPoints();

// The points of a loop round the grid rectangle of nodes [x0, x1] x [z0, z1]: clockwise (blocks on
// the right) or against it, in the kerb-side lane of that direction or on the centre line.
std::vector<vorin::Vector3> LoopPoints(int x0, int z0, int x1, int z1, bool clockwise, LoopLane lane);

}  // namespace dravenna::townmap
