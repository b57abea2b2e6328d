/*
 * Hands object creation, destruction and persistence to the World singleton and answers lookups
 * from the objects the World holds. Attaching a component or switching the active flag updates the
 * object first and notifies the World last. The static lookups return only objects that are active
 * in the hierarchy, or null or an empty list.
 */
#include "vorin/core/GameObject.h"

#include "vorin/core/World.h"

namespace vorin {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(Component* c) {
    // AddComponent has already stored c in components_. Both links are set before
    // OnComponentAdded, so the World is told of a component that can already reach its object.
    c->gameObject_ = this;
    c->transform_ = transform_;  // null only for the Transform itself, which World sets
    World::Get().OnComponentAdded(c);
}

void GameObject::SetActive(bool active) {
    // A repeated value stops here, so the World hears only of real changes to the flag.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (transform_->layoutWatched_) Transform::NoteLayoutEdit();
    World::Get().OnActiveChanged(this);
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && typeName == c->TypeName()) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto& objects = World::Get().objects();
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        // For "/Car/Wheel" the leading slash goes, leaving rootName "Car" and rest "Wheel".
        // front() is valid because the path holds at least one slash.
        if (path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const auto& o : objects) {
            // Only parentless objects can match rootName. Several may share that name, so a miss
            // or an inactive result moves on to the next root.
            if (!o || o->destroying_ || o->transform_->parent() || o->name != rootName) continue;
            Transform* t = o->transform_->Find(rest);
            if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
        }
        return nullptr;
    }
    for (const auto& o : objects)
        if (o && !o->destroying_ && o->activeInHierarchy_ && o->name == nameOrPath) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    // This tag is answered by scanning the whole object list instead of asking ObjectsWithTag.
    if (tag == "Untagged") {
        for (const auto& o : World::Get().objects())
            if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
        return nullptr;
    }
    for (GameObject* o : World::Get().ObjectsWithTag(tag))
        if (!o->destroying_ && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (tag == "Untagged") {
        for (const auto& o : World::Get().objects())
            if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
        return out;
    }
    for (GameObject* o : World::Get().ObjectsWithTag(tag))
        if (!o->destroying_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

void Destroy(Object* target, float delay) { World::Get().Destroy(target, delay); }

void DontDestroyOnLoad(GameObject* go) { World::Get().MarkPersistent(go); }

}  // namespace vorin
