/*
 * Reads numbers from PlayerPrefs and replaces unusable ones before the caller sees them. Float
 * deals with non-finite values, FloatIn adds a range on top, and ModificationValue picks the range
 * and reset value by position. The readers mend what they return, not what is stored; AddMoney is
 * the one function here that writes. Repairs are reported through Mended.
 */
#include "game/core/StoredValues.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <set>

#include "vorin/core/Log.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna::stored {
using namespace vorin;

namespace {

// One line per key and session: a bad value is read every time a scene starts.
void Mended(std::string_view key, const std::string& what) {
    static std::mutex mutex;
    // The transparent comparison lets count look up a string_view without building a string.
    static std::set<std::string, std::less<>> named;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (named.count(key)) return;
        // Just the key is remembered, so a second, different problem with the same key is not
        // logged. The lock ends before the warning is written, so logging runs without it held.
        named.emplace(key);
    }
    Log::Warning("The stored value \"" + std::string(key) + "\" " + what + ".");
}

std::string Text(double v) {
    // Handled before snprintf, whose spelling of these values can differ between libraries.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "infinity" : "-infinity";
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

float Float(std::string_view key, float fallback) {
    const float v = PlayerPrefs::GetFloat(key, fallback);
    if (std::isfinite(v)) return v;
    Mended(key, "is " + Text(v) + ", not a number the game can use; it reads as " + Text(fallback));
    return fallback;
}

float FloatIn(std::string_view key, float fallback, float lo, float hi) {
    const float v = Float(key, fallback);
    if (v >= lo && v <= hi) return v;
    // Float has already replaced NaN and infinity, so a value that gets here is truly below lo or
    // above hi. In 0..1 a stored 1.5 reads as 1, while a stored infinity reads as the fallback,
    // not as hi.
    const float held = v < lo ? lo : hi;
    Mended(key, "is " + Text(v) + ", outside " + Text(lo) + " to " + Text(hi) + "; it reads as " + Text(held));
    return held;
}

int IntIn(std::string_view key, int fallback, int lo, int hi) {
    const int v = PlayerPrefs::GetInt(key, fallback);
    if (v >= lo && v <= hi) return v;
    Mended(key, "is " + std::to_string(v) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi) +
                    "; it reads as " + std::to_string(fallback));
    return fallback;
}

int IntClamped(std::string_view key, int lo, int hi) {
    const int v = PlayerPrefs::GetInt(key);
    if (v >= lo && v <= hi) return v;
    // Unlike IntIn, this keeps as much of the value as fits: 12 in 0..8 reads as 8.
    const int held = v < lo ? lo : hi;
    Mended(key, "is " + std::to_string(v) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi) +
                    "; it reads as " + std::to_string(held));
    return held;
}

float ModificationValue(int position, std::string_view key) {
    // A position outside the table has no range or reset value, so the key gets the finite check
    // alone, with 0 as its fallback.
    if (position < 0 || position >= keys::kModificationCount) return Float(key);
    const auto p = static_cast<std::size_t>(position);
    const keys::ValueRange r = keys::kModificationRanges[p];
    return FloatIn(key, keys::kModificationResetValues[p], r.min, r.max);
}

float Modification(keys::Modification m, int vehicle) {
    return ModificationValue(static_cast<int>(m), keys::ModificationKey(m, vehicle));
}

// A count of 5 accepts 0..4. A count of zero or less still returns 0, so a caller with an empty
// list must check before indexing.
int Index(std::string_view key, int count) { return IntIn(key, 0, 0, count > 0 ? count - 1 : 0); }

int Money() { return PlayerPrefs::GetInt(keys::CashMoney); }

int SaturatingAdd(int a, long long b) {
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // b itself may be anything a float turned into; hold it first so the sum cannot overflow.
    if (b > hi - lo) b = hi - lo;
    // Holding b does not change the result: a step of hi - lo already takes any a to the end of
    // the range or past it.
    if (b < lo - hi) b = lo - hi;
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum);
}

int AddMoney(long long amount) {
    const int before = Money();
    const int after = SaturatingAdd(before, amount);
    // A smaller step than asked means the sum was cut: 2147483000 plus 1000 stops at 2147483647, a
    // step of 647. The subtraction is done in 64 bits because the step can be wider than an int.
    if (static_cast<long long>(after) - before != amount)
        Mended(keys::CashMoney, "would pass the largest amount the game can hold; it stops at " + std::to_string(after));
    PlayerPrefs::SetInt(keys::CashMoney, after);
    return after;
}

}  // namespace dravenna::stored
