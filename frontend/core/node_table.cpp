#include "frontend/core/node_table.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "frontend/core/node_types.h"
#include "frontend/core/number_text.h"
#include "frontend/core/project_open.h"
#include "platform/core/feature_list.h"
#include "platform/core/kind_words.h"
#include "platform/core/line_names.h"
#include "platform/core/node_layout.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"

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

}  // namespace

std::int32_t iconIndexForKind(std::int32_t kind, const std::function<std::int32_t()>& line8) {
    return openedIcon(kind, line8);
}

std::size_t nodeFileLinesNeeded(std::string_view keyword) {
    // A keyword no engine reader reads: the lines the table reads, 0 to 21.
    constexpr std::size_t kTableLines = 22;
    const hm::nodefile::KindLayout* layout = hm::nodefile::LayoutForKeyword(keyword);
    return layout && layout->engineModel ? hm::nodefile::LinesTheEngineReads(*layout) : kTableLines;
}

std::string tooFewLinesMessage(std::string_view file, const hm::TextLines& lines, std::size_t needed) {
    const std::size_t held = lines.size();
    const std::size_t typeLine = hm::nodefile::head::typeCode.index;
    const std::optional<std::int32_t> code = held > typeLine ? TextToIntChecked(lines.at(typeLine)) : std::nullopt;
    const NodeType* type = code ? nodeType(*code) : nullptr;
    return hm::TooFewLinesText(file, held, needed, type ? type->templateName() : std::string_view{});
}

namespace {

// One node file's lines into its table entry. Nothing is written here: a file that does not
// fit its kind is named in `problems` and read as far as it can be; a line it lacks, or a
// number that is none, reads as `fallback`. False for a file of the older format.
bool readNodeEntry(LayoutNode& node, std::int32_t k, const std::string& name, const hm::TextLines& lines,
                   const NodeTableFolders& folders, std::vector<std::string>& problems) {
    auto number = [&](std::size_t line, std::int32_t fallback = 0) -> std::int32_t {
        if (line >= lines.size()) return fallback;
        if (std::optional<std::int32_t> v = TextToIntChecked(lines.at(line))) return *v;
        problems.push_back(hm::FileLine(name, line) + " must be a number, not '" + lines.at(line) + "'");
        return fallback;
    };
    auto text = [&lines](std::size_t line) -> std::string {
        return line < lines.size() ? lines.at(line) : std::string();
    };

    node.FileName = name;
    node.Number = k;
    node.FormatOk = 0;
    // Only a readable year below 2020 marks a file of the older format.
    if (const std::int32_t year = number(1); year < 2020 && year != 0) return false;
    node.FormatOk = 1;

    node.Kind = number(7);
    node.IsStorage = 0;
    // A kind word neither program knows makes no node of any kind: the file is named, and
    // the node is of no type, so that its page does not open as the kind line 7 gives.
    if (node.Kind == kNoType) problems.push_back(name + " - Possible error in type");
    const std::size_t keywordLine = hm::nodefile::head::keyword.index;
    if (const std::string word = text(keywordLine); keywordLine < lines.size() && !hm::IsKindWord(word)) {
        problems.push_back(hm::FileLine(name, keywordLine) + ": " + hm::UnknownKindWordMessage(word));
        node.Kind = kNoType;
    }
    if (isStorageType(node.Kind)) node.IsStorage = 1;
    // The engine reads the file by its keyword; lines after the last it reads may be missing.
    const std::size_t needed = nodeFileLinesNeeded(text(keywordLine));
    if (lines.size() < needed) problems.insert(problems.begin(), tooFewLinesMessage(name, lines, needed));
    const NodeType* type = nodeType(node.Kind);
    if (type && type->diversionOptions)
        node.DiversionOptions = number(33) != 0 ? 1 : 0;
    else
        node.DiversionOptions = 0;
    node.WorldX = number(2);
    node.WorldY = number(3);

    // The data files found on disk; line 17 keeps what it holds.
    std::int32_t flags = 0;
    auto unlessNone = [&text](std::size_t line) -> std::string {
        const std::string t = text(line);
        return t == "none" ? std::string() : t;
    };
    if (seriesFileFound(unlessNone(10), folders)) flags += 1;
    if (seriesFileFound(unlessNone(13), folders)) flags += 2;
    if (fileByName(unlessNone(12), folders)) flags += 4;
    if (fileByName(unlessNone(14), folders)) flags += 8;
    if (seriesFileFound(unlessNone(11), folders)) flags += 32;
    node.DataFiles = flags;

    if (node.Kind == kTypePower) {
        node.HydroHead = number(41);
        node.HydroTail = number(42);
    } else {
        node.StormwaterTo = number(18, kNoNode);
        const LinkLines links = type ? type->links : LinkLines{};
        // Line 15 is a power link only where the kind's links say so (an operation node
        // keeps its operation file there); a code that is no type is read as before.
        if (!type || links.power) node.PowerFrom = number(15, kNoNode);
        if (links.drain) node.DrainageTo = number(19, kNoNode);
        if (links.sewers) {
            node.GreySewerTo = number(20, kNoNode);
            node.BlackSewerTo = number(21, kNoNode);
        }
    }
    node.IconIndex = iconIndexForKind(node.Kind, [&number] { return number(8); });
    return true;
}

}  // namespace

