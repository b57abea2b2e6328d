#pragma once
// Sending a pointer event to the components that handle it.
#include <vector>

#include "vorin/core/GameObject.h"

namespace vorin {

// Active, enabled components of `go` implementing handler interface H.
template <class H>
std::vector<H*> HandlersOn(GameObject* go) {
    std::vector<H*> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (const auto& c : go->components())
        if (auto* h = ComponentAs<H>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}

// The first object from `start` up through its parents with a handler for H.
template <class H>
GameObject* FindHandlerObject(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// Calls fn(handler) for every H on `go`; false when there was none.
template <class H, class Fn>
bool ExecuteOn(GameObject* go, Fn fn) {
    const std::vector<H*> handlers = HandlersOn<H>(go);
    for (H* h : handlers) fn(*h);
    return !handlers.empty();
}

}  // namespace vorin
