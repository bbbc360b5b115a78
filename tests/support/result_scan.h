#pragma once
// A scan of a project folder's result and summary files (every .csv file) for numbers that
// are not finite: no result file may hold "nan" or "inf".

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// "file: line" for every line of a .csv file in the folder with a field that is a number
// that is not finite; empty when there is none.
inline std::vector<std::string> nonFiniteLines(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".csv") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            std::stringstream fields(line);
            std::string field;
            while (std::getline(fields, field, ','))
                if (isNonFiniteField(field)) {
                    found.push_back(entry.path().filename().string() + ": " + line);
                    break;
                }
        }
    }
    return found;
}

}  // namespace hmtest
