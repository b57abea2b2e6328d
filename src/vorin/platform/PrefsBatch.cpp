#include "vorin/platform/PrefsBatch.h"

#include <utility>

namespace vorin {

void PrefsBatch::Set(std::string_view key, PrefValue value) {
    if (auto it = changes.find(key); it != changes.end()) {
        it->second = value;
    } else {
        changes.emplace(std::string(key), value);
    }
}

void PrefsBatch::Delete(std::string_view key) {
    if (auto it = changes.find(key); it != changes.end()) {
        it->second.reset();
    } else {
        changes.emplace(std::string(key), std::nullopt);
    }
}

void PrefsBatch::ClearAll() {
    // Everything before the clear is void; deletions after it are implied by the clear itself.
    clearAll = true;
    changes.clear();
}

void PrefsBatch::Absorb(PrefsBatch&& later) {
    if (later.clearAll) ClearAll();
    for (auto& [key, value] : later.changes) changes.insert_or_assign(key, value);
    frames += later.frames;
}

}  // namespace vorin
