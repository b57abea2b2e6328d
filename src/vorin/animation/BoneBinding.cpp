#include "vorin/animation/BoneBinding.h"

#include "vorin/core/GameObject.h"

namespace vorin {

Transform* BoneBinding::FindDeep(Transform* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->gameObject()->name == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* t = FindDeep(root->GetChild(i), name)) return t;
    return nullptr;
}

bool BoneBinding::Bind(const std::shared_ptr<const Skeleton>& skeleton, Transform* root) {
    if (!skeleton || !root) return false;
    bool fresh = skeleton != skeleton_ || root != root_.get() || bones_.size() != static_cast<size_t>(skeleton->boneCount());
    // Every bone was found alive when nothing had been destroyed yet that has been since, so none
    // can have gone: the bone list (a few dozen references) is not read again every frame.
    if (!fresh && allAliveAt_ != Object::lifeEpoch()) {
        for (const Ref<Transform>& b : bones_)
            if (!b) fresh = true;
        if (!fresh) allAliveAt_ = Object::lifeEpoch();
    }
    if (!fresh) return true;
    allAliveAt_ = 0;
    skeleton_ = skeleton;
    root_ = root;
    bones_.assign(static_cast<size_t>(skeleton->boneCount()), nullptr);
    for (int i = 0; i < skeleton->boneCount(); ++i) bones_[static_cast<size_t>(i)] = FindDeep(root, skeleton->bone(i).name);
    return true;
}

void BoneBinding::Apply(const Pose& local) const {
    for (size_t i = 0; i < bones_.size() && i < local.size(); ++i) {
        Transform* t = bones_[i].get();
        if (!t) continue;
        // A bone already where the pose has it is left alone: a write would mark its subtree
        // changed for nothing (bones no clip moves, a still clip, a figure stood still).
        if (t->localPosition() != local[i].position) t->SetLocalPosition(local[i].position);
        if (t->localRotation() != Quaternion::Normalize(local[i].rotation)) t->SetLocalRotation(local[i].rotation);
    }
}

Transform* BoneBinding::bone(int index) const {
    return index >= 0 && static_cast<size_t>(index) < bones_.size() ? bones_[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace vorin
