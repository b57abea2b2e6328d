#include "vorin/physics/ContactEvents.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "vorin/core/GameObject.h"
#include "vorin/physics/BulletConvert.h"
#include "vorin/physics/PhysicsWorld.h"
#include "vorin/physics/Rigidbody.h"

namespace vorin {

// Reads the velocities the world recorded for the solver (approach speeds).
struct ContactEventsAccess {
    static Vector3 Velocity(const Rigidbody* b, Vector3 p) {
        if (!b) return Vector3::zero();
        return b->solverVelocity_ + Vector3::Cross(b->solverAngularVelocity_, p - b->solverCom_);
    }
};

namespace {

constexpr float kTouchDistance = 0.005f;  // m; contacts closer than this count as touching

bool IsDynamic(const Rigidbody* b) { return b && !b->isKinematic; }

Vector3 ApproachVelocity(const Rigidbody* b, Vector3 p) { return ContactEventsAccess::Velocity(b, p); }

void FillSide(Collision& c, Collider* other) {
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
    c.transform = c.gameObject->transform();
}

}  // namespace

// The pair for `key` among the ones gathered this step, a reused slot when it is new.
ContactEvents::Pair& ContactEvents::Gather(const Key& key, bool& fresh) {
    // From the newest: a manifold's points come one after another.
    for (size_t i = currentCount_; i-- > 0;)
        if (current_[i].key == key) {
            fresh = false;
            return current_[i].pair;
        }
    fresh = true;
    if (currentCount_ == current_.size()) current_.emplace_back();
    Entry& e = current_[currentCount_++];
    e.key = key;
    Pair& p = e.pair;
    for (Collision* c : {&p.forA, &p.forB}) {
        std::vector<ContactPoint> keep = std::move(c->contacts);
        keep.clear();
        *c = Collision{};
        c->contacts = std::move(keep);
    }
    p.trigger = false;
    return p;
}

void ContactEvents::Queue(Kind kind, const Pair& pair) {
    if (pendingCount_ == pending_.size()) pending_.emplace_back();
    Event& e = pending_[pendingCount_++];
    e.kind = kind;
    e.pair = pair;  // copies into the slot's own contact lists
}

void ContactEvents::Collect(btDispatcher& dispatcher) {
    currentCount_ = 0;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            Collider* c0 = PhysicsWorld::ColliderOf(o0, cp.m_index0);
            Collider* c1 = PhysicsWorld::ColliderOf(o1, cp.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->isTrigger || c1->isTrigger;
            float limit = trigger ? 0.0f : kTouchDistance;
            if (cp.getDistance() > limit) continue;
            Rigidbody* b0 = c0->attachedRigidbody();
            Rigidbody* b1 = c1->attachedRigidbody();
            if (!trigger) {
                // Collision callbacks need a moving body; the character mover reports its own hits.
                if (!IsDynamic(b0) && !IsDynamic(b1)) continue;
                if (c0->IsController() || c1->IsController()) continue;
            }
            // Order the pair by creation so event order does not depend on addresses.
            bool swap = c0->GetInstanceID() > c1->GetInstanceID();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            Key key{a->GetInstanceID(), b->GetInstanceID()};
            bool fresh = false;
            Pair& pair = Gather(key, fresh);
            if (fresh) {
                pair.a = a;
                pair.b = b;
                pair.trigger = trigger;
                if (!trigger) {
                    FillSide(pair.forA, b);
                    FillSide(pair.forB, a);
                }
            }
            if (trigger) continue;
            // Bullet's normal points from object 1 toward object 0.
            Vector3 n = FromBt(cp.m_normalWorldOnB);
            Vector3 nA = swap ? -n : n;  // toward a
            Vector3 point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
            if (pair.forA.contacts.empty()) {
                Vector3 va = ApproachVelocity(a->attachedRigidbody(), point);
                Vector3 vb = ApproachVelocity(b->attachedRigidbody(), point);
                pair.forA.relativeVelocity = vb - va;
                pair.forB.relativeVelocity = va - vb;
            }
            pair.forA.contacts.push_back({point, nA, cp.getDistance(), a, b});
            pair.forB.contacts.push_back({point, -nA, cp.getDistance(), b, a});
            pair.forA.impulse += nA * cp.getAppliedImpulse();
            pair.forB.impulse -= nA * cp.getAppliedImpulse();
        }
    }
    // Key order, as events go out in it (moves only: the slots keep their storage).
    std::sort(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(currentCount_),
              [](const Entry& x, const Entry& y) { return x.key < y.key; });
    size_t old = 0;
    for (size_t i = 0; i < currentCount_; ++i) {
        const Key& key = current_[i].key;
        while (old < activeCount_ && active_[old].key < key) ++old;
        const bool stays = old < activeCount_ && active_[old].key == key;
        Queue(stays ? Kind::Stay : Kind::Enter, current_[i].pair);
    }
    for (size_t j = 0, i = 0; j < activeCount_; ++j) {
        const Key& key = active_[j].key;
        while (i < currentCount_ && current_[i].key < key) ++i;
        if (i < currentCount_ && current_[i].key == key) continue;
        Queue(Kind::Exit, active_[j].pair);
        // An exit carries no contacts.
        Pair& gone = pending_[pendingCount_ - 1].pair;
        gone.forA.contacts.clear();
        gone.forB.contacts.clear();
        gone.forA.impulse = gone.forB.impulse = Vector3::zero();
    }
    active_.swap(current_);
    activeCount_ = currentCount_;
    currentCount_ = 0;
}

