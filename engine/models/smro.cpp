#include "engine/models/smro.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/input/value_bounds.h"
#include "engine/models/node_lines.h"
#include "engine/models/readers.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_lines.h"

namespace hm::engine {
namespace {

// The marker line of the file.
constexpr std::size_t kMarkerLine = 0;

// A line made only of these characters (or empty) can hold the row count; any other line
// among lines 1 to 3 is a title and is passed over.
constexpr std::string_view kCountCharacters = "1234567890.+:;,";
constexpr std::size_t kLastCountLine = 3;

// Blanks at the line's ends are no part of it; a number in exponent form holds a count too.
bool canHoldCount(std::string_view line) {
    line = hm::TrimBlanks(line);
    return line.find_first_not_of(kCountCharacters) == std::string_view::npos || NumberOfText(line).has_value();
}

}  // namespace

void ReadSmroFile(SmroTable& table, std::int32_t& inUse, const std::string& path) {
    TextLines lines;
    const auto file = hm::locate(hm::toSlashes(path));
    if (!file || !lines.load(*file))
        throw hm::FileError("Cant open - " + path + ": " + hm::OpenFailureReason(file, hm::toSlashes(path)));

    // The marker is compared with regard to case.
    if (lines.empty() || lines.at(kMarkerLine).find("*smro") == std::string::npos) {
        inUse = 0;
        hm::showMessage(path + " is not a SM vs RO definition file");
        return;
    }

    std::size_t countLine = 0;
    for (std::size_t i = 1; i <= kLastCountLine && i < lines.size(); ++i) {
        if (canHoldCount(lines.at(i))) {
            countLine = i;
            break;
        }
    }
    if (countLine == 0) return;

    // Strict: "12," or "12.0" pass the character test but are no whole number; the refusal
    // names the file's line.
    std::int32_t announced = 0;
    try {
        announced = StrictWhole(hm::TrimBlanks(lines.at(countLine)));
    } catch (const hm::ConversionError& e) {
        throw LineConversionError(std::filesystem::path(path).filename().string(), countLine, e.what());
    }
    const std::int32_t rows = announced > kSmroRows - 1 ? kSmroRows : (announced > 0 ? announced : 0);

    for (std::int32_t r = 0; r < rows; ++r) {
        std::array<float, 12> values{};
        float lead = 0.0f;
        // A line past the end of the file throws, as for any missing line.
        ParseMonthlyList(lines.at(countLine + 1 + static_cast<std::size_t>(r)), values, lead);
        table.soilMoisture[static_cast<std::size_t>(r)] = values[0];
        table.runoffCoefficient[static_cast<std::size_t>(r)] = values[1];
    }
    table.rowCount = rows;
}

}  // namespace hm::engine
