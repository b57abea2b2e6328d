#pragma once
// The on-foot character of the driving scene, as two complete walking set-ups (first and third
// person) of which exactly one is active. Chooses the set-up at start, swaps on R keeping the
// body's place and facing, and puts a body that fell below the map back at the respawn point.
// The scene manager reads `selectedCharacter` to measure the walk back to the car.
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class CharacterManager final : public vorin::Component {
    VORIN_COMPONENT(CharacterManager)
public:
    bool firstPersonMode = false;                       // which set-up is active
    vorin::Ref<vorin::Transform> selectedCharacter;     // the active body (written here)
    vorin::Ref<vorin::GameObject> firstPersonController;
    vorin::Ref<vorin::GameObject> thirdPersonController;
    vorin::Ref<vorin::Transform> firstPersonReference;  // the body inside each set-up
    vorin::Ref<vorin::Transform> thirdPersonReference;
    float fallThreshold = -10.0f;                       // m of world height
    vorin::Ref<vorin::Transform> respawnPosition;       // its child 0 is the respawn pose

    void Start() override;
    void Update() override;

    void SetInitialCharacter();
    // Swaps set-ups, the new body taking the old one's place and facing. While the other set-up
    // is not in the scene the swap keeps the one there is.
    void SwitchCharacter();
    void CheckFall();

    static void Reflect(vorin::TypeInfo& t);

private:
    bool warnedNoRespawn_ = false;
};

}  // namespace dravenna
