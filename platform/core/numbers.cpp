/*
 * Reads and writes numbers in the C locale whatever locale the thread has. The try forms hand back
 * nothing for text they refuse, and the throwing forms wrap them and raise ConversionError. Strict
 * float reading goes from cheapest to slowest: one division for short numbers, then from_chars,
 * then strtod for what is left. Code that calls strtod, strtol or vsnprintf opens a CNumericScope
 * first, which sets the locale on the calling thread and puts the old one back when it closes.
 */
#include "platform/core/numbers.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace hm {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The C locale, made once for the program's life.
locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace

CNumericScope::CNumericScope() {
    // If newlocale failed, previous_ keeps its zero, the thread's locale stays as it was and the
    // destructor has nothing to restore.
    if (locale_t c = cLocale()) previous_ = uselocale(c);
}

CNumericScope::~CNumericScope() {
    if (previous_) uselocale(previous_);
}

std::optional<std::int32_t> tryStrToInt(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checked at each digit so that a long text cannot overflow long long. The limit is one
        // above the largest int32 because -2147483648 has the magnitude 2147483648; the range test
        // after the sign then refuses +2147483648.
        if (value > static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool isNumberText(std::string_view text, bool allowExponent) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < text.size()) {
        if (!allowExponent || (text[i] != 'e' && text[i] != 'E')) return false;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // The exponent needs a digit, and nothing may follow it: 1e5 and 1e-5 pass, while 1e, 1e+
        // and 1e5x do not.
        int expDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) ++expDigits;
        if (expDigits == 0 || i != text.size()) return false;
    }
    return true;
}

std::optional<double> tryStrToFloat(std::string_view text, bool allowExponent) {
    // A short number (a record's day, month, year or value): its digits as a whole number,
    // exact up to 15 digits, over the power of ten its point gives, also exact; the one
    // division rounds as strtod rounds the decimal.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool signed_ = !text.empty() && (text.front() == '+' || text.front() == '-');
    const std::string_view digits = signed_ ? text.substr(1) : text;
    double whole = 0.0;
    int count = 0;
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < digits.size() && count >= 0; ++i) {
        const char c = digits[i];
        if (c >= '0' && c <= '9') {
            whole = whole * 10.0 + (c - '0');
            ++count;
        } else if (c == '.' && point == std::string_view::npos) {
            point = i;
        } else {
            count = -1;
        }
    }
    // 12.34 gives whole 1234 and point 2, so 5 - 2 - 1 = 2 decimals and 1234 / 100. Leading zeros
    // count towards the 15. Longer texts, and those with an exponent or a stray character, go on
    // below.
    if (count >= 1 && count <= 15) {
        const double value =
            point == std::string_view::npos ? whole : whole / kPowersOfTen[digits.size() - point - 1];
        return text.front() == '-' ? -value : value;
    }
    if (!isNumberText(text, allowExponent)) return std::nullopt;
    // from_chars reads the C locale's form and rounds as strtod does, without a copy or a
    // locale switch; it takes no leading '+'. What it leaves (a value out of range) strtod reads.
    const std::string_view unsigned_ = text.front() == '+' ? text.substr(1) : text;
    double quick = 0.0;
    const auto [stop, ec] = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), quick);
    if (ec == std::errc() && stop == unsigned_.data() + unsigned_.size()) return quick;
    std::string copy(text);
    CNumericScope c;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // ERANGE also marks underflow, where strtod's tiny or zero result is kept: with exponents
    // allowed, 1e-400 reads as 0 while 1e400 is refused.
    if (errno == ERANGE && (v > 1.0 || v < -1.0)) return std::nullopt;  // overflow
    return v;
}

double leadingFloat(std::string_view text, std::size_t* length) {
    const std::string copy(text);
    CNumericScope c;
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (length) *length = static_cast<std::size_t>(end - copy.c_str());
    return v;
}

long leadingInt(std::string_view text) {
    const std::string copy(text);
    CNumericScope c;
    return std::strtol(copy.c_str(), nullptr, 10);
}

std::int32_t strToInt(std::string_view text) {
    if (auto v = tryStrToInt(text)) return *v;
    throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

double strToFloat(std::string_view text, bool allowExponent) {
    if (auto v = tryStrToFloat(text, allowExponent)) return *v;
    throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
}

std::string formatPrintf(const char* format, ...) {
    CNumericScope c;
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so the first pass walks a copy and the second the
    // original. The buffer has one byte more than n for the terminator, which stays out of the
    // result. A formatting error (n below 0) gives an empty string.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        out.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    return out;
}

}  // namespace hm
