#pragma once
// A walker's figure with its state machine, for the tests of posing only what a camera sees.

#include "content/characters/CharacterAnimatorController.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "vorin/animation/Animator.h"
#include "vorin/core/GameObject.h"
#include "vorin/render/SkinnedMeshRenderer.h"

namespace dravenna::testing {

struct Figure {
    vorin::GameObject* root = nullptr;
    vorin::Animator* animator = nullptr;
    vorin::SkinnedMeshRenderer* body = nullptr;
};

// The walker's figure and state machine, `x` metres along the x axis.
inline Figure MakeFigure(const char* name, float x, vorin::AnimationCulling culling) {
    humanoid::Model m = humanoid::Build(name, nullptr);
    m.root->transform()->SetPosition({x, 0, 0});
    auto* a = m.root->AddComponent<vorin::Animator>();
    a->skeleton = humanoid::Skeleton();
    a->culling = culling;
    humanoid::BuildCharacterAnimatorController(a->controller);
    return {m.root, a, m.body};
}

}  // namespace dravenna::testing