NodeTableBuild BuildNodeTable(NodeTableEntries& table, std::int32_t& nodeCount,
                              const hm::TextLines& features, const NodeTableFolders& folders) {
    // Node k is features.txt line k, as the engine numbers it. Refused before anything
    // changes, so that the table never holds a partial project of this kind and no file
    // outside the project folder is read.
    const hm::FeatureList list = hm::ReadFeatureList(features);
    const std::int32_t count = list.Highest();
    if (count >= kNodeTableSize) return {NodeTableResult::TooManyNodes, std::to_string(count), {}};
    if (list.Refusal) return {NodeTableResult::BadFileName, *list.Refusal, {}};

    nodeCount = count;
    table[0] = std::make_unique<LayoutNode>();
    NodeTableBuild build;
    build.countMessage = list.CountMessage;
    if (count <= 0) return build;
    for (std::int32_t k = 1; k <= count; ++k) {
        auto node = std::make_unique<LayoutNode>();
        node->StormwaterTo = node->DrainageTo = node->GreySewerTo = node->BlackSewerTo = kNoNode;
        node->PowerFrom = kNoNode;
        table[static_cast<std::size_t>(k)] = std::move(node);
    }

    hm::TextLines lines;
    for (std::int32_t k = 1; k <= count; ++k) {
        LayoutNode& node = *table[static_cast<std::size_t>(k)];
        const std::string& name = list.Files[static_cast<std::size_t>(k)];
        std::filesystem::path path = locateIn(folders.ProjectFolder, name).value_or(joinPath(folders.ProjectFolder, name));
        const hm::LimitedLoad load = hm::loadWithinLimits(lines, path);
        build.bytesRead += load.bytesRead;
        if (std::optional<std::string> refused = limitRefusal(load, name)) {
            node.FileName = name;
            node.Number = k;
            node.FormatOk = 1;
            build.problems.push_back(*refused);
            build.unfitFiles.push_back({name, *refused, RefusedFiles::Cause::NotRead});
            continue;
        }
        if (load.result != hm::LimitedLoadResult::Loaded)
            throw hm::FileError(hm::FileLine("features.txt", static_cast<std::size_t>(k)) + " names " + name +
                                ": Cant open - " + path.string() + ": " + hm::OpenFailureReason(path) +
                                " - put the file in the project folder or correct the line, then open the project again");
        std::vector<std::string> problems;
        if (!readNodeEntry(node, k, name, lines, folders, problems))
            return {NodeTableResult::FormatTooOld, path.string(), {}};
        build.problems.insert(build.problems.end(), problems.begin(), problems.end());
        if (!problems.empty()) {
            std::string said = problems.front();
            for (std::size_t i = 1; i < problems.size(); ++i) said += "; " + problems[i];
            build.unfitFiles.push_back({name, said, RefusedFiles::Cause::DoesNotFitItsKind});
        }
    }
    return build;
}

}  // namespace hm::fe
