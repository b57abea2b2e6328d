/*
 * Holds named object builders in a registry and turns them into object trees. Instantiate creates
 * and places the root, then runs the builder on it. The registry also counts instantiations by
 * name, apart from the Template itself, so a count survives a new registration.
 */
#include "vorin/core/Template.h"

#include <map>
#include <memory>

#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/World.h"

namespace vorin {
namespace {
struct Entry {
    std::unique_ptr<Template> t;
    int count = 0;
};
std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}
}  // namespace

void Templates::Register(std::string name, std::function<void(GameObject& root)> build) {
    auto& e = Registry()[name];
    // Replaces any earlier Template of this name, which invalidates pointers Find returned for it.
    e.t = std::make_unique<Template>(Template{name, std::move(build)});
}

const Template* Templates::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second.t.get();
}

int Templates::InstantiateCount(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? 0 : it->second.count;
}

GameObject* Instantiate(const Template* t, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!t) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    // Counted by name, so a Template that was not registered is built without a count.
    auto it = Registry().find(t->name);
    if (it != Registry().end()) ++it->second.count;
    // Declared before the root is created and alive until return, so creation, placing and the
    // builder all happen inside it.
    World::ConstructionScope scope;
    GameObject* root = GameObject::Create(t->name + "(Clone)", parent);
    root->transform()->SetPositionAndRotation(position, rotation);
    if (t->build) t->build(*root);
    return root;
}

GameObject* Instantiate(const Template* t, Transform* parent) {
    if (!t) return Instantiate(t, Vector3::zero(), Quaternion::identity(), parent);
    GameObject* go = Instantiate(t, Vector3::zero(), Quaternion::identity(), parent);
    if (go) {
        // The call above sets a world pose. Under an unrotated, unscaled parent at (5, 0, 0) that
        // would leave the root at local (-5, 0, 0), so the local pose is reset here.
        go->transform()->SetLocalPosition(Vector3::zero());
        go->transform()->SetLocalRotation(Quaternion::identity());
    }
    return go;
}

const Template* Resources::Load(std::string_view name) { return Templates::Find(name); }

}  // namespace vorin
