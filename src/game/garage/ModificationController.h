#pragma once
// The modification data every vehicle template carries: its modifiable part lists, paint
// textures, wheel models, neon materials, the default wheel and suspension values the garage
// starts from, the statistics the garage shows and the part-availability digits. Applying the
// player's stored modifications to a vehicle instance builds on these fields.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Texture2D.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class WheelAlignment;

class ModificationController final : public vorin::Component {
    VORIN_COMPONENT(ModificationController)
public:
    using ObjectList = std::vector<vorin::Ref<vorin::GameObject>>;

    // --- wheels (template) --------------------------------------------------------------------
    std::vector<vorin::Ref<WheelAlignment>> allWheelColliders;    // FL, FR, RL, RR
    std::vector<vorin::Ref<WheelAlignment>> rearWheelColliders;   // RL, RR
    std::vector<vorin::Ref<WheelAlignment>> frontWheelColliders;  // FL, FR: turned for the garage pose

    // --- what the garage shows and its slider defaults ----------------------------------------
    float maxSpeed = 200.0f;       // template: top speed shown in the garage
    float engineTorque = 3000.0f;  // template: torque shown in the garage
    float minSuspension = -0.3f;   // m, lower end of the ride-height slider
    float maxSuspension = 0.3f;    // m, upper end of the ride-height slider
    float suspDistance = 0.0f;     // template: default ride height ("Height")
    float suspAngle = 0.0f;        // template: default body pitch, deg ("Angle")
    float suspDamper = 0.0f;       // template: default suspension profile -1..1 ("Damper")
    float wheelOffset = 1.0f;      // default track factor ("Offset")
    float wheelScale = 1.0f;       // template: default wheel size ("Size")
    float wheelCaster = 0.0f;      // template: default camber, deg ("Camber")

    // --- modifiable parts (template, or found from the hierarchy paths) ------------------------
    ObjectList paintParts, colorParts, wheelParts, spoilerParts, neonParts, hoodParts, roofParts, glassParts,
        chassisParts;
    std::vector<std::shared_ptr<vorin::Texture2D>> paintTextures;  // template: index 0 = plain
    ObjectList wheelModels;  // template: each object carries a mesh and its materials
    std::vector<std::shared_ptr<vorin::Material>> neonMaterials;  // template: 1 for neon choice 0, 0 otherwise

    // --- stored values --------------------------------------------------------------------------
    std::vector<std::string> modificationData;  // template: the sixteen value key prefixes
    std::vector<float> selectedModifications;   // the values read for this vehicle
    std::string loadDefaultDatabase;            // template: flag key prefix; the garage appends the index
    std::int64_t unlockBitmask = 22222222222;   // part-availability digits (2 = available)
    int totalModificationData = 14;             // length of selectedModifications; templates set 16
    int defaultDatabaseIndex = 0;               // last value read from the flag key
    std::shared_ptr<vorin::Texture2D> bodyTexture;  // template, optional: the vehicle's own body texture
    vorin::Ref<vorin::MeshRenderer> bodyMaterial;   // template: the body renderer carrying the paint
    vorin::Color generatedColor;  // the random body colour
    std::string sceneName = "Main";             // replaced at creation by the active scene's name
    bool bodyPatern = false;                    // template: keep bodyTexture on the body in the garage
    float steerAngle = 0.0f;                    // deg, garage steering pose, set every frame
    float wheelCamber = 0.0f, wheelSide = 0.0f, wheelSize = 0.0f;  // alignment set by the garage

    // The sixteen value names in modification order; modificationData entries are each name
    // followed by " Vehicle ".
    static const std::vector<std::string>& ModificationNames();

    void Awake() override;
    // Every frame: the garage's pose and alignment step (AdjustingDatabaseSetup).
    void Update() override;

    // Applying the stored modifications (ModificationApply.cpp).
    void MainDatabaseSetup();                              // driving scene, once after spawning
    void SetUpModificationParts();                         // find parts if needed, read the colour, apply
    void AdjustingTheModification();                       // apply all sixteen values
    void LoadedDatabaseModification(int selectedCarIndex); // garage: write the template defaults once
    void AdjustingDatabaseSetup();                         // garage-only per-frame work

    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
