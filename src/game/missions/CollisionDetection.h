#pragma once
// One checkpoint gate of a mission course. Its number comes from its object's name
// ("Checkpoint 3" is the fourth gate); the car passing it makes the gate after it the next one and
// adds time, and the final gate wins the mission and stores the unlock it earns.
#include <string>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"

namespace vorin {
class AudioSource;
class Collider;
class TypeInfo;
}  // namespace vorin

namespace dravenna {

class MissionManager;

class CollisionDetection final : public vorin::Component {
    VORIN_COMPONENT(CollisionDetection)
public:
    std::vector<vorin::Ref<vorin::AudioSource>> audioSources;  // 0 gate passed, 1 mission won
    int value = 0;                 // unlock count stored when this gate wins its mission
    vorin::Ref<MissionManager> missionManager;
    bool missionCompleted = false;  // the final gate of its course
    int points = 1;                 // index of the gate that becomes next once this one is passed

    void Start() override;
    void OnTriggerEnter(vorin::Collider* other) override;

    // 1 + the first run of decimal digits in `name`; 0 when there is none.
    static int PointsFromName(const std::string& name);
    // The car's own colliders, the ones a zone or a gate answers to.
    static bool IsVehicleCollider(const vorin::Collider* c);

    static void Reflect(vorin::TypeInfo& t);

private:
    int countedRun_ = -1;  // the mission start this gate was last counted in
};

}  // namespace dravenna
