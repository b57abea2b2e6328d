/*
 * Stores each transform's local pose and computes its world matrix, rotation, scale and inverse on
 * demand, parents first. Setters write the local values and then call MarkChanged, which stamps
 * the change, reports it to trackers and marks the kept poses stale. A child holding an up-to-date
 * pose or inverse is linked into its parent's firstKept_ list, and the marking relies on that list
 * to reach it. Changes of parent must keep that list, the children lists and the subtree counts in
 * step.
 */
#include "vorin/core/Transform.h"

#include <algorithm>

#include "vorin/core/GameObject.h"
#include "vorin/core/World.h"

namespace vorin {

// hasChanged and changeCount() of the children see this stamp through the parent chain; only
// the kept world poses below need marking, and only the part that was read since.
void Transform::MarkChanged() {
    stamp_ = ++clock_;
    // The counts cover this transform and its descendants, so a move with nobody interested below
    // costs two comparisons.
    if (trackedInSubtree_ > 0) ++trackedChanges_;
    if (listedInSubtree_ > 0) QueueTrackedMove();
    MarkPoseDirty();
}

void Transform::MarkPoseDirty() {
    // With both stale, nothing below can be up to date: computing a child's value first refreshes
    // the parent's.
    if (poseDirty_ && inverseDirty_) return;
    poseDirty_ = inverseDirty_ = true;
    // Only the children that kept something need a visit, so a car's many unread parts are not
    // touched on each move of its root. (The order of marking does not matter.)
    Transform* c = firstKept_;
    // The list is emptied before the walk, and each child is unlinked on its visit, so it can list
    // itself again at its next read.
    firstKept_ = nullptr;
    while (c) {
        Transform* next = c->nextKept_;
        c->nextKept_ = nullptr;
        c->keptListed_ = false;
        c->MarkPoseDirty();
        c = next;
    }
}

void Transform::NoteKept() const {
    // A root has no parent list to join, and joining twice would corrupt the links.
    if (!parent_ || keptListed_) return;
    keptListed_ = true;
    nextKept_ = parent_->firstKept_;
    parent_->firstKept_ = const_cast<Transform*>(this);
}

void Transform::LeaveParent() {
    if (!parent_) return;
    if (keptListed_) {
        // Walking the links rather than the nodes removes the first entry and a later one in the
        // same way. The loop has no end test because keptListed_ guarantees that this transform is
        // found.
        Transform** link = &parent_->firstKept_;
        while (*link != this) link = &(*link)->nextKept_;
        *link = nextKept_;
        nextKept_ = nullptr;
        keptListed_ = false;
    }
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

namespace {

// The same products as Matrix4x4::TRS, so a root's kept matrix equals its TRS matrix.
[[gnu::always_inline]] inline void LocalAffine(Vector3 t, Quaternion q, Vector3 s, float* r) {
    // Assumes a unit quaternion. The result is column by column: three scaled axes, then the
    // translation. No rotation, scale 2 and position (5, 0, 0) give 2 0 0, 0 2 0, 0 0 2, 5 0 0.
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    r[0] = (1 - 2 * (yy + zz)) * s.x;
    r[1] = 2 * (xy + wz) * s.x;
    r[2] = 2 * (xz - wy) * s.x;
    r[3] = 2 * (xy - wz) * s.y;
    r[4] = (1 - 2 * (xx + zz)) * s.y;
    r[5] = 2 * (yz + wx) * s.y;
    r[6] = 2 * (xz + wy) * s.z;
    r[7] = 2 * (yz - wx) * s.z;
    r[8] = (1 - 2 * (xx + yy)) * s.z;
    r[9] = t.x;
    r[10] = t.y;
    r[11] = t.z;
}

// out = a * b, both affine (implied bottom row 0 0 0 1).
[[gnu::always_inline]] inline void Multiply(const float* a, const float* b, float* out) {
    // Each column of b is read before the same column of out is written, but a is needed to the
    // end, so out must not be a.
    for (int c = 0; c < 4; ++c) {
        const float b0 = b[c * 3], b1 = b[c * 3 + 1], b2 = b[c * 3 + 2];
        out[c * 3] = a[0] * b0 + a[3] * b1 + a[6] * b2;
        out[c * 3 + 1] = a[1] * b0 + a[4] * b1 + a[7] * b2;
        out[c * 3 + 2] = a[2] * b0 + a[5] * b1 + a[8] * b2;
    }
    // Columns 0 to 2 are directions and take no translation; column 3 is a point and does.
    out[9] += a[9];
    out[10] += a[10];
    out[11] += a[11];
}

float SafeInverse(float s) { return s != 0.0f ? 1.0f / s : 0.0f; }

}  // namespace

Matrix4x4 Transform::Affine::ToMatrix() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 3; ++row) r.At(row, c) = m[c * 3 + row];
    return r;
}

