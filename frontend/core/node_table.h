#pragma once
// The front end's node records: one LayoutNode per node of the open project, held in the
// project's node table and rebuilt from the node files each time a project is opened.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/project_open.h"
#include "platform/core/file_limits.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// One node of the layout. Link fields hold a node number, 9999 for none.
struct LayoutNode {
    std::int32_t Kind = 0;          // type code, node file line 7
    std::uint8_t FormatOk = 0;      // 1 once the format year was accepted
    std::int32_t IsStorage = 0;     // 1 for kinds 101 to 199
    std::string FileName;           // as written in features.txt
    std::int32_t Number = 0;        // equals the entry's index in the table
    std::int32_t WorldX = 0, WorldY = 0;
    std::int32_t ScreenX = 0, ScreenY = 0;
    std::int32_t IconIndex = 0;
    std::int32_t DiversionOptions = 0;
    std::int32_t StormwaterTo = 0, DrainageTo = 0, GreySewerTo = 0, BlackSewerTo = 0;
    std::int32_t PowerFrom = 0;
    std::int32_t DataFiles = 0;     // bits: 1 rain/series, 2 grid, 4 calibration, 8 FEVA, 32 evaporation
    std::int32_t OpFlow = 0, OpRelease = 0, OpDemand = 0, OpInternal = 0, OpDivert = 0, OpStore = 0;
    std::int32_t FlowData = 0, VolumeData = 0, SupplyData = 0, ExtractData = 0;
    std::int32_t HydroHead = 0, HydroTail = 0;
};

inline constexpr int kNodeTableSize = 1000;  // entry 0 the add template, at most 999 nodes
inline constexpr std::int32_t kNoNode = 9999;

// The table owns its records; an entry above the node count holds nothing that is read.
using NodeTableEntries = std::array<std::unique_ptr<LayoutNode>, kNodeTableSize>;

// Where the build looks for a node's files.
struct NodeTableFolders {
    std::string ProjectFolder;
    std::string ProgramFolder;
    std::string RainFolder;
};

enum class NodeTableResult {
    Built,
    FormatTooOld,  // a node file below format year 2020: the program must end
    TooManyNodes,  // more nodes than the table holds; nothing was read
    BadFileName,   // a features.txt line that is not a plain file name; nothing was read
};

struct NodeTableBuild {
    NodeTableResult result = NodeTableResult::Built;
    std::string detail;  // the refused file name, or the path of the old-format node file
    // Node files that do not fit their kind, one text each ("twn2_town.txt has 67 lines,
    // 69 are needed", a line that is no number, a type that is none); the caller names
    // them in one message.
    std::vector<std::string> problems;
    // Each node file named in `problems`, once, with what was said of it (its texts joined by
    // "; "): one not read, or one read that does not fit its kind. The project keeps them as
    // left as they are (RefusedFiles).
    struct UnfitFile {
        std::string file;  // as written in features.txt
        std::string refusal;
        RefusedFiles::Cause cause;
    };
    std::vector<UnfitFile> unfitFiles{};
    // Said once when features.txt's count line differs from its node lines (the node lines
    // hold).
    std::optional<std::string> countMessage{};
    // The bytes read from the node files. A node file far larger than any node file, or
    // holding a line far too long, is refused after reading at most the limit: it is named
    // in `problems` and its record keeps its number and file name only.
    std::uintmax_t bytesRead = 0;
};

// The lines a node file whose line 5 holds `keyword` must hold: up to the last line the
// engine's reader of the keyword reads, as the kind's layout declares it (a file short only
// of lines after these runs, and its pages show the lines it lacks as its template holds
// them); for a keyword no engine reader reads, the lines the node table reads (0 to 21).
std::size_t nodeFileLinesNeeded(std::string_view keyword);

// What a node file short of the lines it needs is named with: how many it holds, how many it
// needs, which to add and where they are found: the template of the kind its line 7 gives
// ("x.txt has 33 lines, 37 are needed: add lines 34 to 37 (cat_base.txt in the data folder's files
// folder holds them)"; no template named where line 7 names no kind that has one).
std::string tooFewLinesMessage(std::string_view file, const hm::TextLines& lines, std::size_t needed);

// Rebuilds NodeCount and entries 0 to NodeCount from features.txt (held in `features`)
// and the node files. No file is written: the data files found go into DataFiles (line 17
// keeps what it holds; the calibration page writes it with the user's apply), and a
// node file that does not fit its kind (too few lines, a number that is none) is named in
// `problems` with what to change, and read as far as it can be (a missing or unreadable
// number reads 0, a link 9999). A node file that cannot be read raises hm::FileError; the
// records made so far stay.
NodeTableBuild BuildNodeTable(NodeTableEntries& table, std::int32_t& nodeCount,
                              const hm::TextLines& features, const NodeTableFolders& folders);

// The icon of a node of this kind; `line8` is read only for the kinds whose icon the
// storage and junction pages choose.
std::int32_t iconIndexForKind(std::int32_t kind, const std::function<std::int32_t()>& line8);

// The test of a plain file name is shared with the engine.
using hm::plainFileName;

// Ends the program at once after the old-format message. Tests replace it; the default
// ends the process with exit code 3 without running any more of the program.
extern std::function<void()> EndProgramAbnormally;

}  // namespace hm::fe
