/*
 * Resolves a script's object path in two steps: the part before the first slash picks a starting
 * object by tag, component or root name, and Transform::Find is given the rest to follow from
 * there. The result is null when either step finds nothing.
 */
#include "app/ObjectPath.h"

#include <string>

#include "vorin/core/GameObject.h"
#include "vorin/core/Scene.h"
#include "vorin/core/World.h"

namespace dravenna {
using namespace vorin;

namespace {

GameObject* FirstMatching(bool (*match)(const GameObject&, std::string_view), std::string_view key) {
    // Active objects first, in creation order, then inactive ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& o : World::Get().objects()) {
            if (!o || o->IsDestroying()) continue;
            if ((pass == 0) != o->activeInHierarchy()) continue;
            if (match(*o, key)) return o.get();
        }
    }
    return nullptr;
}

GameObject* FindRoot(std::string_view name) {
    World& w = World::Get();
    // The active scene comes first, so its root hides a persistent root of the same name.
    for (Scene* s : {w.activeScene(), w.persistentScene()})
        for (GameObject* r : s->roots)
            if (r->name == name) return r;
    return nullptr;
}

}  // namespace

GameObject* FindByPath(std::string_view path) {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* start = nullptr;
    if (head.front() == '#') {
        start = FirstMatching([](const GameObject& g, std::string_view t) { return g.tag == t; }, head.substr(1));
    } else if (head.front() == '@') {
        start = FirstMatching(
            [](const GameObject& g, std::string_view t) { return g.GetComponentByName(t) != nullptr; }, head.substr(1));
    } else {
        start = FindRoot(head);
    }
    // Just the first match is tried: if "a/b" is not found from it, the search does not move on to
    // another object with that tag. A trailing slash leaves rest empty and gives the start itself.
    if (!start || rest.empty()) return start;
    Transform* t = start->transform()->Find(rest);
    return t ? t->gameObject() : nullptr;
}

}  // namespace dravenna
