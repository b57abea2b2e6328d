#pragma once
// Every live instance of a render component type, in creation order, so the renderer finds its
// cameras, lights and renderers without walking the scene. The list is never freed: components
// can outlive static destruction at exit.
#include <algorithm>
#include <vector>

namespace vorin {

template <class T>
class Registry {
public:
    static std::vector<T*>& All() {
        static auto* list = new std::vector<T*>();
        return *list;
    }
    static void Add(T* t) { All().push_back(t); }
    static void Remove(T* t) { std::erase(All(), t); }
};

}  // namespace vorin
