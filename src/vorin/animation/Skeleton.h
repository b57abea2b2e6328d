#pragma once
// A bone hierarchy with its bind pose. Bones are listed parents first, so one pass from the front
// turns local poses into poses relative to the skeleton's root.
#include <string>
#include <string_view>
#include <vector>

#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"

namespace vorin {

// A bone's pose relative to its parent (or to the skeleton root for a bone without one).
struct BoneTransform {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

using Pose = std::vector<BoneTransform>;

struct Bone {
    std::string name;
    int parent = -1;     // index of an earlier bone, -1 for a root
    BoneTransform bind;  // bind pose, relative to the parent
};

class Skeleton {
public:
    // Adds a bone after its parent; returns its index (-1 when the parent is not an earlier bone).
    int AddBone(std::string name, int parent, Vector3 localPosition,
                Quaternion localRotation = Quaternion::identity());
    int IndexOf(std::string_view name) const;
    int boneCount() const { return static_cast<int>(bones_.size()); }
    const std::vector<Bone>& bones() const { return bones_; }
    const Bone& bone(int i) const { return bones_[static_cast<size_t>(i)]; }

    Pose BindPose() const;
    // The same into `out`, reusing its storage (a frame's evaluation allocates nothing).
    void BindPose(Pose& out) const;
    // Poses relative to the skeleton's root from local ones (same length as the bone list).
    void ToModelSpace(const Pose& local, Pose& model) const;

private:
    std::vector<Bone> bones_;
};

}  // namespace vorin
