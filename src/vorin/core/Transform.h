#pragma once
// Position, rotation and scale of an object, relative to its parent, with ordered children.
#include <string_view>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"

namespace vorin {

enum class Space { World, Self };

class Transform final : public Component {
    VORIN_COMPONENT(Transform)

    // Local pose.
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    // The three local values at once, as SetLocalPosition, SetLocalRotation and SetLocalScale in a
    // row would leave them, marked as one change.
    void SetLocalPose(Vector3 p, Quaternion q, Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World pose. Kept with the transform and worked out again only after this transform or a
    // parent changed (a local change marks the clean part of the subtree below), so reading
    // the pose of a bone or a wheel many times a frame costs one check each.
    Vector3 position() const {
        const Affine& w = WorldAffine();
        return {w.m[9], w.m[10], w.m[11]};
    }
    Quaternion rotation() const {
        if (poseDirty_) UpdateWorldPose();
        return worldRotation_;
    }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const {
        if (poseDirty_) UpdateWorldPose();
        return worldScale_;
    }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
    void SetUp(Vector3 u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }
    void SetRight(Vector3 r) { SetRotation(Quaternion::FromToRotation(Vector3::right(), r)); }

    Matrix4x4 localToWorldMatrix() const { return WorldAffine().ToMatrix(); }
    // Zero scale on an axis maps that axis to 0 rather than to infinity.
    Matrix4x4 worldToLocalMatrix() const { return InverseAffine().ToMatrix(); }

    Vector3 TransformPoint(Vector3 p) const { return WorldAffine().Point(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return InverseAffine().Point(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return WorldAffine().Vector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return InverseAffine().Vector(v); }

    void Translate(Vector3 d, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());

    // Asks for the memory that reading or writing the pose touches, for loops over many
    // transforms to call for the next ones while working on this one.
    void PrefetchPose() const {
        __builtin_prefetch(&parent_);
        __builtin_prefetch(&world_);
        __builtin_prefetch(&worldScale_);
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // keepWorldPose true keeps the world pose, false keeps the local values.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // "a/b/c" relative to this transform; null when any step is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* t) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Reads true whenever this transform or one of its parents moved since it was last set to
    // false; systems read and clear it. (Worked out from the change stamps on reading, so a move
    // costs the same however many children hang below.)
    class ChangedFlag {
    public:
        explicit ChangedFlag(const Transform* owner) : owner_(owner) {}
        ChangedFlag(const ChangedFlag&) = delete;
        ChangedFlag& operator=(const ChangedFlag& other) { return *this = static_cast<bool>(other); }
        ChangedFlag& operator=(bool value) {
            clearedAt_ = value ? 0 : owner_->changeCount();
            return *this;
        }
        operator bool() const { return owner_->changeCount() > clearedAt_; }

    private:
        const Transform* owner_;
        unsigned long long clearedAt_ = 0;  // changeCount() when last set false, 0 = set
    };
    ChangedFlag hasChanged{this};
    // Grows on every pose change of this transform or a parent (and when it is re-parented);
    // unlike hasChanged nobody clears it, so several systems can each remember the value they
    // last synced to. Only its changes mean anything, not its size.
    unsigned long long changeCount() const {
        unsigned long long c = stamp_;
        for (const Transform* p = parent_; p; p = p->parent_) c = c > p->stamp_ ? c : p->stamp_;
        return c;
    }

    // The stamp of this transform's own last change (a write of its local pose, a new parent),
    // from the same world-wide clock. It never repeats, so a transform whose stamp reads as it
    // did has not been written since; a move of a parent does not change it.
    unsigned long long ownChangeStamp() const { return stamp_; }

    // Systems that mirror poses elsewhere (the physics world) track the transforms they hold:
    // trackedChanges() grows whenever a tracked transform or one of its parents changes pose, so
    // "did anything I mirror move?" is one comparison. Calls pair up per system and transform.
    void AddTracker();
    void RemoveTracker();
    static unsigned long long trackedChanges() { return trackedChanges_; }
    // Transforms whose moves a system wants listed (those it cannot find otherwise, as the
    // physics world's static colliders): a move of one of them or of a parent is listed for
    // TakeTrackedMoves. Calls pair up like the trackers'; listing implies no tracking.
    void AddMoveListing();
    void RemoveMoveListing();
    // The listed transforms (or parents of listed ones) that changed pose since the last call,
    // each once (the listed ones below one of them moved with it). The caller owns the answer;
    // `out` is reused.
    static void TakeTrackedMoves(std::vector<Transform*>& out);
    bool hasListedInSubtree() const { return listedInSubtree_ > 0; }

    // Grows whenever a transform changes parent, a component comes or goes, or an object changes
    // activity anywhere, so lookups that depend on any of these can be kept until it grows.
    static unsigned long long structureVersion() { return structureVersion_; }
    // The same without activity changes: lookups of a parent's or an own component, which an
    // object switched on and off (a blinking lamp) leaves as they were.
    static unsigned long long hierarchyVersion() { return hierarchyVersion_; }
    static void NoteStructureChanged() {
        ++structureVersion_;
        ++hierarchyVersion_;
    }
    static void NoteActivityChanged() { ++structureVersion_; }

    // Layout worked out from local positions (the UI's rectangles) is done again only when its
    // inputs changed. Once WatchLayout() was called on a transform, a change of its local
    // position and an activity change of its object move layoutEdits(); the layout's own
    // settings report their writes through NoteLayoutEdit().
    void WatchLayout() { layoutWatched_ = true; }
    static unsigned long long layoutEdits() { return layoutEdits_; }
    static void NoteLayoutEdit() { ++layoutEdits_; }

    ~Transform() override;

private:
    friend class GameObject;
    friend class World;
    // Column-major 3x4 affine map: three basis columns, then the translation.
    struct Affine {
        float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        Vector3 Vector(Vector3 v) const {
            return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
                    m[2] * v.x + m[5] * v.y + m[8] * v.z};
        }
        Vector3 Point(Vector3 p) const {
            Vector3 v = Vector(p);
            return {v.x + m[9], v.y + m[10], v.z + m[11]};
        }
        Matrix4x4 ToMatrix() const;
    };
    const Affine& WorldAffine() const {
        if (poseDirty_) UpdateWorldPose();
        return world_;
    }
    const Affine& InverseAffine() const {
        if (inverseDirty_) UpdateInverse();
        return inverse_;
    }
    void UpdateWorldPose() const;
    void UpdateInverse() const;
    // Marks this transform's kept poses and those of everything below it as out of date; stops
    // where they already are, since a marked transform's subtree is always marked too.
    void MarkPoseDirty();
    // Takes this transform off its parent's children (and its list of kept ones).
    void LeaveParent();
    void MarkChanged();
    void ReplaceParent(Transform* newParent);

    // Laid out in 64-byte lines for the pose walks, which run for every moving part of every car
    // each frame. The first line holds the parent, the local pose and the stamp (a walk up a
    // chain for changeCount() reads one line per transform); the second the kept world pose that
    // children read; the third the flags, the world scale and the list of kept children, which is
    // all that marking a subtree reads of each transform it visits.
    alignas(64) Transform* parent_ = nullptr;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // The world-wide stamp of this transform's own last change; changeCount() is the newest
    // stamp on the way to the root.
    unsigned long long stamp_ = ++clock_;
    bool layoutWatched_ = false;
    bool moveQueued_ = false;  // listed in trackedMoves_

    alignas(64) mutable Affine world_;
    mutable Quaternion worldRotation_;

    alignas(64) mutable Vector3 worldScale_ = Vector3::one();
    // The kept world pose (worldRotation_, worldScale_, world_) and the kept world-to-local
    // map; each flag is true while its part is out of date. A clean part implies a clean parent.
    mutable bool poseDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool keptListed_ = false;
    // The children that kept some part of their pose (not both flags set) since this was last
    // marked, linked through nextKept_: marking visits only those, since a fully marked child's
    // subtree is marked too. A child may stay listed after its own move marked it.
    mutable Transform* firstKept_ = nullptr;
    mutable Transform* nextKept_ = nullptr;
    int trackedInSubtree_ = 0;  // trackers on this transform and below it
    int listedInSubtree_ = 0;   // move listings on this transform and below it
    std::vector<Transform*> children_;

    mutable Affine inverse_;
    void NoteKept() const;
    void QueueTrackedMove();

    static inline unsigned long long clock_ = 0;
    static inline unsigned long long trackedChanges_ = 0;
    static inline std::vector<Transform*> trackedMoves_;
    static inline unsigned long long structureVersion_ = 1;
    static inline unsigned long long hierarchyVersion_ = 1;
    static inline unsigned long long layoutEdits_ = 1;
    // Layout reads only x and y, and compares them as values.
    void NoteLocalMove(Vector3 p) {
        if (layoutWatched_ && (p.x != localPosition_.x || p.y != localPosition_.y)) ++layoutEdits_;
    }
};

}  // namespace vorin
