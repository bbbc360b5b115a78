/*
 * Turns a text table into a struct for drawing, reading forward one line at a time and returning
 * what it has gathered as soon as a check fails. Field texts pass through local helpers that turn
 * a blank or unreadable number into 0 instead of an exception, so the found flag is what tells a
 * missing or foreign file from an empty table.
 */
#include "frontend/gui/editor/feva_table.h"

#include <algorithm>
#include <cctype>

#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/numbers.h"
#include "platform/core/text_file.h"

namespace hm::fe {

namespace {

std::string trimmed(std::string s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
    return s.substr(i);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

float number(const std::string& field) {
    const std::string t = trimmed(field);
    if (t.empty() || !PassesNumberTest(t)) return 0.0f;
    try {
        return static_cast<float>(hm::strToFloat(t));
    } catch (const hm::ConversionError&) {
        return 0.0f;
    }
}

}  // namespace

FevaDrawing LoadFevaDrawing(const std::filesystem::path& file) {
    FevaDrawing out;
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return out;
    LineReader in;
    if (!in.open(file)) return out;
    std::string line;
    if (!in.readLine(line) || lower(trimmed(line)).find("feva") == std::string::npos) return out;
    // Set before the rest is read, so a file holding just the marker line comes back as found,
    // with empty unit words and no rows.
    out.found = true;
    // The second line is skipped; if it is missing, the read after it fails and returns.
    in.readLine(line);
    if (!in.readLine(line)) return out;
    const std::vector<std::string> units = SplitFields(trimmed(line));
    if (units.size() > 2) out.volumeUnit = units[2];
    if (units.size() > 3) out.areaUnit = units[3];
    if (!in.readLine(line)) return out;
    const std::string countText = trimmed(line);
    int count = 0;
    if (!countText.empty() && PassesNumberTest(countText)) {
        try {
            count = TextToIntRounded(countText, 0);
        } catch (const hm::ConversionError&) {
            count = 0;
        }
    }
    // The limit works at the top end alone: 35 becomes 20, while -3 stays -3 and the loop below
    // makes no turn.
    count = std::min(count, 20);
    for (int r = 0; r < count && in.readLine(line); ++r) {
        const std::vector<std::string> f = SplitFields(trimmed(line));
        if (f.size() < 4) break;
        out.rows.push_back({number(f[2]), number(f[3])});
    }
    return out;
}

}  // namespace hm::fe
