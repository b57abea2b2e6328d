#include "vorin/core/Transform.h"

#include <algorithm>

#include "vorin/core/GameObject.h"
#include "vorin/core/World.h"

namespace vorin {

// Children need no visit: their changeCount() and hasChanged see this stamp through the
// parent chain.
void Transform::MarkChanged() {
    stamp_ = ++clock_;
    if (trackedInSubtree_ > 0) ++trackedChanges_;
    if (listedInSubtree_ > 0) QueueTrackedMove();
}

void Transform::QueueTrackedMove() {
    if (moveQueued_) return;
    moveQueued_ = true;
    trackedMoves_.push_back(this);
}

void Transform::TakeTrackedMoves(std::vector<Transform*>& out) {
    out.clear();
    out.swap(trackedMoves_);
    for (Transform* t : out) t->moveQueued_ = false;
}

Transform::~Transform() {
    if (moveQueued_) std::erase(trackedMoves_, this);
}

void Transform::AddTracker() {
    for (Transform* t = this; t; t = t->parent_) ++t->trackedInSubtree_;
}

void Transform::RemoveTracker() {
    for (Transform* t = this; t; t = t->parent_) --t->trackedInSubtree_;
}

void Transform::AddMoveListing() {
    for (Transform* t = this; t; t = t->parent_) ++t->listedInSubtree_;
}

void Transform::RemoveMoveListing() {
    for (Transform* t = this; t; t = t->parent_) --t->listedInSubtree_;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = Quaternion::Normalize(q);
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = Quaternion::Normalize(q);
    }
    MarkChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 d = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    Vector3 d = Quaternion::Inverse(localRotation_) * inParent;
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

void Transform::Translate(Vector3 d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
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
    Vector3 p = point + q * (position() - point);
    SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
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
        t->trackedInSubtree_ -= trackedInSubtree_;
        t->listedInSubtree_ -= listedInSubtree_;
    }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    for (Transform* t = parent_; t && (trackedInSubtree_ || listedInSubtree_); t = t->parent_) {
        t->trackedInSubtree_ += trackedInSubtree_;
        t->listedInSubtree_ += listedInSubtree_;
    }
    ++structureVersion_;
    if (trackedInSubtree_ > 0) ++trackedChanges_;
    if (listedInSubtree_ > 0) QueueTrackedMove();
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // A parent may not become its own descendant.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;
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
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            localScale_ = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
        } else {
            localPosition_ = p;
            localRotation_ = r;
            localScale_ = s;
        }
    }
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
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c->gameObject()->name == part) {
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
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace vorin
