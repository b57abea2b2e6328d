#pragma once
// The apply steps shared by the garage's preview and the car's own application of its stored
// modifications. Each step takes the stored value as a float; [v] is v truncated to an index, and
// values outside a list leave those parts as they are.
#include <memory>
#include <vector>

#include "game/garage/ModificationParts.h"
#include "vorin/core/Color.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Texture2D.h"

namespace dravenna {

using TextureList = std::vector<std::shared_ptr<vorin::Texture2D>>;
using MaterialList = std::vector<std::shared_ptr<vorin::Material>>;

// Where the car keeps its own body texture, for paint choice 0 to bring it back.
struct BodyPaint {
    std::shared_ptr<vorin::Texture2D> texture;  // null: the car has none
    vorin::MeshRenderer* renderer = nullptr;    // the body's renderer
};

// The shared material a part draws with (null without a renderer or material).
vorin::Material* SharedMaterial(vorin::GameObject* part);

// Paint pattern [v] on every paint part; "Body" tiles a pattern 4 x 4, everything else 1 x 1.
void ApplyPaint(const PartList& paintParts, const TextureList& paintTextures, float v, const BodyPaint& body);
// Body colour [v], or `randomColor` for choice 6.
void ApplyColor(const PartList& colorParts, float v, vorin::Color randomColor);
// Wheel model [v]'s mesh and materials on every wheel part.
void ApplyWheelModel(const PartList& wheelParts, const PartList& wheelModels, float v);
// Exactly variant [v] of a spoiler, hood or roof list active.
void ApplyVariant(const PartList& variants, float v);
// Neon material 1 for choice 0, else material 0, coloured with neon colour [v].
void ApplyNeon(const PartList& neonParts, const MaterialList& neonMaterials, float v);
// Window tint [v] on every glass part.
void ApplyGlass(const PartList& glassParts, float v);
// Ride height (m) and body pitch (deg) on every chassis part.
void ApplyChassis(const PartList& chassisParts, float height, float angle);
// Metallic and glossiness of every colour part's material.
void ApplyFinish(const PartList& colorParts, float metallic, float glossiness);

}  // namespace dravenna
