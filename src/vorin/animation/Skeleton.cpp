/*
 * Builds the bone list and turns parent-relative poses into root-relative ones. AddBone enforces
 * the parents-first order that the single pass in ToModelSpace depends on.
 */
#include "vorin/animation/Skeleton.h"

namespace vorin {

int Skeleton::AddBone(std::string name, int parent, Vector3 localPosition, Quaternion localRotation) {
    // A bone cannot name itself or a later bone as its parent; any negative parent is stored as
    // -1.
    if (parent >= boneCount()) return -1;
    bones_.push_back({std::move(name), parent < 0 ? -1 : parent, {localPosition, localRotation}});
    return boneCount() - 1;
}

// A linear search; with duplicate names the lowest index wins.
int Skeleton::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

Pose Skeleton::BindPose() const {
    Pose pose(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) pose[i] = bones_[i].bind;
    return pose;
}

void Skeleton::BindPose(Pose& out) const {
    out.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) out[i] = bones_[i].bind;
}

void Skeleton::ToModelSpace(const Pose& local, Pose& model) const {
    model.resize(bones_.size());
    for (size_t i = 0; i < bones_.size() && i < local.size(); ++i) {
        const int p = bones_[i].parent;
        if (p < 0) {
            model[i] = local[i];
            continue;
        }
        const BoneTransform& parent = model[static_cast<size_t>(p)];
        // The parent's entry in model is already final here, so its rotation can turn the child's
        // offset before the positions are added.
        model[i].position = parent.position + parent.rotation * local[i].position;
        model[i].rotation = parent.rotation * local[i].rotation;
    }
}

}  // namespace vorin
