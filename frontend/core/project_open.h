#pragma once
// Opening a project: the rules that decide whether a name may be opened, and the readings
// of projectmeta.txt and imagedata.txt that set the windows' controls.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/file_limits.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// Sub-folders of the data folder that are not projects, compared without regard to case.
bool isReservedFolderName(std::string_view name);

// Line 7, without the blanks at its ends, taken by character position: start month 1-2, start year 3-6, assessment month
// 7-8, assessment year 9-12; characters 13-15 as a whole number written back plainly
// (010 shows as 10). Characters past the end of a short line are empty, and an empty or
// missing year count shows 0.
struct RunPeriodTexts {
    std::string startMonth, startYear, summaryMonth, summaryYear, years;
};
RunPeriodTexts runPeriodTexts(std::string_view line7);

// Row 0 of the month grid for a month mask: cell 0 "1" when the mask is 0 or less, cells
// 1 to 12 "1" for each month whose bit is set.
std::array<bool, 13> monthGridRow(int mask);

// A background of the layout from imagedata.txt or imagedata2.txt: the picture file as
// written when a file of that name exists (a relative name from the program folder), else
// the picture in the project folder, by the stored name or by its file name alone, else the
// stored name in the project folder; offsets from lines 6 and 7, the scale from line 8 held
// within 0.1 to 5. A value the reader cannot take is read as 0, named with `layoutFile` and its
// line ("imagedata.txt line 7: "" is no number - the layout reads 0").
struct BackgroundSetting {
    std::string file;
    int offsetX = 0;
    int offsetY = 0;
    float scale = 0.0f;
};
BackgroundSetting readBackground(const hm::TextLines& imagedata, const std::string& projectFolder,
                                 const std::string& programFolder, const std::string& layoutFile = "imagedata.txt");

// The message for a file that loadWithinLimits refused as far too large or as holding a
// line far too long, naming it by `name`; nothing for a file loaded or unreadable.
std::optional<std::string> limitRefusal(const hm::LimitedLoad& load, const std::string& name);

// Loads a project file (projectmeta.txt, features.txt, the imagedata files, a node file, and
// the tables the nodes share: source.txt, catch.txt, usedistribution.txt) within the size
// and line limits of hm::loadWithinLimits; nothing when it is loaded, else
// the message: "Cant open - <path>", or the refusal of a file far too large or a line far
// too long naming the file by `name`. `bytesRead`, when given, grows by the bytes read.
std::optional<std::string> loadProjectFile(hm::TextLines& lines, const std::filesystem::path& path,
                                           const std::string& name, std::uintmax_t* bytesRead = nullptr);

// The files of the open project that its opening refused: those it did not read (a
// source.txt or node file far too large, with a line far too long, or that is no regular
// file) and the node files it read but named as not fitting their kind (lines too few, a
// number that is none, a type that is none), each with its refusal. Such a file is never
// written over: every save of the project's files asks here first.
class RefusedFiles {
public:
    // Why the opening refused a file.
    enum class Cause { NotRead, DoesNotFitItsKind };
    void clear() { refusals_.clear(); }
    void add(const std::filesystem::path& path, std::string refusal, Cause cause = Cause::NotRead);
    // The refusal the opening gave the file; nothing for a file that was read and fits.
    std::optional<std::string> refusalOf(const std::filesystem::path& path) const;
    // The message refusing a save of the file; nothing for a file that was read and fits.
    std::optional<std::string> saveRefusal(const std::filesystem::path& path) const;

private:
    struct Refusal {
        std::string text;
        Cause cause;
    };
    static std::string key(const std::filesystem::path& path);
    std::map<std::string, Refusal> refusals_;
};

// What a project folder must hold to be opened; empty when it is fit, else the message.
// Loads projectmeta.txt, features.txt and the two imagedata files into the arguments.
struct ProjectFiles {
    hm::TextLines meta, features, image1, image2;
};
std::optional<std::string> loadProjectFiles(const std::string& projectFolder, ProjectFiles& files);

}  // namespace hm::fe
