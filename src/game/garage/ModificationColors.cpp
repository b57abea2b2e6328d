/*
 * Turns a stored choice number into a colour through three fixed tables that share one
 * bounds-checked lookup.
 */
#include "game/garage/ModificationColors.h"

#include <array>

namespace dravenna {
using vorin::Color;

namespace {

// The position in the table is the number saved for the player, so reordering entries would
// repaint existing cars. The same holds for the two tables below.
constexpr std::array<Color, kColorChoiceCount> kBody = {{
    {0.6f, 0.6f, 0.6f, 1},
    {0, 0.0172548f, 0.345098f, 1},
    {0.345098f, 0.0156863f, 0.0156863f, 1},
    {0, 0.345098f, 0.262745f, 1},
    {0.339608f, 0.0156863f, 0.345098f, 1},
    {0, 0, 0, 1},
    {0.457708f, 0.292221f, 0, 1},
}};

constexpr std::array<Color, kColorChoiceCount> kNeon = {{
    {0, 0, 0, 1},
    {0, 0.2166667f, 1, 1},
    {1, 0, 0, 1},
    {0.1666667f, 1, 0, 1},
    {1, 0, 0.8999996f, 1},
    {0.8073529f, 0.8073529f, 0.8073529f, 0},
    {1, 0.6333333f, 0, 1},
}};

constexpr std::array<Color, kColorChoiceCount> kTint = {{
    {0.5073529f, 0.5073529f, 0.5073529f, 1},
    {0, 0.5500002f, 1, 1},
    {1, 0, 0, 1},
    {0, 1, 0.1666665f, 1},
    {1, 0, 0.6833334f, 1},
    {0, 0, 0, 1},
    {1, 0.6922214f, 0, 1},
}};

// A choice of -1 or 7 returns false without touching the output, so the caller's colour survives
// and the result must be checked before relying on a new one.
bool Pick(const std::array<Color, kColorChoiceCount>& table, int choice, Color& out) {
    if (choice < 0 || choice >= kColorChoiceCount) return false;
    out = table[static_cast<std::size_t>(choice)];
    return true;
}

}  // namespace

bool BodyColor(int choice, Color& out) { return Pick(kBody, choice, out); }
bool NeonColor(int choice, Color& out) { return Pick(kNeon, choice, out); }
bool WindowTint(int choice, Color& out) { return Pick(kTint, choice, out); }

}  // namespace dravenna
