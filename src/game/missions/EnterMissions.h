#pragma once
// The mission zone: driving into it opens the mission menu and takes the zone away until the
// menu is left (MissionManager::LeaveBoxCollision puts it back).
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"

namespace vorin {
class Collider;
}  // namespace vorin

namespace dravenna {

class MissionManager;

class EnterMissions final : public vorin::Component {
    VORIN_COMPONENT(EnterMissions)
public:
    vorin::Ref<vorin::GameObject> levelsUI;  // the mission menu
    vorin::Ref<MissionManager> missionManager;

    void OnTriggerEnter(vorin::Collider* other) override;
};

}  // namespace dravenna
