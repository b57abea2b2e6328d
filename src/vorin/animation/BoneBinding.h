#pragma once
// Ties a skeleton's bones to the scene objects of a model (found by name under the model's root),
// so evaluated poses land on transforms the renderer, IK targets and attached props follow.
#include <memory>
#include <vector>

#include "vorin/animation/Skeleton.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace vorin {

class BoneBinding {
public:
    // Looks the bones up again when the skeleton changed or a bound object went away.
    bool Bind(const std::shared_ptr<const Skeleton>& skeleton, Transform* root);
    void Apply(const Pose& local) const;
    Transform* bone(int index) const;
    int Index(std::string_view name) const { return skeleton_ ? skeleton_->IndexOf(name) : -1; }
    const Skeleton* skeleton() const { return skeleton_.get(); }

    // The object named `name` at or under `root`, depth first; null when there is none.
    static Transform* FindDeep(Transform* root, std::string_view name);

private:
    std::shared_ptr<const Skeleton> skeleton_;
    Ref<Transform> root_;
    std::vector<Ref<Transform>> bones_;
    unsigned long long allAliveAt_ = 0;  // Object::lifeEpoch() when every bone was found alive; 0: not
};

}  // namespace vorin