void ContactEvents::Forget(const Collider* c) {
    auto activeEnd = std::remove_if(active_.begin(), active_.begin() + static_cast<std::ptrdiff_t>(activeCount_),
                                    [c](const Entry& e) {
                                        return e.pair.a.get() == c || e.pair.b.get() == c || !e.pair.a || !e.pair.b;
                                    });
    activeCount_ = static_cast<size_t>(activeEnd - active_.begin());
    auto pendingEnd = std::remove_if(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingCount_),
                                     [c](const Event& e) { return e.pair.a.get() == c || e.pair.b.get() == c; });
    pendingCount_ = static_cast<size_t>(pendingEnd - pending_.begin());
}

void ContactEvents::Clear() {
    active_.clear();
    current_.clear();
    pending_.clear();
    delivering_.clear();
    activeCount_ = currentCount_ = pendingCount_ = 0;
}

namespace {

// Snapshots of an object's components, one per nesting level (a handler may cause another
// delivery), kept with their storage.
std::vector<std::vector<Ref<Component>>> gTargets;
size_t gDepth = 0;

template <class Fn>
void Notify(const Ref<Collider>& selfRef, Fn&& fn) {
    Collider* self = selfRef.get();
    if (!self) return;
    // The objects that hear about a collider's contacts: its own, and its body's if that differs.
    Ref<GameObject> receivers[2] = {self->gameObject(), nullptr};
    if (Rigidbody* b = self->attachedRigidbody())
        if (b->gameObject() != self->gameObject()) receivers[1] = b->gameObject();
    if (gTargets.size() <= gDepth) gTargets.resize(gDepth + 1);
    for (auto& ref : receivers) {
        GameObject* go = ref.get();
        if (!go) continue;
        if (!go->activeInHierarchy()) continue;
        // Handlers may add or destroy components; walk a snapshot through weak references.
        std::vector<Ref<Component>> targets = std::move(gTargets[gDepth]);
        targets.clear();
        for (const auto& comp : go->components()) targets.emplace_back(comp.get());
        ++gDepth;
        for (auto& t : targets)
            if (Component* comp = t.get()) fn(comp);
        --gDepth;
        targets.clear();
        gTargets[gDepth] = std::move(targets);
    }
}

}  // namespace

void ContactEvents::Deliver() {
    // The queued events go out from a list of their own: handlers may queue or forget others.
    std::vector<Event> events;
    events.swap(delivering_);
    events.swap(pending_);
    const size_t count = pendingCount_;
    pendingCount_ = 0;
    for (size_t k = 0; k < count && k < events.size(); ++k) {
        Event& e = events[k];
        if (!e.pair.a || !e.pair.b) continue;
        if (e.pair.trigger) {
            auto call = [&e](Component* comp, Collider* other) {
                switch (e.kind) {
                    case Kind::Enter: comp->OnTriggerEnter(other); break;
                    case Kind::Stay: comp->OnTriggerStay(other); break;
                    case Kind::Exit: comp->OnTriggerExit(other); break;
                }
            };
            Notify(e.pair.a, [&](Component* comp) {
                if (Collider* other = e.pair.b.get()) call(comp, other);
            });
            Notify(e.pair.b, [&](Component* comp) {
                if (Collider* other = e.pair.a.get()) call(comp, other);
            });
        } else {
            auto call = [&e](Component* comp, const Collision& c) {
                switch (e.kind) {
                    case Kind::Enter: comp->OnCollisionEnter(c); break;
                    case Kind::Stay: comp->OnCollisionStay(c); break;
                    case Kind::Exit: comp->OnCollisionExit(c); break;
                }
            };
            Notify(e.pair.a, [&](Component* comp) {
                if (e.pair.b.get()) call(comp, e.pair.forA);
            });
            Notify(e.pair.b, [&](Component* comp) {
                if (e.pair.a.get()) call(comp, e.pair.forB);
            });
        }
    }
    // The slots go back for reuse; their references let go of their objects now.
    for (size_t k = 0; k < count && k < events.size(); ++k) {
        events[k].pair.a = nullptr;
        events[k].pair.b = nullptr;
    }
    delivering_.swap(events);
}

}  // namespace vorin
