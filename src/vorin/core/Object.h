#pragma once
// The base of everything that lives in a scene (objects and their components): a name, an id, and
// a life token that weak references watch, so a reference never dangles after a destroy.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "vorin/core/ObjectHeap.h"

namespace vorin {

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
    const std::weak_ptr<const bool>& LifeToken() const { return life_; }

    // True once Destroy was carried out for this object (it is about to be freed) or requested and
    // the end of the frame has come; used by weak references.
    bool IsDestroying() const { return destroying_; }

    // Grows whenever any object starts being destroyed or is freed. While it holds still, a
    // weak reference found alive stays alive, so it can answer from what it saw last time
    // instead of reading its target's life token and flags again (memory far from the caller).
    static unsigned long long lifeEpoch() { return lifeEpoch_; }

protected:
    friend class World;
    // Every write of destroying_ goes through here.
    void MarkDestroying() {
        destroying_ = true;
        runsEntries_ = false;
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
    std::int64_t instanceId_;
    std::shared_ptr<const bool> lifeOwner_;
    std::weak_ptr<const bool> life_;
    static inline unsigned long long lifeEpoch_ = 1;
};

}  // namespace vorin
