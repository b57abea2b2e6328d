#pragma once
// A component hangs on a GameObject and gets the frame's entry points. Public fields are its
// settings (set by scene builders), private members its runtime state.
#include <functional>
#include <string>
#include <type_traits>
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
    // Kept beside the owner so this, read on nearly every entry point, is a single load.
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // Disabling a component stops its entry points but not its routines.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual const char* TypeName() const { return "Component"; }
    // sizeof the concrete type (the frame loop fetches a component's memory ahead of its call).
    virtual std::size_t ObjectSize() const { return sizeof(Component); }
    // A small number per concrete component type (0: a type that does not declare its own
    // VORIN_COMPONENT), so lookups by type compare numbers instead of walking the class tree.
    int typeIndex() const { return typeIndex_; }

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
    Transform* transform_ = nullptr;  // the owner's Transform
    bool enabled_ = true;
    // Lifecycle bookkeeping kept by the World.
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    size_t worldIndex_ = 0;
    int typeIndex_ = 0;
    // Whether a routine or a delayed call was ever started for it: a destroy only searches
    // those lists when it may find something.
    bool hadRoutine_ = false;
    bool hadInvoke_ = false;
    // The bits of Object::unusedEntries_.
    enum : unsigned char { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4, kNoOnGUI = 8 };
};

// Declares a component's type name (used by lookups by name, the automation runner and the
// inspector). Put it first in the class body.
#define VORIN_COMPONENT(T)                                                  \
public:                                                                     \
    static T* VorinComponentSelf() { return nullptr; }                      \
    static constexpr const char* StaticTypeName() { return #T; }            \
    static int StaticTypeIndex() {                                          \
        static const int index = ::vorin::NewComponentTypeIndex();          \
        return index;                                                       \
    }                                                                       \
    const char* TypeName() const override { return #T; }                   \
    std::size_t ObjectSize() const override { return sizeof(T); }

// Hands out the type numbers behind Component::typeIndex() (1, 2, ...).
int NewComponentTypeIndex();

// True when T declares VORIN_COMPONENT itself (not only through a base class).
template <class T>
concept OwnComponentType = requires { T::VorinComponentSelf(); } &&
                           std::is_same_v<decltype(T::VorinComponentSelf()), T*>;

// `c` as a T, or null: dynamic_cast's answer, remembered per concrete type so that repeated
// lookups (GetComponent on every frame) cost an array read instead of a walk of the class tree.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        const int index = c->typeIndex();
        if (index == 0) return dynamic_cast<T*>(c);
        if constexpr (OwnComponentType<T> && std::is_final_v<T>) {
            return index == T::StaticTypeIndex() ? static_cast<T*>(c) : nullptr;
        } else {
            static std::vector<signed char> known;  // per concrete type: -1 not seen, 0 no, 1 yes
            if (static_cast<size_t>(index) >= known.size()) known.resize(static_cast<size_t>(index) + 1, -1);
            signed char& k = known[static_cast<size_t>(index)];
            if (k == 0) return nullptr;
            T* t = dynamic_cast<T*>(c);
            k = t ? 1 : 0;
            return t;
        }
    }
}
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}

}  // namespace vorin
