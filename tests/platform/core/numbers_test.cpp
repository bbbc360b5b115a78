#include <gtest/gtest.h>

#include "platform/core/numbers.h"

TEST(StrictNumbers, Integers) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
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

TEST(StrictNumbers, FormatPrintf) {
    EXPECT_EQ(hm::formatPrintf("%0.3f,", 1.23456), "1.235,");
    std::string longText(5000, 'x');
    EXPECT_EQ(hm::formatPrintf("%s!", longText.c_str()).size(), 5001u);
}
