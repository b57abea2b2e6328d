#pragma once
// A node of the scene tree: a name, a tag, a layer, an active flag, a Transform and components.
// Objects are created through the World (GameObject::Create) and destroyed with Destroy.
#include "vorin/core/EditedField.h"
#include "vorin/core/TagField.h"
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Transform.h"

namespace vorin {

class Scene;
class TypeInfo;

class GameObject final : public Object {
public:
    // Creates an active object at the origin in the scene being built (or the active scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    std::string name;
    TagField tag = "Untagged";
    EditedField<int> layer = 0;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (Transform* child : transform_->children())
            if (T* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Component with this type name ("VehicleController"), for scripts and the inspector.
    Component* GetComponentByName(std::string_view typeName) const;

    // Lookups over all live objects.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class World;
    GameObject() = default;
    void AttachComponent(Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    size_t worldSlot_ = 0;  // where the World holds it, so a destroy need not search
};

// Registers a component type's reflection (fields, operations) the first time it is added.
void EnsureTypeRegistered(const char* typeName, void (*reflect)(class TypeInfo&));

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from vorin::Component");
    if constexpr (requires(TypeInfo& info) { T::Reflect(info); }) {
        static const bool registered = (EnsureTypeRegistered(T::StaticTypeName(), &T::Reflect), true);
        (void)registered;
    }
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    if constexpr (OwnComponentType<T>) raw->typeIndex_ = T::StaticTypeIndex();
    components_.push_back(std::move(owned));
    AttachComponent(raw);
    return raw;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}

// Destroys an object (with its children) or a component at the end of this frame, or after
// `delay` seconds of game time.
void Destroy(Object* target, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* go);

}  // namespace vorin