void Transform::UpdateWorldPose() const {
    if (parent_) {
        // The recursion climbs to the nearest up-to-date ancestor, whose own ancestors must be up
        // to date too.
        if (parent_->poseDirty_) parent_->UpdateWorldPose();
        float local[12];
        LocalAffine(localPosition_, localRotation_, localScale_, local);
        Multiply(parent_->world_.m, local, world_.m);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied per axis without regard to rotation. Under a parent scaled (2, 1, 1), a child
        // of scale one turned 90 degrees about z still reports (2, 1, 1), although the matrix
        // stretches its y axis.
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    } else {
        LocalAffine(localPosition_, localRotation_, localScale_, world_.m);
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    // A stale inverse means nothing was kept until now, so the parent must learn of this child.
    // With a valid inverse it is listed already.
    if (inverseDirty_) NoteKept();
    poseDirty_ = false;
}

// Parent space to local: undo the translation, then the rotation (transposed), then the scale;
// an axis of zero scale maps to 0.
void Transform::UpdateInverse() const {
    float local[12];
    Quaternion q = Quaternion::Inverse(localRotation_);
    Vector3 inv{SafeInverse(localScale_.x), SafeInverse(localScale_.y), SafeInverse(localScale_.z)};
    // Rows of the inverse rotation scaled by the inverse scale: Sinv * Rinv.
    float rot[12];
    LocalAffine(Vector3::zero(), q, Vector3::one(), rot);
    for (int c = 0; c < 3; ++c) {
        // The inverse scale comes after the inverse rotation, so it multiplies rows, whereas
        // LocalAffine scales columns.
        local[c * 3] = rot[c * 3] * inv.x;
        local[c * 3 + 1] = rot[c * 3 + 1] * inv.y;
        local[c * 3 + 2] = rot[c * 3 + 2] * inv.z;
    }
    // The offset is minus the transformed position. At (10, 0, 0) with scale 2 and no rotation it
    // is -5, so the parent-space point 10 maps to 10 / 2 - 5 = 0.
    Vector3 p = localPosition_;
    for (int row = 0; row < 3; ++row)
        local[9 + row] = -(local[row] * p.x + local[3 + row] * p.y + local[6 + row] * p.z);
    if (parent_) {
        if (parent_->inverseDirty_) parent_->UpdateInverse();
        // Reverse order to the world matrix: a world point goes into parent space first, then into
        // local space.
        Multiply(local, parent_->inverse_.m, inverse_.m);
    } else {
        std::copy(local, local + 12, inverse_.m);
    }
    if (poseDirty_) NoteKept();
    inverseDirty_ = false;
}

void Transform::QueueTrackedMove() {
    if (moveQueued_) return;
    moveQueued_ = true;
    trackedMoves_.push_back(this);
}

void Transform::TakeTrackedMoves(std::vector<Transform*>& out) {
    // The swap leaves the queue empty and hands it the caller's old capacity for reuse.
    out.clear();
    out.swap(trackedMoves_);
    // Lets these transforms queue again. The destructor removes a transform from the queue but not
    // from a taken list, so use that list before any of its transforms is destroyed.
    for (Transform* t : out) t->moveQueued_ = false;
}

Transform::~Transform() {
    if (moveQueued_) std::erase(trackedMoves_, this);
}

void Transform::AddTracker() {
    // Ancestors are counted too, because moving one of them also moves this transform. Each call
    // needs a matching RemoveTracker; ReplaceParent carries the counts over in between.
    for (Transform* t = this; t; t = t->parent_) ++t->trackedInSubtree_;
}

void Transform::RemoveTracker() {
    for (Transform* t = this; t; t = t->parent_) --t->trackedInSubtree_;
}

void Transform::AddMoveListing() {
    // A move queues the transform that was set, which may be an ancestor of the listed one.
    for (Transform* t = this; t; t = t->parent_) ++t->listedInSubtree_;
}

void Transform::RemoveMoveListing() {
    for (Transform* t = this; t; t = t->parent_) --t->listedInSubtree_;
}

void Transform::SetLocalPosition(Vector3 p) {
    // Called before the write, while localPosition_ still holds the old value.
    NoteLocalMove(p);
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalised because the matrix and inverse formulas assume unit length.
    localRotation_ = Quaternion::Normalize(q);
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
}

void Transform::SetLocalPose(Vector3 p, Quaternion q, Vector3 s) {
    NoteLocalMove(p);
    localPosition_ = p;
    localRotation_ = Quaternion::Normalize(q);
    localScale_ = s;
    MarkChanged();
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's part is taken off on the left: under a
    // parent turned 90 degrees about y, a wanted 120 about y becomes a local 30.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (parent_) {
        const Vector3 local = parent_->InverseTransformPoint(p);
        NoteLocalMove(local);
        localPosition_ = local;
        localRotation_ = Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        NoteLocalMove(p);
        localPosition_ = p;
        localRotation_ = Quaternion::Normalize(q);
    }
    // One mark covers both values, where SetPosition followed by SetRotation would make two.
    MarkChanged();
}

