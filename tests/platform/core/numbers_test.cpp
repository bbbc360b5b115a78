/*
 * Pins down how text becomes a number and how numbers are written as text. The strict readers take
 * the whole string or give std::nullopt, or throw as strToInt does, while the leading readers stop
 * at the first character that does not fit. Tables drive the first tests, generated decimals are
 * then compared with strtod, and the last test repeats conversions under a comma locale. That
 * locale belongs to the whole process, so it is put back when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/numbers.h"
#include "platform/core/text_file.h"
#include "support/test_support.h"

TEST(StrictNumbers, Integers) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The lowest value is written -2147483647 - 1 because 2147483648 does not fit a 32-bit int, so
    // the minus would apply to a wider type.
    const Case cases[] = {
        {"0", 0},          {"-12", -12},      {"+7", 7},         {"007", 7},
        {"2147483647", 2147483647},           {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},         {"99999999999999999999", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {" 5", std::nullopt}, {"5 ", std::nullopt},
        {"1.0", std::nullopt}, {"1e3", std::nullopt}, {"12a", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hm::tryStrToInt(c.text), c.value);
    }
    EXPECT_THROW(hm::strToInt("x"), hm::ConversionError);
}

TEST(StrictNumbers, Decimals) {
    struct Case {
        const char* text;
        // Whether an exponent is allowed: "1e5" is refused without it and reads 100000 with it.
        // "1e999" is refused even then, as it overflows a double.
        bool exponent;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1.5", false, 1.5},   {"-.5", false, -0.5},  {"+3.", false, 3.0},  {"12", false, 12.0},
        {".", false, std::nullopt}, {"-", false, std::nullopt}, {"-.", false, std::nullopt},
        {"1.2.3", false, std::nullopt}, {"1e5", false, std::nullopt}, {"1e5", true, 1e5},
        {"2.5E-1", true, 0.25}, {"1e", true, std::nullopt}, {"", false, std::nullopt},
        {"1e999", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hm::tryStrToFloat(c.text, c.exponent), c.value);
    }
}

// Whole numbers and short decimals are read without strtod; each must read as strtod reads it,
// to the last bit: decimals of 1 to 16 characters with the point anywhere, from a fixed
// sequence of digits.
TEST(StrictNumbers, ShortDecimalsReadAsStrtodReadsThem) {
    std::uint64_t seed = 12345;
    auto digit = [&seed] {
        // Unsigned overflow wraps, so the sequence repeats on every run. The digit comes from the
        // high bits because the low bits of such a generator cycle quickly.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<char>('0' + (seed >> 33) % 10);
    };
    int checked = 0;
    // A point equal to length inserts none and gives a whole number. The loops make 170 pairs of
    // length and point, times 200, so 34000 texts.
    for (std::size_t length = 1; length <= 17; ++length)
        for (std::size_t point = 0; point <= length; ++point)
            for (int k = 0; k < 200; ++k) {
                std::string text;
                for (std::size_t i = 0; i < length; ++i) text += digit();
                if (point < length) text.insert(point, ".");
                if (k % 3 == 0) text.insert(0, "-");
                const std::optional<double> read = hm::tryStrToFloat(text);
                ASSERT_TRUE(read.has_value()) << text;
                const double expected = std::strtod(text.c_str(), nullptr);
                // Bytes are compared because == would let 0.0 pass for -0.0, which a text such as
                // "-0" can produce.
                ASSERT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0) << text;
                ++checked;
            }
    EXPECT_GT(checked, 30000);
}

TEST(StrictNumbers, FormatPrintf) {
    EXPECT_EQ(hm::formatPrintf("%0.3f,", 1.23456), "1.235,");
    std::string longText(5000, 'x');
    EXPECT_EQ(hm::formatPrintf("%s!", longText.c_str()).size(), 5001u);
}

// Under a locale whose decimal mark is a comma (as the GUI library sets it from the user's
// environment) every conversion still reads and writes the point, and the locale in use is
// left as it was.
TEST(NumbersInAnyLocale, ReadAndWriteThePointUnderACommaLocale) {
    ASSERT_TRUE(hmtest::useCommaLocale()) << hmtest::kCommaLocale << " is not available (scripts/setup installs it)";
    ASSERT_EQ(hmtest::decimalMark(), ",");
    // The destructor also runs when a later ASSERT returns early, so following tests do not
    // inherit the comma.
    struct Restore {
        ~Restore() { hmtest::useCLocale(); }
    } restore;

    EXPECT_EQ(hm::tryStrToFloat("5300."), 5300.0);
    EXPECT_EQ(hm::tryStrToFloat("-0.25"), -0.25);
    EXPECT_EQ(hm::tryStrToFloat("1.5e2", true), 150.0);
    EXPECT_EQ(hm::tryStrToFloat("1,5"), std::nullopt);
    EXPECT_EQ(hm::strToFloat("1.0"), 1.0);
    std::size_t length = 0;
    EXPECT_EQ(hm::leadingFloat(" 2.75,3", &length), 2.75);
    // The leading blank counts: one blank and the four characters of "2.75" make 5, and the comma
    // ends the number.
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(hm::leadingFloat("x"), 0.0);
    EXPECT_EQ(hm::leadingInt(" -42abc"), -42);
    EXPECT_EQ(hm::formatPrintf("%0.3f;%g;%.2e", 1.5, 0.25, 1234.5), "1.500;0.25;1.23e+03");

    hmtest::TempDir dir;
    {
        hm::OutFile f;
        ASSERT_TRUE(f.open(dir / "r.csv"));
        f.printf("%d,%0.3f\n", 3, 2.5);
        ASSERT_TRUE(f.close());
    }
    EXPECT_EQ(hmtest::readFile(dir / "r.csv"), "3,2.500\r\n");
    // The conversions changed nothing of the locale in use.
    EXPECT_EQ(hmtest::decimalMark(), ",");
    // Plain snprintf must still write the comma, which shows that the C library itself is still in
    // the comma locale.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0,5");
}
