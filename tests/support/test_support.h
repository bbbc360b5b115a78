#pragma once
// Helpers shared by the test suites: temporary folders, small files, and running a
// program as a child process.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/build_paths.h"

namespace hmtest {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes the text as it stands (no line-end conversion), creating folders as needed.
void writeFile(const std::filesystem::path& path, const std::string& text);
// Joins the lines, each ended by CRLF, and writes them.
void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
std::string readFile(const std::filesystem::path& path);
// Copies a folder of tests/fixtures into dest.
void copyFixture(const std::string& name, const std::filesystem::path& dest);
// The lines of a node file of `count` lines: `fill` on each line but those the table gives
// (by line number, counted from 0).
std::vector<std::string> nodeFileLines(std::size_t count, const std::map<std::size_t, std::string>& lines,
                                       const std::string& fill = "0");

struct ProcessResult {
    int exitCode = -1;  // -1 when it did not end normally
    bool timedOut = false;
    std::string out;
    std::string err;
};

// The comma-decimal locale of the locale tests. The build compiles it into the build tree
// (HM_TEST_LOCALE_DIR, found through LOCPATH) from the system's locale sources; a locale of
// that name installed on the system serves too.
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

// Switches every category of this process's C library locale to the comma-decimal locale and
// puts LC_ALL (and LOCPATH where needed) into the environment, so that a GUI application
// made afterwards and a child process take it too. True when the C library's decimal mark is
// then ","; a test asserts it and fails, never skips, when it is not.
bool useCommaLocale();
// Puts every category back to the C locale and takes LC_ALL and LOCPATH out of the
// environment.
void useCLocale();
// The decimal mark of the C library's current locale.
std::string decimalMark();

// The bytes this process has read from files so far ("rchar" of /proc/self/io): a test
// takes the difference around a reading to check how much of a file it read.
std::uintmax_t bytesReadByThisProcess();

// Every regular file below a folder, by its path relative to the folder, with its bytes.
std::vector<std::pair<std::string, std::string>> folderFiles(const std::filesystem::path& folder);

// Runs a program with no arguments in the given folder, with extra environment entries
// ("NAME=value"), and kills it after the time limit.
ProcessResult runProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                         const std::vector<std::string>& extraEnv, int timeoutSeconds = 60);

// Every sub-step count a project can set (projectmeta.txt line 9): 1 to 24.
std::vector<int> everySubStepCount();

// Whether this test program is built with the sanitizers: the tree scripts/test builds beside
// the full one runs the same tests again to find memory faults and undefined behaviour, ten to
// twenty times slower. A table of whole runs that the full tree judges at every setting runs
// only its ends there (judgedSubStepCounts), as a loop of many runs runs fewer.
#if defined(HM_SANITIZED_BUILD) && HM_SANITIZED_BUILD
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// The sub-step counts a table of whole runs judges: every count in the full tree, 1 and 24 in
// the sanitizer tree.
std::vector<int> judgedSubStepCounts();

// The comma-separated fields of a record line ("d,m,y,rain,evap"), empty ones kept.
std::vector<std::string> commaFields(const std::string& line);

}  // namespace hmtest
