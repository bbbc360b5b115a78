/*
 * Stops a run before it reads something that is not a plain file or that its own output would
 * replace. CheckInputFile tests the file type, then the name through IsRunOutputName, and compares
 * folders only when the name matches.
 */
#include "engine/run/input_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "engine/kinds/run_context.h"
#include "engine/run/run.h"

namespace hm::engine {
namespace {

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    // With the error code, a path that cannot be examined counts as a different folder instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

bool IsRunOutputName(std::string_view fileName) {
    const std::string name = lowerCase(fileName);
    // Compared with the lower-cased name, so entries here must be in lower case.
    static constexpr std::array<std::string_view, 7> kFixed = {
        "asummary.csv", "ahourly.csv",     "acalibrate.csv",   "asetup.csv",
        "asummary_new.csv", "elecsummary.csv", "powersummary.csv"};
    if (std::find(kFixed.begin(), kFixed.end(), name) != kFixed.end()) return true;
    // The period files, also with the run number a multiple run puts before ".csv".
    for (std::string_view base : {"amonthly", "aannual", "adaily"}) {
        if (!name.starts_with(base) || !name.ends_with(".csv")) continue;
        // "amonthly12.csv" leaves "12" and matches; "amonthly.csv" leaves nothing, which all_of
        // also accepts; "amonthly_new.csv" does not match.
        const std::string_view number = std::string_view(name).substr(base.size(), name.size() - base.size() - 4);
        if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    }
    return false;
}

void CheckInputFile(const RunContext& ctx, const std::filesystem::path& found, const std::string& name) {
    std::error_code ec;
    // A missing file, or one whose status cannot be read, also gives false and is refused.
    if (!std::filesystem::is_regular_file(found, ec)) {
        const std::string text = "Input file " + name + " is not a regular file";
        throw RunFailure(text, text);
    }
    if (IsRunOutputName(found.filename().string()) && !ctx.ProjectFolder.empty() &&
        sameFolder(found.parent_path(), std::filesystem::path(ctx.ProjectFolder))) {
        const std::string text = "Input file " + name + " has the name of a file the run writes and would be overwritten";
        throw RunFailure(text, text);
    }
}

}  // namespace hm::engine
