#pragma once
// One stored preference: a 32-bit integer or a 32-bit float. A key holds exactly one of the two;
// writing the other kind replaces it.
#include <cstdint>

namespace vorin {

// The numbers are written to the database's kind column, so they must never change.
enum class PrefKind : std::int32_t { Int = 1, Float = 2 };

struct PrefValue {
    PrefKind kind = PrefKind::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;

    static PrefValue FromInt(std::int32_t v) { return {PrefKind::Int, v, 0.0f}; }
    static PrefValue FromFloat(float v) { return {PrefKind::Float, 0, v}; }
};

}  // namespace vorin
