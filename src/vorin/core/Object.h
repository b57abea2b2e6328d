#pragma once
// The base of everything that lives in a scene (objects and their components): a name, an id, and
// a life slot that weak references watch, so a reference never dangles after a destroy.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "vorin/core/ObjectHeap.h"

namespace vorin {

// Which object a weak reference means: the object's life slot and the slot's generation when the
// reference was made. The slot's generation is odd while its object lives and moves on when the
// object starts being destroyed, so the pair stops matching then (an even one never matches),
// and a later object in the same slot never matches it.
struct LifeId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no object
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and components live on their own heap (ObjectHeap.h), packed in creation order.
    static void* operator new(std::size_t size) { return objectheap::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { objectheap::Free(p, size); }
    static void* operator new(std::size_t size, std::align_val_t a) {
        return objectheap::Allocate(size, static_cast<std::size_t>(a));
    }
    static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept {
        objectheap::Free(p, size, static_cast<std::size_t>(a));
    }

    std::int64_t GetInstanceID() const { return instanceId_; }
    LifeId lifeId() const { return {lifeSlot_, generations_[lifeSlot_]}; }
    // True while the object `id` was made for exists and is not being destroyed.
    static bool Alive(LifeId id) { return (id.generation & 1) != 0 && generations_[id.slot] == id.generation; }

    // True once Destroy was carried out for this object (it is about to be freed) or requested and
    // the end of the frame has come; used by weak references.
    bool IsDestroying() const { return destroying_; }

    // Grows whenever any object starts being destroyed or is freed. While it holds still, a
    // weak reference found alive stays alive, so it can answer from what it saw last time
    // instead of looking at its target's life slot again (memory far from the caller).
    static unsigned long long lifeEpoch() { return lifeEpoch_; }

protected:
    friend class World;
    // Every write of destroying_ goes through here.
    void MarkDestroying() {
        destroying_ = true;
        runsEntries_ = false;
        EndLife();
        ++lifeEpoch_;
    }
    bool destroying_ = false;
    // Components only, kept by the World: enabled, on an object active in the hierarchy and not
    // being destroyed; and the per-frame entry points found unused (Component's kNo... bits).
    // Here, beside the type's table pointer, so the frame loop's checks read the memory line its
    // call reads anyway.
    bool runsEntries_ = false;
    unsigned char unusedEntries_ = 0;

private:
    // Moves the slot's generation on once, so references made so far stop matching.
    void EndLife();
    bool lifeEnded_ = false;
    std::uint32_t lifeSlot_;
    std::int64_t instanceId_;
    // Per life slot, the generation of the object in it now (odd while one lives there). A slot
    // is used again by a later object with the generation moved on; one whose count would wrap
    // is never used again.
    static inline std::vector<std::uint32_t> generations_{0};  // slot 0: never used
    static inline std::vector<std::uint32_t> freeSlots_;
    static inline unsigned long long lifeEpoch_ = 1;
};

}  // namespace vorin
