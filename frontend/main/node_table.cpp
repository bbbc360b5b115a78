#include "frontend/main/node_table.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "frontend/main/number_text.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

std::function<void()> EndProgramAbnormally = [] { std::_Exit(3); };

namespace {

bool isFile(const std::optional<std::filesystem::path>& p) {
    std::error_code ec;
    return p && std::filesystem::is_regular_file(*p, ec);
}

// A rain, evaporation or grid file is found in the program folder, its raindata folder
// or the rain-data folder's raindata folder.
bool seriesFileFound(const std::string& name, const NodeTableFolders& f) {
    if (name.empty()) return false;
    return isFile(locateIn(f.ProgramFolder, name)) ||
           isFile(locateIn(joinPath(f.ProgramFolder, "raindata").string(), name)) ||
           (!f.RainFolder.empty() && isFile(locateIn(joinPath(f.RainFolder, "raindata").string(), name)));
}

// A calibration file or FEVA table exists by the name as written; a relative name is
// taken from the program folder, the front end's current folder.
bool fileByName(const std::string& name, const NodeTableFolders& f) {
    if (name.empty()) return false;
    return isFile(locateIn(f.ProgramFolder, name));
}

// The fields of the data-file flags line: a separator is appended when the line does not
// end with one, and an empty piece between two separators is a field.
std::vector<std::string> flagFields(std::string text) {
    if (text.empty() || !hm::IsFieldSeparator(text.back())) text += ':';
    std::vector<std::string> out;
    std::string field;
    for (char c : text) {
        if (hm::IsFieldSeparator(c)) {
            out.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return out;
}

}  // namespace

bool plainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

std::int32_t iconIndexForKind(std::int32_t kind, const std::function<std::int32_t()>& line8) {
    switch (kind) {
        case 1: return 1;
        case 2: return 0;
        case 5: return 3;
        case 6: return 2;
        case 7: return 4;
        case 8: return 6;
        case 13: return 5;
        case 103: return 8;
        case 107: return 14;
        case 154: return 12;
        case 155: return 16;
        case 203: return 21;
        case 401: return 15;
        case 500: return 20;
        case 30: case 31: case 102: case 105: case 106: case 153: return line8();
        default: return 0;
    }
}

NodeTableBuild BuildNodeTable(NodeTableEntries& table, std::int32_t& nodeCount,
                              const hm::TextLines& features, const NodeTableFolders& folders) {
    const std::int32_t count = TextToIntWarnFlag(features.at(0));
    // Refused before anything changes, so that the table never holds a partial project
    // of this kind and no file outside the project folder is read or rewritten.
    if (count >= kNodeTableSize) return {NodeTableResult::TooManyNodes, std::to_string(count)};
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::string& name = features.at(static_cast<std::size_t>(k));
        if (!plainFileName(name)) return {NodeTableResult::BadFileName, name};
    }

    nodeCount = count;
    table[0] = std::make_unique<LayoutNode>();
    if (count <= 0) return {};
    for (std::int32_t k = 1; k <= count; ++k) {
        auto node = std::make_unique<LayoutNode>();
        node->StormwaterTo = node->DrainageTo = node->GreySewerTo = node->BlackSewerTo = kNoNode;
        node->PowerFrom = kNoNode;
        table[static_cast<std::size_t>(k)] = std::move(node);
    }

    hm::TextLines lines;
    for (std::int32_t k = 1; k <= count; ++k) {
        LayoutNode& node = *table[static_cast<std::size_t>(k)];
        const std::string& name = features.at(static_cast<std::size_t>(k));
        std::filesystem::path path = locateIn(folders.ProjectFolder, name).value_or(joinPath(folders.ProjectFolder, name));
        if (!lines.load(path)) throw hm::FileError("Cant open - " + path.string());
        // A number that cannot be read names the node file and the line.
        auto numberIn = [&path](std::string_view text, std::size_t line) {
            try {
                return TextToIntWarnFlag(text);
            } catch (const hm::ConversionError& e) {
                throw hm::ConversionError(std::string(e.what()) + " - " + path.string() + " line " +
                                          std::to_string(line));
            }
        };
        auto number = [&lines, &numberIn](std::size_t line) { return numberIn(lines.at(line), line); };
        try {
            node.FileName = name;
            node.Number = k;
            node.FormatOk = 0;
            if (number(1) < 2020) return {NodeTableResult::FormatTooOld, path.string()};
            node.FormatOk = 1;

            node.Kind = number(7);
            node.IsStorage = 0;
            if (node.Kind == 0) showMessage("Possible error in type");
            if (node.Kind >= 101 && node.Kind <= 199) node.IsStorage = 1;
            if (node.Kind == 102 || node.Kind == 105 || node.Kind == 153)
                node.DiversionOptions = number(33) != 0 ? 1 : 0;
            else
                node.DiversionOptions = 0;
            node.WorldX = number(2);
            node.WorldY = number(3);

            std::vector<std::string> fields = flagFields(lines.at(17));
            const std::int32_t oldFlags = numberIn(fields.at(0), 17);
            // A line 17 of one field has no observed-data kind: it counts as 0.
            const std::int32_t observedKind = fields.size() > 1 ? numberIn(fields[1], 17) : 0;

            std::int32_t flags = 0;
            auto unlessNone = [&lines](std::size_t line) -> std::string {
                const std::string& text = lines.at(line);
                return text == "none" ? std::string() : text;
            };
            if (seriesFileFound(unlessNone(10), folders)) flags += 1;
            if (seriesFileFound(unlessNone(13), folders)) flags += 2;
            if (fileByName(unlessNone(12), folders)) flags += 4;
            if (fileByName(unlessNone(14), folders)) flags += 8;
            if (seriesFileFound(unlessNone(11), folders)) flags += 32;
            node.DataFiles = flags;
            if (flags != oldFlags) {
                lines.at(17) = hm::formatPrintf("%i,%i:", flags, observedKind);
                if (!lines.save(path)) throw hm::FileError("Cant save - " + path.string());
            }

            if (node.Kind == 500) {
                node.HydroHead = number(41);
                node.HydroTail = number(42);
            } else {
                node.StormwaterTo = number(18);
                node.PowerFrom = number(15);
                if (node.Kind == 7 || node.Kind == 155 || node.Kind == 203) node.DrainageTo = number(19);
                if (node.Kind == 1 || node.Kind == 2) {
                    node.DrainageTo = number(19);
                    node.GreySewerTo = number(20);
                    node.BlackSewerTo = number(21);
                }
            }
            node.IconIndex = iconIndexForKind(node.Kind, [&number] { return number(8); });
        } catch (const hm::FileError& e) {
            // A line the node file does not have is named with the file.
            const std::string what = e.what();
            if (what.find(path.string()) != std::string::npos) throw;
            throw hm::FileError(what + " - " + path.string());
        }
    }
    return {};
}

}  // namespace hm::fe
