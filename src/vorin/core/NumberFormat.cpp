#include "vorin/core/NumberFormat.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "vorin/core/Log.h"

namespace vorin {

namespace {

constexpr int FloatDigits = 7;    // significant digits a float carries into text
constexpr int DoubleDigits = 15;  // significant digits a double carries into text
constexpr int IntDigits = 10;     // every int fits, so general format never goes scientific

// value = 0.d1d2d3... x 10^scale. digits has no leading or trailing zeros; empty means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

// What one argument turns into: either a decimal or a fixed word (NaN, infinities).
struct Number {
    const char* word = nullptr;
    Decimal decimal;
    int generalDigits = DoubleDigits;
};

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) {
        d.scale = 0;
        d.negative = false;  // zero never prints a sign
    }
}

// Adds one unit in the last kept digit; 9.99 becomes 10 with one more integer digit.
void CarryUp(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
    if (d.digits.empty()) {
        d.digits = "1";
        ++d.scale;
    } else {
        ++d.digits.back();
    }
}

// Keeps the first `keep` significant digits, rounding half away from zero on the rest.
void Round(Decimal& d, int keep) {
    if (keep < 0) {
        d.digits.clear();
    } else if (keep < static_cast<int>(d.digits.size())) {
        bool up = d.digits[keep] >= '5';
        d.digits.resize(keep);
        if (up) CarryUp(d);
    }
    StripTrailingZeros(d);
}

// The nearest decimal of `significant` digits to a finite binary value, ties away from zero.
// to_chars rounds ties to even, so it prints three digits beyond the ones we keep: only a tail that
// prints as exactly "500" can hide a tie, and then the exact expansion (at most 767 significant
// digits for a double) settles it.
Decimal FromBinary(double value, int significant) {
    Decimal d;
    double magnitude = std::fabs(value);
    if (magnitude == 0.0) return d;
    d.negative = value < 0.0;

    char text[32];
    auto printed = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, significant + 2);
    std::string_view s(text, printed.ptr - text);
    size_t e = s.find('e');
    std::string mantissa;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') mantissa += s[i];
    int exponent = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);

    std::string_view tail = std::string_view(mantissa).substr(significant);
    bool up = tail > "500";
    if (tail == "500") {
        char exact[832];
        std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, 800);
        up = exact[significant + 1] >= '5';  // digit `significant`, past the "d." of the mantissa
    }
    d.digits = mantissa.substr(0, significant);
    d.scale = exponent + 1;
    if (up) CarryUp(d);
    StripTrailingZeros(d);
    return d;
}

Decimal FromInteger(long long value) {
    Decimal d;
    d.negative = value < 0;
    d.digits = std::to_string(value < 0 ? -value : value);
    d.scale = static_cast<int>(d.digits.size());
    StripTrailingZeros(d);
    return d;
}

char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// The integer part, at least `minDigits` long, with a ',' every three digits when grouped.
std::string IntegerPart(const Decimal& d, int minDigits, bool grouped) {
    int count = std::max(d.scale, minDigits);
    std::string out;
    for (int i = 0; i < count; ++i) {
        int position = count - i;  // 1 = units
        out += DigitAt(d, d.scale - position);
        if (grouped && position > 1 && (position - 1) % 3 == 0) out += ',';
    }
    return out;
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
    Round(d, d.scale + decimals);
    std::string out = d.negative ? "-" : "";
    out += IntegerPart(d, 1, grouped);
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += DigitAt(d, d.scale + i);
    }
    return out;
}

std::string Whole(Decimal d, int minDigits) {
    Round(d, d.scale);
    return (d.negative ? "-" : "") + IntegerPart(d, std::max(minDigits, 1), false);
}

// Shortest text of `precision` significant digits; scientific ("1.5E+15") once the integer part
// would need more digits than that, or below 0.0001.
std::string General(Decimal d, int precision, char exponentChar) {
    Round(d, precision);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    if (d.scale > precision || d.scale < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
        int exponent = d.scale - 1;
        out += exponentChar;
        out += exponent < 0 ? '-' : '+';
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e.insert(0, 1, '0');
        return out + e;
    }
    if (d.scale <= 0) return out + "0." + std::string(-d.scale, '0') + d.digits;
    out += IntegerPart(d, 1, false);
    if (static_cast<int>(d.digits.size()) > d.scale) out += '.' + d.digits.substr(d.scale);
    return out;
}

