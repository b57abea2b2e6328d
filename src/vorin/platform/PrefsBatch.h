#pragma once
// The changes of one or more frames, in the form the committer writes them: an optional "clear
// everything" followed by the last value (or a deletion) of each key touched. Last write wins, so
// a key set ten times in a frame costs one row write.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vorin/platform/PrefValue.h"

namespace vorin {

// Lets maps keyed by std::string be searched with a string_view without building a string.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <typename T>
using PrefKeyMap = std::unordered_map<std::string, T, PrefKeyHash, std::equal_to<>>;

class PrefsBatch {
public:
    void Set(std::string_view key, PrefValue value);
    void Delete(std::string_view key);
    void ClearAll();

    // Appends a later batch: afterwards this batch has the effect of both, applied in order.
    void Absorb(PrefsBatch&& later);

    bool Empty() const { return !clearAll && changes.empty(); }
    bool ClearsAll() const { return clearAll; }
    // nullopt = the key is deleted.
    const PrefKeyMap<std::optional<PrefValue>>& Changes() const { return changes; }
    // How many game frames this batch carries (more than one only after a failed commit).
    std::size_t Frames() const { return frames; }

private:
    bool clearAll = false;
    PrefKeyMap<std::optional<PrefValue>> changes;
    std::size_t frames = 1;
};

}  // namespace vorin
