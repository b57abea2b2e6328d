#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "vorin/core/NumberFormat.h"

using vorin::FormatNumber;
using vorin::FormatString;

namespace {

struct Case {
    double value;
    const char* pattern;
    const char* out;
};

}  // namespace

// The HUD patterns against every value, as float, double and (for whole values) int, plus F2 both
// as a pattern and inside a composite string.
TEST(NumberFormat, GamePatternTable) {
    const char* patterns[] = {"000$", "$0,000", "00,000,000", "0,000", "0.0", "0", "F2"};
    struct Row {
        double value;
        const char* out[7];
    } rows[] = {
        {0, {"000$", "$0,000", "00,000,000", "0,000", "0.0", "0", "0.00"}},
        {5, {"005$", "$0,005", "00,000,005", "0,005", "5.0", "5", "5.00"}},
        {567, {"567$", "$0,567", "00,000,567", "0,567", "567.0", "567", "567.00"}},
        {1000, {"1000$", "$1,000", "00,001,000", "1,000", "1000.0", "1000", "1000.00"}},
        {12345.6, {"12346$", "$12,346", "00,012,346", "12,346", "12345.6", "12346", "12345.60"}},
        {99.9, {"100$", "$0,100", "00,000,100", "0,100", "99.9", "100", "99.90"}},
    };
    for (const Row& row : rows) {
        for (int p = 0; p < 7; ++p) {
            SCOPED_TRACE(std::string(patterns[p]) + " with " + std::to_string(row.value));
            EXPECT_EQ(FormatNumber(static_cast<float>(row.value), patterns[p]), row.out[p]);
            EXPECT_EQ(FormatNumber(row.value, patterns[p]), row.out[p]);
            if (row.value == std::floor(row.value)) {
                EXPECT_EQ(FormatNumber(static_cast<int>(row.value), patterns[p]), row.out[p]);
            }
        }
        EXPECT_EQ(FormatString("{0:F2}", static_cast<float>(row.value)), row.out[6]);
    }
}

TEST(NumberFormat, CustomPatterns) {
    Case cases[] = {
        // Five digit places; groups stay at three whatever the comma's place in the pattern.
        {60, "$0,0000", "$00,060"},
        {600, "0,0000D", "00,600D"},
        {123456, "$0,0000", "$123,456"},
        {1234567, "0,0000D", "1,234,567D"},
        {1234, "0,000 (", "1,234 ("},
        // Optional digits, decimals and literals.
        {1234.5, "#,##0.##", "1,234.5"},
        {0, "#,##0.##", "0"},
        {0, "#", ""},
        {0.5, "#.##", ".5"},
        {0.05, "0.00", "0.05"},
        {5, "0#", "05"},  // minimum integer digits count from the first '0'
        {3.14159, "0.#", "3.1"},
        {3, "0.#", "3"},
        {1500, "0,", "2"},          // a comma before the point shows thousands
        {2500000, "0,,.0", "2.5"},  // two commas: millions
        {0.256, "0%", "26%"},
        {5, "'#'0", "#5"},
        {5, "\\00", "05"},
        // Half away from zero, unlike RoundToInt.
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {0.125, "0.00", "0.13"},
        {9.995, "0.00", "10.00"},
        // Large values and doubles' 15 significant digits.
        {1e15, "0,000", "1,000,000,000,000,000"},
        {999999999999999, "0", "999999999999999"},
        {2.675, "0.00", "2.68"},               // stored as 2.67499999999999982
        {123456789012344.5, "0", "123456789012345"},  // an exact tie goes away from zero
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.out) << c.pattern << " with " << c.value;
}

