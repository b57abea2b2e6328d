#pragma once
// A component hangs on a GameObject and gets the frame's entry points. Public fields are its
// settings (set by scene builders), private members its runtime state.
#include <functional>
#include <string>
#include <vector>

#include "vorin/core/Object.h"
#include "vorin/core/Routine.h"

namespace vorin {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // Disabling a component stops its entry points but not its routines.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual const char* TypeName() const { return "Component"; }

    // Entry points, in frame order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame entry points left as they are here note that on their first call, and the
    // World stops calling them: most components of a big template never use them.
    virtual void FixedUpdate() { unusedEntries_ |= kNoFixedUpdate; }
    virtual void Update() { unusedEntries_ |= kNoUpdate; }
    virtual void LateUpdate() { unusedEntries_ |= kNoLateUpdate; }
    virtual void OnGUI() { unusedEntries_ |= kNoOnGUI; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics events, after the step, to components of both objects.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // Routines and delayed calls.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    // Runs fn after `seconds` of game time (<= 0: at the next frame). Requests stack.
    void Invoke(std::function<void()> fn, float seconds, const std::string& name = {});
    void InvokeRepeating(std::function<void()> fn, float seconds, float repeatRate, const std::string& name = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // Lookups on this component's object (forwarded to the GameObject).
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    // Lifecycle bookkeeping kept by the World.
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    size_t worldIndex_ = 0;
    enum : unsigned char { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4, kNoOnGUI = 8 };
    unsigned char unusedEntries_ = 0;
};

// Declares a component's type name (used by lookups by name, the automation runner and the
// inspector). Put it first in the class body.
#define VORIN_COMPONENT(T)                                                  \
public:                                                                     \
    static constexpr const char* StaticTypeName() { return #T; }            \
    const char* TypeName() const override { return #T; }

}  // namespace vorin
