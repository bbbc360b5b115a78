#pragma once
// A scan of a project folder's result and summary files (every .csv file) for numbers that
// are not finite, and for numbers of 1e13 or more: no result file may hold "nan" or "inf", and
// a value that large is the mark of an input bound the readers missed (no real project comes
// near it), so a test or fuzz run that writes one has found a missed bound.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <string>
#include <vector>

namespace hmtest {

// Whether a field of a line, blanks trimmed, is a number that is not finite as printf
// writes it ("nan", "-nan", "inf", "-inf" and the like, in any letter case).
inline bool isNonFiniteField(std::string field) {
    while (!field.empty() && std::isspace(static_cast<unsigned char>(field.back()))) field.pop_back();
    std::size_t start = 0;
    while (start < field.size() && std::isspace(static_cast<unsigned char>(field[start]))) ++start;
    if (start < field.size() && (field[start] == '-' || field[start] == '+')) ++start;
    std::string word = field.substr(start);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word == "nan" || word.rfind("nan(", 0) == 0 || word == "inf" || word == "infinity";
}

// The magnitude from which a result value marks a missed bound.
inline constexpr double kMissedBoundValue = 1.0e13;

// Whether a field of a line is a finite number of 1e13 or more, either sign.
inline bool isMissedBoundField(const std::string& field) {
    const char* begin = field.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
    return *end == '\0' && std::isfinite(v) && std::fabs(v) >= kMissedBoundValue;
}

// "file: line" for every line of a .csv file in the folder with a field for which `holds` is
// true; empty when there is none.
template <typename Holds>
std::vector<std::string> linesWithField(const std::filesystem::path& folder, Holds holds) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // A test may leave a looping or dangling link in the folder: asking it must not throw.
        std::error_code ec;
        if (entry.path().extension() != ".csv" || !entry.is_regular_file(ec)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            std::stringstream fields(line);
            std::string field;
            while (std::getline(fields, field, ','))
                if (holds(field)) {
                    found.push_back(entry.path().filename().string() + ": " + line);
                    break;
                }
        }
    }
    return found;
}

// The lines with a number that is not finite.
inline std::vector<std::string> nonFiniteLines(const std::filesystem::path& folder) {
    return linesWithField(folder, [](const std::string& f) { return isNonFiniteField(f); });
}

// The lines with a number of 1e13 or more.
inline std::vector<std::string> missedBoundLines(const std::filesystem::path& folder) {
    return linesWithField(folder, [](const std::string& f) { return isMissedBoundField(f); });
}

}  // namespace hmtest