TEST(NumberFormat, NegativeValues) {
    Case cases[] = {
        {-5, "000$", "-005$"},   {-1234.5, "$0,000", "-$1,235"}, {-60, "$0,0000", "-$00,060"},
        {-2.5, "0", "-3"},       {-0.5, "0", "-1"},              {-12.25, "F1", "-12.3"},
        {-1234.5, "N2", "-1,234.50"},
        // Anything that rounds to zero loses its sign.
        {-0.0, "0", "0"},        {-0.04, "0.0", "0.0"},          {-0.4, "F0", "0"},
        {-0.001, "F2", "0.00"},  {-0.4, "", "-0.4"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.out) << c.pattern << " with " << c.value;
    EXPECT_EQ(FormatNumber(INT_MIN, "0,000"), "-2,147,483,648");
    EXPECT_EQ(FormatNumber(-7, "D3"), "-007");
}

// A float first becomes its 7-significant-digit decimal, then the pattern rounds that.
TEST(NumberFormat, FloatsRoundToSevenDigitsFirst) {
    struct FloatCase {
        float value;
        const char* pattern;
        const char* out;
    } cases[] = {
        {99.95f, "0.0", "100.0"},  // 99.9499969 -> 99.95000 -> 100.0
        {1.005f, "F2", "1.01"},    // 1.00499999 -> 1.005000 -> 1.01
        {0.1f, "F10", "0.1000000000"},
        {1234568.5f, "0", "1234569"},  // exact tie at the eighth digit
        {16777215.0f, "0", "16777220"},
        {1.0f / 3.0f, "", "0.3333333"},
        {123456.7f, "F3", "123456.700"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.out) << c.pattern << " with " << c.value;
    // The same bits as a double keep 15 digits and round the other way.
    EXPECT_EQ(FormatNumber(static_cast<double>(99.95f), "0.0"), "99.9");
}

TEST(NumberFormat, StandardFormats) {
    Case cases[] = {
        {3.14159, "F", "3.14"},        {3.14159, "F0", "3"},         {2.5, "F0", "3"},
        {1234567.891, "N2", "1,234,567.89"}, {999.5, "N0", "1,000"}, {0.5, "N", "0.50"},
        {42, "D5", "00042"},           {41.5, "D", "42"},            {1e15, "G", "1E+15"},
        {1e14, "G", "100000000000000"}, {0.0001, "G", "0.0001"},    {0.00001, "G", "1E-05"},
        {12345, "G2", "1.2E+04"},      {12345, "g2", "1.2e+04"},     {1.5, "", "1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.out) << c.pattern << " with " << c.value;
    EXPECT_EQ(FormatNumber(42, ""), "42");
    EXPECT_EQ(FormatNumber(2000000000, "G"), "2000000000");
}

TEST(NumberFormat, NonFiniteValuesIgnoreThePattern) {
    double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatNumber(std::nan(""), "0.0"), "NaN");
    EXPECT_EQ(FormatNumber(static_cast<float>(inf), "$0,000"), "Infinity");
    EXPECT_EQ(FormatNumber(-inf, "F2"), "-Infinity");
    EXPECT_EQ(FormatString("Speed {0:00}", -inf), "Speed -Infinity");
}

TEST(NumberFormat, CompositeStrings) {
    EXPECT_EQ(FormatString("{0:F2}", 3.14159f), "3.14");
    EXPECT_EQ(FormatString("Speed {0:00} km/h", 7), "Speed 07 km/h");
    EXPECT_EQ(FormatString("Speed {0:00} km/h", 123.6f), "Speed 124 km/h");
    EXPECT_EQ(FormatString("{0:0}", 2.5f), "3");
    EXPECT_EQ(FormatString("{0:F0}", 99.5), "100");
    EXPECT_EQ(FormatString("{0}", 1.5f), "1.5");
    EXPECT_EQ(FormatString("{0} / {0:0.0}", 2), "2 / 2.0");
    EXPECT_EQ(FormatString("{{{0}}}", 5), "{5}");
    EXPECT_EQ(FormatString("[{0,6:0.0}]", 1.5f), "[   1.5]");
    EXPECT_EQ(FormatString("[{0,-4}]", 7), "[7   ]");
    EXPECT_EQ(FormatString("{0:$0,000}", 1234.4), "$1,234");
    EXPECT_EQ(FormatString("no items", 1), "no items");
}

// Items the one-argument formatter cannot fill stay visible rather than vanish or crash.
TEST(NumberFormat, BadCompositeItemsAreCopied) {
    EXPECT_EQ(FormatString("{1} and {0}", 5), "{1} and 5");
    EXPECT_EQ(FormatString("{x:F2}", 5), "{x:F2}");
    EXPECT_EQ(FormatString("open {0", 5), "open {0");
    EXPECT_EQ(FormatString("{0;F2}", 5), "{0;F2}");
}
