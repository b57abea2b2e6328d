#pragma once
// The run's one seeded generator (--seed), so headless runs repeat exactly.
#include <cstdint>

#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"

namespace vorin {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Inclusive of both ends.
    static float Range(float min, float max);
    // Excludes max (returns min when max <= min).
    static int Range(int min, int max);
    static float value();  // 0..1 inclusive
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

private:
    static std::uint64_t Next();
};

}  // namespace vorin
