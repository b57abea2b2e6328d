#pragma once
// Asks for a block of memory ahead of its use, one cache line at a time, so that reads of many
// objects far apart overlap instead of each waiting for memory in turn. A prefetch never faults,
// whatever the address holds by then.
#include <cstddef>

namespace vorin {

inline void PrefetchBytes(const void* p, std::size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(c + offset);
}

}  // namespace vorin
