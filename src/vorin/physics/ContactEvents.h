#pragma once
// Turns Bullet's contact manifolds after a step into trigger and collision enter/stay/exit events,
// and delivers them to every component of both objects (and of their bodies' objects).
#include <cstdint>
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
    struct Entry {
        Key key;
        Pair pair;
    };
    // The pairs touching after the last step and the ones being gathered now, each sorted by key
    // up to its count. Slots past the count are kept with their contact lists' storage, and so are
    // the events', so a step whose contacts only go on allocates nothing.
    std::vector<Entry> active_, current_;
    size_t activeCount_ = 0, currentCount_ = 0;
    std::vector<Event> pending_, delivering_;
    size_t pendingCount_ = 0;
    Pair& Gather(const Key& key, bool& fresh);
    void Queue(Kind kind, const Pair& pair);
};

}  // namespace vorin
