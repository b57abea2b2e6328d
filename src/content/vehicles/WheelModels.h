#pragma once
// The wheel models a car can wear: each a tyre with its own rim design (five-spoke, mesh,
// turbine, deep dish, steel, three-spoke, star, split-spoke), as one vertex-coloured mesh with
// one material, so the garage swaps a model by handing a wheel the model's mesh and materials.
// Meshes face their rim to +X (a right-hand wheel); a left wheel is the same mesh turned about Y.
#include <memory>
#include <string>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Material.h"
#include "vorin/render/Mesh.h"

namespace dravenna {

inline constexpr int kWheelModelCount = 8;

// Display name of a model, e.g. "Five Spoke".
const char* WheelModelName(int model);
// The mesh of `model` (wrapped into range) for a tyre of `radius` and `width` metres, axle along
// X. Shared: one mesh per model and size.
std::shared_ptr<vorin::Mesh> WheelModelMesh(int model, float radius, float width);
// The model's stand-in for a wheel farther than kWheelFarDistance from the camera (spokes kept,
// no lip ring, fewer facets). For wheels whose model never changes (traffic): a garage swap
// hands over only the mesh. Shared, one per model and size.
std::shared_ptr<vorin::Mesh> WheelModelFarMesh(int model, float radius, float width);
inline constexpr float kWheelFarDistance = 60.0f;  // m: a wheel is about 8 pixels across at 720 lines
// What any model of that size casts into the sun's shadow: its outline as a plain solid (the
// same for every model, so a garage swap keeps it right). Shared, one per size.
std::shared_ptr<vorin::Mesh> WheelShadowMesh(float radius, float width);
// The material every wheel model draws with (the colours are in the mesh).
std::shared_ptr<vorin::Material> WheelModelMaterial();
// A wheel object drawing `model` at a local pose under `parent`; left wheels face their rim -X.
vorin::GameObject* AddWheelModel(vorin::Transform* parent, const std::string& name, int model, float radius,
                                 float width, bool leftSide, vorin::Vector3 localPosition = {});
// One inactive object per model under a new "Wheel Models" child of `parent`, in model order:
// the list a car's modification data points at.
std::vector<vorin::GameObject*> AddWheelModelSet(vorin::Transform* parent, float radius, float width);

}  // namespace dravenna
