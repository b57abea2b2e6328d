#pragma once
// Whether a figure poses its bones every frame or only while it is seen, and the bookkeeping of
// the second way. Either way the figure's clips, state machine, parameters and root motion run
// every frame; only the pose (sampling the clips, writing the bones, the IK pass) waits.
//
// "Seen" is the last rendered frame's word: one of the figure's skinned renderers (at or under
// the animated object) was drawn by a camera. Headless nothing is drawn, so nothing is seen. A
// figure not seen leaves its bones as they were and marks its renderers stale; a view that may
// show it brings the pose up to date before it draws anything (SkinnedMeshRenderer::
// PrepareForView), and so does any read of a bone through the animation component.
#include <cstddef>
#include <memory>
#include <vector>

#include "vorin/core/Ref.h"
#include "vorin/render/SkinnedMeshRenderer.h"

namespace vorin {

class ClipPlayer;
class GameObject;
class Skeleton;
class Transform;

enum class AnimationCulling {
    AlwaysAnimate,  // the pose every frame, seen or not (bones read by gameplay every frame)
    PoseWhenSeen,   // the pose only while seen, or when a view or a reader needs it
};

class PoseCulling {
public:
    ~PoseCulling() { MarkFresh(); }

    // One of the figure's skinned renderers was drawn by a camera in the last rendered frame.
    bool Seen(const GameObject& figure);
    bool stale() const { return stale_; }
    void MarkStale(SkinnedPoseSource* source);
    void MarkFresh();

    // m: the furthest any bone can be from the root bone's parent in any pose the clips give:
    // each bone's longest offset from its parent (bind or key) added up along its chain. Two poses
    // of the same figure put a bone at most twice this apart.
    float Reach(const Skeleton& skeleton, const ClipPlayer& player, bool inPlace);

private:
    void FindRenderers(const GameObject& figure);
    void Collect(Transform* t);
    std::vector<Ref<SkinnedMeshRenderer>> renderers_;
    unsigned long long foundAt_ = 0;  // object tree version of the last search
    bool stale_ = false;
    SkinnedPoseSource* source_ = nullptr;
    const Skeleton* reachSkeleton_ = nullptr;
    size_t reachClips_ = 0;
    float reach_ = 0.0f;
};

}  // namespace vorin
