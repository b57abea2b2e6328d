/*
 * Compares the player's speed with two limits each frame and writes the result into the police
 * car's isMoving.
 */
#include "game/traffic/PoliceChase.h"

#include "game/driving/MainManager.h"
#include "game/traffic/ArtificialVehicleController.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

// Between the limits isMoving stays as it was: with 20 and 6, a player at 12 is chased only if the
// chase was already on.
void PoliceChase::Update() {
    ArtificialVehicleController* car = police;
    const MainManager* m = mainManager;
    if (!car || !m) return;
    const VehicleController* player = m->vehicle;
    // On foot the player is no one to chase.
    if (!player || m->isHuman) car->isMoving = false;
    else if (player->carSpeed > chaseSpeed) car->isMoving = true;
    else if (player->carSpeed < giveUpSpeed) car->isMoving = false;
}

void PoliceChase::Reflect(TypeInfo& t) { VORIN_FIELDS(t, PoliceChase, chaseSpeed, giveUpSpeed); }

}  // namespace dravenna
