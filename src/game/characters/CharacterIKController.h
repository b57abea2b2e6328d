#pragma once
// The driver at the wheel: shown while the driver figure is switched on, hands on the
// steering-wheel targets by IK (so they turn with the wheel), the head looking at a point that
// slides with the steering, and the outside or interior glasses and material by camera. Without
// a driving-scene manager (the garage) the body is hidden.
#include <memory>
#include <vector>

#include "vorin/animation/Animator.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Material.h"
#include "vorin/render/SkinnedMeshRenderer.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class MainManager;
class VehicleController;

class CharacterIKController final : public vorin::Component, public vorin::AnimatorIKHandler {
    VORIN_COMPONENT(CharacterIKController)
public:
    // 0: the driver's material for the outside views, 1: for the interior camera.
    std::vector<std::shared_ptr<vorin::Material>> materials;
    // 0 left-hand target, 1 right-hand target, 2 look target (its local x follows the steering),
    // 3 left-hand target with the interior camera.
    std::vector<vorin::Ref<vorin::Transform>> IKLooking;
    // 0 shown in the outside views, 1 with the interior camera.
    std::vector<vorin::Ref<vorin::GameObject>> glasses;
    vorin::Ref<vorin::Animator> animator;
    vorin::Ref<vorin::SkinnedMeshRenderer> skinMesh;
    vorin::Ref<vorin::Transform> bonnets;  // moved under the vehicle at start
    bool isActive = false;       // the driver figure is switched on (copied each frame)
    bool isInteraction = false;  // the interior camera is on (copied each frame)
    vorin::Ref<MainManager> mainManager;
    vorin::Ref<VehicleController> vehicle;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

    void ToggleGlasses(bool interactionMode);
    static void Reflect(vorin::TypeInfo& t);

private:
    void LookUp();
    unsigned long long lookedUpAt_ = ~0ull;  // object tree version of the last lookup
};

}  // namespace dravenna
