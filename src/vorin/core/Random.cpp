/*
 * Draws repeatable pseudo-random values from one process-wide state of four 64-bit words.
 * InitState refills that state from a seed, and the samplers reach it through Next(), which
 * advances it. One extra draw therefore shifts what later calls return.
 */
#include "vorin/core/Random.h"

#include <cmath>

namespace vorin {
namespace {
// splitmix64 seeding a xoshiro256** state: small, fast and identical on every platform.
std::uint64_t state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

// k must lie in 1..63, because shifting a 64-bit value by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(std::uint64_t seed) {
    for (auto& s : state) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = z ^ (z >> 31);
    }
}

std::uint64_t Random::Next() {
    std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, as a full int range does not fit an int. With min 3 and max 7
    // the span is 4, so a draw of 10 gives 3 + 10 % 4 = 5.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Points of the cube outside the sphere are thrown away, so a call uses a varying number
        // of draws.
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Near the centre the length is too small to give a dependable direction.
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
}

Quaternion Random::rotation() {
    Vector3 e{Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f)};
    return Quaternion::Euler(e);
}

}  // namespace vorin
