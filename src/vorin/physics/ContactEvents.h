#pragma once
// Turns Bullet's contact manifolds after a step into trigger and collision enter/stay/exit events,
// and delivers them to every component of both objects (and of their bodies' objects).
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "vorin/core/Ref.h"
#include "vorin/physics/Collider.h"
#include "vorin/physics/Collision.h"

class btDispatcher;

namespace vorin {

class ContactEvents {
public:
    void Collect(btDispatcher& dispatcher);
    void Deliver();
    // A collider left the world: its overlaps end silently.
    void Forget(const Collider* c);
    void Clear();

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        Collision forA, forB;  // for collisions: what each side receives
    };
    struct Event {
        Kind kind;
        Pair pair;
    };
    using Key = std::pair<std::int64_t, std::int64_t>;
    std::map<Key, Pair> active_;
    std::vector<Event> pending_;
};

}  // namespace vorin
