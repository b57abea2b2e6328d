#include "vorin/core/ObjectHeap.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace vorin::objectheap {
namespace {

constexpr std::size_t kGrain = 16;                 // sizes are rounded up to this
constexpr std::size_t kLargest = 8 * 1024;         // bigger objects go to the ordinary heap
constexpr std::size_t kBlock = 256 * 1024;         // taken from the system at a time
constexpr std::size_t kBlockAlignment = 64;        // blocks start on a cache line

struct FreeSlot {
    FreeSlot* next;
};

struct Heap {
    std::mutex lock;  // objects are made on the main thread; the lock keeps any other one safe
    char* next = nullptr;
    char* end = nullptr;
    std::size_t reserved = 0;
    FreeSlot* freed[kLargest / kGrain + 1] = {};
    std::vector<void*> blocks;  // kept for the whole run (objects may be freed at exit in any order)
};

Heap& TheHeap() {
    // Never destroyed: objects owned by statics may be freed after main returns.
    static Heap* heap = new Heap();
    return *heap;
}

std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

}  // namespace

void* Allocate(std::size_t size, std::size_t alignment) {
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer every object gets the ordinary heap, so a use after a destroy is
    // reported.
    return alignment > kGrain ? ::operator new(size, std::align_val_t{alignment}) : ::operator new(size);
#else
    const std::size_t rounded = Rounded(size == 0 ? 1 : size);
    if (rounded > kLargest || alignment > kBlockAlignment) {
        return alignment > kGrain ? ::operator new(size, std::align_val_t{alignment}) : ::operator new(size);
    }
    Heap& h = TheHeap();
    std::lock_guard<std::mutex> guard(h.lock);
    if (FreeSlot*& slot = h.freed[rounded / kGrain]; slot && reinterpret_cast<std::uintptr_t>(slot) % alignment == 0) {
        FreeSlot* s = slot;
        slot = s->next;
        return s;
    }
    if (alignment > kGrain) {
        // Skip ahead to the alignment; the gap is too small to be worth keeping.
        const auto at = reinterpret_cast<std::uintptr_t>(h.next);
        const std::size_t skip = (alignment - at % alignment) % alignment;
        if (static_cast<std::size_t>(h.end - h.next) >= skip) h.next += skip;
    }
    if (static_cast<std::size_t>(h.end - h.next) < rounded) {
        // The rest of the old block stays unused; it is less than the largest object.
        h.next = static_cast<char*>(::operator new(kBlock, std::align_val_t{kBlockAlignment}));
        h.end = h.next + kBlock;
        h.blocks.push_back(h.next);
        h.reserved += kBlock;
    }
    void* p = h.next;
    h.next += rounded;
    return p;
#endif
}

void Free(void* p, std::size_t size, std::size_t alignment) noexcept {
    if (!p) return;
#if defined(__SANITIZE_ADDRESS__)
    if (alignment > kGrain) ::operator delete(p, std::align_val_t{alignment});
    else ::operator delete(p);
    (void)size;
#else
    const std::size_t rounded = Rounded(size == 0 ? 1 : size);
    if (rounded > kLargest || alignment > kBlockAlignment) {
        if (alignment > kGrain) ::operator delete(p, std::align_val_t{alignment});
        else ::operator delete(p);
        return;
    }
    Heap& h = TheHeap();
    std::lock_guard<std::mutex> guard(h.lock);
    auto* s = static_cast<FreeSlot*>(p);
    s->next = h.freed[rounded / kGrain];
    h.freed[rounded / kGrain] = s;
#endif
}

std::size_t ReservedBytes() {
    Heap& h = TheHeap();
    std::lock_guard<std::mutex> guard(h.lock);
    return h.reserved;
}

}  // namespace vorin::objectheap
