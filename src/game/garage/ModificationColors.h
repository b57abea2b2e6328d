#pragma once
// The colour tables behind the stored colour, neon and tint choices (0..6). The garage preview and
// the driving scene read the same tables so a car looks the same in both.
#include "vorin/core/Color.h"

namespace dravenna {

inline constexpr int kColorChoiceCount = 7;
// Choice 6 of the body colours is the car's own random colour; the table's entry is never shown.
inline constexpr int kRandomColorChoice = 6;

// Body paint colour of `choice`; choices outside 0..6 give false and leave `out` alone.
bool BodyColor(int choice, vorin::Color& out);
// Underbody neon colour of `choice` (0 is black: the glow is off).
bool NeonColor(int choice, vorin::Color& out);
// Window tint of `choice`.
bool WindowTint(int choice, vorin::Color& out);

}  // namespace dravenna
