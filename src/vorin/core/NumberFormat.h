#pragma once
// Number-to-text with the game's numeric patterns, always in the invariant culture (',' groups,
// '.' decimals), so HUD and menu text never changes with the player's locale.
//
// Custom patterns: '0' digit placeholder that pads with zeros, '#' optional digit, '.' decimal point,
// ',' between integer placeholders groups by thousands (any group layout in the pattern gives groups
// of three), ',' right before the decimal point (or the end) divides by 1000 per comma, '%' multiplies
// by 100; text in '...' or "..." and a '\'-escaped character are literal, as is every other character
// ('$', 'D', spaces, brackets). No ';' sections and no exponent placeholders.
// Standard patterns: F<n> fixed, N<n> grouped fixed (both default 2 decimals), D<n> whole number
// padded to n digits, G<n> general (n significant digits); an empty pattern is general.
//
// Rounding is half away from zero (unlike Mathf::RoundToInt). A float first becomes its nearest
// 7-significant-digit decimal and a double its nearest 15-digit one, so 99.95f (stored as 99.9499969)
// prints "100.0" with "0.0" rather than "99.9". A value that rounds to zero prints without a sign.
// NaN and infinities print "NaN", "Infinity" and "-Infinity" whatever the pattern.
#include <string>
#include <string_view>

namespace vorin {

std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(int value, std::string_view pattern);

// Composite text with one argument: "{0:F2}", "Speed {0:00} km/h", "{0}", "{0,6:0.0}" (a width
// right-aligns, a negative width left-aligns); "{{" and "}}" are literal braces. Only argument 0
// exists; any other item is copied unchanged and logged once, so a bad string shows on screen
// instead of taking the game down.
std::string FormatString(std::string_view composite, double value);
std::string FormatString(std::string_view composite, float value);
std::string FormatString(std::string_view composite, int value);

}  // namespace vorin
