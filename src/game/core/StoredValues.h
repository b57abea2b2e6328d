#pragma once
// Every number the game reads back from the player database goes through here. The file can hold
// anything (an edited file, a damaged backup, a value from an older build): a value that is not a
// finite number reads as the key's default, a stance or option value is held inside the range its
// garage slider offers, and money arithmetic stops at the ends of the integer instead of
// wrapping. Each key that needed mending is named once in the log.
#include <string>
#include <string_view>

#include "game/core/DatabaseKeys.h"

namespace dravenna::stored {

// A float key: non-finite reads as fallback.
float Float(std::string_view key, float fallback = 0.0f);
// A float key held inside lo..hi (non-finite reads as fallback, which must lie inside).
float FloatIn(std::string_view key, float fallback, float lo, float hi);
// An integer key held inside lo..hi; one outside reads as fallback.
int IntIn(std::string_view key, int fallback, int lo, int hi);
// An integer key held inside lo..hi; one outside reads as the nearer end (a count or a level
// reached, where the end is the closest honest reading).
int IntClamped(std::string_view key, int lo, int hi);

// Modification value m of a vehicle: the reset value when not finite, clamped to the garage's
// range for that position. Option indices are only bounded (readers skip unknown options).
float Modification(keys::Modification m, int vehicle);
// The same guard for a value already read under `key` (the garage's and the car's own key lists).
float ModificationValue(int position, std::string_view key);

// An index into a list of `count` entries stored under key; outside it reads as 0.
int Index(std::string_view key, int count);

// "CashMoney", and adding to it without wrapping around.
int Money();
int AddMoney(long long amount);
// a + b held inside the 32-bit integer range.
int SaturatingAdd(int a, long long b);

}  // namespace dravenna::stored
