/*
 * Applies the requested part variant and wheel model to the listed cars whenever either differs
 * from what was last applied. Each car's ModificationController supplies the lists: variants are
 * switched by activating one object, wheels by taking over the mesh and materials of a pattern
 * model. The applied values are stored after the whole loop, so each car compares against the same
 * old ones.
 */
#include "content/vehicles/ShowroomParts.h"

#include "game/garage/ModificationController.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"

namespace dravenna {
using namespace vorin;

namespace {

// An index past the end matches no slot and so hides the whole list.
void ShowOnly(const ModificationController::ObjectList& variants, int index) {
    for (size_t i = 0; i < variants.size(); ++i)
        if (variants[i]) variants[i]->SetActive(static_cast<int>(i) == index);
}

}  // namespace

void ShowroomParts::Update() {
    if (variant == shownVariant_ && wheelModel == shownWheelModel_) return;
    for (const auto& car : cars) {
        if (!car) continue;
        auto* mods = car->GetComponent<ModificationController>();
        if (!mods) continue;
        // A negative value switches nothing, so it does not undo an earlier choice.
        if (variant >= 0 && variant != shownVariant_) {
            ShowOnly(mods->hoodParts, variant);
            ShowOnly(mods->roofParts, variant);
            ShowOnly(mods->spoilerParts, variant);
        }
        if (wheelModel >= 0 && wheelModel < static_cast<int>(mods->wheelModels.size()) && wheelModel != shownWheelModel_) {
            GameObject* model = mods->wheelModels[static_cast<size_t>(wheelModel)];
            auto* filter = model ? model->GetComponent<MeshFilter>() : nullptr;
            auto* renderer = model ? model->GetComponent<MeshRenderer>() : nullptr;
            // Skips just this car's wheels; its variants are already switched.
            if (!filter || !renderer) continue;
            for (const auto& wheel : mods->wheelParts) {
                if (!wheel) continue;
                if (auto* f = wheel->GetComponent<MeshFilter>()) f->sharedMesh = filter->sharedMesh;
                if (auto* r = wheel->GetComponent<MeshRenderer>()) r->materials = renderer->materials;
            }
        }
    }
    shownVariant_ = variant;
    shownWheelModel_ = wheelModel;
}

void ShowroomParts::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, ShowroomParts, variant, wheelModel);
}

}  // namespace dravenna