std::string Custom(Decimal d, std::string_view pattern) {
    // First pass: count placeholders and find the decimal point, grouping and scaling.
    int digitCount = 0;           // placeholders seen so far
    int decimalPos = -1;          // placeholders before the decimal point
    int firstZero = INT_MAX;      // index of the first '0' placeholder
    int lastZero = 0;             // placeholders up to and including the last '0'
    int scaleAdjust = 0;          // powers of ten from '%' and scaling commas
    int commaPos = -1, commaRun = 0;
    bool grouped = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        switch (ch) {
            case '#': ++digitCount; break;
            case '0':
                firstZero = std::min(firstZero, digitCount);
                lastZero = ++digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                if (digitCount > 0 && decimalPos < 0) {
                    if (commaPos == digitCount) {
                        ++commaRun;
                        break;
                    }
                    if (commaPos >= 0) grouped = true;
                    commaPos = digitCount;
                    commaRun = 1;
                }
                break;
            case '%': scaleAdjust += 2; break;
            case '\'':
            case '"': i = std::min(pattern.find(ch, i + 1), pattern.size()); break;
            case '\\': ++i; break;
            default: break;
        }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (commaPos >= 0) {
        if (commaPos == decimalPos)
            scaleAdjust -= 3 * commaRun;  // "0," shows thousands
        else
            grouped = true;
    }

    if (!d.digits.empty()) {
        d.scale += scaleAdjust;
        Round(d, d.scale + digitCount - decimalPos);
    }
    // From here positions count down from the integer digits: 1 is the units, 0 the first decimal.
    int minInteger = firstZero < decimalPos ? decimalPos - firstZero : 0;
    int lastRequired = lastZero > decimalPos ? decimalPos - lastZero : 0;  // lowest position always shown
    int position = std::max(d.scale, decimalPos);
    int extra = d.scale - decimalPos;  // > 0: digits beyond the placeholders; < 0: placeholders beyond the digits
    size_t next = 0;
    auto hasDigit = [&] { return next < d.digits.size(); };
    auto put = [&](std::string& out, char c) {
        out += c;
        if (grouped && position > 1 && (position - 1) % 3 == 0) out += ',';
        --position;
    };

    std::string out = d.negative ? "-" : "";
    bool pointWritten = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        if (extra > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // The integer part is longer than the pattern: the surplus leads at the first placeholder.
            for (; extra > 0; --extra) put(out, hasDigit() ? d.digits[next++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char c = '\0';
                if (extra < 0) {
                    ++extra;
                    if (position <= minInteger) c = '0';
                } else if (hasDigit()) {
                    c = d.digits[next++];
                } else if (position > lastRequired) {
                    c = '0';
                }
                if (c != '\0')
                    put(out, c);
                else
                    --position;
                break;
            }
            case '.':
                if (position != 0 || pointWritten) break;
                if (lastRequired < 0 || (decimalPos < digitCount && hasDigit())) {
                    out += '.';
                    pointWritten = true;
                }
                break;
            case ',': break;
            case '%': out += '%'; break;
            case '\'':
            case '"': {
                size_t end = std::min(pattern.find(ch, i + 1), pattern.size());
                out.append(pattern.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[++i];
                break;
            default: out += ch; break;
        }
    }
    return out;
}

bool IsStandard(std::string_view pattern) {
    if (pattern.empty() || pattern.size() > 3) return false;
    bool letter = (pattern[0] >= 'A' && pattern[0] <= 'Z') || (pattern[0] >= 'a' && pattern[0] <= 'z');
    return letter && std::all_of(pattern.begin() + 1, pattern.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void WarnOnce(std::atomic<bool>& warned, std::string_view message) {
    if (!warned.exchange(true)) Log::Warning(message);
}

std::string Format(const Number& number, std::string_view pattern) {
    if (number.word) return number.word;
    if (pattern.empty()) return General(number.decimal, number.generalDigits, 'E');
    if (!IsStandard(pattern)) return Custom(number.decimal, pattern);

    int precision = pattern.size() > 1 ? std::atoi(std::string(pattern.substr(1)).c_str()) : -1;
    switch (pattern[0]) {
        case 'F':
        case 'f': return Fixed(number.decimal, precision < 0 ? 2 : precision, false);
        case 'N':
        case 'n': return Fixed(number.decimal, precision < 0 ? 2 : precision, true);
        // Non-integers are rounded rather than refused: a HUD value should still show.
        case 'D':
        case 'd': return Whole(number.decimal, precision);
        case 'G':
        case 'g':
            return General(number.decimal, precision > 0 ? precision : number.generalDigits,
                           pattern[0] == 'G' ? 'E' : 'e');
        default: {
            static std::atomic<bool> warned{false};
            WarnOnce(warned, "Unsupported number format '" + std::string(pattern) + "', using general format.");
            return General(number.decimal, number.generalDigits, 'E');
        }
    }
}

Number FromDouble(double value, int significant) {
    Number n;
    n.generalDigits = significant;
    if (std::isnan(value))
        n.word = "NaN";
    else if (std::isinf(value))
        n.word = value < 0 ? "-Infinity" : "Infinity";
    else
        n.decimal = FromBinary(value, significant);
    return n;
}

Number FromInt(int value) {
    Number n;
    n.generalDigits = IntDigits;
    n.decimal = FromInteger(value);
    return n;
}

// Parses "index[,width][:pattern]" of one format item; false when it is not a valid item for 0.
bool FormatItem(std::string_view item, const Number& number, std::string& out) {
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < item.size() && item[i] == ' ') ++i;
    };
    auto readInt = [&](int& v) {
        size_t start = i;
        while (i < item.size() && item[i] >= '0' && item[i] <= '9' && i - start < 6) v = v * 10 + (item[i++] - '0');
        return i > start;
    };
    int index = 0;
    skipSpaces();
    if (!readInt(index) || index != 0) return false;
    skipSpaces();
    int width = 0;
    bool leftAlign = false;
    if (i < item.size() && item[i] == ',') {
        ++i;
        skipSpaces();
        if (i < item.size() && item[i] == '-') {
            leftAlign = true;
            ++i;
        }
        if (!readInt(width)) return false;
        skipSpaces();
    }
    std::string_view pattern;
    if (i < item.size()) {
        if (item[i] != ':') return false;
        pattern = item.substr(i + 1);
    }
    std::string text = Format(number, pattern);
    size_t pad = static_cast<size_t>(width) > text.size() ? width - text.size() : 0;
    if (!leftAlign) out.append(pad, ' ');
    out += text;
    if (leftAlign) out.append(pad, ' ');
    return true;
}

std::string Composite(std::string_view composite, const Number& number) {
    std::string out;
    for (size_t i = 0; i < composite.size(); ++i) {
        char ch = composite[i];
        if ((ch == '{' || ch == '}') && i + 1 < composite.size() && composite[i + 1] == ch) {
            out += ch;
            ++i;
            continue;
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        size_t close = composite.find('}', i + 1);
        if (close == std::string_view::npos || !FormatItem(composite.substr(i + 1, close - i - 1), number, out)) {
            static std::atomic<bool> warned{false};
            WarnOnce(warned, "Format string '" + std::string(composite) + "' has an item other than {0}; copied as is.");
            close = std::min(close, composite.size() - 1);
            out.append(composite.substr(i, close - i + 1));
        }
        i = close;
    }
    return out;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) { return Format(FromDouble(value, DoubleDigits), pattern); }
std::string FormatNumber(float value, std::string_view pattern) { return Format(FromDouble(value, FloatDigits), pattern); }
std::string FormatNumber(int value, std::string_view pattern) { return Format(FromInt(value), pattern); }

std::string FormatString(std::string_view composite, double value) {
    return Composite(composite, FromDouble(value, DoubleDigits));
}
std::string FormatString(std::string_view composite, float value) {
    return Composite(composite, FromDouble(value, FloatDigits));
}
std::string FormatString(std::string_view composite, int value) { return Composite(composite, FromInt(value)); }

}  // namespace vorin
