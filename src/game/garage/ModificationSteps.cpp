/*
 * Writes stored option values onto a car's materials, meshes, projectors and transforms. The
 * option steps turn the float into an index with OptionIndex, while ApplyChassis and ApplyFinish
 * use their floats directly. SharedMaterial is the common way to a part's first material. Parts
 * may share one material, so a write through one part can show on others and the last write wins.
 */
#include "game/garage/ModificationSteps.h"

#include "game/garage/ModificationColors.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Transform.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/Projector.h"

namespace dravenna {
using namespace vorin;

namespace {

// The sign test runs first, since a negative int cast to size_t would become a huge value; with an
// empty list every index fails.
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

}  // namespace

Material* SharedMaterial(GameObject* part) {
    if (!part) return nullptr;
    MeshRenderer* renderer = part->GetComponent<MeshRenderer>();
    if (!renderer || renderer->materials.empty()) return nullptr;
    return renderer->materials[0].get();
}

void ApplyPaint(const PartList& paintParts, const TextureList& paintTextures, float v, const BodyPaint& body) {
    const int index = OptionIndex(v);
    if (!InRange(index, paintTextures.size())) return;
    const auto tiling = [v](const GameObject& part) {
        // Patterns are drawn for a panel; the long body repeats them so they keep their size.
        return part.name == "Body" && v != 0 ? Vector2{4, 4} : Vector2{1, 1};
    };
    Material* bodyMaterial = nullptr;
    const GameObject* bodyPart = nullptr;
    for (const auto& part : paintParts) {
        if (!part || !part->GetComponent<MeshRenderer>()) continue;
        Material* material = SharedMaterial(part.get());
        if (!material) continue;
        material->mainTexture = paintTextures[static_cast<std::size_t>(index)];
        // Repeated for each painted part, because a later part sharing the body's material would
        // otherwise leave paint texture 0 on it.
        if (body.texture && index == 0 && body.renderer && !body.renderer->materials.empty() &&
            body.renderer->materials[0])
            body.renderer->materials[0]->mainTexture = body.texture;
        material->mainTextureScale = tiling(*part);
        if (part->name == "Body") {
            bodyMaterial = material;
            bodyPart = part.get();
        }
    }
    // Bolt-on parts may share the body's paint: the body's tiling is the one that stays.
    if (bodyMaterial) bodyMaterial->mainTextureScale = tiling(*bodyPart);
}

void ApplyColor(const PartList& colorParts, float v, Color randomColor) {
    Color color;
    // The random choice is matched on the raw float, before truncation. An index BodyColor does
    // not accept returns before any part changes.
    if (v == static_cast<float>(kRandomColorChoice)) {
        color = randomColor;
    } else if (!BodyColor(OptionIndex(v), color)) {
        return;
    }
    for (const auto& part : colorParts)
        if (Material* material = SharedMaterial(part.get())) material->color = color;
}

void ApplyWheelModel(const PartList& wheelParts, const PartList& wheelModels, float v) {
    const int index = OptionIndex(v);
    if (!InRange(index, wheelModels.size())) return;
    GameObject* model = wheelModels[static_cast<std::size_t>(index)].get();
    if (!model) return;
    MeshFilter* modelFilter = model->GetComponent<MeshFilter>();
    MeshRenderer* modelRenderer = model->GetComponent<MeshRenderer>();
    for (const auto& part : wheelParts) {
        if (!part) continue;
        // Mesh and materials are copied independently: a model lacking one of the two components
        // leaves that half of the wheel as it was.
        if (modelFilter)
            if (MeshFilter* filter = part->GetComponent<MeshFilter>()) filter->sharedMesh = modelFilter->sharedMesh;
        if (modelRenderer)
            if (MeshRenderer* renderer = part->GetComponent<MeshRenderer>()) renderer->materials = modelRenderer->materials;
    }
}

void ApplyVariant(const PartList& variants, float v) {
    const int index = OptionIndex(v);
    // Checked before anything is switched off, so a bad index keeps the current variant instead of
    // hiding them all.
    if (!InRange(index, variants.size())) return;
    for (const auto& part : variants)
        if (part) part->SetActive(false);
    if (const auto& chosen = variants[static_cast<std::size_t>(index)]) chosen->SetActive(true);
}

void ApplyNeon(const PartList& neonParts, const MaterialList& neonMaterials, float v) {
    const int index = OptionIndex(v);
    for (const auto& part : neonParts) {
        if (!part) continue;
        Projector* projector = part->GetComponent<Projector>();
        if (!projector) continue;
        // v = 0 selects slot 1 and v = 3 selects slot 0. An absent or null slot leaves the
        // projector's own material in place, and the colour then goes to that one.
        const std::size_t slot = index == 0 ? 1 : 0;
        if (slot < neonMaterials.size() && neonMaterials[slot]) projector->material = neonMaterials[slot];
        Color color;
        if (projector->material && NeonColor(index, color)) projector->material->color = color;
    }
}

void ApplyGlass(const PartList& glassParts, float v) {
    Color tint;
    if (!WindowTint(OptionIndex(v), tint)) return;
    for (const auto& part : glassParts)
        if (Material* material = SharedMaterial(part.get())) material->color = tint;
}

void ApplyChassis(const PartList& chassisParts, float height, float angle) {
    for (const auto& part : chassisParts) {
        if (!part) continue;
        // Position and rotation are set outright, not added, so repeated calls do not pile up;
        // local x and z become 0.
        part->transform()->SetLocalPosition({0, height, 0});
        part->transform()->SetLocalRotation(Quaternion::Euler(angle, 0, 0));
    }
}

void ApplyFinish(const PartList& colorParts, float metallic, float glossiness) {
    for (const auto& part : colorParts) {
        if (Material* material = SharedMaterial(part.get())) {
            material->SetFloat("_Metallic", metallic);
            material->SetFloat("_Glossiness", glossiness);
        }
    }
}

}  // namespace dravenna
