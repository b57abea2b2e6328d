/*
 * Reacts only to the car's own colliders; the zone switches itself off even when no menu is set.
 */
#include "game/missions/EnterMissions.h"

#include "game/missions/CollisionDetection.h"

namespace dravenna {
using namespace vorin;

void EnterMissions::OnTriggerEnter(Collider* other) {
    if (!CollisionDetection::IsVehicleCollider(other)) return;
    if (GameObject* menu = levelsUI) menu->SetActive(true);
    gameObject()->SetActive(false);
}


}  // namespace dravenna
