#pragma once
// Remembers the own activity a script left a few objects in, for scripts that set them every frame
// (a car's lamps and exhaust). Every change of any object's activity, parent or components moves
// Transform::structureVersion(); while it reads the same as when a slot was last set, the slot's
// object is still in the state it was left in, so setting it again reads nothing of the object.
// Any real switch forgets the other slots: the switched object's own scripts may have moved others.
#include <cstdint>

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"

namespace vorin {

template <int N>
class KeptActivity {
    static_assert(N > 0 && N <= 32, "slots are bits of one word");

public:
    // True when the object kept under `key` in `slot` is known to be `active` already.
    bool Holds(int slot, const void* key, bool active) const {
        return at_ == Transform::structureVersion() && ((known_ >> slot) & 1u) && keys_[slot] == key &&
               (((active_ >> slot) & 1u) != 0) == active;
    }
    // GameObject::SetActive on `go` unless it already is `active`, remembered in `slot` under `key`
    // (the object itself, or one it was found from).
    void Set(int slot, const void* key, GameObject* go, bool active) {
        const unsigned long long before = Transform::structureVersion();
        if (at_ != before) known_ = 0;
        if (go->activeSelf() != active) {
            go->SetActive(active);
            known_ = 0;
        }
        at_ = Transform::structureVersion();
        const std::uint32_t bit = 1u << slot;
        keys_[slot] = key;
        known_ |= bit;
        active_ = active ? active_ | bit : active_ & ~bit;
    }

private:
    unsigned long long at_ = 0;  // structureVersion() when the known slots were right
    std::uint32_t known_ = 0;    // slots whose state is known
    std::uint32_t active_ = 0;   // their state
    const void* keys_[N] = {};
};

}  // namespace vorin
