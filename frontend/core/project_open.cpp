// The rules and readings of opening a project.

#include "frontend/core/project_open.h"

#include "frontend/core/layout_geometry.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "frontend/core/node_table.h"
#include "frontend/core/number_text.h"
#include "platform/core/feature_list.h"
#include "platform/core/file_limits.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"

namespace hm::fe {

namespace {

constexpr const char* kReservedFolderNames[] = {"files", "helpfiles", "buttons", "new", "raindata", "null",
                                                "analysis", "flowdata", "subdivs", "calibrate", "images"};

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string piece(std::string_view line, std::size_t from, std::size_t count) {
    if (from >= line.size()) return {};
    return std::string(line.substr(from, count));
}

}  // namespace

bool isReservedFolderName(std::string_view name) {
    const std::string n = lowered(name);
    return std::any_of(std::begin(kReservedFolderNames), std::end(kReservedFolderNames),
                       [&n](const char* r) { return n == r; });
}

RunPeriodTexts runPeriodTexts(std::string_view line7) {
    line7 = hm::TrimBlanks(line7);
    RunPeriodTexts t;
    t.startMonth = piece(line7, 0, 2);
    t.startYear = piece(line7, 2, 4);
    t.summaryMonth = piece(line7, 6, 2);
    t.summaryYear = piece(line7, 8, 4);
    const std::string years = piece(line7, 12, 3);
    t.years = std::to_string(hm::TrimBlanks(years).empty() ? 0 : TextToIntWarnFlag(years));
    return t;
}

std::array<bool, 13> monthGridRow(int mask) {
    std::array<bool, 13> row{};
    row[0] = true;
    if (mask > 0) {
        row[0] = false;
        for (int m = 1; m <= 12; ++m) row[static_cast<std::size_t>(m)] = (mask >> (m - 1)) & 1;
    }
    return row;
}

BackgroundSetting readBackground(const hm::TextLines& imagedata, const std::string& projectFolder,
                                 const std::string& programFolder, const std::string& layoutFile) {
    BackgroundSetting b;
    const std::string& picture = imagedata.at(kBackgroundPictureLine);
    auto isFile = [](const std::optional<std::filesystem::path>& p) {
        std::error_code ec;
        return p && std::filesystem::is_regular_file(*p, ec);
    };
    // The picture as stored (from the program folder, the current one), else in the project
    // folder by the stored name or by its file name alone; a picture found nowhere is named
    // in the project folder, where choosing the background reports it missing.
    const std::string fileName = std::filesystem::path(hm::toSlashes(picture)).filename().string();
    if (isFile(locateIn(programFolder, picture))) {
        b.file = picture;
    } else if (auto inProject = locateIn(projectFolder, picture); isFile(inProject)) {
        b.file = inProject->string();
    } else if (auto byName = locateIn(projectFolder, fileName); !fileName.empty() && isFile(byName)) {
        b.file = byName->string();
    } else {
        b.file = hm::joinPath(projectFolder, picture).string();
    }
    // A value the reader cannot take (an empty line, "0.5.1") is read as 0 and named with its
    // file and line; the project opens, and nothing is written.
    const auto slip = [&](std::size_t line) {
        hm::showMessage(hm::FileLine(layoutFile, line) + ": \"" + std::string(hm::TrimBlanks(imagedata.at(line))) +
                        "\" is no number - the layout reads 0");
    };
    for (auto [line, offset] : {std::pair{kBackgroundOffsetXLine, &b.offsetX}, std::pair{kBackgroundOffsetYLine, &b.offsetY}}) {
        const std::optional<std::int32_t> read = TextToIntChecked(imagedata.at(line));
        if (!read) slip(line);
        *offset = read.value_or(0);
    }
    // The drawing divides by the scale: a stored value outside 0.1 to 5 is held within it,
    // as the background's update does.
    const std::string_view scale = hm::WithoutClosingSeparator(hm::TrimBlanks(imagedata.at(kBackgroundScaleLine)));
    const std::optional<double> read = hm::tryStrToFloat(scale);
    if (!read) slip(kBackgroundScaleLine);
    b.scale = clampBackgroundScale(static_cast<float>(read.value_or(0.0)));
    return b;
}

std::optional<std::string> limitRefusal(const hm::LimitedLoad& load, const std::string& name) {
    switch (load.result) {
        case hm::LimitedLoadResult::TooLarge: return hm::fileTooLargeMessage(name, load.size, hm::kLargestNodeFileBytes);
        case hm::LimitedLoadResult::LineTooLong: return hm::lineTooLongMessage(name, load.line, hm::kLongestLine);
        case hm::LimitedLoadResult::Loaded:
        case hm::LimitedLoadResult::Unreadable: break;
    }
    return std::nullopt;
}

std::optional<std::string> loadProjectFile(hm::TextLines& lines, const std::filesystem::path& path,
                                           const std::string& name, std::uintmax_t* bytesRead) {
    const hm::LimitedLoad load = hm::loadWithinLimits(lines, path);
    if (bytesRead) *bytesRead += load.bytesRead;
    if (load.result == hm::LimitedLoadResult::Loaded) return std::nullopt;
    if (std::optional<std::string> refused = limitRefusal(load, name)) return refused;
    return "Cant open - " + path.string() + ": " + hm::OpenFailureReason(path);
}

std::string RefusedFiles::key(const std::filesystem::path& path) {
    // A file found without regard to letter case is the same file.
    std::string k = path.lexically_normal().generic_string();
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

void RefusedFiles::add(const std::filesystem::path& path, std::string refusal, Cause cause) {
    refusals_[key(path)] = {std::move(refusal), cause};
}

std::optional<std::string> RefusedFiles::refusalOf(const std::filesystem::path& path) const {
    const auto at = refusals_.find(key(path));
    if (at == refusals_.end()) return std::nullopt;
    return at->second.text;
}

std::optional<std::string> RefusedFiles::saveRefusal(const std::filesystem::path& path) const {
    const auto at = refusals_.find(key(path));
    if (at == refusals_.end()) return std::nullopt;
    const char* why = at->second.cause == Cause::NotRead
                          ? "the file was not read when the project was opened"
                          : "the file does not fit its kind and was left as it is when the project was opened";
    return "Cant save - " + path.string() + ": " + why + ", so it is not written over (" + at->second.text + ")";
}

std::optional<std::string> loadProjectFiles(const std::string& projectFolder, ProjectFiles& files) {
    struct Wanted {
        const char* name;
        hm::TextLines* lines;
        std::size_t minLines;
    };
    // projectmeta.txt is read up to line 14 here; the imagedata files up to line 8.
    const Wanted wanted[] = {{"projectmeta.txt", &files.meta, 15},
                             {"features.txt", &files.features, 1},
                             {"imagedata.txt", &files.image1, 9},
                             {"imagedata2.txt", &files.image2, 9}};
    for (const Wanted& w : wanted) {
        std::filesystem::path path = locateIn(projectFolder, w.name).value_or(joinPath(projectFolder, w.name));
        if (auto refused = loadProjectFile(*w.lines, path, path.string())) return refused;
        if (w.lines->size() < w.minLines)
            return std::string(w.name) + " has " + std::to_string(w.lines->size()) + " lines, " +
                   std::to_string(w.minLines) + " are needed - " + path.string();
    }
    // The node list is checked before the windows change, so that a project the table
    // cannot hold, or a list the engine refuses, is refused whole.
    const hm::FeatureList list = hm::ReadFeatureList(files.features);
    if (list.Highest() >= kNodeTableSize)
        return "Too many nodes in features.txt (" + std::to_string(list.Highest()) + ") - at most " +
               std::to_string(kNodeTableSize - 1) + " can be opened";
    return list.Refusal;
}

}  // namespace hm::fe
