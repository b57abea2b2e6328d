#pragma once
// The low-poly walking figure: one flat-shaded skinned mesh (head with hair, nose and eyes,
// torso in three pieces, limbs, hands and shoes, each piece following its bone) over the bone
// objects of the humanoid skeleton. The driver variant adds two pairs of sunglasses on the head.
#include <string>

#include "vorin/core/Color.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/render/SkinnedMeshRenderer.h"

namespace dravenna::humanoid {

struct Look {
    vorin::Color skin = vorin::Color::FromHex("#D9A27E");
    vorin::Color hair = vorin::Color::FromHex("#4A3426");
    vorin::Color shirt = vorin::Color::FromHex("#2F6DB5");
    vorin::Color trousers = vorin::Color::FromHex("#3A3F4A");
    vorin::Color shoes = vorin::Color::FromHex("#5A4636");
};

struct Model {
    vorin::GameObject* root = nullptr;             // carries the animation player or animator
    vorin::SkinnedMeshRenderer* body = nullptr;    // on the child "Body"
    vorin::Transform* head = nullptr;
};

Model Build(const std::string& name, vorin::Transform* parent, const Look& look = {});

// Sunglasses on the head bone, as two objects: on the eyes for the outside views, pushed up onto
// the hair for the interior camera (which looks out from the driver's eyes).
struct Glasses {
    vorin::GameObject* outside = nullptr;
    vorin::GameObject* interior = nullptr;
};
Glasses AddSunglasses(const Model& model);

}  // namespace dravenna::humanoid
