#pragma once
// Numbers typed on the command line or in a script. Both forms accept the whole text or nothing
// (no trailing characters, no silent wrap-around, no NaN or infinity) and say why a text was
// refused, naming it, so a typo is an error instead of a run that never ends or runs nothing.
#include <string>
#include <string_view>

namespace dravenna {

// A whole number in lo..hi, written in decimal digits with an optional leading '-'.
bool ParseWhole(std::string_view text, long long lo, long long hi, long long& out, std::string& error);
// The same for numbers up to 2^64 - 1 (seeds).
bool ParseUnsigned(std::string_view text, unsigned long long& out, std::string& error);
// A finite number in lo..hi.
bool ParseFinite(std::string_view text, double lo, double hi, double& out, std::string& error);

}  // namespace dravenna