void Transform::Translate(Vector3 d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // A turn about the transform's own axes multiplies on the right, one about the world axes on
    // the left.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Rotates the offset from the point: from (3, 0, 0) around (1, 0, 0), a half turn about y
    // takes (2, 0, 0) to (-2, 0, 0) and lands at (-1, 0, 0).
    Vector3 p = point + q * (position() - point);
    SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    // Closer than about 1e-6 there is no usable direction, so the rotation stays.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::ReplaceParent(Transform* newParent) {
    // The trackers and listings below this transform move with it to the new parent chain.
    for (Transform* t = parent_; t && (trackedInSubtree_ || listedInSubtree_); t = t->parent_) {
        // Starts at the old parent, since this transform's own counts do not change. It must run
        // before LeaveParent clears parent_, which the walk begins from.
        t->trackedInSubtree_ -= trackedInSubtree_;
        t->listedInSubtree_ -= listedInSubtree_;
    }
    LeaveParent();
    parent_ = newParent;
    // Not listed as kept with the new parent: the MarkPoseDirty below marks it all.
    if (parent_) parent_->children_.push_back(this);
    for (Transform* t = parent_; t && (trackedInSubtree_ || listedInSubtree_); t = t->parent_) {
        t->trackedInSubtree_ += trackedInSubtree_;
        t->listedInSubtree_ += listedInSubtree_;
    }
    NoteStructureChanged();
    MarkPoseDirty();
    if (trackedInSubtree_ > 0) ++trackedChanges_;
    if (listedInSubtree_ > 0) QueueTrackedMove();
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // A parent may not become its own descendant.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;
    // Read before the parent changes, since these values depend on the current chain.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    bool wasRoot = parent_ == nullptr;
    ReplaceParent(newParent);
    if (keepWorldPose) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(p);
            localRotation_ = Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * r);
            Vector3 ps = parent_->lossyScale();
            // World scale 6 under a parent of scale 3 gives local 2. A zero parent axis gives 0
            // rather than infinity.
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            localScale_ = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
        } else {
            localPosition_ = p;
            localRotation_ = r;
            localScale_ = s;
        }
    }
    // Needed even when the world pose was kept, because the local values were written directly.
    MarkChanged();
    World::Get().OnParentChanged(gameObject(), wasRoot);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this
        // transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c->gameObject()->name == part) {
                // The first child of that name is taken and the search does not back up: if a
                // second "a" holds "b", "a/b" is not found through the first.
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* t) const {
    // Starts at this transform, so it counts as a child of itself; a null t gives false.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == t) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Get().RootSiblingIndex(gameObject());
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        World::Get().SetRootSiblingIndex(gameObject(), index);
        return;
    }
    auto& list = parent_->children_;
    std::erase(list, this);
    // The index applies to the list without this transform: in A B C, moving A to 1 gives B A C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// For a child the huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Each SetParent erases the child from children_, so the loop rereads the list instead of
// iterating over it. Children leave last to first and keep their world pose.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace vorin
