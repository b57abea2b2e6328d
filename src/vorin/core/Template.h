#pragma once
// Templates are what an editor would store as prefabs: named builder functions that fill a fresh
// object tree. Instantiate builds one and names its root "<name>(Clone)".
#include <functional>
#include <string>
#include <string_view>

#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"

namespace vorin {

class GameObject;
class Transform;

struct Template {
    std::string name;
    // Fills `root` (already named and placed) with children and components.
    std::function<void(GameObject& root)> build;
};

class Templates {
public:
    static void Register(std::string name, std::function<void(GameObject& root)> build);
    static const Template* Find(std::string_view name);
    // How many times a template was instantiated (tests check that loaders build theirs once).
    static int InstantiateCount(std::string_view name);
};

// Builds a template. Awake/OnEnable run for the whole tree after the builder has set every field.
GameObject* Instantiate(const Template* t, Vector3 position = Vector3::zero(),
                        Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);
GameObject* Instantiate(const Template* t, Transform* parent);

class Resources {
public:
    // A registered template by name, or null (the caller decides what a missing one means).
    static const Template* Load(std::string_view name);
};

}  // namespace vorin
