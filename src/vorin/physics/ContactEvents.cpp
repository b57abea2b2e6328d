#include "vorin/physics/ContactEvents.h"

#include <btBulletDynamicsCommon.h>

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

void ContactEvents::Collect(btDispatcher& dispatcher) {
    std::map<Key, Pair> current;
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
            auto [it, fresh] = current.try_emplace(key);
            Pair& pair = it->second;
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
    for (auto& [key, pair] : current) {
        auto old = active_.find(key);
        pending_.push_back({old == active_.end() ? Kind::Enter : Kind::Stay, pair});
    }
    for (auto& [key, pair] : active_) {
        if (current.count(key)) continue;
        Pair gone = pair;
        // An exit carries no contacts.
        gone.forA.contacts.clear();
        gone.forB.contacts.clear();
        gone.forA.impulse = gone.forB.impulse = Vector3::zero();
        pending_.push_back({Kind::Exit, gone});
    }
    active_ = std::move(current);
}

void ContactEvents::Forget(const Collider* c) {
    for (auto it = active_.begin(); it != active_.end();) {
        if (it->second.a.get() == c || it->second.b.get() == c || !it->second.a || !it->second.b) it = active_.erase(it);
        else ++it;
    }
    std::erase_if(pending_, [c](const Event& e) { return e.pair.a.get() == c || e.pair.b.get() == c; });
}

void ContactEvents::Clear() {
    active_.clear();
    pending_.clear();
}

namespace {

// The objects that hear about a collider's contacts: its own, and its body's if that differs.
std::vector<GameObject*> Receivers(Collider* c) {
    std::vector<GameObject*> out{c->gameObject()};
    if (Rigidbody* b = c->attachedRigidbody())
        if (b->gameObject() != c->gameObject()) out.push_back(b->gameObject());
    return out;
}

template <class Fn>
void Notify(const Ref<Collider>& selfRef, Fn&& fn) {
    Collider* self = selfRef.get();
    if (!self) return;
    std::vector<Ref<GameObject>> receivers;
    for (GameObject* go : Receivers(self)) receivers.emplace_back(go);
    for (auto& ref : receivers) {
        GameObject* go = ref.get();
        if (!go) continue;
        if (!go->activeInHierarchy()) continue;
        // Handlers may add or destroy components; walk a snapshot through weak references.
        std::vector<Ref<Component>> targets;
        for (const auto& comp : go->components()) targets.emplace_back(comp.get());
        for (auto& t : targets)
            if (Component* comp = t.get()) fn(comp);
    }
}

}  // namespace

void ContactEvents::Deliver() {
    std::vector<Event> events;
    events.swap(pending_);
    for (Event& e : events) {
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
}

}  // namespace vorin
