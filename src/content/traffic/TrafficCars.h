#pragma once
// The town's traffic templates, built from the catalogue's designs in one plain colour each (no
// modification parts, no driver, no effects):
//
//   "Traffic Car <design>"      IntelligenceCarController (look-ahead ray), kinematic body
//   "Traffic Vehicle <design>"  IntelligenceVehicleController with its "Trigger Zone" in front
//   "Lane Follower <design>"    ArtificialVehicleController on four wheel colliders
//   "Police Car"                a lane follower with the police flag, roof bar and siren
//
// Each has "Car/Body" (the painted body), "Body Collider" ("Collision Box" on the lane followers), "Wheels Mesh/<wheel>" holders whose
// children are the rims, "Lights/Brake Lights" and "Lights/Night Lights", and "Engine Sound"; on
// the two simple kinds all of it sits under "Model", and their origin rides kTrafficRideHeight
// over the road.
#include <string>
#include <vector>

#include "content/vehicles/CarDesign.h"
#include "vorin/core/Color.h"
#include "vorin/core/GameObject.h"

namespace dravenna {

inline constexpr const char* kPoliceCarTemplate = "Police Car";
// m: the simple cars' origin over the road; their waypoints are raised by as much.
inline constexpr float kTrafficRideHeight = 0.5f;

std::string TrafficCarTemplate(const std::string& design);      // ray car
std::string TrafficVehicleTemplate(const std::string& design);  // trigger-zone car
std::string LaneFollowerTemplate(const std::string& design);

// The catalogue's designs that drive in traffic (all but the tow truck), in catalogue order.
std::vector<const CarDesign*> TrafficDesigns();
// Plain paints traffic wears, muted beside the player's saturated car.
const std::vector<vorin::Color>& TrafficPaints();
// Gives a traffic car's body its colour.
void PaintTrafficCar(vorin::GameObject& car, vorin::Color paint);

// Registers every traffic template (safe to call again).
void RegisterTrafficTemplates();

}  // namespace dravenna
