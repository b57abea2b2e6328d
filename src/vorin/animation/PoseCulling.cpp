/*
 * Tracks which skinned renderers belong to a figure, tells whether one of them is visible, and
 * hands them the pose source while the bones are out of date. The renderer list is refreshed from
 * Seen when the object tree has changed, and a stale mark survives that refresh. Separately, it
 * bounds how far the clips can carry a bone.
 */
#include "vorin/animation/PoseCulling.h"

#include <algorithm>

#include "vorin/animation/ClipPlayer.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"

namespace vorin {

void PoseCulling::FindRenderers(const GameObject& figure) {
    // A search walks the figure's objects: repeated only once objects came, went or moved.
    if (foundAt_ == Transform::structureVersion()) return;
    foundAt_ = Transform::structureVersion();
    // The old list must be cleared of its marks before it is dropped, or a renderer that has left
    // the figure would keep pointing at this source. MarkFresh leaves source_ alone, so the new
    // list can be marked again below.
    const bool wasStale = stale_;
    MarkFresh();
    renderers_.clear();  // keeps its storage: the search allocates nothing once it has run
    Collect(figure.transform());
    if (wasStale && source_) MarkStale(source_);
}

void PoseCulling::Collect(Transform* t) {
    for (const auto& c : t->gameObject()->components())
        if (auto* r = dynamic_cast<SkinnedMeshRenderer*>(c.get())) renderers_.emplace_back(r);
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i));
}

bool PoseCulling::Seen(const GameObject& figure) {
    FindRenderers(figure);
    for (const Ref<SkinnedMeshRenderer>& r : renderers_)
        if (r && r->isVisible()) return true;
    return false;
}

// Only renderers found so far are marked here; ones found by a later search get the mark then. The
// source is kept as a plain pointer, so it has to outlive the stale state.
void PoseCulling::MarkStale(SkinnedPoseSource* source) {
    stale_ = true;
    source_ = source;
    for (const Ref<SkinnedMeshRenderer>& r : renderers_)
        if (r) r->stalePose = source;
}

void PoseCulling::MarkFresh() {
    stale_ = false;
    for (const Ref<SkinnedMeshRenderer>& r : renderers_)
        if (r) r->stalePose = nullptr;
}

float PoseCulling::Reach(const Skeleton& skeleton, const ClipPlayer& player, bool inPlace) {
    const size_t clips = player.states().size();
    if (reachSkeleton_ == &skeleton && reachClips_ == clips) return reach_;
    reachSkeleton_ = &skeleton;
    reachClips_ = clips;
    // Bind offsets are the starting point, so a bone without translation keys still counts with
    // its bind length.
    std::vector<float> offset(static_cast<size_t>(skeleton.boneCount()), 0.0f);
    for (int i = 0; i < skeleton.boneCount(); ++i) offset[static_cast<size_t>(i)] = skeleton.bone(i).bind.position.magnitude();
    for (const AnimationState& s : player.states()) {
        if (!s.clip) continue;
        for (const BoneCurve& c : s.clip->curves) {
            const int i = skeleton.IndexOf(c.bone);
            // Curves for bones this skeleton lacks, or without translation keys, cannot lengthen
            // an offset.
            if (i < 0 || c.translation.empty()) continue;
            const bool root = inPlace && c.bone == s.clip->rootBone;
            const Vector3 start = c.translation.front().value;
            float& o = offset[static_cast<size_t>(i)];
            for (const Vector3Key& k : c.translation) {
                // In place the root keeps its first ground position and only moves up and down.
                const Vector3 p = root ? Vector3{start.x, k.value.y, start.z} : k.value;
                o = std::max(o, p.magnitude());
            }
        }
    }
    // Parents come first, so one pass adds each chain up.
    std::vector<float> chain(offset.size(), 0.0f);
    reach_ = 0.0f;
    for (int i = 0; i < skeleton.boneCount(); ++i) {
        const int parent = skeleton.bone(i).parent;
        // Lengths are added regardless of direction, so no rotation can exceed the sum: offsets 1,
        // 0.5 and 0.3 down a chain give 1, 1.5 and 1.8, and a reach of 1.8.
        chain[static_cast<size_t>(i)] = offset[static_cast<size_t>(i)] + (parent >= 0 ? chain[static_cast<size_t>(parent)] : 0.0f);
        reach_ = std::max(reach_, chain[static_cast<size_t>(i)]);
    }
    return reach_;
}

}  // namespace vorin
