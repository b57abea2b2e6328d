/*
 * Converts typed text to numbers in a strict order: parse, refuse what is not a number from end to
 * end, then check the range, with a separate message for each failure. The parsers write out on
 * success alone and error on failure alone, so a caller's earlier value survives a refusal.
 */
#include "app/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace dravenna {
namespace {

std::string Quoted(std::string_view text) {
    // Long or unprintable input is shown in part, so the message stays one readable line.
    std::string shown;
    // The cast matters where char is signed: UTF-8 bytes above 0x7f would be negative there and
    // turn into '?'.
    for (char c : text.substr(0, 40)) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > 40) shown += "...";
    return "\"" + shown + "\"";
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

}  // namespace

bool ParseWhole(std::string_view text, long long lo, long long hi, long long& out, std::string& error) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // An overflowing number passes this test because from_chars has still consumed all its digits;
    // the range check below reports it. "12x" stops at the x and is refused here.
    if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        error = Quoted(text) + " is not a whole number";
        return false;
    }
    if (ec == std::errc::result_out_of_range || value < lo || value > hi) {
        error = Quoted(text) + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
        return false;
    }
    out = value;
    return true;
}

bool ParseUnsigned(std::string_view text, unsigned long long& out, std::string& error) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no minus sign for an unsigned type, so "-1" fails instead of wrapping round
    // to a huge value.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        error = Quoted(text) + " is not a whole number of 0 or more";
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        error = Quoted(text) + " is out of range (0 to 18446744073709551615)";
        return false;
    }
    out = value;
    return true;
}

bool ParseFinite(std::string_view text, double lo, double hi, double& out, std::string& error) {
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string owned(text);
    char* end = nullptr;
    // "1e999" becomes infinity and is refused below as not finite; leading blanks, which strtod
    // would skip, are refused by the last test.
    const double value = owned.empty() ? 0.0 : std::strtod(owned.c_str(), &end);
    // strtod also reads "nan", "inf" and hexadecimal; only plain finite numbers are numbers here.
    if (owned.empty() || !end || *end != '\0' || owned.find_first_of("xXpP") != std::string::npos ||
        !std::isfinite(value) || owned.find_first_not_of(" \t") != 0) {
        error = Quoted(text) + " is not a finite number";
        return false;
    }
    if (value < lo || value > hi) {
        error = Quoted(text) + " is out of range (" + Number(lo) + " to " + Number(hi) + ")";
        return false;
    }
    out = value;
    return true;
}

}  // namespace dravenna
