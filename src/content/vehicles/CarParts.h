#pragma once
// Small builders shared by the car templates: a named mesh part under a parent, lamp overlays,
// wheel meshes, the car palette.
#include <memory>
#include <string>

#include "vorin/core/Color.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Material.h"
#include "vorin/render/Mesh.h"

namespace dravenna::carparts {

// Paint: metallic and glossy by default so the body reads against the muted world.
std::shared_ptr<vorin::Material> Paint(vorin::Color color);
std::shared_ptr<vorin::Material> Matte(vorin::Color color, float glossiness = 0.2f);
std::shared_ptr<vorin::Material> Glass();
// A lit lamp: the colour glows on its own (emission) whatever the sun does.
std::shared_ptr<vorin::Material> Lamp(vorin::Color color, float glow = 1.0f);

// A child object drawing `mesh` with `material` at a local pose.
vorin::GameObject* AddPart(vorin::Transform* parent, const std::string& name, std::shared_ptr<vorin::Mesh> mesh,
                           std::shared_ptr<vorin::Material> material, vorin::Vector3 localPosition,
                           vorin::Quaternion localRotation = vorin::Quaternion::identity());
// A box part, size in metres.
vorin::GameObject* AddBox(vorin::Transform* parent, const std::string& name, vorin::Vector3 size,
                          std::shared_ptr<vorin::Material> material, vorin::Vector3 localPosition,
                          vorin::Quaternion localRotation = vorin::Quaternion::identity());
// For parts closed inside the cabin: the body, roof and glass already cast the cabin's shadow, so
// theirs would only land where it is, at the price of a shadow draw each frame. Applies to the
// part and everything under it.
void CastsNoShadow(vorin::GameObject* part);
// A tyre with a five-spoke rim, axle along X, so spinning reads; radius and width in metres.
vorin::GameObject* AddWheelMesh(vorin::Transform* parent, const std::string& name, float radius, float width,
                                bool leftSide, vorin::Vector3 localPosition);

}  // namespace dravenna::carparts
