#pragma once
// A loaded scene: its name and its root objects in creation order.
#include <string>
#include <vector>

namespace vorin {

class GameObject;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    // Root objects, in sibling order.
    std::vector<GameObject*> roots;

    const std::vector<GameObject*>& GetRootGameObjects() const { return roots; }
};

}  // namespace vorin
